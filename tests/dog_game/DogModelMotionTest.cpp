// The model's motion and animation playback on a model without scene
// objects: turning, walking, arrival, the animation step with its built-in
// motions, and the per-task playing of named animations and sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TOptions.h"
#include "game/shell/globalSnd.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "tests/dog_game/DogGameSupport.h"

namespace {

// Yaw and aim angles in these tests are in degrees, while std::cos, std::sin and std::atan2 work
// in radians.
constexpr double kRad = std::numbers::pi / 180.0;

TDogTaskPtr taskAt(float x, float z) {
    auto t = std::make_shared<TDogTask>();
    t->dx = x;
    t->dz = z;
    return t;
}

// A model at the origin heading `yaw`, aimed at a point `distance` away in
// direction `angle`.
void aim(TDogModel& m, float yaw, float angle, float distance) {
    // The yaw goes in first because setTaskData picks the turn direction mn from the yaw held at
    // that moment.
    m.yr = yaw;
    m.setTaskData(taskAt(float(distance * std::cos(angle * kRad)),
                         float(distance * std::sin(angle * kRad))));
}

class DogModelMotion : public testing::Test {
protected:
    TDogModel model;
    TSoundRecorder sounds;

    void SetUp() override {
        fillAngleFactors();
        auto set = std::make_shared<TDogMesh>();
        // An entry gives name, start frame, end frame and speed. An end below the start, as in
        // cofaj2, plays backwards. Some tests ask for these names in another letter case, since
        // the look-up ignores case.
        set->animations = {dogAnim(u"chod", 104, 136, 1.25f),
                           dogAnim(u"stopChodzenia", 137, 147, 1),
                           dogAnim(u"szczekaj", 10, 20, 1),
                           dogAnim(u"Cofaj", 0, 40, 1),
                           dogAnim(u"cofaj2", 100, 60, 1),
                           dogAnim(u"kolko1", 0, 10, 1),
                           dogAnim(u"KOLKO2", 0, 10, 1)};
        // Trick sequences take their words from this separate list. Ten frames at speed 2 take 5
        // passes, at speed 5 they take 2; the call count in the sequence test rests on these
        // numbers.
        set->sztuczkiAnim = {dogAnim(u"siad", 0, 10, 2), dogAnim(u"dajGlos", 10, 20, 2),
                             dogAnim(u"waruj", 20, 30, 5)};
        model._dogMesh = set;
        globalSnd::reset();
        globalSnd::backend = sounds.backend();
        gOptions = std::make_shared<TOptions>();
        gOptions->soundVolume = 1;
    }
    // The recorder is a member of the fixture, so the platform backend has to be put back here,
    // before the recorder is destroyed.
    void TearDown() override {
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        gOptions.reset();
    }
    // A breed whose bark theme's sounds are named by the theme.
    void giveBreed() {
        auto theme = std::make_shared<TDogSoundTheme>();
        // The three slots hold the same sound, so the recorded name does not depend on which of
        // them a bark uses.
        for (int k = 0; k < 3; ++k) theme->szczekanie[k] = sounds.backend().load(u"bark", false);
        model._pomRase = std::make_shared<TDogRase>();
        model._pomRase->soundTheme = theme;
    }
};

// The step factors in the table equal 1.5 minus a hundredth of the degrees still left after the
// turn: 30 off turns 4, leaves 26 and gives 1.24; the near case turns 6, leaves 24 and gives 1.26.
// With nothing left the factor is 1. The base speed, 9 times f, is cut to a whole number first, so
// half speed moves 4, not 4.5.
TEST_F(DogModelMotion, OneWalkingStepByRemainingTurn) {
    struct Case {
        const char* what;
        float yaw, angle, distance, f, frameFactor;
        float moved, heading;
        int actual;
    } cases[] = {
        {"straight ahead", 0, 0, 1000, 1, 1, 9, 0, 9},
        {"within 8 degrees snaps first", 0, 7, 1000, 1, 1, 9, 7, 9},
        {"30 off and far: 4 degrees turned", 0, 30, 1000, 1, 1, 9 * 1.24f, 4, 11},
        {"30 off and near: 6 degrees turned", 0, 30, 150, 1, 1, 9 * 1.26f, 6, 11},
        {"turning left the short way", 40, 0, 1000, 1, 1, 9 * 1.14f, 36, 10},
        {"150 degrees or more: no step", 0, 160, 1000, 1, 1, 0, 4, 0},
        {"half speed truncates to 4", 0, 0, 1000, 0.5f, 1, 4, 0, 4},
        {"frame factor scales the step, not the speed", 0, 0, 1000, 1, 2, 18, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFrameFactor ff(c.frameFactor);
        TDogModel m;
        aim(m, c.yaw, c.angle, c.distance);
        EXPECT_EQ(m._updateModelMove(c.f), 0);
        // The model starts at the origin, so its distance from there is the length of the step.
        EXPECT_NEAR(vectorLength(m.x, m.z), c.moved, 1e-3);
        EXPECT_NEAR(m.yr, c.heading, 1e-4);
        // The step follows the yaw reached after the turn, not the one before it. A model that
        // stood still has no direction to measure, so the 160 degree case skips this check.
        if (c.moved > 0) { EXPECT_NEAR(std::atan2(m.z, m.x) / kRad, c.heading, 1e-3); }
        // The reported speed drops the fraction that the position keeps: 9 * 1.24 moves the dog
        // 11.16 units and reports 11.
        EXPECT_EQ(m._actualMoveSpeed, c.actual);
    }
}

TEST_F(DogModelMotion, TurningAcrossNorthGoesTheShortWayWithoutWrappingTheDifference) {
    TFrameFactor ff(1);
    TDogModel m;
    aim(m, 350, 10, 1000);
    EXPECT_EQ(m.mn, 1);
    // The difference is not wrapped: 344, 348 and 352 degrees leave the dog
    // standing until its yaw has passed 360 and been reduced.
    const float headings[] = {354, 358, 362, 6, 10};
    // The yaw climbs by 4 a pass to 362, is then reduced to 2 and turned to 6. From there the
    // target is 4 degrees away, inside the snap range, so the last pass lands on 10.
    for (float h : headings) {
        m._updateModelMove(1);
        EXPECT_NEAR(m.yr, h, 1e-3);
        if (h > 300) { EXPECT_FLOAT_EQ(vectorLength(m.x, m.z), 0) << "at yaw " << h; }
    }
    EXPECT_GT(vectorLength(m.x, m.z), 9);
}

// The size of the raw difference decides the direction: from 10 to 350 it is 340, more than half a
// turn, so the yaw goes down and mn is -1. An aim of -90 is kept as 270. From 180 to 0 both ways
// are equally long, and -1 is expected.
TEST_F(DogModelMotion, AimTakesTheShorterTurnAndKeepsTheTargetYawPositive) {
    struct Case {
        float yaw, angle;
        int mn;
        float dyr;
    } cases[] = {{350, 10, 1, 10}, {10, 350, -1, 350}, {90, 100, 1, 100},
                 {100, 90, -1, 90}, {0, -90, -1, 270}, {180, 0, -1, 0}};
    for (const Case& c : cases) {
        TDogModel m;
        aim(m, c.yaw, c.angle, 500);
        EXPECT_EQ(m.mn, c.mn) << c.yaw << " -> " << c.angle;
        EXPECT_NEAR(m.dyr, c.dyr, 1e-3) << c.yaw << " -> " << c.angle;
    }
}

// Each axis is compared on its own: (20, -26) is about 32.8 away in a straight line, yet it counts
// as reached. The comparison comes after the step, so a target at 36 leaves 27 and is close, while
// 37 leaves 28 and is not.
TEST_F(DogModelMotion, ArrivalIsWithin27OnBothAxesOr150ForTheWideTest) {
    TFrameFactor ff(1);
    struct Case {
        float tx, tz;
        bool wide;
        int close;
    } cases[] = {
        {20, -26, false, 1},   // already there
        {36, 0, false, 1},     // 27 left after the 9-unit step: inclusive
        {37, 0, false, 0},
        {100, 0, false, 0},
        {100, 0, true, 1},     // 91 left
        {159, 0, true, 1},     // 150 left after the step: inclusive
        {160, 0, true, 0},
    };
    for (const Case& c : cases) {
        TDogModel m;
        m.setTaskData(taskAt(c.tx, c.tz));
        EXPECT_EQ(c.wide ? m._updateModelMove2(1) : m._updateModelMove(1), c.close)
            << c.tx << "," << c.tz << (c.wide ? " wide" : "");
        // _isClose has to repeat the result of the last move, whichever limit that used: with 91
        // left the wide move reports close, although the 27 limit would not.
        EXPECT_EQ(m._isClose(), c.close);
    }
}

TEST_F(DogModelMotion, ModelWithoutTaskAimsAtItsOwnTarget) {
    TDogModel m;
    // Without a task the model's own dx and dz are the target; (0, 100) seen from the origin lies
    // at heading 90.
    m.dx = 0, m.dz = 100;
    m.setTaskData(nullptr);
    EXPECT_NEAR(m.dyr, 90, 1e-4);
    m.yr = 88;
    EXPECT_EQ(m._updateRotation(1), 1);  // the snap re-aims without a task
    // moveAll shifts the position and the target together, so the direction and distance to the
    // target stay as they were.
    m.moveAll(5);
    EXPECT_FLOAT_EQ(m.x, 5);
    EXPECT_FLOAT_EQ(m.dx, 5);

    auto task = taskAt(50, 0);
    m.setTaskData(task);
    // The task is shared with the caller, so the shift shows in the caller's object: 50 - 10 = 40.
    // The model's own dx must hold the same value.
    m.moveAll(-10);
    EXPECT_FLOAT_EQ(task->dx, 40);
    EXPECT_FLOAT_EQ(m.dx, 40);
}

// The number of passes is the frame span divided by speed times frame factor, rounded up: 32 /
// 1.25 = 25.6 gives 26, and at factor 2, 32 / 2.5 = 12.8 gives 13. A speed argument of 0 keeps the
// animation's own speed.
TEST_F(DogModelMotion, AnimationPlaysFromStartToEndAtItsSpeed) {
    struct Case {
        const char16_t* id;
        float frameFactor, speedArg;
        int steps;
        float first;
    } cases[] = {
        {u"chod", 1, 0, 26, 104},     // 32 frames at 1.25
        {u"chod", 2, 0, 13, 104},     // twice as far each pass
        {u"chod", 1, 4, 8, 104},      // a speed argument replaces the animation's
        {u"COFAJ2", 1, 0, 40, 100},   // backwards from 100 to 60
        {u"COFAJ2", 0.5f, 0, 80, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.id));
        TFrameFactor ff(c.frameFactor);
        model.startAnimation(c.id);
        ASSERT_NE(model.aktAnim, nullptr);
        EXPECT_FLOAT_EQ(model.AnimTime, c.first);
        // The direction is read now because aktAnim is null once the animation has ended.
        const bool backwards = model.aktAnim->endTime < model.aktAnim->startTime;
        int steps = 0;
        float last = model.AnimTime;
        // The pass that ends the animation leaves the loop uncounted, hence the steps + 1 below.
        // The cap stops the test from hanging on an animation that does not end.
        while (!model._updateAnim(c.speedArg) && steps < 1000) {
            ++steps;
            EXPECT_TRUE(backwards ? model.AnimTime < last : model.AnimTime > last);
            last = model.AnimTime;
        }
        EXPECT_EQ(steps + 1, c.steps);
        EXPECT_EQ(model.aktAnim, nullptr);
        EXPECT_EQ(model._updateAnim(0), 1) << "nothing playing counts as ended";
    }
}

// cofaj moves 3 units a frame over 24 frames, 72 in all. At frame factor 2 that becomes 12 passes
// of 6, the same distance, and at yaw 90 backwards means down the z axis.
TEST_F(DogModelMotion, BuiltInMotionsMoveTheDogOnlyInTheirWindows) {
    struct Case {
        const char16_t* id;
        float yaw, frameFactor, x, z;
    } cases[] = {
        {u"cofaj", 0, 1, -72, 0},     // 3 back for frames 6..29
        {u"cofaj", 90, 2, 0, -72},    // frames 6, 8, ..., 28 at 6 each
        {u"cofaj2", 0, 1, 72, 0},     // 3 forward for frames 94 down to 71
        {u"kolko1", 45, 1, -50, 0},   // sideways whatever the heading
        {u"kolko2", 45, 1, 50, 0},
        {u"chod", 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.id));
        TFrameFactor ff(c.frameFactor);
        TDogModel m;
        // A fresh model per case starts at the origin and borrows the fixture's animations, so x
        // and z hold the movement of that case alone.
        m._dogMesh = model._dogMesh;
        m.yr = c.yaw;
        m.startAnimation(c.id);
        for (int i = 0; i < 1000 && !m._updateAnim(0); ++i) {}
        EXPECT_NEAR(m.x, c.x, 1e-3);
        EXPECT_NEAR(m.z, c.z, 1e-3);
    }
}

