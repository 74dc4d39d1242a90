// The contest screens in a real window (Xvfb) over the assembled program
// folder, driven through their own loops with injected clicks and keys: the
// beauty and obedience contests from the help window to the finish step,
// the results, the podium with its trophy, the leave question and the
// trophy shelf.
//
// Each screen's draw is followed by a step of the test's script, which
// looks at what is open and acts as a player would; the script also runs
// when the screen is drawn behind a dialog, the results or the award.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/Commands.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "game/contests/TOfiarowanieTrofeum.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TPanelTrofeow.h"
#include "game/contests/TPodium.h"
#include "game/contests/TTekstManager.h"
#include "game/contests/TTrofeum.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Window.h"
#include "tests/contests/ContestFixture.h"
#include "tests/support/ContentWindow.h"
#include "tests/support/WindowInput.h"

namespace {

using TScript = std::function<void()>;

// A screen with the test's script after its draw.
template <class Screen>
class TScripted : public Screen {
public:
    TScript script;
    int draw() override {
        Screen::draw();
        if (script) script();
        return 0;
    }
};
using TScriptedBeauty = TScripted<TKonkursPieknosci>;
using TScriptedObedience = TScripted<TKonkursPosluszenstwa>;
using TScriptedPodium = TScripted<TPodium>;
using TScriptedAward = TScripted<TOfiarowanieTrofeum>;

// A runaway script would loop for ever: the test binary stops instead.
void guard(int& passes, int limit) {
    if (++passes <= limit) return;
    ADD_FAILURE() << "no end after " << limit << " passes";
    std::fflush(stdout);
    std::_Exit(1);
}

size_t entityCount() { return TEntity::entity_list.size(); }

// A click on a results window's "ok", wherever its file places it.
void clickOk(const TWynikiKonkursu& results) {
    const TGuiObjectPtr ok = results.gui ? results.gui->getItem(u"ok") : nullptr;
    ASSERT_TRUE(ok);
    clickAt(int(ok->dim.x), int(ok->dim.y));
}

class ContestScreens : public ContestTest {
protected:
    static inline bool ready = false;
    static inline std::string skipWhy;

    static void SetUpTestSuite() {
        if (!contentWindowPossible() || !std::filesystem::exists(std::string(FURBEL_GAME_DIR) + "/data/rasy.dat")) {
            skipWhy = "no content or no display";
            return;
        }
        setenv("FURBEL_HEADLESS", "1", 1);
        if (!openContentWindow()) {
            skipWhy = "no window";
            return;
        }
        gYesOrNo = std::make_shared<TYesOrNo>();
        gYesOrNo->setup();
        gTekstManager = std::make_shared<TTekstManager>();
        gTekstManager->setup();
        gPanelKonkursu = std::make_shared<TPanelKonkursu>();
        gPanelKonkursu->setup();
        wireContestNames();
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        wireDogBehaviour();
        gMainGame->setup3D();
        gDogManager = std::make_shared<TDogManager>();
        gDogManager->setup();
        TDog::Setup();
        wireDogToClock();
        loadTricks();
        loadParticleImages();
        gTrofea = std::make_shared<TTrofea>();
        gTrofea->setup();
        ready = !gDogManager->dogs.empty();
        if (!ready) skipWhy = "no breeds";
    }

    std::shared_ptr<TScriptedBeauty> beauty;
    std::shared_ptr<TScriptedObedience> obedience;
    std::shared_ptr<TScriptedPodium> podium;
    std::shared_ptr<TScriptedAward> award;
    std::shared_ptr<TScripted<TWynikiKonkursuPieknosci>> beautyResults;
    std::shared_ptr<TScripted<TWynikiKonkursuPosluszenstwa>> obedienceResults;
    int passes = 0;

