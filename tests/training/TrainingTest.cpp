// The training screen, its help and advice in a real window (Xvfb) over the
// program folder's content, with a real dog of the first breed: commands are
// clicked through the window's event queue on a test-driven clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Commands.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "game/care/THelpUczenia.h"
#include "game/top/Wiring.h"
#include "toolkit/gui/TPalette.h"
#include "game/care/TPanelUczenia.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TData.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/globalSnd.h"
#include "game/top/TMainGame.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "tests/support/ContentWindow.h"
#include "tests/support/RecordedSound.h"
#include "tests/support/WindowInput.h"

namespace {

uint32_t gNow = 100000;

// The screen with its passes open to the test: `onPass` runs after every
// draw, also while a window of the screen draws it behind itself.
class TTestPanel : public TPanelUczenia {
public:
    using TScreenLoop::runPass;
    std::function<void(int pass)> onPass;
    int passes = 0;
    int draw() override {
        TPanelUczenia::draw();
        if (onPass) onPass(++passes);
        return 0;
    }
};

// Button k of the commands, of the screen's other widgets.
constexpr int commandX(int k) { return 150 + 100 * k; }
constexpr int kCommandY = 535;

class Training : public ::testing::Test {
protected:
    static inline bool ready = false;
    static inline std::string skipWhy;

    std::shared_ptr<TTestPanel> panel;
    TDogPtr dog;

    static void SetUpTestSuite() {
        if (!contentWindowPossible()) {
            skipWhy = "no content in this build, or no display";
            return;
        }
        if (!openContentWindow()) {
            skipWhy = "no window";
            return;
        }
        SetClockOverride([] { return gNow; });
        gDeltaTime = TDeltaTime::Create(60);
        testing::internal::CaptureStdout();
        gDogManager = std::make_shared<TDogManager>();
        gDogManager->setup();
        TDog::Setup();
        wireDogToClock();
        loadTricks();
        loadParticleImages();
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        wireDogBehaviour();
        gMainGame->gui = loadGuiFromText(u"");
        gMainGame->setup3D();
        gMainGame->txtNoPrices = u"No treats left";
        gHelpUczenia = std::make_shared<THelpUczenia>();
        gHelpUczenia->setup();
        gPoradaUczenia = std::make_shared<TPoradaUczenia>();
        gPoradaUczenia->setup();
        testing::internal::GetCapturedStdout();
        ready = !gDogManager->dogs.empty();
        if (!ready) skipWhy = "no breeds";
    }
    static void TearDownTestSuite() {
        gHelpUczenia.reset();
        gPoradaUczenia.reset();
        gMainGame.reset();
        gDogManager.reset();
        gPopUp.reset();
        gListaSztuczek.clear();
        TDog::hooks = {};
        SetClockOverride(nullptr);
        if (WindowIsOpen()) {
            TGlobal::ClearWorld(1, 1, 1);
            CloseWindow();
        }
    }

    void SetUp() override {
        if (!ready) GTEST_SKIP() << skipWhy;
        SeedRandom(7);
        clearInput();
        clearParticles();
        gGameTime = std::make_shared<TGameTime>();
        gGameTime->data = std::make_shared<TData>();
        GAME = std::make_shared<TGame>();
        dog = TDog::createDog(gDogManager->dogs.front()->id);
        ASSERT_TRUE(dog && dog->model);
        dog->model->setupModel();
        // Innate obedience and intelligence 75: each success adds 50, the
        // second one teaches the trick.
        dog->wrodzonaCecha[TDog::POSLUSZENSTWO] = 75;
        dog->wrodzonaCecha[TDog::INTELIGENCJA] = 75;
        GAME->dog = dog;
        GAME->Prices = 3;
        panel = std::make_shared<TTestPanel>();
        testing::internal::CaptureStdout();
        panel->setup();
        panel->refuseUnknownTricks();
        testing::internal::GetCapturedStdout();
        gPanelUczenia = panel;
        TDog::hooks.trickLearned = [](bool particles) { gPanelUczenia->trickLearned(particles); };
        frameTick();  // the timer takes in the test clock
    }
    void TearDown() override {
        if (dog && dog->model) dog->model->freeMeshes();
        gPanelUczenia.reset();
        GAME.reset();
        gGameTime.reset();
        clearParticles();
        clearInput();
    }

