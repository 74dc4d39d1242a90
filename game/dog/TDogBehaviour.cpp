// The dog's behaviour queue: the task steps the screens ask for, the whole
// behaviours built from them, the per-frame stepping of the running task and
// the idle activity chosen when nothing is queued.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Commands.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TBowlStand.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TStuff.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/dog/TZabawka.h"
#include "game/shell/Globals.h"
#include "game/shell/TElement.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLokacja.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"

namespace {
// A point passed on the way to bed. __dogIsGoingToSleep recognises the walk by finding exactly
// these values as the model's destination, so both places must use the same constants.
constexpr float kSleepSpotX = 100, kSleepSpotZ = -300;
constexpr float kPlaySpotX = 0, kPlaySpotZ = -500;
// Where a trick is shown: near the front, yet far enough for a big breed at
// its rooms' size to stay whole in the picture.
constexpr float kTrickSpotZ = -350;
constexpr int kSleepUnits = 1000, kHappyUnits = 100000;
// A move box with no point far enough from the dog would be drawn forever.
constexpr int kMaxDestinationDraws = 100;

float cosDeg(float a) { return float(std::cos(double(a) * std::numbers::pi / 180.0)); }
float sinDeg(float a) { return float(std::sin(double(a) * std::numbers::pi / 180.0)); }

// Reads 0 while there is no game clock, so deadlines and the checks against them still use the
// same base.
int units() { return gGameTime ? gGameTime->units : 0; }

void setPlayFlag() {
    if (gGameTime) gGameTime->bylaZabawa = 1;
}

float floorDistance(const TDogModel& m, float x, float z) { return vectorLength(x - m.x, z - m.z); }

// The bed: the first point of the first element of the current location.
bool bedPoint(float& x, float& z) {
    // On false, x and z keep the caller's values. The second coordinate of an element's point is
    // the floor's z.
    if (!GAME || !GAME->lokacja || GAME->lokacja->elementy.empty()) return false;
    const TObElementPtr& first = GAME->lokacja->elementy.front();
    if (!first || !first->_element) return false;
    x = first->_element->point[0].x;
    z = first->_element->point[0].y;
    return true;
}

// "siad 2" gives "siad"; a text without a space comes back whole, and a blank one comes back
// empty.
UString firstWord(UStringView text) {
    const UString t = Trim(text);
    const size_t space = t.find(u' ');
    return space == UString::npos ? t : t.substr(0, space);
}

// `name` is what the task is created with; `upper` is the form compared with the upper-cased text
// of the last task, so both spellings of a row must stay in step.
struct TIdleAnim {
    const char16_t* name;
    const char16_t* upper;
};
constexpr TIdleAnim kIdleAnims[] = {
    {u"ruchNudy1", u"RUCHNUDY1"},   {u"ruchGlowa2", u"RUCHGLOWA2"}, {u"ogon", u"OGON"},
    {u"lebWDol", u"LEBWDOL"},       {u"ruchglowa", u"RUCHGLOWA"},   {u"mrugniecie", u"MRUGNIECIE"},
    {u"oddychanie", u"ODDYCHANIE"}, {u"weszenie", u"WESZENIE"},
};
}  // namespace

// ---- the queue ----

void TDog::clearTask() {
    // The drinking loop would outlive a drink dropped from outside.
    if (task && task->id == u"DRINK") globalSnd::pies_przestalPic();
    // The dropped task is remembered: TASK_doNothing uses it to avoid a repeat, and wasLaying to
    // see whether the dog must get up. A call with nothing running therefore wipes that memory to
    // null.
    _lastTask = task;
    task = nullptr;
}

// Unlike clearTask, this leaves _lastTask as it was.
void TDog::emptyTasks() {
    tasks.clear();
    if (runningTaskIs(u"DRINK")) globalSnd::pies_przestalPic();
    task = nullptr;
}

