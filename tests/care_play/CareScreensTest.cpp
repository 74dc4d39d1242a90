// The bath, brushing, sleep and tug-of-war screens through their real loops
// over the game's content, in a real window with injected input: what the
// player's clicks and held button change, what each screen draws, and that
// each gives the dog back where the in-game screen left it.
#include <algorithm>

#include "CareWorld.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/TParticle.h"
#include "game/top/TMainGame.h"
#include "tests/support/KeptPopUp.h"

namespace {

using CareScreens = CareWorld;

constexpr int kToolButtonX = 50;
constexpr int kLeaveX = 540, kLeaveY = 565;

// A click spread over three passes: move, press, release.
struct TClick {
    int pass, x, y;
    void at(int n) const {
        if (n == pass) CareWorld::pointer(x, y);
        if (n == pass + 1) CareWorld::button(true);
        if (n == pass + 2) CareWorld::button(false);
    }
};

bool played(const std::string& tail) {
    return std::any_of(CareWorld::recorder->played.begin(), CareWorld::recorder->played.end(),
                       [&](const std::string& p) { return p.size() >= tail.size() && p.ends_with(tail); });
}

// The middle of the dog's body on the picture, where a tool held touches it.
struct TSpot {
    int x = 0, y = 0;
};
TSpot dogSpot() {
    TScreenBox box;
    if (!dogScreenBox(gMainGame->camera, GAME->dog->model->mesh, box)) return {};
    return {int((box.x0 + box.x1) / 2), int(box.y0 + (box.y1 - box.y0) * 0.6f)};
}

void expectDogBack() {
    const TDogModel& m = *GAME->dog->model;
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.z, -200);
    EXPECT_EQ(m.yr, 90);
}

// The advice first; then soap held on the dog lathers it (cleanliness rises,
// the soap is drawn in the pointer's place), the shower is heard while it
// sprays; "Leave" fades out, uses one use of the soap and silences the
// shower.
TEST_F(CareScreens, TheBathWashesTheDogWithTheToolsChosen) {
    const TStuffPtr soap = ownCosmetic(u"ZWYKLEMYDLO");
    ASSERT_TRUE(soap);
    const int uses = soap->_howMany;
    GAME->dog->potrzeba[TDog::CZYSTOSC] = 30;
    TWatched<TKapiel> bath;
    bath.setup();
    float cleanAfterSoap = 0;
    uint32_t toolPixel = 0;
    bool showerHeard = false;
    const TClick soapButton{30, kToolButtonX, 210}, showerButton{120, kToolButtonX, 140},
        leave{200, kLeaveX, kLeaveY};
    TSpot dog;
    bath.onPass = [&](int n) {
        soapButton.at(n);
        if (n == 39) dog = dogSpot();
        if (n == 40) pointer(dog.x, dog.y);
        if (n == 41) button(true);
        if (n == 101) {
            button(false);
            cleanAfterSoap = GAME->dog->potrzeba[TDog::CZYSTOSC];
        }
        showerButton.at(n);
        if (n == 130) pointer(dog.x, dog.y);
        if (n == 131) button(true);
        if (n == 160) {
            toolPixel = rgb(GrabBackBuffer(), dog.x, dog.y);
            showerHeard = played("shower_3.wav");
        }
        if (n == 170) button(false);
        leave.at(n);
    };
    bath.mainLoop();

    EXPECT_EQ(bath.messages, 1) << "the advice";
    EXPECT_NEAR(cleanAfterSoap, 36, 0.5) << "0.1 a frame for 60 frames of soap";
    EXPECT_TRUE(showerHeard);
    // The head turns to spray at the middle of the dog, so which of its two
    // metal greys lies under the pointer depends on the breed's shape.
    EXPECT_TRUE(toolPixel == 0xCFD8DCu || toolPixel == 0xB0BEC5u)
        << std::hex << toolPixel << ": the shower head under the pointer";
    EXPECT_LT(bath.passes, 240) << "Leave fades out";
    EXPECT_EQ(usesOf(soap), uses - 1);
    EXPECT_NE(globalSnd::kanalDzwieku, TChannel(0));
    EXPECT_FALSE(globalSnd::backend.playing(globalSnd::kanalDzwieku)) << "the shower is silent";
    expectDogBack();
}