    void SetUp() override {
        if (!ready) GTEST_SKIP() << skipWhy;
        ContestTest::SetUp();
        clearInput();
        GAME->dog = TDog::createDog(gDogManager->dogs.front()->id);
        ASSERT_TRUE(GAME->dog);
        TDogModel& m = *GAME->dog->model;
        m.x = 33, m.y = 0, m.z = -44, m.xr = 0, m.yr = 90, m.zr = 0, m.scale = 0.6f;
        m._updateModel(1);
        beauty = std::make_shared<TScriptedBeauty>();
        beauty->setup();
        gKonkursPieknosci = beauty;
        obedience = std::make_shared<TScriptedObedience>();
        obedience->setup();
        gKonkursPosluszenstwa = obedience;
        podium = std::make_shared<TScriptedPodium>();
        podium->setup();
        gPodium = podium;
        award = std::make_shared<TScriptedAward>();
        award->setup();
        gOfiarowanieTrofeum = award;
        beautyResults = std::make_shared<TScripted<TWynikiKonkursuPieknosci>>();
        beautyResults->setup();
        gWynikiKonkursuPieknosci = beautyResults;
        obedienceResults = std::make_shared<TScripted<TWynikiKonkursuPosluszenstwa>>();
        obedienceResults->setup();
        gWynikiKonkursuPosluszenstwa = obedienceResults;
    }
    void TearDown() override {
        if (!ready) return;
        gPodium.reset();
        gOfiarowanieTrofeum.reset();
        if (GAME && GAME->dog && GAME->dog->model) GAME->dog->model->freeMeshes();
        ContestTest::TearDown();
        clearInput();
    }

    void expectDogAsBefore() const {
        const TDogModel& m = *GAME->dog->model;
        EXPECT_EQ(m.x, 33);
        EXPECT_EQ(m.y, 0);
        EXPECT_EQ(m.z, -44);
        EXPECT_EQ(m.yr, 90);
        EXPECT_FLOAT_EQ(m.scale, 0.6f);
        EXPECT_EQ(m.mesh, m.normal_mesh);
        EXPECT_FALSE(m.mesh->Hidden()) << "the dog is shown again";
    }

