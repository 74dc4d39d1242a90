/*
 * Carries a request to leave the picture from a click to its result. A TASK_ method stores a
 * record in TMainGame::task; _updateTask(), the first step of update(), then picks a branch by the
 * record's id, and a branch that needs black or the end of the flash returns early until the fade
 * value is there. The work itself is done by a PROCEDURE_ method or a gScreens entry, after which
 * the task is dropped or, for a change of place, swapped for its fade-out half. All of them share
 * task, fade, dFade and lokacja, so the old task must be read before it is replaced.
 */
#include "game/top/TLocationTask.h"

#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/shell/TGame.h"
#include "game/shell/TPauza.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/globalSnd.h"
#include "game/top/TMainGame.h"
#include "platform/Console.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TLocationTask::THooks TLocationTask::hooks;

namespace {

// Fills in the kind alone: data stays empty and locOut null unless the caller sets them.
TLocationTaskPtr taskOf(UStringView id) {
    auto t = std::make_shared<TLocationTask>();
    t->id = UString(id);
    return t;
}

// The bathroom's floor is narrow: a dog arriving there stands at its left.
const float kBathroomDogX = -300;
// Depth for a dog placed by PROCEDURE_changeLocationIm(), which has no exit to give a position.
const float kChooserDogZ = -200;

// Leaves the model's y as it was, and does nothing without a dog or its model.
void placeDog(UStringView locationId, float x, float z, float yaw) {
    TDog* dog = TMainGame::dogInPlay();
    if (!dog || !dog->model) return;
    dog->model->x = UpperCase(locationId) == u"LAZIENKA" ? kBathroomDogX : x;
    dog->model->z = z;
    dog->model->yr = yaw;
}

void clearDogTasks() {
    if (TDog* dog = TMainGame::dogInPlay()) dog->emptyTasks();
}

}  // namespace

// --- the task record -------------------------------------------------------------

TLocationTaskPtr TLocationTask::createChangeLocationTask(const TLocOutPtr& locOut,
                                                         UStringView suffix) {
    // The suffix picks the half: "_FADEIN" gives "CHANGE_LOC_FADEIN", which _updateTask() compares
    // exactly. With a null exit the data stays empty.
    TLocationTaskPtr t = taskOf(u"CHANGE_LOC" + UString(suffix));
    if (locOut) {
        t->data = locOut->whereTo;
        t->locOut = locOut;
    }
    return t;
}

TLocationTaskPtr TLocationTask::createGameLostTask() { return taskOf(u"LOST"); }

TLocationTaskPtr TLocationTask::createScreenTask(UStringView data) {
    TLocationTaskPtr t = taskOf(u"SCREEN");
    t->data = UpperCase(data);
    return t;
}

TLocationTaskPtr TLocationTask::createLearningTask() { return taskOf(u"LEARN"); }
TLocationTaskPtr TLocationTask::createWashingTask() { return taskOf(u"WASHING"); }
TLocationTaskPtr TLocationTask::createPlayingTask() { return taskOf(u"PLAYING"); }
TLocationTaskPtr TLocationTask::createBrushingTask() { return taskOf(u"BRUSHING"); }
TLocationTaskPtr TLocationTask::createFotoTask() { return taskOf(u"FOTO"); }
TLocationTaskPtr TLocationTask::createTrofeaTask() { return taskOf(u"TROFEA"); }
TLocationTaskPtr TLocationTask::createGoToLearningScreenTask() { return taskOf(u"GO_TO_LEARNING"); }
TLocationTaskPtr TLocationTask::createTorTask() { return taskOf(u"TOR"); }

// --- the pending task's step -------------------------------------------------------