// Without soap the bath says so and fades out by itself, using nothing.
TEST_F(CareScreens, WithoutSoapTheBathIsRefused) {
    const TStuffPtr perfume = ownCosmetic(u"PSIEPERFUMY");
    const int uses = perfume->_howMany;
    TWatched<TKapiel> bath;
    bath.setup();
    bath.mainLoop();
    EXPECT_EQ(bath.messages, 1);
    EXPECT_LT(bath.passes, 60);
    EXPECT_EQ(usesOf(perfume), uses);
    expectDogBack();
}

// A chosen brush held on the dog brushes its coat while the clock runs on;
// a reminder due meanwhile does not open over the screen; Escape leaves at
// once.
TEST_F(CareScreens, BrushingRunsTheClockAndEndsOnEscape) {
    ownCosmetic(u"szczotka1");
    GAME->dog->potrzeba[TDog::SIERSC] = 50;
    GAME->dog->potrzeba[TDog::GLOD] = 5;  // hungry: a reminder is due at minute 20
    gGameTime->data->m = 19;
    gGameTime->units = 9;
    const int units = gGameTime->units;
    gGameTime->glodnyTxt = u"hungry";
    KeptMessages shown;
    shown.popUp().setup();
    shown.popUp().shows = true;  // the advice is answered in the screen's loop
    TWatched<TSzczotkowanie> brushing;
    brushing.setup();
    int escapedAt = 0;
    const TClick brushButton{30, kToolButtonX, 100};
    TSpot dog;
    float held = 0;  // frames of the brush held down, as the frame timer counts them
    brushing.onPass = [&](int n) {
        brushButton.at(n);
        if (n == 39) dog = dogSpot();
        if (n == 40) pointer(dog.x, dog.y);
        if (n == 41) button(true);
        if (n > 41 && n <= 140) held += gFrameDelta;
        if (n == 140) button(false);
        if (n == 150) {
            tap(VK_ESCAPE);
            escapedAt = n;
        }
    };
    brushing.mainLoop();

    EXPECT_EQ(brushing.messages, 1) << "the advice";
    EXPECT_EQ(shown.count(u"hungry"), 0) << "minute 20 passed with the dog hungry";
    EXPECT_GE(gGameTime->data->m, 20);
    // 0.05 a frame at 60 frames a second, for the time the brush was held
    // (give or take a few frames at either end).
    const float brushed = GAME->dog->potrzeba[TDog::SIERSC] - 50;
    EXPECT_GT(brushed, 0.5f);
    EXPECT_NEAR(brushed, 0.05f * held, 0.25f);
    EXPECT_LE(brushing.passes, escapedAt + 2) << "Escape ends without a fade";
    EXPECT_NEAR(gGameTime->units - units, brushing.passes * 17 / 102, 2);
    expectDogBack();
}

// Pressed on the rug and held on as brushing opens, without a brush: the
// screen says only that there is none (no "choose a brush" under the held
// button, then or while it fades out) and leaves by itself.
TEST_F(CareScreens, ABrushingOpenedUnderAHeldPressRefusesOnce) {
    KeptMessages shown;  // answered at once
    TWatched<TSzczotkowanie> brushing;
    brushing.setup();
    brushing.onPass = [&](int n) {
        if (n == 30) button(false);
        if (n == 32) button(true);  // a fresh press while it fades out
    };
    pointer(400, 300);
    button(true);
    brushing.mainLoop();
    button(false);

    ASSERT_EQ(shown.count(), 1u);
    EXPECT_EQ(shown.count(brushing.niemaSzczotkitxt), 1u);
    EXPECT_GT(brushing.passes, 32) << "the fade out outlasts the fresh press";
    expectDogBack();
}

