/*
 * Checks the dog's task machine: requests such as TASK_Move or PROCEDURE_goEat put steps in
 * dog->tasks, a frame moves the front one into dog->task, and a finished one normally ends up in
 * _lastTask. The tests look at the queue a request builds, then run frames to see which animation
 * plays, where the dog ends up and what follows. Timed steps compare against gGameTime->units,
 * which many loops here advance by hand. Later parts cover meals, sleep, escape, toys and tricks,
 * which are built from the same steps.
 */
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TaskFixture.h"
#include "engine/B3DReader.h"
#include "engine/TMesh.h"
#include "game/dog/TDogAnimation.h"
#include "tests/engine_motion/B3DFixture.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TStuff.h"
#include "game/shell/TElement.h"

namespace {

// ---- factories and the queue ----

TEST_F(TaskTest, FactoriesUpperCaseTheirNamesAndTimeFromTheClock) {
    // A clock away from 0 tells the two kinds of time apart: sleeping and random moves store an
    // end time, 500 + 1000 and 500 + 4, while the animation task keeps its plain 3.
    gGameTime->units = 500;
    const TSztuczkaPtr siad = addTrick(u"SIAD", u"siad lapa");
    GAME->lokacja->cx = 40;
    GAME->lokacja->cy = -70;

    EXPECT_EQ(TDogTask::createPointTask(u"run2", 1, 2)->id, u"RUN2");
    EXPECT_EQ(TDogTask::createAnimTask(u"kladzSie", 3)->txt, u"KLADZSIE");
    EXPECT_EQ(TDogTask::createAnimTask(u"kladzSie", 3)->time, 3);
    EXPECT_EQ(TDogTask::createSleepTask(1000)->time, 1500);
    EXPECT_EQ(TDogTask::createRandomMoveTask(4)->time, 504);
    // The target lies 50 ahead along the given yaw: at 90 degrees x stays 10 and z becomes 20 + 50
    // = 70. The tolerance is for the rounding of sine and cosine.
    const TDogTaskPtr slow = TDogTask::createSlowMoveTask(10, 20, 90);
    EXPECT_NEAR(slow->dx, 10, 1e-3);
    EXPECT_NEAR(slow->dz, 70, 1e-3);
    EXPECT_EQ(TDogTask::createSpecAnimTask(u"siad")->pomTrick, siad);
    // An unknown trick still gives a task, only with no trick attached.
    EXPECT_EQ(TDogTask::createSpecAnimTask(u"nope")->pomTrick, nullptr);
    const TDogTaskPtr play = TDogTask::createPlayTrickTask(siad, 7);
    EXPECT_EQ(play->txt, u"siad lapa");
    EXPECT_EQ(play->switch_, 1);
    EXPECT_EQ(TDogTask::createPlayTrickTask(nullptr, 0)->txt, u"");
    // The goal is the location's cx and cy, with cy used as z and its sign kept.
    const TDogTaskPtr learn = TDogTask::createGoToLearningTask();
    EXPECT_EQ(learn->dx, 40);
    EXPECT_EQ(learn->dz, -70);
}

TEST_F(TaskTest, StepsAppendOrReplaceTheQueue) {
    const TDogTaskPtr running = TDogTask::createAnimTask(u"ogon", 0);
    dog->task = running;
    // With a last argument of 0 the step is queued and the running task stays. Coordinates are cut
    // towards zero, so -5.2 becomes -5 and not -6.
    dog->TASK_Move(10.7f, -5.2f, 0);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks[0]->id, u"GOTO");
    EXPECT_EQ(dog->tasks[0]->dx, 10);
    EXPECT_EQ(dog->tasks[0]->dz, -5);
    EXPECT_EQ(dog->tasks[0]->switch_, 1);
    EXPECT_EQ(dog->task, running);

