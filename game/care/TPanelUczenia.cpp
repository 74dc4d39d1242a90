/*
 * Turns clicks on the command buttons into trick requests to the dog and shows the answer as text.
 * A click is appended to uczenie and extends _clickTime; the sequence is then compared with
 * komendy, and a match goes to the dog and empties it. The dog is borrowed: prepare keeps its
 * state and stands it on the lawn, finish restores it. The treat flag _givePrice links a good try
 * to the bone button.
 */
#include "game/care/TPanelUczenia.h"

#include <algorithm>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/care/TDogStage.h"
#include "game/care/THelpUczenia.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogOnScreen.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"

TPanelUczeniaPtr gPanelUczenia;

namespace {

// Where the dog stands on the lawn, and how the screen shows it: as large
// as in the garden, every breed 150 to 230 px high, with room above it for
// its jumps.
constexpr float kDogX = 42, kDogY = 0, kDogZ = -114;
constexpr float kDogXr = 7, kDogYr = 303, kDogZr = -9, kDogScale = 1.2f;
// Only the factor of the sized pose is read, which is why the angles are passed as zero.
float viewFactor() { return TDogStage::roomSized({kDogX, kDogY, kDogZ, 0, 0, 0, 1}).factor; }
constexpr float kFitLow = 150, kFitHigh = 230;
// The shadow model fits a dog of this breed scale at factor 1 (as in the rooms).
constexpr float kShadowFitScale = 0.8f;

const TRGB kLit = palette::kHoneyLight, kUnlit{255, 255, 255};

constexpr int kStarImage = 3, kStars = 45;

// Lines of "txt/pomocUczenia.txt".
constexpr int kFirstTrickLine = 5, kFirstCommandLine = 21, kSequenceLine = 33;
constexpr int kMatchLine = 34, kNoMatchLine = 35, kBusyLine = 36;
// The answer's plate: centred over the command buttons, clear of the treat.
constexpr int kAnswerX = 110, kAnswerY = 474, kAnswerW = 580;

TDog* dogInPlay() { return GAME && GAME->dog ? GAME->dog.get() : nullptr; }
TDogModel* modelInPlay() {
    TDog* dog = dogInPlay();
    return dog ? dog->model.get() : nullptr;
}

TEntity* shadow() { return gDogManager ? gDogManager->cien : nullptr; }

void tint(TLearnPanel& panel, TRGB c) {
    if (panel.button) panel.button->setRGB(c.r, c.g, c.b);
}

}  // namespace

const std::vector<TPanelUczenia::TKomenda>& TPanelUczenia::wszystkieKomendy() {
    // The numbers are indices into learnButtons. A command must have two to four presses, since
    // _updateLearningCheck turns down other lengths. It matches as soon as its last button is
    // pressed, so a command that began another would make the longer one unreachable.
    static const std::vector<TKomenda> table = {
        {{0, 1}, u"dajGlos"},      {{5, 2}, u"siad"},      {{3, 1}, u"podajLewa"},
        {{4, 1}, u"podajPrawa"},   {{2, 1}, u"sluzyc"},    {{0, 2}, u"waruj"},
        {{3, 4, 1}, u"dwieLapy"},  {{0, 5, 2}, u"chowajSie"}, {{2, 0, 5}, u"cofaj"},
        {{2, 3, 0}, u"zdechlPies"}, {{1, 5, 0, 2}, u"czolganie"},
    };
    return table;
}

// --- set-up ------------------------------------------------------------------------

void TPanelUczenia::setup() {
    img = loadImageChecked(u"gfx/gui/uczenie/trawa-nowa.jpg");
    gui = loadGui(u"data/gui_uczenie1.gui");
    _setupPositions();
    _setupLearning();
    const TTxtFilePtr text = loadTextFile(u"txt/pomocUczenia.txt");
    nazwyKomend.clear();
    for (size_t k = 0; k < learnButtons.size(); ++k) nazwyKomend.push_back(textLine(text, kFirstCommandLine + int(k)));
    nazwySztuczek.clear();
    for (size_t k = 0; k < wszystkieKomendy().size(); ++k)
        nazwySztuczek.push_back(textLine(text, kFirstTrickLine + int(k)));
    sequenceTxt = textLine(text, kSequenceLine);
    matchTxt = textLine(text, kMatchLine);
    noMatchTxt = textLine(text, kNoMatchLine);
    busyTxt = textLine(text, kBusyLine);
}

