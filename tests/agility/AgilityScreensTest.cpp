// The agility contest and the practice track through their real loops over
// the game's content, in a real window with injected input: the race's
// commands, takes and run-arounds, the countdown and the results; buying,
// placing and running the track, and a dog too tired to finish.
#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/TMesh.h"
#include "game/care/TElementOgrodu.h"
#include "game/care/TElementTla.h"
#include "game/care/TKupnoAgility.h"
#include "game/care/TTorCwiczen.h"
#include "game/contests/TKonkursAgility.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TScreenEntries.h"
#include "game/top/Wiring.h"
#include "tests/care_play/CareWorld.h"

namespace {

class AgilityWorld : public CareWorld {
public:
    static void SetUpTestSuite() {
        CareWorld::SetUpTestSuite();
        if (!ready) return;
        testing::internal::CaptureStdout();
        messageBoxesOf([] {
            loadGardenElementData();
            wireGardenDecorations();
            loadAgilityBgElements();
            gCashManager = std::make_shared<TCashManager>();
            gKupnoAgility = std::make_shared<TKupnoAgility>();
            gKupnoAgility->setup();
        });
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() {
        gKupnoAgility.reset();
        gTorCwiczen.reset();
        gCashManager.reset();
        CareWorld::TearDownTestSuite();
    }

protected:
    void SetUp() override {
        CareWorld::SetUp();
        if (!ready) return;
        GAME->dog->cecha[TDog::SPRAWNOSC] = 50;  // 4 pixels a frame
        GAME->dog->potrzeba[TDog::ENERGIA] = 90;
        gCashManager->kasa = 1000;
        gGameTime->rodzaj = 0;
        TGame::saveWriter = [this](TGame&) {
            ++saves;
            return true;
        };
    }
    void TearDown() override {
        TKonkursAgility::hooks = {};
        gScreens.agilityResults = nullptr;
        TGame::saveWriter = nullptr;
        clearParticles();
        CareWorld::TearDown();
    }
    int saves = 0;
};

struct TClick {
    int pass, x, y, button = 1;
    void at(int n) const {
        if (n == pass) CareWorld::pointer(x, y);
        if (n == pass + 1) InjectMouseButton(button, true);
        if (n == pass + 2) InjectMouseButton(button, false);
    }
};

TTrackObjectPtr placedAt(const char16_t* id, float x) {
    auto slot = std::make_shared<TTrackObject>();
    slot->agilityO = findAgilityObject(id);
    slot->x = x;
    slot->y = 410;
    return slot;
}

bool textParticleShown(UStringView text) {
    return std::any_of(gParticles.begin(), gParticles.end(), [&](const TParticlePtr& p) {
        auto t = std::dynamic_pointer_cast<TTextParticle>(p);
        return t && t->text == text;
    });
}

// The race frame by frame: a click before the hoop is near or on another
// button commands nothing; the ring shows over the hoop's button; the
// hoop's button in time makes the dog take it for its points. The tunnel
// left alone is run around once however many frames the dog is near it,
// and the dog comes back to its lane. Past the last obstacle the race
// ends, the results open once and the contest fades out.
TEST_F(AgilityWorld, TheRaceTakesCommandedObstaclesAndRunsAroundTheRest) {
    struct TRace : TKonkursAgility {
        using TKonkursAgility::react;
    } race;
    race.setup();
    int results = 0;
    gScreens.agilityResults = [&] {
        ++results;
        EXPECT_EQ(race.state, u"wyniki");
    };
    testing::internal::CaptureStdout();
    race.prepare();
    const TTrackObjectPtr hoop = placedAt(u"OBRECZ", 1000), tunnel = placedAt(u"TUNEL", 2500);
    ASSERT_TRUE(hoop->agilityO && tunnel->agilityO);
    race.track = {hoop, tunnel};
    race.STATE_Start();
    ASSERT_EQ(race.firstObst, hoop);
    TFrameFactor f(1);
    const TDogModel& dog = *GAME->dog->model;
    const int minOd = hoop->agilityO->minOd;
    bool early = false, wrong = false, commanded = false, ringOverButton = false;
    int framesNearTunnel = 0, frames = 0;
    for (; frames < 3000 && race.state != u"NIC"; ++frames) {
        gCareNow += 17;
        race.update();
        const float d = race.firstObst ? std::fabs(race.firstObst->x + race.sx - 400) : 1e9f;
        if (race.firstObst == hoop && !early && d > minOd + 200) {
            race.gui->_clicked = u"obrecz";
            race.react();
            early = race._maPrzebycPrzeszkode == 0;
        } else if (race.firstObst == hoop && race.blisko && !wrong) {
            race.gui->_clicked = u"tunel";
            race.react();
            wrong = race._maPrzebycPrzeszkode == 0;
        } else if (race.firstObst == hoop && race.blisko && !commanded) {
            TGuiObjectPtr button = race.gui->getItem(u"obrecz");
            ringOverButton = race.obwodka && race.obwodka->x == int(button->dim.x) &&
                             race.obwodka->y == int(button->dim.y);
            race.gui->_clicked = u"obrecz";
            race.react();
            commanded = race._maPrzebycPrzeszkode == 1;
        }
        if (race.firstObst == tunnel && d < tunnel->agilityO->minOd) ++framesNearTunnel;
        if (race.firstObst == tunnel && race.przeszkodyPrzeskoczone == 1 && race.punkty == 0)
            ADD_FAILURE() << "the hoop's points are missing";
        if (race.firstObst == tunnel && race.aktPrzeszkoda == hoop && race.omijaj == 0 && frames % 50 == 0) {
            EXPECT_TRUE(textParticleShown(race.txtSwietnie[0]) || textParticleShown(race.txtSwietnie[1]) ||
                        textParticleShown(race.txtSwietnie[2]) || gParticles.empty());
        }
    }
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(early) << "a click before the hoop is near commands nothing";
    EXPECT_TRUE(wrong) << "the tunnel's button does not command the hoop";
    EXPECT_TRUE(commanded);
    EXPECT_TRUE(ringOverButton) << "the ring is over the hoop's button";
    EXPECT_EQ(race.przeszkodyPrzeskoczone, 1);
    EXPECT_EQ(race.punkty, hoop->agilityO->punkty);
    EXPECT_GT(framesNearTunnel, 5);
    EXPECT_EQ(race.przeszkodyOminiete, 1) << "run around once";
    EXPECT_EQ(race.firstObst, nullptr);
    EXPECT_EQ(dog.z, -200) << "back in its lane";
    EXPECT_EQ(dog.y, race.y);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(race.state, u"NIC");
    EXPECT_EQ(race.dFade, 1);
    race.finish();
}

// The whole contest with real clicks on a short course: "ok" closes the
// help, three shouts count down, the ring's button takes the hoop, the
// results follow and, after the fade-out, the finish step with the dog
// given back.
TEST_F(AgilityWorld, TheContestRunsFromItsHelpToItsFinish) {
    TElementTlaPtr ground = findAgilityBgElement(TKonkursAgility::kGroundPiece);
    ASSERT_TRUE(ground);
    const TImagePtr wide = ground->img;
    TPixmap narrow(200, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 200; ++x) narrow.setRgba(x, y, y < 280 ? 0x9FD4F5FF : 0x8BC34AFF);
    ground->img = CreateImageFromPixmap(narrow);  // 16 tiles of 200: one obstacle, the hoop

    TWatched<TKonkursAgility> contest;
    contest.setup();
    bool shouts[3] = {false, false, false};
    int takenAt = 0, finished = 0;
    UString timeAtResults;
    uint32_t ringPixel = 0, noRingPixel = 0;
    gScreens.agilityResults = [&] { timeAtResults = contest.obliczCzas(); };
    TKonkursAgility::hooks.afterFinish = [&] {
        ++finished;
        EXPECT_EQ(GAME->dog->model->yr, 90) << "the dog is given back first";
    };
    const TClick help{20, 400, 460};
    contest.onPass = [&](int n) {
        help.at(n);
        for (int k = 0; k < 3; ++k) shouts[k] = shouts[k] || textParticleShown(contest.txtStart[k]);
        if (n == 60) noRingPixel = rgb(GrabBackBuffer(), 450 - 41, 550);
        if (!takenAt && contest.obwodka && contest.obwodka->a >= 1) {
            takenAt = n;
            ringPixel = rgb(GrabBackBuffer(), 450 - 41, 550);
        }
        if (takenAt) TClick{takenAt, 450, 550}.at(n);
    };
    testing::internal::CaptureStdout();
    contest.mainLoop();
    const std::string out = testing::internal::GetCapturedStdout();
    ground->img = wide;

    EXPECT_TRUE(shouts[0] && shouts[1] && shouts[2]) << "the countdown";
    ASSERT_EQ(contest.przeszkody, 1);
    EXPECT_EQ(contest.przeszkodyPrzeskoczone, 1);
    EXPECT_EQ(contest.punkty, contest.maxPoints);
    EXPECT_NE(ringPixel, noRingPixel) << "the ring is drawn over the button";
    EXPECT_GT(contest.czas, 0);
    EXPECT_TRUE(std::regex_match(toUtf8(timeAtResults), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << "where the race stopped: " << toUtf8(timeAtResults);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(out.find("OSTATNIA PRZESZKODA"), std::string::npos);
    EXPECT_TRUE(gParticles.empty());
    const TDogModel& m = *GAME->dog->model;
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.z, -200);
    EXPECT_EQ(m.yr, 90);
}

// The results window over the race: the race's step for the dog runs behind
// it (the model follows its placement each frame), and it shows the race's
// own score.
TEST_F(AgilityWorld, TheResultsKeepTheRaceDogMovingBehindThem) {
    TKonkursAgility contest;
    contest.setup();
    contest.prepare();
    contest.punkty = 7;
    TWynikiKonkursuAgility results;
    results.setup();
    contest.connectResults(results);
    TDogModel& m = *GAME->dog->model;
    for (const float x : {40.0f, -25.0f}) {
        m.x = x;
        results.update();
        EXPECT_FLOAT_EQ(EntityX(m.mesh), x) << "the dog is posed behind the window";
    }
    results.prepare();
    EXPECT_EQ(results.punkty, 7);
    EXPECT_EQ(results.konkurs.screen, &contest);
    contest.finish();
}

// Shop, build and run with real clicks: a hoop too dear is red and cannot
// be bought; with money it is bought, carried along the strip to the first
// slot (white over it, red elsewhere) and placed for its price; a right
// click puts it away, "Go!" runs the dog and the hoop's button in time
// takes it. The end of the track is the day's track; each step is saved.
TEST_F(AgilityWorld, TheTrackIsBuiltAndRun) {
    auto track = std::make_shared<TWatched<TTorCwiczen>>();
    gTorCwiczen = track;
    track->setup();
    gCashManager->kasa = 100;
    const TAgilityObjectPtr hoop = findAgilityObject(u"OBRECZ");
    ASSERT_TRUE(hoop);
    int shopKupShown = -1, placedAt = 0, ranAt = 0, takenAt = 0, leaveAt = 0;
    uint32_t redTint = 0, whiteTint = 0;
    bool hoopRed = false;
    auto hoopTint = [] { return rgb(GrabBackBuffer(), 400, 410 - 139 - 48); };
    // The run's result line: white letters on the grass above "Go!".
    UString resultShown;
    int whiteDuringRun = -1, whiteAfterRun = -1;
    // The result's letters: cream, on their plate.
    auto whiteInResultBand = [] {
        const TPixmap p = GrabBackBuffer();
        int white = 0;
        for (int y = 480; y < 510; ++y)
            for (int x = 100; x < 700; ++x) white += rgb(p, x, y) == 0xFFF4E0u;
        return white;
    };
    track->onPass = [&](int n) {
        TClick{20, 560, 40}.at(n);    // the shop
        TClick{30, 180, 360}.at(n);   // the hoop
        if (n == 36) {
            shopKupShown = gKupnoAgility->gui->getItem(u"kup")->_v;
            const auto tint = gKupnoAgility->gui->getItem(u"OBRECZ")->rgb;
            hoopRed = tint && tint->r == 255 && tint->g == 0 && tint->b == 0;
            gCashManager->kasa = 1000;
        }
        TClick{40, 670, 535}.at(n);   // buy
        if (n == 46) pointer(400, 410);
        if (n == 50) redTint = hoopTint();
        if (n == 52) pointer(790, 410);  // along the strip to slot 1 (x 1500)
        if (n > 52 && !placedAt && track->sx <= -1100) {
            placedAt = n;
            pointer(400, 410);
        }
        if (placedAt && n == placedAt + 3) whiteTint = hoopTint();
        if (placedAt) TClick{placedAt + 4, 400, 410}.at(n);
        if (placedAt) TClick{placedAt + 10, 400, 410, 2}.at(n);  // put it away
        if (placedAt) TClick{placedAt + 16, 720, 560}.at(n);     // Go!
        if (!ranAt && track->state == u"start") ranAt = n;
        if (ranAt && !takenAt && track->obwodka && track->obwodka->a >= 1) takenAt = n;
        if (takenAt) TClick{takenAt, 175, 40}.at(n);
        if (ranAt && !leaveAt && track->state == u"begin") leaveAt = n;
        if (ranAt && n == ranAt + 5) whiteDuringRun = whiteInResultBand();
        if (leaveAt && n == leaveAt + 2) {
            resultShown = track->wynik;
            whiteAfterRun = whiteInResultBand();
        }
        if (leaveAt) TClick{leaveAt + 5, 750, 40}.at(n);  // leave
    };
    testing::internal::CaptureStdout();
    track->mainLoop();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(shopKupShown, 0) << "a hoop of 150 is not for 100";
    EXPECT_TRUE(hoopRed);
    EXPECT_LT((redTint >> 8) & 0xFF, 0x40u) << "red away from a slot: " << std::hex << redTint;
    // Over a free slot the ring shows its own teal: more green than red.
    EXPECT_GT((whiteTint >> 8) & 0xFF, 0x60u) << "its own colours over a free slot: " << std::hex << whiteTint;
    EXPECT_GT((whiteTint >> 8) & 0xFF, (whiteTint >> 16) & 0xFF) << std::hex << whiteTint;
    EXPECT_EQ(gCashManager->kasa, 1000 - hoop->cena);
    EXPECT_EQ(GAME->agility[0]->agilityO, hoop);
    EXPECT_NE(ranAt, 0);
    EXPECT_EQ(track->przeszkodyPrzeskoczone, 1);
    EXPECT_EQ(track->przeszkodyOminiete, 0);
    EXPECT_EQ(gGameTime->bylTor, 1);
    EXPECT_GT(GAME->dog->przetrenowanie, 0) << "the run builds overtraining";
    EXPECT_LT(GAME->dog->potrzeba[TDog::ENERGIA], 90) << "and costs energy";
    EXPECT_EQ(saves, 2) << "after placing and after the run";
    ASSERT_FALSE(track->wynikTxt.empty());
    EXPECT_EQ(resultShown, Replace(Replace(track->wynikTxt, u"#ZALICZONE#", u"1"), u"#WSZYSTKIE#", u"1"));
    EXPECT_NE(out.find("TOR : " + toUtf8(resultShown)), std::string::npos);
    EXPECT_GT(whiteAfterRun, 100) << "the result is drawn";
    EXPECT_LT(whiteDuringRun, 20) << "and only after the run";
    const TDogModel& m = *GAME->dog->model;
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.z, -200);
    EXPECT_EQ(m.yr, 90);
}

// With an obstacle held and no free slot on the screen, the track says
// which way to scroll to one, or that none is left.
TEST_F(AgilityWorld, AHeldObstacleSaysWhereTheFreeSlotsAre) {
    auto track = std::make_shared<TTorCwiczen>();
    track->setup();
    ASSERT_EQ(GAME->agility.size(), 10u);
    const TAgilityObjectPtr hoop = findAgilityObject(u"OBRECZ");
    struct Case {
        const char* what;
        float sx;
        int firstTaken, lastTaken;  // slots 1..10 taken in this range (0 0: none)
        bool held;
        const UString* hint;
    } cases[] = {
        {"at the start, every slot right of the screen", 0, 0, 0, true, &track->wolneNaPrawoTxt},
        {"slot 1 on the screen", -1100, 0, 0, true, nullptr},
        {"slot 1 at the right edge", -700, 0, 0, true, nullptr},
        {"past slot 1, slot 2 taken, the rest right", -1700, 2, 2, true, &track->wolneNaPrawoTxt},
        {"far right, only slot 1 free", -9800, 2, 10, true, &track->wolneNaLewoTxt},
        {"every slot taken", 0, 1, 10, true, &track->brakMiejscaTxt},
        {"nothing held", 0, 0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 10; ++k)
            GAME->agility[size_t(k)]->agilityO = k + 1 >= c.firstTaken && k + 1 <= c.lastTaken && c.firstTaken ? hoop : nullptr;
        track->sx = c.sx;
        track->agObject = c.held ? hoop : nullptr;
        track->state = c.held ? u"CONSTRUCT" : u"begin";
        EXPECT_EQ(track->freeSlotHint(), c.hint ? *c.hint : UString()) << c.what;
    }
    for (const UString* t : {&track->wolneNaPrawoTxt, &track->wolneNaLewoTxt, &track->brakMiejscaTxt})
        EXPECT_FALSE(t->empty());
    for (const TTrackObjectPtr& slot : GAME->agility) slot->agilityO = nullptr;
}

// A dog that tires during the run says so and leaves the track; the run
// still counts as the day's track.
TEST_F(AgilityWorld, ATiredDogLeavesTheTrackWithItsDay) {
    gGameTime->bylTor = 0;
    GAME->dog->potrzeba[TDog::ENERGIA] = 25.2f;
    GAME->dog->cecha[TDog::WESOLOSC] = 100;  // 0.05 energy a frame of running
    GAME->agility[0]->agilityO = findAgilityObject(u"POPRZECZKA1");
    auto track = std::make_shared<TWatched<TTorCwiczen>>();
    gTorCwiczen = track;
    track->setup();
    track->onPass = [](int n) { TClick{20, 720, 560}.at(n); };
    track->mainLoop();
    EXPECT_EQ(track->messages, 1) << "the dog is too tired";
    EXPECT_LT(track->passes, 120) << "and the track fades out";
    EXPECT_EQ(gGameTime->bylTor, 1);
    EXPECT_EQ(GAME->dog->model->z, -200);
}

}  // namespace