    // With 1 the queued GOTO is thrown away, and the running task is stopped and remembered in
    // _lastTask.
    dog->TASK_Run(3, 4, 1);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks[0]->id, u"RUN");
    EXPECT_EQ(dog->task, nullptr);
    EXPECT_EQ(dog->_lastTask, running);

    // A pending idle step gives way to a walk or a turn.
    dog->task = TDogTask::createDoNothingTask();
    // The last argument is 0 here, yet the idle step is dropped: it would otherwise hold up the
    // turn.
    dog->TASK_obrocDoKata(90, 0);
    EXPECT_EQ(dog->task, nullptr);
    EXPECT_EQ(dog->_lastTask->id, u"DO_NOTHING");

    // Waking up and escaping replace the queue but leave the running task.
    dog->task = running;
    dog->TASK_wakeUp();
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks[0]->txt, u"WSTAN");
    dog->TASK_escape(1);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks[0]->id, u"ESCAPE");
    EXPECT_EQ(dog->task, running);
}

// ---- the task table ----

TEST_F(TaskTest, EachTaskKindPlaysItsAnimationEndsAndHandsOn) {
    const TSztuczkaPtr siad = addTrick(u"SIAD", u"siad dajGlos lapa");
    struct Case {
        const char* name;
        // The task is made when its case runs, not when the table is built, because timed kinds
        // add the clock's current value and the clock moves on with each case.
        std::function<TDogTaskPtr()> make;
        const char16_t* anim;  // playing after the first step; null: none
        bool moves;
    };
    // With switch_ at 1 the walk plays chod at once, without the startChodzenia that a fresh GOTO
    // begins with.
    auto walk = [] {
        TDogTaskPtr t = TDogTask::createPointTask(u"GOTO", 400, 0);
        t->switch_ = 1;
        return t;
    };
    const std::vector<Case> cases = {
        {"GOTO from standing", [] { return TDogTask::createPointTask(u"GOTO", 400, 0); }, u"startChodzenia", true},
        {"GOTO walking", walk, u"chod", true},
        {"RUN", [] { return TDogTask::createPointTask(u"RUN", 400, 0); }, u"bieg", true},
        {"RUN2", [] { return TDogTask::createPointTask(u"RUN2", 400, 0); }, u"bieg", true},
        {"SLOW_MOVE", [] { return TDogTask::createSlowMoveTask(0, 0, 0); }, u"stopChodzenia", true},
        {"ANIM", [] { return TDogTask::createAnimTask(u"ogon", 0); }, u"ogon", false},
        {"ANIM-SPEC", [] { return TDogTask::createSpecAnimTask(u"lapa"); }, u"lapa", false},
        {"PLAY_TRICK", [&] { return TDogTask::createPlayTrickTask(siad, 0); }, u"siad", false},
        {"ROTATE", [] { return TDogTask::createRotateTask(45); }, nullptr, false},
        {"SET_ROTATION", [] { return TDogTask::createSetRotationTask(270); }, nullptr, false},
        {"WAIT_LAYING", [] { return TDogTask::createWaitLayingTask(3); }, nullptr, false},
        {"WAIT_TO_RANDOM_MOVE", [] { return TDogTask::createRandomMoveTask(3); }, nullptr, false},
    };
    // Entries 0 and 2 bound x. Entries 1 and 3 bound z with the sign turned round, so 0 and 600
    // allow -600 to 0.
    GAME->lokacja->moveBox[0] = -400, GAME->lokacja->moveBox[2] = 400;
    GAME->lokacja->moveBox[1] = 0, GAME->lokacja->moveBox[3] = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDogModel& m = *dog->model;
        m.x = m.z = m.yr = 0;
        m.aktAnim = nullptr;
        dog->task = nullptr;
        // The marker waits behind the task under test. Once it is the running task, the one before
        // it has ended and the queue has moved on.
        const TDogTaskPtr marker = TDogTask::createAnimTask(u"opusc", 0);
        dog->tasks = {c.make(), marker};
        // The first frame only takes the task from the queue; the second gives it its first step
        // and so its animation.
        frames(1);
        ASSERT_NE(dog->task, nullptr);
        frames(1);
        if (c.anim) {
            ASSERT_NE(m.aktAnim, nullptr);
            EXPECT_EQ(m.aktAnim->id, c.anim);
        }
        bool reached = false;
        // The clock advances with the frames, so tasks that wait for a time end as well as those
        // that wait for an animation or a distance.
        for (int i = 0; i < 400 && !reached; ++i) {
            ++gGameTime->units;
            frames(1);
            reached = dog->task == marker;
        }
        EXPECT_TRUE(reached);
        // The position was set to 0 before the case, so any other value means the task moved the
        // dog.
        EXPECT_EQ(m.x != 0 || m.z != 0, c.moves) << m.x << " " << m.z;
    }
}