TEST_F(DogModelMotion, TaskAnimationStartsStepsEndsAndReportsAMissingName) {
    TFrameFactor ff(1);
    std::string boxes = messageBoxesOf([&] { EXPECT_EQ(model.playTaskAnim(u"machaj", 0), 0); });
    EXPECT_NE(boxes.find("There is no animation called 'machaj' for this model.(__updateTaskAnim)"),
              std::string::npos)
        << boxes;
    EXPECT_EQ(model.aktAnim, nullptr);
    // A task asks again every frame, in any case: each missing name is told once.
    boxes = messageBoxesOf([&] {
        for (const char16_t* name : {u"machaj", u"MACHAJ", u"nieMa", u"machaj", u"niema"})
            EXPECT_EQ(model.playTaskAnim(name, 0), 0);
    });
    EXPECT_EQ(boxes.find("machaj"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("There is no animation called 'nieMa'"), std::string::npos) << boxes;
    // The search begins at the first reported nieMa, so a second message, such as one for niema,
    // would be found.
    EXPECT_EQ(boxes.find("There is no animation", boxes.find("nieMa")), std::string::npos) << boxes;

    EXPECT_EQ(model.playTaskAnim(u"CHOD", 0), 0);  // starts, by any case
    EXPECT_FLOAT_EQ(model.AnimTime, 104);
    // The call above has only started the clip. Playing it takes 26 passes and the last one
    // returns 1, so the loop counts 25.
    int steps = 0;
    while (model.playTaskAnim(u"chod", 0) == 0 && steps < 100) ++steps;
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(model.playTaskAnim(u"chod", 0), 0) << "an ended animation starts again";
    EXPECT_FLOAT_EQ(model.AnimTime, 104);

    // Frame 120 lies outside the 137 to 147 of stopChodzenia, so the check can tell a kept frame
    // from one reset to the clip's start.
    model.AnimTime = 120;
    EXPECT_EQ(model.playTaskAnim(u"stopChodzenia", 0), 0);
    EXPECT_EQ(model.aktAnim->id, u"stopChodzenia");
    EXPECT_FLOAT_EQ(model.AnimTime, 120) << "stopping keeps the walk's frame";
}

TEST_F(DogModelMotion, TrickSequencePlaysWordByWordAndBarksOnALaterDajGlos) {
    TFrameFactor ff(1);
    giveBreed();
    // playTaskSpecAnim takes the text by reference and cuts off a word once it has been played,
    // together with the spaces behind it; the double space here tests that.
    UString seq = u"dajGlos  siad dajGlos waruj";
    std::vector<UString> seen;
    int result = 0, calls = 0;
    do {
        // A text is stored when it differs from the last one, so seen lists the successive
        // remainders and not one entry per call.
        if (seen.empty() || seen.back() != seq) seen.push_back(seq);
        result = model.playTaskSpecAnim(seq, 0);
        ++calls;
    } while (result == 0 && calls < 100);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seen, (std::vector<UString>{u"dajGlos  siad dajGlos waruj", u"siad dajGlos waruj",
                                          u"dajGlos waruj", u"waruj"}));
    EXPECT_EQ(sounds.played.size(), 1u) << "only a DAJGLOS that is not first barks";
    // The first word's start, then 5 + 5 + 5 steps at speed 2 and 2 at speed
    // 5: each later word starts in the pass that ends the one before.
    EXPECT_EQ(calls, 1 + 5 + 5 + 5 + 2);

    UString missing = u"salto siad";
    std::string boxes = messageBoxesOf([&] { EXPECT_EQ(model.playTaskSpecAnim(missing, 0), 0); });
    // The message quotes the whole remaining sequence, not just the word that was not found.
    EXPECT_NE(boxes.find("There is no animation called 'salto siad' for this model. "
                         "(__updateTaskSpecAnim)"),
              std::string::npos)
        << boxes;
    // The text is set again because the call takes it by reference and may have changed it.
    missing = u"salto siad";
    boxes = messageBoxesOf([&] { EXPECT_EQ(model.playTaskSpecAnim(missing, 0), 0); });
    EXPECT_EQ(boxes, "") << "told once";
}