    // In the podium: a click to award, then (when asked) clicks and Escape
    // during the fade-out; in the award window its "ok".
    void scriptPodium(bool pesterTheFade) {
        podium->script = [this, pesterTheFade] {
            guard(passes, 4000);
            if (podium->dFade == 0 && podium->fade == 0) {
                clickAt(100, 100);
            } else if (pesterTheFade && podium->fade < 1) {
                clickAt(100, 100);
                tap(VK_ESCAPE);
            }
        };
        award->script = [this] {
            guard(passes, 4000);
            clickAt(410, 450);
        };
    }
};

// The whole beauty contest at level 2: the help, three items clicked, the
// results, the podium and its ribbon; a win pays 700 once and lifts the
// level to 3, and the dog stands as it stood.
TEST_F(ContestScreens, BeautyContestWonAtLevelTwo) {
    today(0, 2);
    GAME->poziomKonkursu[0] = 2;
    float* p = GAME->dog->potrzeba;
    p[TDog::SIERSC] = p[TDog::CZYSTOSC] = p[TDog::KONDYCJA] = 100;
    const size_t entitiesBefore = entityCount();
    bool started = false, resultsClosed = false;
    uint32_t helpPixel = 0, playPixel = 0;
    beauty->script = [&] {
        guard(passes, 4000);
        TKonkursPieknosci& k = *beauty;
        if (!started) {
            if (k.fade > 0) return;
            helpPixel = rgbAt(GrabBackBuffer(), 250, 260);
            clickAt(400, 460);
            started = true;
        } else if (k.gameStart == 1) {
            if (k.items.size() > 3) {
                k.items.resize(3);
                for (int i = 0; i < 3; ++i) {
                    k.items[size_t(i)]->dim = TDim{float(150 + 120 * i), 300};
                    k.items[size_t(i)]->speed = 0;
                }
            }
            playPixel = rgbAt(GrabBackBuffer(), 250, 260);
            if (!k.items.empty()) clickAt(int(k.items.front()->dim.x), int(k.items.front()->dim.y));
        }
    };
    beautyResults->script = [&] {
        if (!resultsClosed) clickOk(*beautyResults);
        resultsClosed = true;
    };
    scriptPodium(false);
    testing::internal::CaptureStdout();  // the shadow's line of every frame
    EXPECT_EQ(beauty->mainLoop(), 0);
    testing::internal::GetCapturedStdout();

    EXPECT_NE(helpPixel, playPixel) << "the help frame is gone once the items fall";
    EXPECT_EQ(beauty->licznik, 3);
    EXPECT_EQ(gWynikiKonkursuPieknosci->suma, 10 + 10 + 1);
    EXPECT_EQ(gWynikiKonkursuPieknosci->miejsce, 1);
    EXPECT_TRUE(resultsClosed);
    EXPECT_EQ(gCashManager->kasa, 700) << "paid once";
    EXPECT_EQ(GAME->poziomKonkursu[0], 3);
    ASSERT_EQ(GAME->trofea.size(), 1u);
    EXPECT_EQ(UpperCase(GAME->trofea[0]->_td->id), u"WSTEGA");
    EXPECT_EQ(GAME->trofea[0]->poziom, 2);
    expectDogAsBefore();
    for (const TDogModelPtr& m : podium->model) EXPECT_FALSE(m);
    EXPECT_EQ(entityCount(), entitiesBefore) << "no podium dog left in the scene";
    ASSERT_EQ(gParticles.size(), 1u) << "the prize rises over the screen that follows";
}

// A known-trick contest at level 0: the help message, the countdown, two
// commands answered right and one wrong click; with rivals of 0 points the
// player wins: 250, level 1, a rosette.
TEST_F(ContestScreens, ObedienceContestAnsweredAndWon) {
    today(2, 0);
    for (int i = 0; i < 3; ++i) GAME->dog->znaneSztuczki.push_back(gListaSztuczek[size_t(i)]);
    TKonkursPosluszenstwa& k = *obedience;
    k.help = 1;
    bool helpAnswered = false, trimmed = false, wrongClicked = false, resultsClosed = false;
    obedience->script = [&] {
        guard(passes, 4000);
        if (k.help == 0 && !helpAnswered) {  // drawn behind the help message
            tap(VK_ESCAPE);
            helpAnswered = true;
        } else if (k.state == u"PREPARE") {
            k.startTime = 0;  // the countdown's seconds pass at once
        } else if (k.state == u"GO") {
            if (!trimmed) {
                k.zadania.resize(2);
                k.zadania[0]->x = 460;
                k.zadania[1]->x = 460 + float(ImageWidth(k.zadania[0]->img)) + 300;
                k.maxscore = 0;
                k.predkosc = 3;
                trimmed = true;
            }
            if (!wrongClicked) {
                const TSztuczkaButton& b = *k.knownTricks.front();
                clickAt(int(b.dim.x), int(b.dim.y));
                wrongClicked = true;
            } else if (k.wKole && !k.wKole->sprawdzona) {
                for (const TSztuczkaButtonPtr& b : k.knownTricks)
                    if (UpperCase(b->trick->id) == UpperCase(k.wKole->id))
                        clickAt(int(b->dim.x), int(b->dim.y));
            }
        }
    };
    obedienceResults->script = [&] {
        if (!resultsClosed) clickOk(*obedienceResults);
        resultsClosed = true;
    };
    scriptPodium(false);
    EXPECT_EQ(obedience->mainLoop(), 0);

    EXPECT_TRUE(helpAnswered);
    EXPECT_EQ(k.help, 0);
    EXPECT_EQ(k.trafione, 2);
    int score = 0;
    for (const TLecacaSztuczkaPtr& icon : k.zadania)
        for (const TSztuczkaButtonPtr& b : k.knownTricks)
            if (b->trick->id == icon->id) score += b->trick->score;
    EXPECT_EQ(k.punkty, score) << "the wrong click cost nothing";
    EXPECT_EQ(gWynikiKonkursuPosluszenstwa->miejsce, 1);
    EXPECT_EQ(gCashManager->kasa, 250);
    EXPECT_EQ(GAME->poziomKonkursu[2], 1);
    ASSERT_EQ(GAME->trofea.size(), 1u);
    EXPECT_EQ(UpperCase(GAME->trofea[0]->_td->id), u"KOKARDA");
    EXPECT_FALSE(GAME->dog->task);
    expectDogAsBefore();

    // A second contest in the same run shows no help (a message window
    // would be left waiting); it is left through the question.
    bool escaped = false, answered = false;
    obedience->script = [&] {
        guard(passes, 8000);
        if (gYesOrNo->ekran && !answered) {
            tap(VK_RETURN);  // behind the question: yes
            answered = true;
        } else if (!escaped && k.fade == 0) {
            tap(VK_ESCAPE);
            escaped = true;
        }
    };
    k.mainLoop();
    EXPECT_TRUE(answered);
    EXPECT_EQ(k.help, 0);
}

// Escape asks; "no" goes on, "yes" leaves at once without results or prize.
TEST_F(ContestScreens, ObedienceLeaveQuestion) {
    today(2, 1);
    GAME->poziomKonkursu[2] = 1;
    for (int i = 0; i < 4; ++i) GAME->dog->znaneSztuczki.push_back(gListaSztuczek[size_t(i)]);
    TKonkursPosluszenstwa& k = *obedience;
    k.help = 0;
    gWynikiKonkursuPosluszenstwa->miejsce = -1;
    int asked = 0, framesAfterNo = 0;
    bool answered = false, escaped = false;
    obedience->script = [&] {
        guard(passes, 4000);
        if (gYesOrNo->ekran) {  // drawn behind the question: Escape is no, Enter yes
            if (!answered) tap(++asked == 1 ? VK_ESCAPE : VK_RETURN);
            answered = true;
            return;
        }
        answered = false;
        if (asked == 0 && k.fade == 0 && !escaped) {
            tap(VK_ESCAPE);  // seen by the next pass
            escaped = true;
        } else if (asked == 1 && ++framesAfterNo == 30) {
            const TDim& exit = k.myGui->getItem(u"exit")->dim;
            clickAt((exit.x1 + exit.x2) / 2, (exit.y1 + exit.y2) / 2);
        }
    };
    EXPECT_EQ(k.mainLoop(), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_GE(framesAfterNo, 30) << "the contest went on after no";
    EXPECT_EQ(gWynikiKonkursuPosluszenstwa->miejsce, -1) << "no results";
    EXPECT_EQ(gCashManager->kasa, 0);
    EXPECT_EQ(GAME->poziomKonkursu[2], 1);
    EXPECT_TRUE(gParticles.empty());
    expectDogAsBefore();
}

// Place 2: the player's breed on the left step, others on the first and
// third; nothing is awarded and the dog comes back where it stood, also
// after a rebuild key.
TEST_F(ContestScreens, PodiumSecondPlaceAndRebuild) {
    const size_t entitiesBefore = entityCount();
    bool checked = false;
    podium->script = [&] {
        guard(passes, 2000);
        if (!checked) {
            ASSERT_TRUE(podium->model[1]);
            EXPECT_EQ(podium->model[1]->_pomId, GAME->dog->rase->id);
            EXPECT_LT(podium->model[1]->x, podium->model[0]->x) << "the left step";
            EXPECT_TRUE(podium->model[0] && podium->model[2]);
            EXPECT_TRUE(GAME->dog->model->mesh->Hidden());
            tap('1');  // rebuild as for a win
            checked = true;
        } else if (podium->dFade == 0 && podium->fade == 0) {
            tap(VK_ESCAPE);
        }
    };
    testing::internal::CaptureStdout();
    podium->mainLoop(2, u"konkursPosluszenstwa", 3);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("POZIOM : 3\n"), std::string::npos);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(GAME->trofea.empty());
    expectDogAsBefore();
    EXPECT_EQ(entityCount(), entitiesBefore);
}

// Each place's ceremony says what happened and that a click goes on: its
// own line, drawn on a panel at the bottom.
TEST_F(ContestScreens, PodiumSaysWhatHappenedAndThatAClickGoesOn) {
    std::set<UString> lines;
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE(place);
        const UString line = podium->txtMiejsce[place - 1];
        EXPECT_FALSE(line.empty());
        lines.insert(line);
        scriptPodium(false);
        int brown = -1;
        const TScript click = podium->script;
        podium->script = [&] {
            if (brown < 0 && podium->fade == 0) {
                const TPixmap p = GrabBackBuffer();
                brown = 0;
                for (int y = 530; y < 590; ++y)
                    for (int x = 100; x < 700; ++x) brown += rgbAt(p, x, y) == 0x4E342Eu;
            }
            click();
        };
        passes = 0;
        testing::internal::CaptureStdout();
        podium->mainLoop(place, u"konkursAgility", 1);
        testing::internal::GetCapturedStdout();
        EXPECT_GT(brown, 50) << "the line in warm brown";
        expectDogAsBefore();
    }
    EXPECT_EQ(lines.size(), 3u) << "a line of its own for each place";
}