void TPanelUczenia::_setupPositions() {
    pozycje.clear();
    for (auto [x, y] : {std::pair{-120, 40}, {-95, 80}, {-30, 125}, {30, 125}, {95, 80}, {120, 40}})
        pozycje.push_back(createDim(x, y));
}

void TPanelUczenia::_setupLearning() {
    guiUczenia = loadGui(u"data/gui_uczenie.gui");
    learnButtons.clear();
    // Other widgets are skipped, so an index counts buttons only, in the order of the .gui file.
    // Moving a button there changes which command it stands for.
    for (const TGuiObjectPtr& w : guiUczenia->_listaObiektow) {
        auto button = std::dynamic_pointer_cast<TButton>(w);
        if (!button) continue;
        auto panel = std::make_shared<TLearnPanel>();
        panel->button = button;
        learnButtons.push_back(panel);
    }
}

void TPanelUczenia::refuseUnknownTricks() {
    // Entries are erased from komendy only; the full table stays whole, so the trick names keep
    // their places. A later call can remove more but brings nothing back.
    std::erase_if(komendy, [](const TKomenda& k) {
        if (findById(gListaSztuczek, k.trick)) return false;
        PrintLine(u"No trick \"" + k.trick + u"\" in the trick catalogue: its command is left out");
        return true;
    });
}

// --- the loop ----------------------------------------------------------------------

int TPanelUczenia::mainLoop() {
    prepare();
    runLoop();
    finish();
    // Repeated here because finish returns early when there was no kept state to restore.
    if (TDogModel* model = modelInPlay()) model->setNormalModel();
    if (TEntity* cien = shadow()) ShowEntity(cien);
    return 0;
}

void TPanelUczenia::prepare() {
    // What the last visit left is cleared before the test for a dog, so an old sequence or answer
    // cannot show up again even when the rest is skipped.
    _clickTime.reset();
    odpowiedz.clear();
    resetLearningButtons();
    uczenie.clear();
    _prepareFade();
    TDog* dog = dogInPlay();
    TDogModel* model = modelInPlay();
    if (!dog || !model) return;
    // Must come before the pose is overwritten below, or finish would restore the lawn pose to the
    // room.
    kept_.keep(*model);
    placeOnLawn();
    model->xr = kDogXr, model->yr = kDogYr, model->zr = kDogZr;
    model->scale = kDogScale;
    // The new position, angles and scale are put on the model at factor 1 before its height is
    // fitted to the screen.
    model->_updateModel(1);
    model->startAnimation(u"ogon");
    model->setNormalModel();
    TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr;
    // Without a camera nothing can be measured, so the garden's factor is used unfitted.
    factor_ = camera ? fitDogHeight(camera, *model, viewFactor(), kFitLow, kFitHigh) : viewFactor();
    TScreenBox box;
    if (camera && dogScreenBox(camera, model->mesh, box)) PrintLine(u"PLACED DOG : UCZENIE " + fromUtf8(describe(box)));
    // The whole queue goes, not only the running task: an idle walk the
    // room queued while the screen faded out would carry the dog off the lawn.
    dog->tasks.clear();
    dog->clearTask();
    _placeShadow();
}

// On the lawn under its paws, at its size there.
void TPanelUczenia::_placeShadow() const {
    TDog* dog = dogInPlay();
    // Scales with both the fitted size and ms: factor_ 1 and ms 0.8 give 0.5, and ms 1.6 would
    // give 1. Called again each frame after the model's update, so the shadow follows a dog that
    // moves during a trick.
    if (dog && dog->model) dog->_updateShadow(factor_ * 0.5f * dog->model->ms / kShadowFitScale);
}