void TMainGame::_updateTask() {
    if (!task) return;
    // A reference into the task itself, so a branch may read id only until it resets or replaces
    // task.
    const UString& id = task->id;
    if (id == u"CHANGE_LOC_FADEIN") {
        dFade = 1;
        // The place is swapped only at full black. PROCEDURE_changeLocation() also replaces the
        // task, so this branch runs once per change.
        if (fade != 1) return;
        PROCEDURE_changeLocation();
        unlock();
    } else if (id == u"CHANGE_LOC_FADEOUT") {
        dFade = 0;
        if (fade == 0) task.reset();
    } else if (id == u"FOTO") {
        dwhiteFade = 0;
        if (whiteFade != 0) return;
        // Dropped before the hook runs, so a task set by the hook is not wiped.
        task.reset();
        if (TLocationTask::hooks.photoSaleCheck) TLocationTask::hooks.photoSaleCheck();
    } else if (id == u"LOST") {
        dFade = 1;
        if (fade != 1) return;
        task.reset();
        // With where at "START", update() and draw() stop early for the rest of this pass, and the
        // next pass() opens the main menu.
        dFade = 0;
        where = u"START";
        if (TLocationTask::hooks.removeLostDog) {
            TLocationTask::hooks.removeLostDog();
        } else {
            // Until the saved-dogs chooser can remove the profile, at least
            // the lost dog is not played on from memory.
            GAME = std::make_shared<TGame>();
        }
    } else if (id == u"SCREEN") {
        dFade = 1;
        if (fade != 1) return;
        if (task->data == u"SHOPPING") {
            PROCEDURE_shopping();
        } else if (task->data == u"LOCATIONS") {
            PROCEDURE_locationsPanel();
        } else {
            // No screen of that name: the picture comes back.
            task.reset();
            dFade = 0;
        }
    } else if (id == u"TROFEA") {
        dFade = 1;
        if (fade != 1) return;
        // Dropped before the screen opens, unlike the training and track branch, which resets
        // afterwards and so discards a task set meanwhile.
        task.reset();
        gScreens.trophies();
        dFade = 0;
    } else if (id == u"WASHING") {
        // Does not wait for black, nor does brushing: the screen opens on the first pass that
        // finds the task. Tug of war does wait.
        PROCEDURE_goWashing();
        unlock();
    } else if (id == u"BRUSHING") {
        PROCEDURE_goBrushing();
        unlock();
    } else if (id == u"PLAYING") {
        dFade = 1;
        if (fade != 1) return;
        PROCEDURE_goPlay();
        unlock();
    } else if (id == u"GO_TO_LEARNING" || id == u"TOR") {
        dFade = 1;
        if (fade != 1) return;
        if (id == u"TOR") gScreens.track();
        else gScreens.training();
        dFade = 0;
        task.reset();
    }
    // "LEARN" is handled by nothing.
}

// --- the screens run at the black point ---------------------------------------------

void TMainGame::PROCEDURE_shopping() {
    gScreens.shop();
    // Setting fade to 1 with a target of 0 makes the return start from full black, whatever the
    // fade was before.
    dFade = 0;
    fade = 1;
    task.reset();
    _save();
}

void TMainGame::PROCEDURE_locationsPanel() {
    gScreens.locations();
    // Also drops the fade-out task of a place chosen there.
    dFade = 0;
    fade = 1;
    task.reset();
    _save();
}

namespace {
// The bath, brushing and tug of war take the dog: it comes back with an
// empty queue, and the picture fades in from the screen's black.
void runCareScreen(TMainGame& screen, const std::function<void()>& entry) {
    entry();
    if (TDog* dog = TMainGame::dogInPlay()) dog->emptyTasks();
    screen.dFade = 0;
    screen.fade = 1;
    screen.task.reset();
    screen._save();
}
}  // namespace

void TMainGame::PROCEDURE_goWashing() { runCareScreen(*this, gScreens.bath); }
void TMainGame::PROCEDURE_goBrushing() { runCareScreen(*this, gScreens.brushing); }
void TMainGame::PROCEDURE_goPlay() { runCareScreen(*this, gScreens.tugOfWar); }

// --- changes of place ---------------------------------------------------------------