// A win's ceremony awards one rosette, whatever is clicked while it fades.
TEST_F(ContestScreens, PodiumAwardsOnce) {
    scriptPodium(true);
    podium->mainLoop(1, u"konkursPosluszenstwa", 2);
    ASSERT_EQ(GAME->trofea.size(), 1u);
    EXPECT_EQ(GAME->trofea[0]->poziom, 2);
    expectDogAsBefore();
}

// Every breed, on every step, at its rooms' size: whole in the picture,
// clear of the dogs beside it (each within its step's column, split at the
// gaps between the steps) and with its nearest paw on the step's top face,
// not on its front; every breed 60 px high or more, a chihuahua below a
// labrador below a bernese.
TEST_F(ContestScreens, PodiumDogsStandOnTheirSteps) {
    struct TFace {
        float left, right, top, front;
    };
    const TFace faces[3] = {{280, 530, 330, 368}, {0, 280, 370, 408}, {530, 800, 400, 438}};
    std::map<UString, float> heights;
    RenderWorld();  // the camera's projection, as the in-game screen's frames leave it
    for (const TDogRasePtr& rase : gDogManager->dogs) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(toUtf8(rase->id) + " on step " + std::to_string(k + 1));
            podium->model[k] = createDogModel(rase->id);
            ASSERT_TRUE(podium->model[k]);
            podium->placeOnStep(k);
            TScreenBox box;
            ASSERT_TRUE(podium->dogBox(k, box));
            const TFace& f = faces[k];
            EXPECT_TRUE(box.inside()) << describe(box);
            EXPECT_GE(box.x0, f.left) << describe(box);
            EXPECT_LE(box.x1, f.right) << describe(box);
            EXPECT_GE(box.y1, f.top + 20) << "the paws stand on the face: " << describe(box);
            EXPECT_LE(box.y1, f.front) << "not on the front: " << describe(box);
            EXPECT_GE(box.y1 - box.y0, 60) << describe(box);
            if (k == 0) heights[rase->id] = box.y1 - box.y0;
            podium->model[k]->freeMeshes();
            podium->model[k] = nullptr;
        }
    }
    EXPECT_GT(heights[u"BERNENCZYK"], heights[u"LABRADOR"]);
    EXPECT_LT(heights[u"CHIHUAHUA"], heights[u"LABRADOR"]);
}