TEST_F(TaskTest, WalksArriveAtTheirTarget) {
    struct Case {
        const char16_t* kind;
        float within;
    };
    // The tolerance applies to x and z separately. RUN2 may stop much further from its target than
    // the other two.
    for (const Case c : {Case{u"GOTO", 27}, Case{u"RUN", 27}, Case{u"RUN2", 150}}) {
        dog->model->x = dog->model->z = dog->model->yr = 0;
        dog->tasks = {TDogTask::createPointTask(c.kind, 300, -400)};
        ASSERT_TRUE(runQueueOut()) << toUtf8(c.kind);
        EXPECT_LE(std::fabs(dog->model->x - 300), c.within) << toUtf8(c.kind);
        EXPECT_LE(std::fabs(dog->model->z + 400), c.within) << toUtf8(c.kind);
        EXPECT_EQ(dog->_lastTask->id, c.kind);
    }
}

TEST_F(TaskTest, RotateTurnsThreeDegreesAFrameAndSnapsToATargetBelowTheYaw) {
    gFrameDelta = 2;
    dog->model->yr = 0;
    dog->tasks = {TDogTask::createRotateTask(45)};
    // One frame fetches the task and one turns: 3 degrees times a frame factor of 2 gives 6.
    frames(2);
    EXPECT_FLOAT_EQ(dog->model->yr, 6);
    // The yaw is now above the target of 45. The dog does not turn back step by step but is set to
    // 45 in a single frame, which ends the task.
    dog->model->yr = 100;
    frames(1);
    EXPECT_FLOAT_EQ(dog->model->yr, 45);
    EXPECT_EQ(dog->task, nullptr);
    EXPECT_EQ(dog->_lastTask, nullptr);  // dropped, not ended
}

// The walk to the trainer ends facing the trainer at (0, -500), turning on
// the spot once it has arrived.
TEST_F(TaskTest, TheWalkToTheTrainerEndsFacingTheTrainer) {
    GAME->lokacja->cx = 100;
    dog->tasks = {TDogTask::createGoToLearningTask()};
    int turning = 0;
    for (int i = 0; i < 400 && (dog->task || !dog->tasks.empty()); ++i) {
        frames(1);
        // The turn is a task of its own that follows the walk, with the trainer's place as its
        // target.
        if (runningId() == u"ROTATE_TO_LEARNING") {
            ++turning;
            EXPECT_EQ(dog->task->dx, 0);
            EXPECT_EQ(dog->task->dz, -500);
        }
    }
    EXPECT_GT(turning, 0);
    EXPECT_EQ(dog->task, nullptr) << "the turn ends";
    EXPECT_NEAR(dog->model->x, 100, 27);
    // atan2 gives a negative angle here because the trainer lies at a smaller z, and adding 360
    // brings it to the range of the yaw. From (100, 0) it would be -101.3, so 258.7.
    const float facing = float(std::atan2(-500.0 - dog->model->z, 0.0 - dog->model->x) * 180 / M_PI) + 360;
    EXPECT_NEAR(dog->model->yr, facing, 1e-3);
}

TEST_F(TaskTest, OpenEndedTasksNeverEndByThemselves) {
    dog->tasks = {TDogTask::createEscapeTask()};
    frames(300);
    EXPECT_EQ(runningId(), u"ESCAPE");
    // The escape would hold the queue for good, so it is cleared by hand to let the next task
    // start.
    dog->task = nullptr;
    dog->tasks = {TDogTask::createWaitHappyTask(0)};
    frames(50);
    EXPECT_EQ(runningId(), u"WAIT_HAPPY");
    ASSERT_NE(dog->model->aktAnim, nullptr);
    EXPECT_EQ(dog->model->aktAnim->id, u"ogon");
}

TEST_F(TaskTest, AMissingAnimationHoldsTheTask) {
    dog->tasks = {TDogTask::createAnimTask(u"nieMa", 0)};
    // An animation that cannot be found also never finishes, so the task stays the running one and
    // whatever is queued behind it would wait.
    frames(20);
    EXPECT_EQ(runningId(), u"ANIM");
}