void TMainGame::PROCEDURE_changeLocation() {
    // The old id, the exit and the target are all taken before task is replaced below; the id is
    // needed again for the music at the end.
    const UString oldId = lokacja ? lokacja->id : UString();
    const TLocOutPtr exit = task ? task->locOut : nullptr;
    TLokacjaPtr target = task ? findLocation(task->data) : nullptr;
    // Set before the target is checked, so an unknown place also gets its fade back in.
    task = TLocationTask::createChangeLocationTask(exit, u"_FADEOUT");
    if (!target) {
        // An exit to a place the catalogue lacks: stay, and fade back in.
        PrintLine(u"No location \"" + (exit ? exit->whereTo : UString()) + u"\"");
        return;
    }
    lokacja = target;
    if (GAME) GAME->lokacja = lokacja;
    // newPos holds x, z and yaw. An exit with 120, -50, 90 into "lazienka" puts the dog at x -300,
    // z -50, yaw 90, since placeDog() overrides x there.
    placeDog(lokacja->id, exit ? exit->newPos[0] : 0, exit ? exit->newPos[1] : 0,
             exit ? exit->newPos[2] : 0);
    // Must come before TASK_Move() below, or the walk into the new place would be emptied with the
    // old tasks.
    clearDogTasks();
    globalSnd::drzwi();
    globalSnd::clearActSoundTheme();
    if (TDog* dog = dogInPlay()) dog->TASK_Move(float(lokacja->cx), float(lokacja->cy), 1);
    lokacja->wyjustujDoLewej();
    _save();
    // The flags are 1 for house rooms and the garden: "salon" to "park" passes 1, 0, "salon" to
    // "ogrod" 1, 1. An empty old id counts as 0.
    globalSnd::changePlaceMusic(houseLocation(oldId), houseLocation(lokacja->id));
}

void TMainGame::PROCEDURE_changeLocationIm(UStringView id) {
    TLokacjaPtr target = findLocation(id);
    // An unknown id leaves the place, the dog and the pending task untouched.
    if (!target) {
        PrintLine(u"No location \"" + UString(id) + u"\"");
        return;
    }
    const UString oldId = lokacja ? lokacja->id : UString();
    lokacja = target;
    if (GAME) GAME->lokacja = lokacja;
    placeDog(lokacja->id, 0, kChooserDogZ, 0);
    clearDogTasks();
    // Starts at the fade-out half, with no wait for black here. That half reads neither the exit
    // nor the data, so a null exit will do.
    task = TLocationTask::createChangeLocationTask(task ? task->locOut : nullptr, u"_FADEOUT");
    lokacja->wysrodkuj();
    globalSnd::clearActSoundTheme();
    _save();
    globalSnd::changePlaceMusic(houseLocation(oldId), houseLocation(lokacja->id));
}

// --- the task makers ------------------------------------------------------------------

bool TMainGame::_controlLocationChange() {
    // The first clicked exit wins. A false result lets controls() go on to the equipment and the
    // widgets.
    if (!gMouse.leftPressed) return false;
    for (const char16_t* name : {u"left", u"right", u"up"})
        if (gui->clickedItem(name)) return TASK_ChangeLoc(name);
    return false;
}

bool TMainGame::TASK_ChangeLoc(UStringView name) {
    // The trick is finished even when no exit of that name turns up.
    if (TDog* dog = dogInPlay()) dog->PROCEDURE_finishTrick();
    if (!lokacja) return false;
    const UString wanted = UpperCase(name);
    for (const TLocOutPtr& out : lokacja->outs) {
        if (!out || UpperCase(out->name) != wanted) continue;
        // The garden's right exit leads to the practice track.
        if (UpperCase(lokacja->id) == u"OGROD" && wanted == u"RIGHT") return TASK_goToTor();
        // Only records the exit; lokacja stays the old place until the screen is black.
        task = TLocationTask::createChangeLocationTask(out, u"_FADEIN");
        return false;
    }
    return false;
}

void TMainGame::TASK_makeFoto() {
    // The flash starts at full white at once, and _updateWhiteFade() lowers it to 0 over the
    // following passes.
    whiteFade = 1;
    dwhiteFade = 0;
    task = TLocationTask::createFotoTask();
}

void TMainGame::TASK_lost() { task = TLocationTask::createGameLostTask(); }
void TMainGame::TASK_panelTrofeow() { task = TLocationTask::createTrofeaTask(); }
void TMainGame::TASK_shopping() { task = TLocationTask::createScreenTask(u"shopping"); }

void TMainGame::TASK_locationsPanel() {
    if (TDog* dog = dogInPlay()) dog->PROCEDURE_finishTrick();
    task = TLocationTask::createScreenTask(u"locations");
}

void TMainGame::TASK_goToWashing() { task = TLocationTask::createWashingTask(); }
void TMainGame::TASK_goToBrushing() { task = TLocationTask::createBrushingTask(); }
void TMainGame::TASK_goToPlay() { task = TLocationTask::createPlayingTask(); }

void TMainGame::TASK_goToLearningScreen() {
    // The dog's queue is emptied when the task is made, before the fade to black begins.
    if (TDog* dog = dogInPlay()) dog->emptyTasks();
    task = TLocationTask::createGoToLearningScreenTask();
}