void TPanelUczenia::finish() {
    TDogModel* model = modelInPlay();
    // When nothing was kept, as after a prepare that found no dog, the model is left as it is.
    if (!model || !kept_.restore(*model)) return;
    model->_updateModel(1);
    model->setNormalModel();
}

void TPanelUczenia::placeOnLawn() const {
    if (TDogModel* model = modelInPlay()) {
        // Position only: angles and scale stay as prepare set them, so this can be repeated after
        // each finished task.
        model->x = kDogX;
        model->y = kDogY;
        model->z = kDogZ;
    }
}

bool TPanelUczenia::react() {
    // Waits until the fade has reached 0, so the advice does not open during the fade-in. The flag
    // is set after the advice closes; if there is no advice window it remains due.
    if (fade == 0 && !bylaPorada && gPoradaUczenia) {
        gPoradaUczenia->mainLoop(this);
        bylaPorada = 1;
    }
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    if (escape || gui->clickedItem(u"exit")) dFade = 1;
    if (gui->clickedItem(u"help") && gHelpUczenia) gHelpUczenia->mainLoop(this);
    if (gui->clickedItem(u"kosc")) PROCEDURE_givePrice();
    return false;
}

// --- update ------------------------------------------------------------------------

int TPanelUczenia::update() {
    // The widgets must be updated before _updateLearning, which reads this frame's clicks from
    // them.
    _updateGui();
    _updateFade();
    _updateAnim();
    _updateLearning();
    updateParticles();
    _updateLearningCheck();
    return 0;
}

void TPanelUczenia::_updateGui() {
    if (TGuiObjectPtr kosc = gui->getItem(u"kosc")) {
        const int shown = _givePrice ? 1 : 0;
        // With a reward due the state is (1, 1) while treats remain and (1, 0) when none are left;
        // with no reward due it is (0, 0).
        kosc->setState(shown, shown && GAME && GAME->Prices > 0 ? 1 : 0);
    }
    gui->update();
    guiUczenia->update();
}

int TPanelUczenia::_animEnd(TDog& dog) {
    // Read before the step, because afterwards a task that has just ended looks the same as none
    // at all. A dog that was idle already therefore gives 0.
    const bool running = dog.task != nullptr;
    dog._updateTasks(0);
    return running && !dog.task ? 1 : 0;
}

void TPanelUczenia::_updateAnim() {
    // In the frame a task ends the dog is only put back; the idle animation is queued in a later
    // frame, if no task is running by then.
    TDog* dog = dogInPlay();
    TDogModel* model = modelInPlay();
    if (!dog || !model) return;
    // A trick may have walked the dog (backing up, crawling): back to its spot.
    if (_animEnd(*dog))
        placeOnLawn();
    else if (!dog->task)
        dog->tasks.push_back(TDogTask::createAnimTask(u"ogon", 0));
    model->_updateModel(factor_);
    _placeShadow();
}

void TPanelUczenia::press(const TLearnPanelPtr& panel, uint32_t now) {
    // Each press gets its own light and moves the end of the whole sequence. Presses at 1000 and
    // 3500 ms set the end to 4000 and then 6500, so a third press at 6000 still belongs to the
    // same sequence.
    panel->time = now + kPressWindowMs;
    _clickTime = now + kPressWindowMs;
    tint(*panel, kLit);
    // Added before the answer is built, since sequenceNames reads uczenie.
    uczenie.push_back(panel);
    odpowiedz = Replace(sequenceTxt, u"#KOMENDY#", sequenceNames());
}

UString TPanelUczenia::sequenceNames() const {
    UString names;
    for (const TLearnPanelPtr& pressed : uczenie) {
        // The button's index is found by pointer and then used for its name: buttons 5 and 2 give
        // the sixth name, a comma and the third. A panel that is not found gets an index past the
        // end and so an empty name.
        const auto at = std::find(learnButtons.begin(), learnButtons.end(), pressed);
        const size_t k = size_t(at - learnButtons.begin());
        if (!names.empty()) names += u", ";
        names += k < nazwyKomend.size() ? nazwyKomend[k] : UString();
    }
    return names;
}