// The grooming table is a close-up: every breed is drawn large enough to
// brush and whole (160 to 250 px high, a chihuahua below a labrador below a
// bernese) with its shadow in proportion to it, and the brush held on the
// coat still brushes it.
TEST_F(CareScreens, TheGroomingTableShowsEachBreedCloseUp) {
    ownCosmetic(u"szczotka1");
    struct Seen {
        TScreenBox dog, shadow;
        float brushed = 0;
    };
    std::vector<Seen> seen;
    RenderWorld();  // the camera's projection, as the in-game screen's frames leave it
    for (const char16_t* breed : {u"CHIHUAHUA", u"LABRADOR", u"BERNENCZYK"}) {
        SCOPED_TRACE(toUtf8(breed));
        GAME->dog->model->freeMeshes();
        testing::internal::CaptureStdout();
        GAME->dog = TDog::createDog(breed);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(GAME->dog && GAME->dog->model && GAME->dog->model->mesh);
        TDogModel& m = *GAME->dog->model;
        m.setupModel();
        m.x = 0, m.y = 0, m.z = -200, m.yr = 90;
        m._updateModel(1);
        GAME->dog->potrzeba[TDog::SIERSC] = 50;
        TWatched<TSzczotkowanie> brushing;
        brushing.setup();
        const TClick brushButton{30, kToolButtonX, 100};
        Seen s;
        TSpot spot;
        brushing.onPass = [&](int n) {
            brushButton.at(n);
            if (n == 39) {
                dogScreenBox(gMainGame->camera, GAME->dog->model->mesh, s.dog);
                dogScreenBox(gMainGame->camera, gDogManager->cien, s.shadow);
                spot = dogSpot();
            }
            if (n == 40) pointer(spot.x, spot.y);
            if (n == 41) button(true);
            if (n == 80) button(false);
            if (n == 90) tap(VK_ESCAPE);
        };
        brushing.mainLoop();
        s.brushed = GAME->dog->potrzeba[TDog::SIERSC] - 50;
        seen.push_back(s);
    }
    const auto high = [](const TScreenBox& b) { return b.y1 - b.y0; };
    const auto wide = [](const TScreenBox& b) { return b.x1 - b.x0; };
    for (const Seen& s : seen) {
        EXPECT_GT(s.brushed, 0.5f) << "the brush held on the coat brushes it";
        EXPECT_GE(s.dog.x0, 100) << "clear of the tools on the left";
        EXPECT_GE(s.dog.y0, 0);
        EXPECT_LE(s.dog.x1, 800);
        EXPECT_LE(s.dog.y1, 600);
        // The shadow lies under the dog, a little past its paws at most.
        EXPECT_GT(wide(s.shadow), 0.8f * wide(s.dog));
        EXPECT_LT(wide(s.shadow), 1.5f * wide(s.dog));
    }
    for (const Seen& s : seen) {
        EXPECT_GE(high(s.dog), 159) << describe(s.dog);
        EXPECT_LE(high(s.dog), 251) << describe(s.dog);
    }
    EXPECT_GT(high(seen[2].dog), high(seen[1].dog)) << "the bernese, larger than the labrador";
    EXPECT_GT(high(seen[1].dog), high(seen[0].dog)) << "the labrador, larger than the chihuahua";
    expectDogBack();
}

// The brush held on until the coat is perfect, and held on after: the
// success text rises and no "choose a brush" message replaces it, then or
// at a later click.
TEST_F(CareScreens, AfterThePerfectCoatNoRefusalCoversItsText) {
    ownCosmetic(u"szczotka1");
    GAME->dog->potrzeba[TDog::SIERSC] = 99;
    TWatched<TSzczotkowanie> brushing;
    brushing.setup();
    const TClick brushButton{30, kToolButtonX, 100};
    const TClick again{160, 400, 300};
    TSpot dog;
    int perfectAt = 0;
    bool textUp = false;
    brushing.onPass = [&](int n) {
        brushButton.at(n);
        if (n == 39) dog = dogSpot();
        if (n == 40) pointer(dog.x, dog.y);
        if (n == 41) button(true);
        if (!perfectAt && GAME->dog->potrzeba[TDog::SIERSC] == 100) perfectAt = n;
        if (n == 140) {
            textUp = !gParticles.empty();
            button(false);
        }
        again.at(n);
        if (n == 180) tap(VK_ESCAPE);
    };
    brushing.mainLoop();

    EXPECT_GT(perfectAt, 41);
    EXPECT_LT(perfectAt, 100) << "one point of coat takes 20 frames";
    EXPECT_TRUE(textUp) << "the success text still rises";
    EXPECT_EQ(brushing.messages, 1) << "the advice, and no refusal after the perfect coat";
    expectDogBack();
}