bool TDog::isConsuming(const std::shared_ptr<TStuff>& stuff) const {
    // A null item must be refused first: it would equal the empty taskObject of a dog that is not
    // eating.
    if (!stuff) return false;
    if (taskObject == stuff) return true;
    auto meal = [&](const TDogTaskPtr& t) {
        return t && (t->id == u"EAT" || t->id == u"DRINK") && t->obj == stuff;
    };
    return meal(task) || std::any_of(tasks.begin(), tasks.end(), meal);
}

// Called after a new step is queued. A DO_NOTHING step left running would empty the queue on its
// next frame and take the new step with it.
void TDog::clearDoNothing() {
    if (runningTaskIs(u"DO_NOTHING")) clearTask();
}

namespace {
void startStep(TDog& d, int replace) {
    if (!replace) return;
    d.tasks.clear();
    d.clearTask();
}

void appendPoint(TDog& d, UStringView kind, float x, float z, int replace) {
    startStep(d, replace);
    // Fractions are cut toward zero, so -12.7 becomes -12.
    TDogTaskPtr t = TDogTask::createPointTask(kind, std::trunc(x), std::trunc(z));
    // For GOTO, 1 enters the walking cycle at once; 0 would first play the startChodzenia lead-in
    // with a move factor of 0.5.
    t->switch_ = 1;
    d.tasks.push_back(t);
    d.clearDoNothing();
}

void appendAnim(TDog& d, UStringView name, int replace) {
    startStep(d, replace);
    d.tasks.push_back(TDogTask::createAnimTask(name, 0));
}
}  // namespace

void TDog::TASK_Move(float x, float z, int replace) { appendPoint(*this, u"GOTO", x, z, replace); }
void TDog::TASK_turnTo(float x, float z) { appendPoint(*this, u"TURN_TO", x, z, 0); }
void TDog::TASK_Run(float x, float z, int replace) { appendPoint(*this, u"RUN", x, z, replace); }
void TDog::TASK_Run2(float x, float z, int replace) { appendPoint(*this, u"RUN2", x, z, replace); }

void TDog::TASK_obrocDoKata(float a, int replace) {
    startStep(*this, replace);
    TDogTaskPtr t = TDogTask::createRotateTask(a);
    t->switch_ = 1;
    tasks.push_back(t);
    clearDoNothing();
}

void TDog::TASK_setRotation(float a) { tasks.push_back(TDogTask::createSetRotationTask(a)); }

void TDog::TASK_randomMove(int n, int replace) {
    startStep(*this, replace);
    tasks.push_back(TDogTask::createRandomMoveTask(n));
}

void TDog::TASK_podniesSiePoJedzeniu(int replace) { appendAnim(*this, u"lebWGore", replace); }
void TDog::TASK_schylajSie(int replace) { appendAnim(*this, u"doJedzenia", replace); }
void TDog::TASK_takeToy() { appendAnim(*this, u"podnies", 0); }

void TDog::TASK_GiveToyBack() {
    appendAnim(*this, u"opusc", 0);
    tasks.push_back(TDogTask::createBareTask(u"GIVE_TOY_BACK"));
    // The flag is set when the steps are queued, not when the toy has been handed over.
    setPlayFlag();
}

void TDog::TASK_Eat(const std::shared_ptr<TStuff>& s) { tasks.push_back(TDogTask::createEatTask(s)); }
void TDog::TASK_Drink(const std::shared_ptr<TStuff>& s) { tasks.push_back(TDogTask::createDrinkTask(s)); }

void TDog::TASK_goToLearning(int replace) {
    startStep(*this, replace);
    tasks.push_back(TDogTask::createGoToLearningTask());
}

// Replaces the queue but leaves the running task alone. SLEEP does not end by itself in the frame
// step, so the dog gets up only once that task has been cleared.
void TDog::TASK_wakeUp() { tasks = {TDogTask::createAnimTask(u"wstan", 0)}; }

void TDog::TASK_przejdzPrzeszkode(const std::shared_ptr<TWyposarzenie>& w) {
    tasks.push_back(TDogTask::createAgilityTask(w));
}