void TPanelUczenia::answerMatch(const TKomenda& k) {
    const auto& all = wszystkieKomendy();
    // Searched in the full table, whose order the names follow; an index into komendy would be off
    // after a refusal. Without a name the trick's id is shown.
    const auto at = std::find_if(all.begin(), all.end(), [&](const TKomenda& c) { return c.trick == k.trick; });
    const size_t n = size_t(at - all.begin());
    const UString& trick = n < nazwySztuczek.size() ? nazwySztuczek[n] : k.trick;
    odpowiedz = Replace(Replace(matchTxt, u"#KOMENDY#", sequenceNames()), u"#SZTUCZKA#", trick);
}

void TPanelUczenia::_updateLearning() {
    TDog* dog = dogInPlay();
    if (!dog) return;
    if (dog->_isPlayingTrick()) {
        _trickPlaying = true;
        // Clicks during a trick change only the answer. The return below also keeps them out of
        // the sequence and leaves the timers for the first frame after the trick.
        for (const TLearnPanelPtr& panel : learnButtons)
            if (panel->button && panel->button->_clicked) odpowiedz = busyTxt;
        return;
    }
    if (_trickPlaying) PrintLine(u"NAUKA : GOTOWE");  // the buttons listen again
    _trickPlaying = false;
    // One reading serves the whole step, so the end of the sequence, new presses and the lights
    // agree on the time.
    const uint32_t now = ClockMillis();
    // The open sequence ends first, so that a press after the window starts
    // a new one whichever button it is.
    if (_clickTime && timeReached(now, *_clickTime)) {
        // A match empties uczenie but leaves _clickTime running. The test for an empty sequence
        // keeps that late end from replacing the trick's answer with "no match".
        if (!_updateLearningCheck() && !uczenie.empty())
            odpowiedz = Replace(noMatchTxt, u"#KOMENDY#", sequenceNames());
        uczenie.clear();
        _clickTime.reset();
    }
    for (const TLearnPanelPtr& panel : learnButtons) {
        if (!panel->button || !panel->button->_clicked) continue;
        // Two buttons clicked in one frame are taken in learnButtons order. The check follows each
        // press, so a command is recognised at once and not when its window closes.
        press(panel, now);
        if (_updateLearningCheck()) resetLearningButtons();
    }
    for (const TLearnPanelPtr& panel : learnButtons) {
        // Idle buttons have no time and fall through as well, so they are set to the unlit colour
        // again each frame.
        if (panel->time && !timeReached(now, *panel->time)) continue;
        panel->time.reset();
        tint(*panel, kUnlit);
    }
}

int TPanelUczenia::_updateLearningCheck() {
    const size_t n = uczenie.size();
    TDog* dog = dogInPlay();
    if (n < 2 || n > 4 || !dog) return 0;
    for (const TKomenda& k : komendy) {
        if (k.presses.size() != n) continue;
        bool same = true;
        // Compares button by button and stops at the first difference. An index beyond the
        // existing buttons counts as a difference, so a command for a button the .gui lacks cannot
        // match.
        for (size_t i = 0; i < n && same; ++i) {
            const size_t b = size_t(k.presses[i]);
            same = b < learnButtons.size() && uczenie[i] == learnButtons[b];
        }
        if (!same) continue;
        // Any good try of a trick still to learn earns a treat.
        if (!dog->__dogKnowTrick(UStringView(k.trick))) _givePrice = 1;
        // Must come before the sequence is cleared, because the answer lists its names.
        answerMatch(k);
        dog->SET_trick(k.trick, 1);
        if (dog->model) dog->model->_updateModel(factor_);
        // Emptied so that the second check in the same update cannot ask for the trick again.
        uczenie.clear();
        return 1;
    }
    return 0;
}

// Puts out the lights only; the sequence and its end time are cleared by the callers that need it.
void TPanelUczenia::resetLearningButtons() {
    for (const TLearnPanelPtr& panel : learnButtons) {
        panel->time.reset();
        tint(*panel, kUnlit);
    }
}