TEST_F(TaskTest, GivingTheToyBackRewardsAndWaitsHappily) {
    dog->tasks = {TDogTask::createBareTask(u"GIVE_TOY_BACK")};
    // The first frame fetches the task, and the second gives the reward and queues the happy wait,
    // which has not started yet.
    frames(2);
    EXPECT_EQ(gMainGame->_givePrice, 1);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks[0]->id, u"WAIT_HAPPY");
}

// ---- idling ----

TEST_F(TaskTest, IdlingNeverRepeatsAnAnimationNorWalksTwiceInARow) {
    GAME->lokacja->moveBox[0] = -400, GAME->lokacja->moveBox[2] = 400;
    GAME->lokacja->moveBox[1] = 0, GAME->lokacja->moveBox[3] = 600;
    std::vector<TDogTaskPtr> seen;
    std::set<std::u16string> kinds;
    // An empty queue makes the dog choose something to do by itself. One unit passes per step so
    // that its timed waits run out.
    for (int i = 0; i < 6000; ++i) {
        ++gGameTime->units;
        dog->runTasks(1);
        // A new task is recognised by its pointer. Keeping the old ones in seen also keeps their
        // addresses from being used again by a later task.
        if (dog->task && (seen.empty() || seen.back() != dog->task)) {
            seen.push_back(dog->task);
            kinds.insert(dog->task->id + u" " + dog->task->txt);
        }
    }
    // Makes sure that enough tasks were collected for the pair checks below to mean something.
    ASSERT_GT(seen.size(), 100u);
    for (size_t i = 1; i < seen.size(); ++i) {
        const TDogTask& a = *seen[i - 1];
        const TDogTask& b = *seen[i];
        if (a.id == u"ANIM" && b.id == u"ANIM") { EXPECT_NE(a.txt, b.txt) << i; }
        if (a.id == u"GOTO") { EXPECT_NE(b.id, u"WAIT_TO_RANDOM_MOVE") << i; }
    }
    // Every activity: eight animations, the wait and its walk.
    EXPECT_EQ(kinds.size(), 10u);
}

// The dog's own passes over a skinned mesh: each skins it at most once, and
// not at all when the mesh shows the frame the last pass left it at.
TEST_F(TaskTest, TheDogIsSkinnedAtMostOnceAPassAndNotWhileItsPoseStays) {
    B3DFixture f;
    f.Node("dog").Mesh().Vrts({1, 0, 0, 0, 1, 0}).Tris(-1, {0, 1, 0}).Anim(10);
    // The bone moves from 0 to 4 in x between frames 0 and 10 and carries both weighted vertices,
    // so a different animation time means a different pose.
    f.Node("b1").Bone({{0, 1}, {1, 1}}).Keys({{0, 0, 0, 0, 1, 0, 0, 0}, {10, 4, 0, 0, 1, 0, 0, 0}});
    TMesh* skinned = TModel::LoadAnimB3DFromMemory(f.Bytes(), nullptr);
    ASSERT_TRUE(skinned && skinned->anim);
    dog->model->mesh = dog->model->normal_mesh = skinned;
    GAME->lokacja->moveBox[0] = -400, GAME->lokacja->moveBox[2] = 400;
    GAME->lokacja->moveBox[1] = 0, GAME->lokacja->moveBox[3] = 600;
    // A frame factor of 0 stops the animation time in the middle phase, which yields passes where
    // the pose stays; the phases around it yield passes where it changes.
    struct Phase {
        const char* what;
        float frameFactor;
    } phases[] = {{"playing", 1}, {"held still", 0}, {"playing again", 1}};
    int posesKept = 0, skinsTotal = 0;
    // One pass before the counting starts, so that the first comparison is made against a frame
    // the dog itself has set.
    dog->update();
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        gFrameDelta = phase.frameFactor;
        for (int i = 0; i < 600; ++i) {
            ++gGameTime->units;
            const float shown = skinned->AnimTime();
            const unsigned before = skinned->skin_count;
            dog->update();
            const unsigned skins = skinned->skin_count - before;
            EXPECT_LE(skins, 1u) << i;
            // The time is the same after the pass as before it, so the vertices are still right
            // and skinning them again would be wasted work.
            if (skinned->AnimTime() == shown) {
                ++posesKept;
                EXPECT_EQ(skins, 0u) << i;
            }
            skinsTotal += int(skins);
        }
    }
    // Both kinds of pass must really have occurred, or the checks in the loop would hold without
    // having tested anything.
    EXPECT_GT(posesKept, 100);
    EXPECT_GT(skinsTotal, 100);
    // The test frees the mesh itself, then clears both of the model's pointers so that nothing
    // reaches the freed mesh later.
    skinned->FreeEntity();
    dog->model->mesh = dog->model->normal_mesh = nullptr;
}