// Asleep, the night runs a game minute a pass; a click wakes the dog, which
// gets up while the screen fades out, and the model goes back.
TEST_F(CareScreens, TheSleepScreenRunsTheNightUntilAClick) {
    GAME->dog->task = TDogTask::createSleepTask(1000);
    gGameTime->data->h = 22;
    const int units = gGameTime->units;
    TWatched<TEkranSnu> sleep;
    sleep.setup();
    bool asleep = false;
    const TClick wake{40, 400, 300};
    sleep.onPass = [&](int n) {
        if (n == 40) asleep = GAME->dog->__dogIsSleeping();
        wake.at(n);
    };
    sleep.mainLoop();

    EXPECT_TRUE(asleep);
    EXPECT_NEAR(sleep.passes, 42 + 20, 2) << "woken on the click, then the fade";
    EXPECT_EQ(gGameTime->units - units, 10 * sleep.passes);
    ASSERT_TRUE(GAME->dog->task);
    EXPECT_EQ(GAME->dog->task->txt, u"WSTAN");
    expectDogBack();
}

// While the dog sleeps, Zs rise from above the dog as the stage draws it (not
// from a spot of the picture), and the screen leaves none behind.
TEST_F(CareScreens, TheSleepersZsRiseFromTheDog) {
    GAME->dog->task = TDogTask::createSleepTask(1000);
    gGameTime->data->h = 22;
    TWatched<TEkranSnu> sleep;
    sleep.setup();
    std::vector<TParticlePtr> zs;
    TScreenBox box;
    const TClick wake{150, 400, 300};
    sleep.onPass = [&](int n) {
        if (n == 149) {
            EXPECT_TRUE(dogScreenBox(gMainGame->camera, GAME->dog->model->mesh, box));
            for (const TParticlePtr& p : gParticles)
                if (p && p->n == 4) zs.push_back(p);
        }
        wake.at(n);
    };
    sleep.mainLoop();

    ASSERT_FALSE(zs.empty());
    for (const TParticlePtr& z : zs) {
        EXPECT_GE(z->x, box.x0);
        EXPECT_LE(z->x, box.x1 + 60);
        EXPECT_LT(z->y, box.y1);
        EXPECT_GT(z->y, box.y0 - 150);
    }
    EXPECT_TRUE(gParticles.empty());
}

// The rope hangs on the dog's mesh and moves with its frames; Escape ends the
// tug after the closing fade, and the rope is freed.
TEST_F(CareScreens, TheTugOfWarLastsUntilEscape) {
    const size_t entities = TEntity::entity_list.size();
    TWatched<TPanelPrzeciagania> tug;
    tug.setup();
    bool ropeOnDog = false, ropeInStep = false;
    tug.onPass = [&](int n) {
        if (n == 30) {
            const TDogModel& m = *GAME->dog->model;
            ropeOnDog = tug.sznor && GetParent(tug.sznor) == m.mesh;
            ropeInStep = tug.sznor && AnimTime(tug.sznor) == m.AnimTime;
            tap(VK_ESCAPE);
        }
    };
    tug.mainLoop();

    EXPECT_TRUE(ropeOnDog);
    EXPECT_TRUE(ropeInStep);
    EXPECT_NEAR(tug.passes, 30 + 20, 2) << "Escape, then the closing fade";
    EXPECT_EQ(TEntity::entity_list.size(), entities) << "the rope is freed";
    expectDogBack();
}

// The tug of war says at the top how it goes and how to stop it, and its
// own "Leave" ends it after the closing fade, as Escape does.
TEST_F(CareScreens, TheTugOfWarSaysHowToStopAndItsLeaveEndsIt) {
    TWatched<TPanelPrzeciagania> tug;
    tug.setup();
    ASSERT_TRUE(tug.gui);
    const TGuiObjectPtr leave = tug.gui->getItem(u"Exit");
    ASSERT_TRUE(leave);
    const UString line = tug.instrukcja;
    EXPECT_NE(line.find(u"Leave"), UString::npos) << toUtf8(line);
    EXPECT_NE(line.find(u"Escape"), UString::npos) << toUtf8(line);
    uint32_t withLine = 0, without = 0;
    const TClick leaveClick{30, int(leave->dim.x), int(leave->dim.y)};
    tug.onPass = [&](int n) {
        if (n == 10) {
            withLine = rgb(GrabBackBuffer(), 400, 8);
            tug.instrukcja.clear();
        }
        if (n == 11) {
            without = rgb(GrabBackBuffer(), 400, 8);
            tug.instrukcja = line;
        }
        leaveClick.at(n);
    };
    tug.mainLoop();

    EXPECT_NE(withLine, without) << "the line's strip is drawn at the top";
    EXPECT_NEAR(tug.passes, 32 + 20, 2) << "Leave, then the closing fade";
    expectDogBack();
}

}  // namespace