// The frame step restarts the ogon animation whenever it ends and does not finish this task, so
// steps queued behind it wait until something clears it.
void TDog::TASK_waitHappy() { tasks.push_back(TDogTask::createWaitHappyTask(kHappyUnits)); }

void TDog::TASK_doNothing(int replace) {
    startStep(*this, replace);
    const TDogTaskPtr last = _lastTask ? _lastTask : std::make_shared<TDogTask>();
    const UString lastAnim = UpperCase(last->txt);
    // Eight animations and a walk: at most one of them is refused, so this ends.
    for (;;) {
        const int r = RandomInt(1, 9);
        if (r == 1) {
            // A random walk ends up as a GOTO, so after a finished walk the draw is repeated until
            // an animation comes up.
            if (last->id == u"GOTO") continue;
            tasks.push_back(TDogTask::createRandomMoveTask(RandomInt(1, 5)));
            return;
        }
        // Draws 2 to 9 map to table rows 0 to 7: a 5 picks row 3, lebWDol.
        const TIdleAnim& a = kIdleAnims[r - 2];
        if (lastAnim == a.upper) continue;
        tasks.push_back(TDogTask::createAnimTask(a.name, 0));
        return;
    }
}

// ---- whole behaviours ----

namespace {
void goToBowl(TDog& d, const TObElementPtr& bowl, int replace, bool eat) {
    if (!bowl || !bowl->_element) return;
    const TDim* p = bowl->_element->point;
    // By default the mouth point lies as far beyond the stop as the start lies before it. From
    // (100, -200) with a stop at (160, -240) it is (220, -280), so the dog faces on along its line
    // of approach.
    float from[2] = {p[0].x, p[0].y}, stop[2] = {p[1].x, p[1].y}, mouth[2] = {2 * stop[0] - from[0], 2 * stop[1] - from[1]};
    if (d.model && inGame())
        bowlStand(inGame()->sceneCamera(), *bowl, *d.model, from, stop, mouth);
    // Only the first step may carry `replace`; passing it on to a later one would wipe the steps
    // queued before it.
    d.TASK_Move(from[0], from[1], replace);
    d.TASK_Move(stop[0], stop[1], 0);
    // A walk ends within a few steps of its point and before its turn is
    // done: the nose is put over the bowl by facing it.
    d.TASK_turnTo(mouth[0], mouth[1]);
    if (eat) {
        d.TASK_schylajSie(0);
        // The item is fixed here, when the meal is queued. If it has been used up by the time the
        // dog has eaten, __updateEating gives no effect.
        d.TASK_Eat(bowl->_whatsInside);
    } else {
        d.TASK_Drink(bowl->_whatsInside);
    }
    d.TASK_obrocDoKata(90, 0);
    d.TASK_Move(0, 0, 0);
    if (gGameTime) gGameTime->byloGlaskanie = 1;
}
}  // namespace

void TDog::PROCEDURE_goEat(const std::shared_ptr<TObElement>& bowl, int replace) {
    goToBowl(*this, bowl, replace, true);
}

void TDog::PROCEDURE_goDrink(const std::shared_ptr<TObElement>& bowl, int replace) {
    goToBowl(*this, bowl, replace, false);
}

void TDog::goToSleepNow() {
    // A repeated call must not restart the walk or draw a new rest value for a dog already on its
    // way or asleep.
    if (__dogIsGoingToSleep()) return;
    emptyTasks();
    float bx = 0, bz = 0;
    const bool hasBed = bedPoint(bx, bz);
    if (hasBed && model && floorDistance(*model, bx, bz) > 200) {
        // From the left half of the room the dog passes the sleep spot first; from x of 0 or more
        // it heads straight for the bed.
        if (model->x < 0) tasks.push_back(TDogTask::createPointTask(u"GOTO", kSleepSpotX, kSleepSpotZ));
        tasks.push_back(TDogTask::createPointTask(u"GOTO", bx, bz));
        tasks.push_back(TDogTask::createAnimTask(u"kladzSie", 0));
    } else {
        // Within 200 of the bed, or with no bed or model, the dog lies down where it is. This
        // becomes the running task at once, and SLEEP waits at the front of the queue.
        task = TDogTask::createAnimTask(u"kladzSie", 0);
    }
    tasks.push_back(TDogTask::createSleepTask(kSleepUnits));
    // Going to sleep resets the rest counter to a low random value, whatever it held before.
    wyspanie = float(RandomInt(0, 25));
}