TEST_F(TaskTest, RandomDestinationsKeepAwayFromTheDogAndGiveUpInATinyBox) {
    GAME->lokacja->moveBox[0] = -400, GAME->lokacja->moveBox[2] = 400;
    GAME->lokacja->moveBox[1] = 0, GAME->lokacja->moveBox[3] = 600;
    for (int i = 0; i < 50; ++i) {
        const TDim d = dog->findRandomDestination();
        // The y of the result is the floor's z. The length is measured from the origin, so the
        // check relies on the dog standing there.
        EXPECT_GE(vectorLength(d.x, d.y), 150);
        EXPECT_TRUE(d.x >= -400 && d.x <= 400 && d.y >= -600 && d.y <= 0) << d.x << " " << d.y;
    }
    // The box shrinks to the single point (10, -10), about 14 from the origin and so far below the
    // 150 asked for. The search must give up and return it instead of looping on.
    for (float& b : GAME->lokacja->moveBox) b = 10;
    const TDim d = dog->findRandomDestination();  // returns although no point qualifies
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, -10);
}

// ---- meals ----

class MealTest : public TaskTest {
protected:
    std::vector<UString> diseases;
    std::shared_ptr<TZywnosc> food = std::make_shared<TZywnosc>();

    // The base class comes first, as it provides the dog whose values are set here. Starting needs
    // and traits at 50 leaves room to see a rise as well as a fall.
    void SetUp() override {
        TaskTest::SetUp();
        // The hook belongs to TDog and not to one dog; replaced like this, it writes the names of
        // diseases to the list, where the tests can count them.
        TDog::hooks.startDisease = [this](TDog&, UStringView s) { diseases.emplace_back(s); };
        food->zmianaGlod = 30;
        food->zmianaPragnienie = -5;
        for (float& n : dog->potrzeba) n = 50;
        for (float& c : dog->cecha) c = 50;
    }
    // The item also joins the dog's belongings. The caller's pointer keeps it alive after the last
    // portion has taken it out of them.
    TStuffPtr own(int portions) {
        auto s = std::make_shared<TStuff>(food, portions);
        GAME->stuff.push_back(s);
        return s;
    }
    // Runs one meal to its end; the number of units it took.
    int meal(const TStuffPtr& s, bool drink = false) {
        if (drink)
            dog->TASK_Drink(s);
        else
            dog->TASK_Eat(s);
        // The start is read before the first frame, in which the meal begins. The clock then
        // advances only while the meal is still running, so the final frame adds nothing to the
        // result.
        const int start = gGameTime->units;
        frames(1);
        for (int i = 0; i < 100 && dog->task; ++i) {
            frames(1);
            if (dog->task) ++gGameTime->units;
        }
        return gGameTime->units - start;
    }
};

TEST_F(MealTest, AMealTakesOnePortionAfterThirtyToSixtyUnitsAndFeedsTheDog) {
    const TStuffPtr s = own(2);
    std::set<int> lengths;
    for (int i = 0; i < 20; ++i) {
        // Portion and hunger are reset each round, so 50 + 30 = 80 holds for every meal, whether
        // the item is eaten or drunk.
        s->_howMany = 2;
        dog->potrzeba[TDog::GLOD] = 50;
        const int took = meal(s, i % 2 == 1);
        lengths.insert(took);
        EXPECT_EQ(s->_howMany, 1);
        EXPECT_FLOAT_EQ(dog->potrzeba[TDog::GLOD], 80);
    }
    // Meals are set to 30, 40, 50 or 60 units and end once the clock has passed that time, which
    // makes the count one higher.
    for (int n : lengths) EXPECT_TRUE(n == 31 || n == 41 || n == 51 || n == 61) << n;
    EXPECT_GT(lengths.size(), 1u);
    EXPECT_EQ(dog->taskObject, nullptr);
}