    // Opens the screen without its fade-in and without the advice.
    void enter() {
        panel->prepare();
        panel->fade = panel->dFade = 0;
        panel->bylaPorada = 1;
    }
    // Passes of 20 ms until the clock reads `at`.
    void runUntil(uint32_t at) {
        while (int32_t(at - gNow) > 0) {
            gNow += std::min<uint32_t>(20, at - gNow);
            panel->runPass();
        }
    }
    // A press of command k in the pass that reads the clock at `at`.
    void pressAt(uint32_t at, int k) {
        runUntil(at - 20);
        clickAt(commandX(k), kCommandY);
        gNow = at;
        panel->runPass();
    }
    // The trick the dog was asked for last, as the running task shows it.
    UString asked() const {
        return dog->task && dog->task->id == u"PLAY_TRICK" && dog->task->pomTrick ? dog->task->pomTrick->id
                                                                                   : UString();
    }
    void waitForTrickEnd() {
        for (int i = 0; i < 2000 && dog->_isPlayingTrick(); ++i) runUntil(gNow + 20);
        ASSERT_FALSE(dog->_isPlayingTrick());
    }
    static void saveShot(const char* name) {
        if (const char* dir = std::getenv("FURBEL_TRAINING_SHOTS"))
            SavePixmapAsPng(GrabBackBuffer(), fromUtf8(std::string(dir) + "/" + name + ".png"));
    }
};

// --- the command sequences ----------------------------------------------------------

// A sequence is a run of presses each less than three seconds after the one
// before; four-press commands fire on their fourth press only.
TEST_F(Training, SequencesFireOnlyWithinTheirWindows) {
    struct Press {
        uint32_t at;  // ms after the first press
        int button;
        const char16_t* asked;  // right after this press; "" for nothing
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
    } cases[] = {
        {"2.9 s apart", {{0, 3, u""}, {2900, 1, u"podajLewa"}}},
        {"3.1 s apart", {{0, 3, u""}, {3100, 1, u""}}},
        {"exactly 3 s apart", {{0, 3, u""}, {3000, 1, u""}}},
        {"four presses", {{0, 1, u""}, {700, 5, u""}, {1400, 0, u""}, {2100, 2, u"czolganie"}}},
        // The first button of the row pressed late starts a new sequence too.
        {"late first button", {{0, 2, u""}, {3100, 0, u""}, {3300, 5, u""}}},
    };
    for (const Case& c : cases) {
        enter();
        const uint32_t t0 = gNow + 40;
        for (const Press& p : c.presses) {
            pressAt(t0 + p.at, p.button);
            EXPECT_EQ(asked(), UString(p.asked)) << c.what << ", press at " << p.at;
        }
        panel->finish();  // the next entry drops the trick
    }
}

TEST_F(Training, AMatchLightsTheButtonsUntilItsWindowAndUnmatchedRunsClear) {
    enter();
    const uint32_t t0 = gNow + 40;
    for (int i = 0; i < 5; ++i) pressAt(t0 + 500 * uint32_t(i), 0);
    EXPECT_EQ(panel->uczenie.size(), 5u) << "five presses match nothing";
    EXPECT_EQ(asked(), u"");
    ASSERT_TRUE(panel->learnButtons[0]->button->rgb);
    EXPECT_EQ(panel->learnButtons[0]->button->rgb->b, palette::kHoneyLight.b) << "lit in honey";
    runUntil(t0 + 2000 + 2980);
    EXPECT_EQ(panel->uczenie.size(), 5u) << "still open just before 3 s after the last press";
    runUntil(t0 + 2000 + 3000);
    EXPECT_TRUE(panel->uczenie.empty()) << "cleared 3 s after the last press";
    EXPECT_EQ(panel->learnButtons[0]->button->rgb->b, 255) << "white again";

    // A fresh sequence works at once; the match puts every button out.
    pressAt(gNow + 100, 0);
    pressAt(gNow + 100, 1);
    EXPECT_EQ(asked(), u"dajGlos");
    for (const TLearnPanelPtr& p : panel->learnButtons) EXPECT_FALSE(p->time.has_value());
}

TEST_F(Training, PressesDuringATrickAreIgnored) {
    enter();
    pressAt(gNow + 40, 5);
    pressAt(gNow + 300, 2);
    ASSERT_EQ(asked(), u"siad");
    const TDogTaskPtr trick = dog->task;
    pressAt(gNow + 300, 3);
    pressAt(gNow + 300, 1);
    EXPECT_EQ(dog->task, trick) << "the same trick goes on";
    EXPECT_TRUE(panel->uczenie.empty());
    EXPECT_FALSE(panel->learnButtons[3]->time.has_value()) << "not lit";
    EXPECT_EQ(dog->__dogIsLearningTrick(findTrick(u"podajLewa")), nullptr);
}

// Each command button names itself in a tooltip, and every press gets an
// answer over the buttons: the sequence so far, the trick it asked for, that
// no trick goes like that, or that the dog is still busy.
TEST_F(Training, EveryButtonSaysWhatItIsAndEveryPressIsAnswered) {
    std::vector<UString> tips;
    for (const TLearnPanelPtr& p : panel->learnButtons) tips.push_back(p->button->opis);
    ASSERT_EQ(tips.size(), 6u);
    for (const UString& tip : tips) {
        EXPECT_FALSE(tip.empty());
        EXPECT_EQ(std::count(tips.begin(), tips.end(), tip), 1) << "each its own";
    }
    enter();
    const uint32_t lawn = [&] {
        Cls();
        panel->draw();
        return rgbAt(GrabBackBuffer(), 400, 485);
    }();
    EXPECT_EQ(panel->odpowiedz, u"");

    struct Step {
        int button;  // -1: the sequence's window runs out
        const char16_t* answer;
    } steps[] = {
        {3, u"Ball ..."},
        {1, u"Ball, Heart: Left paw!"},
        {0, u"Wait until your dog has finished its trick."},
    };
    for (const Step& step : steps) {
        pressAt(gNow + 300, step.button);
        EXPECT_EQ(panel->odpowiedz, step.answer);
    }
    Cls();
    panel->draw();
    EXPECT_NE(rgbAt(GrabBackBuffer(), 400, 485), lawn) << "the answer is shown over the buttons";
    saveShot("answer");

    waitForTrickEnd();
    pressAt(gNow + 40, 0);
    pressAt(gNow + 300, 0);
    EXPECT_EQ(panel->odpowiedz, u"Paw, Paw ...");
    runUntil(gNow + 3000);
    EXPECT_EQ(panel->odpowiedz, u"Paw, Paw: no trick goes like that. The help shows every trick's sequence.");
    EXPECT_TRUE(panel->uczenie.empty());
}

// --- learning and the treat -----------------------------------------------------------

// Every good try of a trick still to learn earns a treat; the try that
// teaches it also bursts stars; a known trick is only performed.
TEST_F(Training, TriesEarnATreatAndTheLearningTryBurstsStars) {
    enter();
    const TSztuczkaPtr siad = findTrick(u"siad");
    pressAt(gNow + 40, 5);
    pressAt(gNow + 300, 2);
    ASSERT_NE(dog->__dogIsLearningTrick(siad), nullptr);
    EXPECT_EQ(panel->_givePrice, 1);
    EXPECT_TRUE(gParticles.empty());

    panel->_givePrice = 0;
    waitForTrickEnd();
    pressAt(gNow + 40, 5);
    pressAt(gNow + 300, 2);
    EXPECT_TRUE(dog->__dogKnowTrick(siad));
    EXPECT_EQ(panel->_givePrice, 1);
    const auto stars = std::count_if(gParticles.begin(), gParticles.end(), [](const TParticlePtr& p) {
        return p->n == 3 && !std::dynamic_pointer_cast<TTextParticle>(p);
    });
    EXPECT_EQ(stars, 45);
    EXPECT_EQ(siad->dDim.y, 35) << "laid out in the trick bar";

    panel->_givePrice = 0;
    waitForTrickEnd();
    pressAt(gNow + 40, 5);
    pressAt(gNow + 300, 2);
    EXPECT_EQ(asked(), u"siad");
    EXPECT_EQ(panel->_givePrice, 0) << "performing a known trick is no try";
}

TEST_F(Training, TheTreatButtonShowsWhenDueAndWorksOnlyWithTreatsLeft) {
    enter();
    bool popUp = false;
    panel->onPass = [&](int) {
        if (gPopUp->ekran) {
            popUp = true;
            tap(VK_ESCAPE);
        }
    };
    const TGuiObjectPtr kosc = panel->gui->getItem(u"kosc");
    ASSERT_TRUE(kosc);
    runUntil(gNow + 40);
    EXPECT_EQ(kosc->_v, 0) << "hidden until a treat is due";

    panel->_givePrice = 1;
    GAME->Prices = 0;
    runUntil(gNow + 40);
    EXPECT_EQ(kosc->_v, 1);
    EXPECT_EQ(kosc->_a, 0) << "shown but inactive with no treats";
    clickAt(60, 490);
    runUntil(gNow + 60);
    EXPECT_FALSE(popUp);
    EXPECT_EQ(panel->_givePrice, 1);

    GAME->Prices = 2;
    const float mood = dog->potrzeba[TDog::NASTROJ] = 50;
    const float clever = dog->cecha[TDog::INTELIGENCJA];
    runUntil(gNow + 40);
    EXPECT_EQ(kosc->_a, 1);
    clickAt(60, 490);
    runUntil(gNow + 40);
    EXPECT_EQ(GAME->Prices, 1);
    EXPECT_EQ(panel->_givePrice, 0);
    EXPECT_GT(dog->potrzeba[TDog::NASTROJ], mood);
    EXPECT_FLOAT_EQ(dog->cecha[TDog::INTELIGENCJA], std::min(clever + 1, 100.0f));
    bool barks = dog->task && dog->task->txt == u"SZCZEKAJ";
    for (const TDogTaskPtr& t : dog->tasks) barks = barks || t->txt == u"SZCZEKAJ";
    EXPECT_TRUE(barks) << "the dog barks for its treat";
    runUntil(gNow + 40);
    EXPECT_EQ(kosc->_v, 0);
}

// The speak trick, with the catalogue's own sequence, barks as the dog
// gives voice; a treat barks too (the "szczekaj" it asks for).
TEST_F(Training, TheSpeakTrickAndATreatBark) {
    TRecordedSound sounds;
    const TSoundPtr bark = sounds.token();
    int barks = 0;
    sounds.onPlay = [&](const TSoundPtr& s) { barks += s == bark; };
    auto theme = std::make_shared<TDogSoundTheme>();
    for (TSoundPtr& b : theme->szczekanie) b = bark;
    dog->sndTheme = theme;
    struct TKeptTheme {  // the breed is shared by every test
        TDogRase& breed;
        TDogSoundThemePtr kept;
        ~TKeptTheme() { breed.soundTheme = kept; }
    } keptTheme{*dog->model->_pomRase, std::exchange(dog->model->_pomRase->soundTheme, theme)};

    dog->PROCEDURE_trickLearnReady(findTrick(u"dajGlos"));
    enter();
    pressAt(gNow + 100, 0);
    pressAt(gNow + 500, 1);
    EXPECT_EQ(asked(), u"dajGlos");
    waitForTrickEnd();
    EXPECT_EQ(barks, 1) << "the trick gives voice once";

    panel->_givePrice = 1;
    runUntil(gNow + 40);
    clickAt(60, 490);
    runUntil(gNow + 200);
    EXPECT_EQ(GAME->Prices, 2);
    EXPECT_EQ(barks, 2) << "the treat's bark";
}

// A command whose trick the catalogue lacks is left out at load, with one
// line, and its sequence then matches nothing.
TEST_F(Training, ACommandOfAMissingTrickIsRefusedAtLoad) {
    const auto kept = gListaSztuczek;
    std::erase_if(gListaSztuczek, [](const TSztuczkaPtr& t) { return UpperCase(t->id) == u"SIAD"; });
    TPanelUczenia fresh;
    testing::internal::CaptureStdout();
    fresh.refuseUnknownTricks();
    const std::string out = testing::internal::GetCapturedStdout();
    gListaSztuczek = kept;
    EXPECT_EQ(out, "No trick \"siad\" in the trick catalogue: its command is left out\n");
    EXPECT_EQ(fresh.komendy.size(), TPanelUczenia::wszystkieKomendy().size() - 1);

    panel->komendy = fresh.komendy;
    panel->uczenie = {panel->learnButtons[5], panel->learnButtons[2]};
    EXPECT_EQ(panel->_updateLearningCheck(), 0);
    EXPECT_EQ(panel->_givePrice, 0);
    EXPECT_TRUE(dog->listaNauki.empty());
}

// --- the visit ------------------------------------------------------------------------

// A whole visit through the loop: the advice of a new dog first, a trick
// taught by its sequence, the help, a treat, Escape; on the lawn its shadow
// lies under it; the dog comes back as it was, and its shadow with it.
TEST_F(Training, AVisitTeachesATrickAndGivesTheDogBack) {
    TDogModel& m = *dog->model;
    m.x = -80, m.y = 0, m.z = 40, m.yr = 90, m.scale = 0.6f;
    dog->tasks = {TDogTask::createPointTask(u"GOTO", 300, 300)};
    panel->bylaPorada = 0;
    const TSztuczkaPtr trick = findTrick(u"podajPrawa");

    std::vector<std::function<bool()>> steps;
    size_t step = 0;
    bool sawAdvice = false, sawHelp = false, lawn = false, shadowUnder = false;
    auto click = [](int x, int y) { return [x, y] { clickAt(x, y); return true; }; };
    auto teach = [&] {
        return [&] {
            if (dog->_isPlayingTrick() || panel->learnButtons[4]->time) return false;
            clickAt(commandX(4), kCommandY);
            return true;
        };
    };
    auto second = [&] { return [&] { clickAt(commandX(1), kCommandY); return true; }; };
    steps = {
        [&] {
            if (!gPoradaUczenia->ekran) return false;
            sawAdvice = true;
            clickAt(400, 455);
            return true;
        },
        [&] {
            lawn = m.x == 42 && m.z == -114 && m.scale == 1.2f;
            // Its shadow under its paws on the lawn.
            shadowUnder = gDogManager->cien && !gDogManager->cien->Hidden() &&
                          std::fabs(EntityX(gDogManager->cien, 1) - m.x) < 1 &&
                          std::fabs(EntityZ(gDogManager->cien, 1) - m.z) < 1;
            return !gPoradaUczenia->ekran;
        },
        teach(), second(), teach(), second(),
        [&] {
            if (!dog->__dogKnowTrick(trick) || dog->_isPlayingTrick()) return false;
            saveShot("learned");
            return click(680, 40)();
        },
        [&] {
            if (!gHelpUczenia->ekran) return false;
            sawHelp = true;
            clickAt(400, 545);
            return true;
        },
        [&] { return !gHelpUczenia->ekran && click(60, 490)(); },
        [&] {
            if (GAME->Prices != 2) return false;
            tap(VK_ESCAPE);
            return true;
        },
    };
    panel->onPass = [&](int) {
        gNow += 20;
        if (step < steps.size() && steps[step]()) ++step;
    };
    EXPECT_EQ(panel->mainLoop(), 0);
    EXPECT_EQ(step, steps.size());
    EXPECT_TRUE(sawAdvice);
    EXPECT_EQ(panel->bylaPorada, 1);
    EXPECT_TRUE(sawHelp);
    EXPECT_TRUE(lawn);
    EXPECT_TRUE(shadowUnder);
    EXPECT_TRUE(dog->__dogKnowTrick(trick));
    EXPECT_EQ(GAME->Prices, 2);
    EXPECT_EQ(m.x, -80);
    EXPECT_EQ(m.z, 40);
    EXPECT_EQ(m.yr, 90);
    EXPECT_EQ(m.scale, 0.6f);
    EXPECT_EQ(m.mesh, m.normal_mesh);
    EXPECT_FALSE(gDogManager->cien->Hidden());
    for (const TDogTaskPtr& t : dog->tasks) EXPECT_NE(t->id, u"GOTO") << "the room's walk was dropped";
}

TEST_F(Training, TheWindowsShowOverTheLawnAndTheHelpReloadsOnL) {
    enter();
    const TGuiPtr before = gHelpUczenia->gui;
    int helpPasses = 0;
    panel->onPass = [&](int) {
        if (++helpPasses == 2) tap(VK_A + ('L' - 'A'));
        if (helpPasses == 4) tap(VK_ESCAPE);
    };
    gHelpUczenia->mainLoop(panel.get());
    EXPECT_NE(gHelpUczenia->gui, before);
    // Both windows show their cream frames over the lawn.
    for (TOknoUczenia* window : {static_cast<TOknoUczenia*>(gHelpUczenia.get()),
                                 static_cast<TOknoUczenia*>(gPoradaUczenia.get())}) {
        window->ekran = panel.get();
        gNow += 20;
        window->update();
        Cls();
        window->draw();
        window->ekran = nullptr;
        const uint32_t paper = rgbAt(GrabBackBuffer(), 400, 300);
        EXPECT_GT(paper & 0xFF, 0xC0) << std::hex << paper << ": cream, not lawn green";
        saveShot(window == gHelpUczenia.get() ? "help" : "advice");
    }
    EXPECT_EQ(gHelpUczenia->nazwy.size(), TPanelUczenia::wszystkieKomendy().size());
    for (const UString& name : gHelpUczenia->nazwy) EXPECT_FALSE(name.empty());
}

// At night the lawn darkens with the clock.
TEST_F(Training, TheNightDarkensTheLawn) {
    enter();
    auto skyAt = [&](int hour) {
        gGameTime->data->h = hour;
        Cls();
        panel->draw();
        return rgbAt(GrabBackBuffer(), 400, 60);
    };
    const uint32_t day = skyAt(12), night = skyAt(23);
    EXPECT_LT((night & 0xFF) + 40, day & 0xFF) << std::hex << day << " " << night;
}

}  // namespace