// The award window of an id the catalogue lacks shows no trophy and adds
// none.
TEST_F(ContestScreens, AwardOfAnUnknownTrophy) {
    bool shown = false;
    award->script = [&] {
        guard(passes, 400);
        if (passes % 50 == 1) clickAt(410, 450);
        shown = true;
    };
    testing::internal::CaptureStdout();
    award->mainloop(podium.get(), u"puchar", 1);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex("NULL TROFEA!\nEKRAN : [^\n]*TOfiarowanieTrofeum[^\n]*\n"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(GAME->trofea.empty());
    EXPECT_FALSE(award->trofeum);
}

// The obedience results open while the player is still clicking answers:
// a press made just before they open, and one on the answer row while they
// are up, leave them shown; only their own "ok", clear of every answer
// button, closes them.
TEST_F(ContestScreens, ObedienceResultsTakeNoAnswerForTheirOk) {
    for (int i = 0; i < 3; ++i) GAME->dog->znaneSztuczki.push_back(gListaSztuczek[size_t(i)]);
    obedience->_prepareTricks();
    ASSERT_EQ(obedience->knownTricks.size(), 3u);
    TScripted<TWynikiKonkursuPosluszenstwa>& w = *obedienceResults;
    w.gui->update();
    const TGuiObjectPtr ok = w.gui->getItem(u"ok");
    ASSERT_TRUE(ok);
    for (const TSztuczkaButtonPtr& b : obedience->knownTricks) {
        const float half = float(ImageWidth(b->img)) * 1.1f / 2;  // hovered, it grows to 1.1
        const bool apart = b->dim.y - half > float(ok->dim.y2) || b->dim.x + half < float(ok->dim.x1) ||
                           b->dim.x - half > float(ok->dim.x2);
        EXPECT_TRUE(apart) << "an answer button at " << b->dim.x << ", " << b->dim.y << " under ok";
    }
    const TSztuczkaButton& answer = *obedience->knownTricks[1];
    int shownPasses = 0;
    w.script = [&] {
        guard(passes, 200);
        ++shownPasses;
        if (shownPasses == 5) clickAt(int(answer.dim.x), int(answer.dim.y));
        if (shownPasses == 10) clickAt(int(ok->dim.x), int(ok->dim.y));
    };
    clickAt(int(answer.dim.x), int(answer.dim.y));  // pending as the results open
    testing::internal::CaptureStdout();
    w.mainLoop();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(shownPasses, 11) << "closed by the click on ok, not before";
    EXPECT_NE(out.find("MIEJSCE : "), std::string::npos) << "the results say the place they show";
}

// A new answer ends the lines of the one before: quick answers never pile
// their "wrong" and "good" lines on each other.
TEST_F(ContestScreens, ObedienceAnswersDoNotPileUp) {
    clearParticles();
    const TSztuczkaButton wrong;  // no trick: a wrong answer
    obedience->wcisnieto(wrong);
    const std::vector<TParticlePtr> first = gParticles;
    obedience->wcisnieto(wrong);
    ASSERT_EQ(first.size(), 1u);
    updateParticles();
    EXPECT_EQ(gParticles.size(), 1u);
    EXPECT_NE(gParticles.front(), first.front());
    clearParticles();
}

// The award window shows its trophy close up at every level: a first-level
// ribbon is as tall as its picture, between the title and the name.
TEST_F(ContestScreens, AwardShowsAFirstLevelTrophyLarge) {
    struct TNothing : TEkran {} behind;
    TOfiarowanieTrofeum window;
    window.setup();
    testing::internal::CaptureStdout();
    window.prepare(&behind, u"wstega", 0);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(window.trofeum);
    blackFrame([&] { window.draw(); });  // the texts' glyphs made before the frames compared
    const TPixmap with = blackFrame([&] { window.draw(); });
    const TTrofeumPtr shown = window.trofeum;
    window.trofeum = nullptr;
    const TPixmap without = blackFrame([&] { window.draw(); });
    window.trofeum = shown;
    int top = 600, bottom = -1;
    for (int y = 150; y < 490; ++y)
        for (int x = 250; x < 570; ++x)
            if (rgbAt(with, x, y) != rgbAt(without, x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(bottom - top, 90) << "rows " << top << " to " << bottom;
    EXPECT_GT(top, 180);  // under the title
}

// The agility window over its contest: the contest's animation step runs
// behind it, its time text is shown, "ok" asks the contest to fade out.
TEST_F(ContestScreens, AgilityResultsOverTheirContest) {
    struct TStill : TEkran {
        int draws = 0;
        int draw() override { return ++draws; }
    } contest;
    TScripted<TWynikiKonkursuAgility> w;
    w.setup();
    int anims = 0, times = 0;
    w.konkurs = {&contest, [&] { ++anims; }, [] { return TAgilityScore{4, 4, 0, 12, 20}; },
                 [&] { return ++times, UString(u"00:41:100"); }};
    w.script = [&] {
        guard(passes, 200);
        if (passes == 3) clickOk(w);
    };
    EXPECT_EQ(w.mainLoop(), 0);
    EXPECT_EQ(contest.dFade, 1);
    EXPECT_GE(anims, 3);
    EXPECT_EQ(anims, contest.draws);
    EXPECT_EQ(times, contest.draws);
}

// A ribbon stands on its type's place for its level, at 0.3, 0.5, 0.7 or 1
// of its picture; a second one of the same level on the same spot. Escape
// leaves.
TEST_F(ContestScreens, ShelfPlacesTrophiesByLevel) {
    TPanelTrofeow shelf;
    shelf.setup();
    struct Box {
        int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
        float cx() const { return float(x1 + x2) / 2; }
        float cy() const { return float(y1 + y2) / 2; }
        int w() const { return x2 - x1; }
    };
    const auto changed = [&] {
        testing::internal::CaptureStdout();
        shelf.prepare();
        testing::internal::GetCapturedStdout();
        shelf.fade = 0;
        const TPixmap with = blackFrame([&] { shelf.draw(); });
        const TPixmap without = blackFrame([&] {
            shelf._drawBack();
            shelf._drawGui();
        });
        Box b;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (rgbAt(with, x, y) != rgbAt(without, x, y))
                    b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
        return b;
    };
    const TTrofeumPtr probe = createTrophy(u"wstega", 0);
    ASSERT_TRUE(probe);
    const TTrofeumData& ribbon = *probe->_td;
    addTrophy(GAME->trofea, u"wstega", 3);
    const Box full = changed();
    GAME->trofea.clear();
    addTrophy(GAME->trofea, u"wstega", 2);
    const Box one = changed();
    EXPECT_NEAR(full.cx(), ribbon.x[3], 2);
    EXPECT_NEAR(full.cy(), ribbon.y[3], 2);
    EXPECT_NEAR(one.cx(), ribbon.x[2], 2);
    EXPECT_NEAR(one.cy(), ribbon.y[2], 2);
    EXPECT_NEAR(float(one.w()) / float(full.w()), 0.7f, 0.03f);
    addTrophy(GAME->trofea, u"wstega", 2);
    const Box two = changed();
    EXPECT_EQ(shelf.trof3.size(), 2u);
    EXPECT_EQ(two.x1, one.x1);
    EXPECT_EQ(two.y1, one.y1);
    EXPECT_EQ(two.x2, one.x2);
    EXPECT_EQ(two.y2, one.y2);

    tap(VK_ESCAPE);
    testing::internal::CaptureStdout();
    shelf.mainLoop();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(shelf.fade, 1) << "left through its fade";
}

}  // namespace

// The smallest and the largest breed on every step cast a soft shadow on
// the step's top face (pixels darker there than without it), little of it
// off the face: over the background behind the step or down its front.
TEST_F(ContestScreens, PodiumDogsCastShadowsOnTheirSteps) {
    struct TFace {
        int left, right, top, front;
    };
    const TFace faces[3] = {{280, 530, 330, 368}, {0, 280, 370, 408}, {530, 800, 400, 438}};
    RenderWorld();
    GAME->dog->model->hideModel();
    for (const char16_t* id : {u"CHIHUAHUA", u"BERNENCZYK"}) {
        for (int k = 0; k < 3; ++k) {
            podium->model[k] = createDogModel(id);
            ASSERT_TRUE(podium->model[k]);
            podium->placeOnStep(k);
            podium->castShadow(k);
            ASSERT_TRUE(podium->model[k]->ownShadow);
        }
        podium->draw();
        const TPixmap with = GrabBackBuffer();
        for (const TDogModelPtr& m : podium->model) HideEntity(m->ownShadow);
        podium->draw();
        const TPixmap without = GrabBackBuffer();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(toUtf8(id) + " on step " + std::to_string(k + 1));
            const TFace& f = faces[k];
            int onFace = 0, behind = 0, below = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = f.left; x < f.right; ++x) {
                    const uint8_t* a = with.pixel(x, y);
                    const uint8_t* c = without.pixel(x, y);
                    if (a[0] + a[1] + a[2] + 45 >= c[0] + c[1] + c[2]) continue;
                    if (y < f.top - 4) ++behind;  // a few rows of softness over the back edge
                    else if (y > f.front + 2) ++below;
                    else ++onFace;
                }
            EXPECT_GE(onFace, 500) << "a shadow on the top face";
            EXPECT_LE(behind * 3, onFace * 2) << "not lying on the background behind the step";
            EXPECT_LE(below * 20, onFace) << "nor down the step's front";
            podium->model[k]->freeMeshes();
            podium->model[k] = nullptr;
        }
    }
}