TEST_F(MealTest, MoodPlayAndObedienceRiseAfterAMeal) {
    const TStuffPtr s = own(1);
    meal(s);
    // The item's own effect is exact, 50 - 5 = 45. Mood and play get a random extra, 25 to 40 and
    // 5 to 15, and are checked as ranges; obedience rises by 1.
    EXPECT_FLOAT_EQ(dog->potrzeba[TDog::PRAGNIENIE], 45);
    EXPECT_GE(dog->potrzeba[TDog::NASTROJ], 75);
    EXPECT_LE(dog->potrzeba[TDog::NASTROJ], 90);
    EXPECT_GE(dog->potrzeba[TDog::ZABAWA], 55);
    EXPECT_LE(dog->potrzeba[TDog::ZABAWA], 65);
    EXPECT_FLOAT_EQ(dog->cecha[TDog::POSLUSZENSTWO], 51);
    EXPECT_TRUE(GAME->stuff.empty());  // the last portion leaves the belongings
}

TEST_F(MealTest, AnEatenUpItemFeedsNoMore) {
    const TStuffPtr s = own(1);
    // This queues one meal and meal() a second one for the same single portion. meal() returns
    // when the first has ended, so the second is still waiting.
    dog->TASK_Eat(s);  // two clicks on one bowl
    meal(s);
    EXPECT_FLOAT_EQ(dog->potrzeba[TDog::GLOD], 80);
    EXPECT_EQ(dog->_lastTask->id, u"EAT");
    EXPECT_EQ(s->_howMany, 0);
    // The first meal's reward is partly random, so the values are noted here and compared after
    // the second meal.
    const float mood = dog->potrzeba[TDog::NASTROJ], play = dog->potrzeba[TDog::ZABAWA];
    const float obedience = dog->cecha[TDog::POSLUSZENSTWO];
    for (int i = 0; i < 100 && (dog->task || !dog->tasks.empty()); ++i) {
        frames(1);
        ++gGameTime->units;
    }
    EXPECT_FLOAT_EQ(dog->potrzeba[TDog::GLOD], 80);
    EXPECT_EQ(s->_howMany, 0);
    // The empty bowl rewards nothing either.
    EXPECT_FLOAT_EQ(dog->potrzeba[TDog::NASTROJ], mood);
    EXPECT_FLOAT_EQ(dog->potrzeba[TDog::ZABAWA], play);
    EXPECT_FLOAT_EQ(dog->cecha[TDog::POSLUSZENSTWO], obedience);
}

TEST_F(MealTest, OnlyPoorFoodPoisonsAndNeverDuringAFade) {
    struct Case {
        int klasa;
        const char16_t* cls;
        int fade;
        bool poisons;
    };
    for (const Case c : {Case{1, u"FOOD", 0, true}, Case{2, u"FOOD", 0, true}, Case{0, u"FOOD", 0, false},
                         Case{1, u"WATER", 0, false}, Case{1, u"FOOD", 1, false}}) {
        diseases.clear();
        food->klasa = c.klasa;
        food->class_ = c.cls;
        gMainGame->fade = float(c.fade);
        // Poisoning is a matter of chance, so many meals are needed: a poor food must do it at
        // least once in 300, but in fewer than 60, which is one in five.
        for (int i = 0; i < 300; ++i) meal(own(1));
        EXPECT_EQ(!diseases.empty(), c.poisons) << c.klasa << " " << toUtf8(c.cls);
        EXPECT_LT(diseases.size(), 60u);
        for (const UString& d : diseases) EXPECT_EQ(d, u"Zatrucie");
    }
}