void TDog::PROCEDURE_layDownAndGetUp() {
    // These steps are appended, so anything already queued runs first. A trick that replaces the
    // queue during the WAIT_LAYING step finds it in _lastTask and adds a wstan before performing.
    tasks.push_back(TDogTask::createAnimTask(u"kladzSie", 0));
    tasks.push_back(TDogTask::createWaitLayingTask(RandomInt(10, 20)));
    tasks.push_back(TDogTask::createAnimTask(u"wstan", 0));
}

void TDog::PROCEDURE_goToPlay() {
    emptyTasks();
    // A dog already within 250 of the play spot skips the run and only turns.
    if (!model || floorDistance(*model, kPlaySpotX, kPlaySpotZ) > 250) TASK_Run(kPlaySpotX, kPlaySpotZ, 0);
    TASK_setRotation(270);
    TASK_waitHappy();
}

void TDog::PROCEDURE_goAfterToy(float x, float z) {
    emptyTasks();
    // The order matters: the toy is attached when the podnies animation ends, carried during the
    // run back, and released by GIVE_TOY_BACK after the opusc animation.
    TASK_Run2(x, z, 0);
    TASK_takeToy();
    TASK_Run(kPlaySpotX, kPlaySpotZ, 0);
    TASK_setRotation(270);
    TASK_GiveToyBack();
}

void TDog::PROCEDURE_goToExcercise(const std::shared_ptr<TObWyposarzenie>& equipment) {
    if (!equipment || !equipment->wyp) return;
    // pos3DY is used as the floor's z. The turn to 0 comes before the exercise because CWICZ moves
    // the dog along x only, whatever its heading.
    TASK_Move(equipment->wyp->pos3DX, equipment->wyp->pos3DY, 0);
    TASK_obrocDoKata(0, 0);
    TASK_przejdzPrzeszkode(equipment->wyp);
}

namespace {
TSztuczkaPtr chooseTrick(const TSztuczkaPtr& what, UStringView whatId) {
    // A given trick wins and the text is then ignored. A blank text gives null, which prepareTrick
    // refuses.
    if (what) return what;
    const UString id = firstWord(whatId);
    return id.empty() ? nullptr : findTrick(id);
}

// The common start of performing a trick; false when the dog cannot.
bool prepareTrick(TDog& d, const TSztuczkaPtr& trick, int replace) {
    // Both refusals come before the queue is touched, so a trick that cannot be performed leaves
    // the dog's current plans intact.
    if (d.runningTaskIs(u"EAT") || d.runningTaskIs(u"DRINK")) return false;
    // An unknown trick has nothing to perform.
    if (!trick) return false;
    if (replace) {
        d.tasks.clear();
        d.clearTask();
    }
    return true;
}

// Meant to be asked right after prepareTrick: with `replace`, that call has just moved the
// interrupted WAIT_LAYING task into _lastTask.
bool wasLaying(const TDog& d) { return d._lastTask && d._lastTask->id == u"WAIT_LAYING"; }
}  // namespace