// --- rewards -----------------------------------------------------------------------

void TPanelUczenia::PROCEDURE_givePrice() {
    TDog* dog = dogInPlay();
    if (!dog || !GAME) return;
    // Returns before _givePrice is cleared, so the reward stays due until treats are there again.
    if (GAME->Prices <= 0) {
        if (gPopUp && inGame()) gPopUp->mainLoop(inGame()->noTreatsText(), this);
        return;
    }
    // Breaks off the running task, so the bark waits only for what is already queued.
    dog->clearTask();
    dog->tasks.push_back(TDogTask::createAnimTask(u"szczekaj", 1));
    dog->TakePrice();
    --GAME->Prices;
    // One good try earns one treat; the next needs another try.
    _givePrice = 0;
}

void TPanelUczenia::trickLearned(bool particles) {
    // A flag and not a count: several tries before the treat is given still earn a single one.
    _givePrice = 1;
    if (particles) dajParticle();
}

void TPanelUczenia::dajParticle() {
    for (int i = 0; i < kStars; ++i) {
        // Starts within about 50 pixels of (400, 300), the middle of the 800 by 600 screen.
        const float x = float(400 + RandomInt(-50, 50)), y = float(300 + RandomInt(-50, 50));
        const TRGB colour{int(RandomDouble(0, 255)), int(RandomDouble(0, 255)), int(RandomDouble(0, 255))};
        const float ax = float(RandomDouble(-1.8, 1.8)), ay = float(RandomDouble(-1.8, 1.8));
        addParticle(kStarImage, x, y, 25000, ax, ay, 1, 0, 2, 0.005f, 0, 0.02f, colour);
    }
}

// --- draw --------------------------------------------------------------------------

int TPanelUczenia::draw() {
    // Back to front. The night cover comes after lawn and dog but before the buttons and texts, so
    // these keep their full brightness.
    _drawBack();
    _drawDog();
    _drawDayAndNight();
    _drawGui();
    drawParticles();
    _drawFade();
    return 0;
}

void TPanelUczenia::_drawBack() {
    Begin2D();
    resetDrawState();
    DrawImage(img, 0, 0);
}

void TPanelUczenia::_drawDog() { TDogStage::renderScene(); }

void TPanelUczenia::_drawDayAndNight() {
    // Nothing to blend by day (see the in-game screen's cover).
    if (!gGameTime || gGameTime->GetDarkness() <= 0) return;
    SetColor(0, 0, 0);
    SetAlpha(gGameTime->GetDarkness());
    DrawRect(0, 0, 800, 600);
    // Black and the cover's alpha would otherwise carry over to the buttons drawn next.
    resetDrawState();
}

void TPanelUczenia::_drawGui() {
    guiUczenia->draw();
    resetDrawState();
    _drawAnswer();
    if (TDog* dog = dogInPlay()) dog->_drawTricks();
    gui->draw();
    resetDrawState();
    TGuiObjectPtr kosc = gui->getItem(u"kosc");
    if (kosc && kosc->_v && GAME) {
        drawPlatedText(IntToText(GAME->Prices), 15, 440, 100, u"CENTER", gFontAklatan24);
    }
    resetDrawState();
    _drawTooltip();
}

void TPanelUczenia::_drawAnswer() const {
    if (odpowiedz.empty()) return;
    drawPlatedText(odpowiedz, kAnswerX, kAnswerY, kAnswerW, u"CENTER", gFontAklatan20);
    resetDrawState();
}

// The hovered button's description, as the in-game bar shows its own.
void TPanelUczenia::_drawTooltip() const {
    // The command buttons are asked first and one tooltip at most is drawn. A hovered widget
    // without a description does not stop the search in the second set.
    for (const TGuiPtr& set : {guiUczenia, gui}) {
        if (!set) continue;
        const TGuiObjectPtr over = set->getOvered();
        if (over && !over->opis.empty()) {
            drawPointerTooltip(over->opis);
            break;
        }
    }
    resetDrawState();
}