TEST_F(MealTest, BowlsLeadTheDogToTheFoodAndBack) {
    auto bowl = std::make_shared<TObElement>();
    bowl->_element = std::make_shared<TElement>();
    // The dog walks to the first point and then to the second. It then faces the same step further
    // on: (250, -150) plus (50, -50) gives the (300, -200) checked below.
    bowl->_element->point[0] = TDim{200, -100};
    bowl->_element->point[1] = TDim{250, -150};
    bowl->_whatsInside = own(1);
    dog->PROCEDURE_goEat(bowl, 1);
    std::vector<std::u16string> ids;
    for (const TDogTaskPtr& t : dog->tasks) ids.push_back(t->id + u" " + t->txt);
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"GOTO ", u"GOTO ", u"TURN_TO ", u"ANIM DOJEDZENIA", u"EAT ",
                                                u"ROTATE ", u"GOTO "}));
    // Off the in-game screen the bowl has no floor place: the dog faces on
    // along its way in.
    EXPECT_EQ(dog->tasks[2]->dx, 300);
    EXPECT_EQ(dog->tasks[2]->dz, -200);
    // The task gets the bowl's contents and not the bowl, as it is the portions that are used up.
    EXPECT_EQ(dog->tasks[4]->obj, bowl->_whatsInside);
    EXPECT_EQ(gGameTime->byloGlaskanie, 1);
    dog->tasks.clear();
    dog->PROCEDURE_goDrink(bowl, 1);
    // Drinking has one step fewer than eating, so the meal itself sits at index 3 and not 4.
    EXPECT_EQ(dog->tasks.size(), 6u);
    EXPECT_EQ(dog->tasks[3]->id, u"DRINK");
    dog->PROCEDURE_goEat(nullptr, 1);  // an element without a bowl type: nothing
    EXPECT_EQ(dog->tasks.size(), 6u);
}

// ---- sleep, play, escape ----

TEST_F(TaskTest, GoingToSleepWalksToTheBedOnceAndLiesDownThere) {
    auto bed = std::make_shared<TObElement>();
    bed->_element = std::make_shared<TElement>();
    bed->_element->point[0] = TDim{300, -200};
    GAME->lokacja->elementy.push_back(bed);
    // From the left the dog goes round by (100, -300), which is 200 to the left of the bed's point
    // and 100 further out in z.
    dog->model->x = -300;
    dog->goToSleepNow();
    frames(1);  // the detour starts: the dog is on its way
    // A second request while the dog is on its way must not queue the walk again, so three steps
    // are still left after the detour.
    dog->goToSleepNow();
    EXPECT_EQ(runningId(), u"GOTO");
    EXPECT_EQ(dog->task->dx, 100);
    EXPECT_EQ(dog->task->dz, -300);
    ASSERT_EQ(dog->tasks.size(), 3u);
    EXPECT_EQ(dog->tasks[0]->dx, 300);
    EXPECT_EQ(dog->tasks[1]->txt, u"KLADZSIE");
    EXPECT_EQ(dog->tasks[2]->id, u"SLEEP");
    EXPECT_TRUE(dog->wyspanie >= 0 && dog->wyspanie <= 25);

    // Near the bed it lies down at once; to the right, no detour.
    dog->tasks.clear();
    dog->task = nullptr;
    dog->model->dx = dog->model->dz = 0;
    // The dog is 50 away from the bed on both axes, so there is no walk: lying down starts within
    // the call and only the sleep is left in the queue.
    dog->model->x = 250;
    dog->model->z = -150;
    dog->goToSleepNow();
    EXPECT_EQ(runningId(), u"ANIM");
    ASSERT_EQ(dog->tasks.size(), 1u);
    dog->task = nullptr;
    dog->tasks.clear();
    dog->model->x = 600;
    dog->model->z = 400;
    dog->goToSleepNow();
    ASSERT_EQ(dog->tasks.size(), 3u);
    EXPECT_EQ(dog->tasks[0]->dx, 300);
    // The walk, lying down and falling asleep need no help from the clock here; the cap stops a
    // dog that never gets there.
    for (int i = 0; i < 3000 && !dog->__dogIsSleeping(); ++i) frames(1);
    EXPECT_TRUE(dog->__dogIsSleeping());
    EXPECT_NEAR(dog->model->x, 300, 27);
}

TEST_F(TaskTest, TheSpecialEscapeRunsOffAndLocksTheScreenOnce) {
    dog->TASK_SpecialEscape();
    EXPECT_EQ(gMainGame->locked, 1);
    ASSERT_EQ(dog->tasks.size(), 2u);
    // Without the lock a second call could queue the run again. The dog must still end up at
    // (2000, 400).
    dog->TASK_SpecialEscape();  // locked: ignored
    for (int i = 0; i < 600 && !dog->__dogEscaped(); ++i) frames(1);
    EXPECT_TRUE(dog->__dogEscaped());
    EXPECT_NEAR(dog->model->x, 2000, 27);
    EXPECT_NEAR(dog->model->z, 400, 27);
    // Having escaped is a lasting state, so further frames must not bring the dog back to idling.
    frames(100);
    EXPECT_TRUE(dog->__dogEscaped());
}