void TDog::PROCEDURE_playTrick(const std::shared_ptr<TSztuczka>& what, UStringView whatId, int flag,
                               int replace, int immediate) {
    const TSztuczkaPtr trick = chooseTrick(what, whatId);
    if (!prepareTrick(*this, trick, replace)) return;
    if (wasLaying(*this)) tasks.push_back(TDogTask::createSpecAnimTask(u"wstan"));
    TDogTaskPtr t = TDogTask::createPlayTrickTask(trick, flag);
    // Does at once what runTasks does when it takes a PLAY_TRICK from the queue. Without a model
    // the trick is queued instead.
    if (immediate && model) {
        task = t;
        model->setTaskData(t);
        model->aktAnim = model->_dogMesh ? model->_dogMesh->getSztuczkaAnimByID(firstWord(t->txt)) : nullptr;
        model->setActTrickAnimTime();
        model->setSztuczkiModel();
        PrintLine(u"ANIM TIME : " + FloatToText(model->AnimTime));
    } else {
        tasks.push_back(t);
    }
    setPlayFlag();
}

void TDog::PROCEDURE_playTrickSpec(const std::shared_ptr<TSztuczka>& what, UStringView whatId, int flag,
                                   int replace) {
    const TSztuczkaPtr trick = chooseTrick(what, whatId);
    if (!prepareTrick(*this, trick, replace)) return;
    // Must be read before the runs below: each of them calls clearTask, and with nothing running
    // that sets _lastTask to null and loses the lying state.
    const bool getUp = wasLaying(*this);
    TASK_Run(kPlaySpotX, kPlaySpotZ, 1);
    TASK_Run(kPlaySpotX, kTrickSpotZ, 1);
    // After the runs: they empty the queue, and a lying dog must get up first.
    if (getUp) tasks.insert(tasks.begin(), TDogTask::createSpecAnimTask(u"wstan"));
    tasks.push_back(TDogTask::createPlayTrickTask(trick, flag));
    setPlayFlag();
}

void TDog::PROCEDURE_finishTrick() {
    if (!_isPlayingTrick()) return;
    if (model) model->setNormalModel();
    // The queue survives, and so does _lastTask, so the next queued step follows on the next
    // frame.
    task = nullptr;
}

// ---- queries ----

int TDog::__dogIsGoingToSleep() const {
    if (model) {
        float bx = 0, bz = 0;
        // An exact comparison of floats works because the walk's destination comes from the same
        // point or constants, not from a calculation.
        if (bedPoint(bx, bz) && model->dx == bx && model->dz == bz) return 1;
        if (model->dx == kSleepSpotX && model->dz == kSleepSpotZ) return 1;
    }
    // Animation names are compared in upper case although the task is created with "kladzSie".
    // While lying down runs, the answer is 0 even though SLEEP is next, unless a destination test
    // above has already matched.
    if (task && task->id == u"ANIM" && task->txt == u"KLADZSIE") return 0;
    if (__dogIsSleeping() || runningTaskIs(u"SLEEP")) return 1;
    // Covers the frame between two tasks, when SLEEP has not been taken from the queue yet.
    return !task && !tasks.empty() && tasks.front() && tasks.front()->id == u"SLEEP" ? 1 : 0;
}

TDim TDog::findRandomDestination() const {
    TDim d;
    const auto loc = GAME ? GAME->lokacja : nullptr;
    if (!loc) return d;
    const float* b = loc->moveBox;
    for (int i = 0; i < kMaxDestinationDraws; ++i) {
        d.x = float(RandomInt(int(std::trunc(b[0])), int(std::trunc(b[2]))));
        // The box holds depth with the opposite sign to the floor's z, so its limits swap: 200 to
        // 500 in the box draws z from -500 to -200. The result carries z in d.y.
        d.y = float(RandomInt(int(std::trunc(-b[3])), int(std::trunc(-b[1]))));
        // A point nearer than 150 is redrawn. When the draws run out, the last point is used even
        // if it is near.
        if (!model || floorDistance(*model, d.x, d.y) >= 150) break;
    }
    return d;
}

// ---- the frame step ----