// The dog barks its own breed's sounds: when asked, and at a "DAJGLOS"
// that follows in a trick sequence it plays; without a sound theme it is
// silent.
TEST_F(DogModelMotion, TheDogBarksItsBreedsSoundWhenAskedAndAtADajGlos) {
    TFrameFactor ff(1);
    giveBreed();  // the model's own breed barks "bark"
    TDog::hooks = {};
    wireDogBehaviour();
    auto dog = std::make_shared<TDog>();
    // The model is a fixture member, so the deleter does nothing; a plain shared_ptr would delete
    // an object it does not own.
    dog->model = std::shared_ptr<TDogModel>(&model, [](TDogModel*) {});
    struct Case {
        const char* what;
        bool theme;
        const char16_t* sequence;  // played to its end; "" asks for the bark
        size_t barks;
    } cases[] = {
        {"asked", true, u"", 1},
        {"asked, no theme", false, u"", 0},
        {"a later DAJGLOS", true, u"siad dajGlos", 1},
        {"a first DAJGLOS", true, u"dajGlos siad", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.played.clear();
        dog->sndTheme = nullptr;
        if (c.theme) {
            dog->sndTheme = std::make_shared<TDogSoundTheme>();
            for (int k = 0; k < 3; ++k) dog->sndTheme->szczekanie[k] = sounds.backend().load(u"dog bark", false);
        }
        // With no clip current, the case begins its sequence at the first word, whatever the case
        // before left playing.
        model.aktAnim = nullptr;
        if (!*c.sequence) {
            dog->szczeknij();
        } else {
            UString seq = c.sequence;
            for (int calls = 0; calls < 100 && !dog->__updateTaskSpecAnim(seq, 0); ++calls) {
            }
        }
        // The dog's theme sounds are called "dog bark" and those of the model's breed "bark", so
        // comparing the names checks both the number of barks and whose theme was used.
        EXPECT_EQ(sounds.played, std::vector<std::string>(c.barks, "dog bark"));
    }
    // The hooks are static and outlive the test, so they are emptied for the tests that run after
    // it.
    TDog::hooks = {};
    TMainGame::hooks = {};
    TZabawka::hooks = {};
}

TEST_F(DogModelMotion, StartingTheBarkAnimationBarksOnlyFromTheNormalSetAndWithABreed) {
    model.startAnimation(u"szczekaj");
    EXPECT_TRUE(sounds.played.empty()) << "no breed, no sound theme";
    giveBreed();
    model.startAnimation(u"SZCZEKAJ");
    EXPECT_EQ(sounds.played.size(), 1u);
    // The same clip started through the sequence entry point adds no sound, so the count stays at
    // 1.
    model.startSpecAnimation(model._dogMesh->getAnimByID(u"szczekaj"));
    EXPECT_EQ(sounds.played.size(), 1u);
    // An unknown name leaves nothing playing, even though a clip was current before the call.
    model.startAnimation(u"nieznana");
    EXPECT_EQ(model.aktAnim, nullptr);
}

}  // namespace