TEST_F(TaskTest, PlayingWithAToyRunsOutAndBringsItBack) {
    dog->model->x = 0;
    dog->model->z = -450;
    dog->PROCEDURE_goToPlay();  // close to the play spot: no run
    ASSERT_EQ(dog->tasks.size(), 2u);
    EXPECT_EQ(dog->tasks[0]->id, u"SET_ROTATION");
    // The new steps replace those left from going to play, which is why the list below starts with
    // the run to the toy. The dog picks it up, runs back, turns, puts it down and hands over to
    // GIVE_TOY_BACK, which gives the reward.
    dog->PROCEDURE_goAfterToy(300, -200);
    std::vector<std::u16string> ids;
    for (const TDogTaskPtr& t : dog->tasks) ids.push_back(t->id + u" " + t->txt);
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"RUN2 ", u"ANIM PODNIES", u"RUN ", u"SET_ROTATION ",
                                                u"ANIM OPUSC", u"GIVE_TOY_BACK "}));
    EXPECT_EQ(gGameTime->bylaZabawa, 1);
}

// ---- tricks ----

TEST_F(TaskTest, TricksWaitForTheMealAndGetUpFirst) {
    const TSztuczkaPtr siad = addTrick(u"SIAD", u"siad lapa");
    // A trick asked for during a meal is dropped and not queued for later, even when it is to
    // start at once.
    dog->task = TDogTask::createEatTask(nullptr);
    dog->PROCEDURE_playTrick(siad, u"", 1, 1, 1);
    EXPECT_EQ(runningId(), u"EAT");
    EXPECT_TRUE(dog->tasks.empty());

    dog->task = TDogTask::createWaitLayingTask(0);
    // No trick is passed, so it is found by its animation text. As the dog is lying down, getting
    // up is put in front of it.
    dog->PROCEDURE_playTrick(nullptr, u"siad lapa", 1, 1, 0);
    ASSERT_EQ(dog->tasks.size(), 2u);
    EXPECT_EQ(dog->tasks[0]->id, u"ANIM-SPEC");
    EXPECT_EQ(dog->tasks[0]->txt, u"WSTAN");
    EXPECT_EQ(dog->tasks[1]->pomTrick, siad);
    EXPECT_EQ(gGameTime->bylaZabawa, 1);

    // From the trick bar: the runs must not wipe the get-up.
    dog->tasks.clear();
    dog->task = TDogTask::createWaitLayingTask(0);
    dog->PROCEDURE_playTrickSpec(siad, u"", 0, 1);
    std::vector<std::u16string> ids;
    for (const TDogTaskPtr& t : dog->tasks) ids.push_back(t->id + u" " + t->txt);
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"ANIM-SPEC WSTAN", u"RUN ", u"PLAY_TRICK siad lapa"}));
    EXPECT_EQ(dog->tasks[1]->dz, -350);

    dog->tasks.clear();
    // Neither the trick nor the text leads to a known trick, so not even a get-up is queued.
    dog->PROCEDURE_playTrick(nullptr, u"nieznana", 1, 1, 1);  // unknown: nothing
    EXPECT_TRUE(dog->tasks.empty());
    EXPECT_EQ(dog->task, nullptr);
}

TEST_F(TaskTest, AnImmediateTrickStartsItsFirstAnimationAndFinishesOnRequest) {
    const TSztuczkaPtr siad = addTrick(u"SIAD", u"lapa siad");
    // With the last argument at 1 the trick starts within the call: its first animation is already
    // playing although no frame has run.
    dog->PROCEDURE_playTrick(siad, u"", 1, 1, 1);
    ASSERT_TRUE(dog->_isPlayingTrick());
    ASSERT_NE(dog->model->aktAnim, nullptr);
    EXPECT_EQ(dog->model->aktAnim->id, u"lapa");
    // Finishing clears the running task at once, without waiting for the rest of the trick's
    // animations.
    dog->PROCEDURE_finishTrick();
    EXPECT_EQ(dog->task, nullptr);
}

}  // namespace