void TDog::runTasks(int idle) {
    // One call either steps the running task or starts the next one, so a task's first step comes
    // on the following call.
    if (task) {
        _updateActualTask();
        return;
    }
    if (!tasks.empty()) {
        task = tasks.front();
        tasks.erase(tasks.begin());
        if (model) model->setNormalModel();
        // The time of a meal is counted from its start, not from when it was queued. With the
        // clock at 1000 and a draw of 4 the deadline is 1040, and the portion is given once the
        // clock has passed it.
        if (task && (task->id == u"EAT" || task->id == u"DRINK")) task->time = units() + 10 * RandomInt(3, 6);
        if (task && task->id == u"PLAY_TRICK") {
            if (model) {
                // A trick's animation, its time and the trick model must be set before its first
                // step, which starts playing the sequence straight away.
                model->aktAnim =
                    model->_dogMesh ? model->_dogMesh->getSztuczkaAnimByID(firstWord(task->txt)) : nullptr;
                model->setActTrickAnimTime();
                model->setSztuczkiModel();
                model->setTaskData(task);
            }
            return;
        }
        if (model) {
            model->setNormalModel();
            model->setTaskData(task);
            model->setNormalModel();
        }
        // Idling only once nothing runs: an idle step chosen now would be
        // compared with the task before the one just taken.
        return;
    }
    if (model) model->setNormalModel();
    if (idle) TASK_doNothing(0);
}

int TDog::__updateTaskAnim(UStringView name, float speed) {
    return model ? model->playTaskAnim(name, speed) : 0;
}

int TDog::__updateTaskSpecAnim(UString& sequence, float speed) {
    // The callback lets the model make the dog bark from within a sequence.
    return model ? model->playTaskSpecAnim(sequence, speed, [this] { szczeknij(); }) : 0;
}

namespace {
// Ties the pace of the legs to the actual ground speed: a move speed of 200 gives an animation
// speed of 2.
float walkAnimSpeed(const TDogModel& m) { return float(m._actualMoveSpeed / 100); }

UString agilityAnimation(const UString& equipmentId) {
    const TWyposarzeniePtr w = findEquipment(equipmentId);
    return w && w->agilityO ? w->agilityO->animacja : UString();
}

void giveToyBack(TDog& d) {
    if (!inGame()) return;
    // A carried toy is taken from the mouth and laid down. Otherwise a toy still visible in the
    // room is handed to the screen.
    if (d.model && d.model->zaczep) {
        TDog::detachToy();
        if (inGame()->toy()) inGame()->toy()->lie(0, d.model->y);
        return;
    }
    for (const TZabawkaPtr& toy : gListaZabawek) {
        if (!toy || !toy->model || toy->model->Hidden()) continue;
        inGame()->setToy(toy);
        toy->state = u"HOLD";  // back in the player's hand; the dog already waits
    }
}
}  // namespace

