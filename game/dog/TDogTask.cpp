/*
 * Builds the dog's tasks: each factory starts from createBareTask, which sets only the id, and
 * fills in the few fields its kind needs. Waiting and sleeping kinds go through timed, which turns
 * a duration into an end time on the game clock. The same fields carry different things from kind
 * to kind, so a reader of a task has to look at its id first.
 */
#include "game/dog/TDogTask.h"

#include <cmath>
#include <numbers>

#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"

namespace {
// Without a game clock the count starts from 0, so the end time is then n itself.
int unitsFromNow(int n) { return (gGameTime ? gGameTime->units : 0) + n; }

TDogTaskPtr timed(UStringView id, int n) {
    TDogTaskPtr t = TDogTask::createBareTask(id);
    t->time = unitsFromNow(n);
    return t;
}
}  // namespace

float TDogTask::obliczKat(float x, float z) const {
    // 0 degrees points along +x and 90 along +z: from (0, 0) a target at dx 10, dz 10 gives 45.
    return float(std::atan2(double(dz) - z, double(dx) - x) * 180.0 / std::numbers::pi);
}

TDogTaskPtr TDogTask::createBareTask(UStringView id) {
    auto t = std::make_shared<TDogTask>();
    t->id = UString(id);
    return t;
}

TDogTaskPtr TDogTask::createEscapeTask() { return createBareTask(u"ESCAPE"); }

TDogTaskPtr TDogTask::createAgilityTask(const std::shared_ptr<TWyposarzenie>& w) {
    TDogTaskPtr t = createBareTask(u"CWICZ");
    if (w) t->txt = UpperCase(w->id);
    return t;
}

TDogTaskPtr TDogTask::createRotateTask(float a) {
    TDogTaskPtr t = createBareTask(u"ROTATE");
    t->r = a;
    return t;
}

TDogTaskPtr TDogTask::createPointTask(UStringView kind, float x, float z) {
    TDogTaskPtr t = createBareTask(UpperCase(kind));
    t->dx = x;
    t->dz = z;
    return t;
}

TDogTaskPtr TDogTask::createSlowMoveTask(float x, float z, float a) {
    // The angle becomes a point 50 units away: from (0, 0) with a = 90 the target is (0, 50),
    // within rounding.
    const double rad = double(a) * std::numbers::pi / 180.0;
    return createPointTask(u"SLOW_MOVE", float(x + 50 * std::cos(rad)), float(z + 50 * std::sin(rad)));
}

TDogTaskPtr TDogTask::createAnimTask(UStringView name, int flag) {
    TDogTaskPtr t = createBareTask(u"ANIM");
    t->txt = UpperCase(name);
    // Here time holds the caller's flag unchanged; the clock is not added as it is in timed.
    t->time = flag;
    return t;
}

TDogTaskPtr TDogTask::createSpecAnimTask(UStringView name) {
    TDogTaskPtr t = createBareTask(u"ANIM-SPEC");
    t->txt = UpperCase(name);
    // Looked up by the upper-cased text, so this has to come after txt is set.
    t->pomTrick = findTrick(t->txt);
    return t;
}

TDogTaskPtr TDogTask::createWaitLayingTask(int n) { return timed(u"WAIT_LAYING", n); }
TDogTaskPtr TDogTask::createWaitHappyTask(int n) { return timed(u"WAIT_HAPPY", n); }
TDogTaskPtr TDogTask::createSleepTask(int n) { return timed(u"SLEEP", n); }
TDogTaskPtr TDogTask::createRandomMoveTask(int n) { return timed(u"WAIT_TO_RANDOM_MOVE", n); }
TDogTaskPtr TDogTask::createDoNothingTask() { return createBareTask(u"DO_NOTHING"); }

TDogTaskPtr TDogTask::createEatTask(const std::shared_ptr<TStuff>& s) {
    TDogTaskPtr t = createBareTask(u"EAT");
    t->obj = s;
    return t;
}

TDogTaskPtr TDogTask::createDrinkTask(const std::shared_ptr<TStuff>& s) {
    TDogTaskPtr t = createBareTask(u"DRINK");
    t->obj = s;
    return t;
}

TDogTaskPtr TDogTask::createGoToLearningTask() {
    TDogTaskPtr t = createBareTask(u"GO_TO_LEARNING");
    if (GAME && GAME->lokacja) {
        // The location's cx and cy are the floor's x and z; without a location the target stays
        // (0, 0).
        t->dx = float(GAME->lokacja->cx);
        t->dz = float(GAME->lokacja->cy);
    }
    return t;
}

TDogTaskPtr TDogTask::createSetRotationTask(float a) {
    TDogTaskPtr t = createBareTask(u"SET_ROTATION");
    t->r = a;
    return t;
}

TDogTaskPtr TDogTask::createPlayTrickTask(const std::shared_ptr<TSztuczka>& trick, int flag) {
    TDogTaskPtr t = createBareTask(u"PLAY_TRICK");
    t->pomTrick = trick;
    // Taken as the trick spells it, unlike the animation tasks, which upper-case their names.
    if (trick) t->txt = trick->animName;
    t->switch_ = flag ? 1 : 0;
    return t;
}