void TDog::_updateActualTask() {
    _updateCechyDown();
    if (!task) return;
    TDogModel* m = model.get();
    // This refers into the running task. A branch that sets `task` to null may destroy the string,
    // so it must not read `id` afterwards; clearTask keeps the task alive in _lastTask.
    const UString& id = task->id;
    // ESCAPE and SLEEP merely hold the dog here and are ended from elsewhere; WAIT_LAYING ends at
    // its deadline.
    if (id == u"ESCAPE" || id == u"WAIT_LAYING" || id == u"SLEEP") {
        if (id == u"WAIT_LAYING" && units() >= task->time) clearTask();
        return;
    }
    if (id == u"DO_NOTHING") {
        clearTask();
        // Whatever is queued behind this step is dropped too, which is why appendPoint and
        // TASK_obrocDoKata clear a running DO_NOTHING after adding theirs.
        tasks.clear();
        return;
    }
    if (id == u"WAIT_TO_RANDOM_MOVE") {
        if (units() >= task->time) {
            // The destination is chosen when the wait ends, so it is measured from where the dog
            // stands now. The walk joins the end of the queue.
            const TDim p = findRandomDestination();
            TASK_Move(p.x, p.y, 0);
            clearTask();
        }
        return;
    }
    if (id == u"EAT" || id == u"DRINK") {
        if (id == u"DRINK") globalSnd::pies_pije();
        __updateEating();
        // The eat animation serves drinking as well. __updateEating may have cleared the task by
        // now, so nothing below it may read `task`.
        __updateTaskAnim(u"eat", 0);
        return;
    }
    if (id == u"SET_ROTATION") {
        if (m) m->yr = task->r;
        task = nullptr;
        return;
    }
    if (id == u"GIVE_TOY_BACK") {
        giveToyBack(*this);
        // The task is dropped before the waiting step is added, so that step starts as soon as the
        // queue reaches it.
        task = nullptr;
        TASK_waitHappy();
        if (inGame()) inGame()->enableTreat(true);
        return;
    }
    // The steps above work without a model; those below move or animate it.
    if (!m) return;
    if (id == u"SLOW_MOVE") {
        m->setNormalModel();
        // Headings are in degrees, with 0 along x and 90 along z.
        m->x += 10 * cosDeg(m->yr);
        m->z += 10 * sinDeg(m->yr);
        if (__updateTaskAnim(u"stopChodzenia", 0)) clearTask();
    } else if (id == u"GOTO") {
        m->setNormalModel();
        if (task->switch_ == 0) {
            const int close = m->_updateModelMove(0.5f);
            if (__updateTaskAnim(u"startChodzenia", walkAnimSpeed(*m))) task->switch_ = 1;
            // A dog that arrives during the lead-in is done as well and never enters the walking
            // cycle.
            if (close) clearTask();
        } else {
            const int close = m->_updateModelMove(1);
            __updateTaskAnim(u"chod", walkAnimSpeed(*m));
            if (close) clearTask();
        }
    } else if (id == u"RUN" || id == u"RUN2") {
        if (id == u"RUN") m->setNormalModel();
        const int close = id == u"RUN" ? m->_updateModelMove(1) : m->_updateModelMove2(1);
        __updateTaskAnim(u"bieg", walkAnimSpeed(*m));
        if (close) clearTask();
    } else if (id == u"WAIT_HAPPY") {
        if (m->_updateAnim(0) || !m->aktAnim) m->startAnimation(u"ogon");
    } else if (id == u"GO_TO_LEARNING") {
        const int close = m->_updateModelMove(1);
        __updateTaskAnim(u"chod", walkAnimSpeed(*m));
        if (close) {
            m->AnimTime = 0;
            // The same task becomes its own second phase, so no queued step can slip in between
            // arriving and turning. The model needs the new point, hence setTaskData again.
            task->id = u"ROTATE_TO_LEARNING";
            task->dx = kPlaySpotX;
            task->dz = kPlaySpotZ;
            m->setTaskData(task);
        }
    } else if (id == u"ROTATE_TO_LEARNING" || id == u"TURN_TO") {
        // Turns on the spot to face its point (the trainer, a bowl) and is done: nothing else
        // would ever end it, and the dog would stand frozen.
        if (m->_updateRotation(1)) clearTask();
    } else if (id == u"ANIM") {
        m->setNormalModel();
        if (__updateTaskAnim(task->txt, 0)) {
            // Everything that reads `task` comes before clearTask, which leaves it null.
            if (task->time != 0) m->setSztuczkiModel();
            // The toy enters the mouth only when the pick-up animation has ended.
            if (task->txt == u"PODNIES" && inGame() && inGame()->toy()) {
                attachToy();
                inGame()->toy()->setNormal();
            }
            clearTask();
        }
    } else if (id == u"ANIM-SPEC") {
        m->setSztuczkiModel();
        if (__updateTaskSpecAnim(task->txt, 0)) clearTask();
    } else if (id == u"PLAY_TRICK") {
        m->setSztuczkiModel();
        if (__updateTaskSpecAnim(task->txt, 0)) {
            clearTask();
            m->setNormalModel();
        }
    } else if (id == u"ROTATE") {
        m->yr += 3 * gFrameDelta;
        // The heading only grows, and is set to the exact target once past it. From 85 to 90 at a
        // gFrameDelta of 1 it goes 88, then 91, which becomes 90.
        if (m->yr > task->r) {
            m->yr = task->r;
            task = nullptr;
        }
    } else if (id == u"CWICZ") {
        m->x += 10 * gFrameDelta;
        // The end of the equipment's animation ends the exercise, not a distance covered, and then
        // unlocks the screen.
        if (__updateTaskAnim(agilityAnimation(task->txt), 0)) {
            task = nullptr;
            if (inGame()) inGame()->unlock();
        }
    }
}

void TDog::__updateEating() {
    if (!task) return;
    // Set on each step of the meal, so that isConsuming and __didDogFinishedEating see the item in
    // use.
    taskObject = task->obj;
    if (units() <= task->time) return;
    // A copy of the pointer, which keeps the item alive after it leaves GAME->stuff and the task
    // is cleared.
    const TStuffPtr item = task->obj;
    auto food = item ? std::dynamic_pointer_cast<TZywnosc>(item->_si) : nullptr;
    // A second meal queued on the same item, or an item sold mid-meal, has
    // no portion left to give.
    bool owned = false;
    if (GAME && item) owned = std::find(GAME->stuff.begin(), GAME->stuff.end(), item) != GAME->stuff.end();
    const bool eaten = owned && item->_howMany > 0;
    if (eaten) {
        // One meal takes one portion: an item with 2 stays with 1, and an item with 1 leaves the
        // player's stuff.
        if (--item->_howMany <= 0) std::erase(GAME->stuff, item);
        if (food) {
            SET_need(GLOD, float(food->zmianaGlod));
            SET_need(PRAGNIENIE, float(food->zmianaPragnienie));
        }
    }
    taskObject = nullptr;
    clearTask();
    // An empty bowl gives nothing: no trait, no mood, no play.
    if (eaten) {
        ADD_cecha(POSLUSZENSTWO, 1.0f, 0);
        SET_need(NASTROJ, float(RandomInt(25, 40)));
        SET_need(ZABAWA, float(RandomInt(5, 15)));
        const bool fading = inGame() && inGame()->fading();
        if (food && UpperCase(food->class_) == u"FOOD" && !fading && hooks.startDisease) {
            // Class 1 food starts the disease on one draw in 21, class 2 on one in 41, and other
            // classes never do.
            if ((food->klasa == 1 && RandomInt(0, 20) == 0) || (food->klasa == 2 && RandomInt(0, 40) == 0))
                hooks.startDisease(*this, u"Zatrucie");
        }
    }
    globalSnd::pies_przestalPic();
    globalSnd::pies_przestalJesc();
}

// ---- the toy in the mouth ----

// The in-game screen's toy in play goes into the dog's mouth as a copy that
// follows the dog's frames; the thrown model waits hidden.
void TDog::attachToy() {
    const TDogPtr d = GAME ? GAME->dog : nullptr;
    const TZabawkaPtr toy = inGame() ? inGame()->toy() : nullptr;
    if (!d || !d->model || !d->model->mesh || !toy || !toy->modelBase) return;
    TDogModel& m = *d->model;
    // The mesh is put at the origin, unrotated and at frame 0, before the copy is parented to it,
    // so the toy is attached in one fixed pose wherever the dog stands. _updateModel then
    // refreshes the model after this reset.
    PositionEntity(m.mesh, 0, 0, 0);
    RotateEntity(m.mesh, 0, 0, 0);
    SetAnimTime(m.mesh, 0);
    m.zaczep = CopyEntity(toy->modelBase, m.mesh);
    ScaleEntity(m.zaczep, 1, 1, 1);
    HideEntity(toy->model);
    d->_updateModel();
}

void TDog::detachToy() {
    const TDogPtr d = GAME ? GAME->dog : nullptr;
    if (!d || !d->model || !d->model->zaczep) return;
    FreeEntity(d->model->zaczep);
    // Null marks an empty mouth: a second call returns early, and giveToyBack looks for a toy in
    // the room instead.
    d->model->zaczep = nullptr;
    if (inGame() && inGame()->toy()) ShowEntity(inGame()->toy()->model);
}
