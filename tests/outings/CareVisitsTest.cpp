// The vet and the groomer over the program folder's content: which cure
// heals what, the prices and dates, the refusals that take no money, the
// groomer's amounts clamped to 0..100, and both screens with real clicks
// and a real dog, whose model is given back as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "OutingsFixture.h"
#include "engine/Commands.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "game/care/TChoroba.h"
#include "game/care/TKosmetyczka.h"
#include "game/care/TWeterynarz.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/TOptions.h"
#include "game/shell/TParticle.h"
#include "game/shell/globalSnd.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "tests/dog_game/DogGameSupport.h"

namespace {

class TOpenKosmetyczka : public TKosmetyczka {
public:
    using TKosmetyczka::react;
};

class CareVisits : public OutingsWindow {
protected:
    static inline TDogModelPtr shownDog;  // a real breed's model, for the pictures

    static void SetUpTestSuite() {
        if (!openWindow()) return;
        recordSounds();
        ::testing::internal::CaptureStdout();
        loadDiseases();
        wireDiseases();
        loadParticleImages();
        globalSnd::setupThemes();
        gDogManager = std::make_shared<TDogManager>();
        messageBoxesOf([] { gDogManager->setup(); });
        // The in-game camera and lights the screens render the dog with.
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        gMainGame->setup3D();
        shownDog = createDogModel(gDogManager->getRaseByNr(0)->id);
        HideEntity(shownDog->mesh);
        ::testing::internal::GetCapturedStdout();
        ready = true;
    }
    static void TearDownTestSuite() {
        shownDog.reset();
        gMainGame.reset();
        gDogManager.reset();
        gListaChorob.clear();
        dropSounds();
        if (ready) TGlobal::ClearWorld(1, 1, 1);
        closeWindow();
    }

    TWeterynarz vet;
    TOpenKosmetyczka groomer;

    void SetUp() override {
        OutingsWindow::SetUp();
        if (IsSkipped()) return;
        vet.setup();
        groomer.setup();
        clearParticles();
        gGameTime->units = 5000;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        clearParticles();
        OutingsWindow::TearDown();
    }

    static TTreatmentPtr item(const TTreatmentScreen& screen, UStringView id) {
        for (const TTreatmentPtr& t : screen.items)
            if (t->id == UpperCase(id)) return t;
        return nullptr;
    }
    static void catches(UStringView diseaseId) {
        const TChorobaPtr d = findDisease(diseaseId);
        ASSERT_TRUE(d) << toUtf8(diseaseId);
        GAME->dog->choroby.push_back(d);
    }
    static std::vector<UString> diseases() {
        std::vector<UString> ids;
        for (const TChorobaPtr& d : GAME->dog->choroby) ids.push_back(UpperCase(d->id));
        return ids;
    }
    static int particlesOfImage(int n) {
        return int(std::count_if(gParticles.begin(), gParticles.end(),
                                 [n](const TParticlePtr& p) { return p->n == n; }));
    }
    // The real dog, placed as the in-game screen leaves it.
    static TDogModel& showDog() {
        ShowEntity(shownDog->mesh);
        shownDog->x = -120, shownDog->y = 0, shownDog->z = 40;
        shownDog->xr = 0, shownDog->yr = 90, shownDog->zr = 0;
        shownDog->scale = 0.5f;
        GAME->dog->model = shownDog;
        GAME->dog->rase = shownDog->_pomRase;  // its shadow is the breed's
        return *shownDog;
    }
    // A click on a treatment: the pointer rests on it for a frame first,
    // as a player's does (the hover is read from the frame before).
    static void hoverAt(int x, int y) {
        MovePointer(x, y);
        InjectMouseMove(x, y);
    }
    static void buttonCentre(const TTreatmentScreen& screen, UStringView id, int& x, int& y) {
        const TGuiObjectPtr b = item(screen, id)->button;
        x = int(b->dim.x);
        y = int(b->dim.y);
    }
};

// Every disease of the catalogue has its cure, and only its own cure heals
// it: the disease leaves the list, both dates become now, the neglect is
// gone, the price is paid; the paw cure also ends the over-training.
TEST_F(CareVisits, EachCureHealsItsOwnDiseaseOnlyAndSetsBothDates) {
    ASSERT_EQ(gListaChorob.size(), 5u);
    for (size_t k = 0; k < gListaChorob.size(); ++k) {
        const UString id = UpperCase(gListaChorob[k]->id);
        const UString other = UpperCase(gListaChorob[(k + 1) % gListaChorob.size()]->id);
        SCOPED_TRACE(toUtf8(id));
        TDog& dog = *GAME->dog;
        dog.choroby.clear();
        catches(id);
        catches(other);
        dog.ostatnieBadanie = dog.ostatnieSzczepienie = 7;
        dog.zaniedbanie = 700;
        dog.przetrenowanie = 500;
        gCashManager->kasa = 1000;
        vet.picked = item(vet, id);
        ASSERT_TRUE(vet.picked);
        ASSERT_GT(vet.picked->cena, 0);
        const int price = vet.picked->cena;

        vet.buy();
        EXPECT_EQ(diseases(), std::vector<UString>{other});
        EXPECT_EQ(gCashManager->kasa, 1000 - price);
        EXPECT_EQ(dog.ostatnieBadanie, 5000);
        EXPECT_EQ(dog.ostatnieSzczepienie, 5000);
        EXPECT_EQ(dog.zaniedbanie, 0);
        EXPECT_EQ(dog.przetrenowanie, id == u"URAZ_LAPKI" ? 0 : 500);
        EXPECT_FALSE(vet.picked) << "a bought treatment is no longer picked";
    }
}

// The vaccination and the check-up are always sold: each moves its own date
// to now and takes its price, every time.
TEST_F(CareVisits, VaccinationAndCheckUpMoveTheirOwnDateEveryTime) {
    struct Case {
        const char16_t* id;
        int TDog::*moved;
        int TDog::*kept;
    } cases[] = {{u"SZCZEPIENIE", &TDog::ostatnieSzczepienie, &TDog::ostatnieBadanie},
                 {u"BADANIE", &TDog::ostatnieBadanie, &TDog::ostatnieSzczepienie}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.id));
        TDog& dog = *GAME->dog;
        dog.ostatnieBadanie = dog.ostatnieSzczepienie = 7;
        gCashManager->kasa = 1000;
        const int price = item(vet, c.id)->cena;
        for (int units : {100, 250}) {
            gGameTime->units = units;
            vet.picked = item(vet, c.id);
            if (vet.picked->id == u"BADANIE") answerNextMessage();  // the finding
            vet.buy();
            EXPECT_EQ(dog.*c.moved, units);
        }
        EXPECT_EQ(dog.*c.kept, 7);
        EXPECT_EQ(gCashManager->kasa, 1000 - 2 * price);
    }
}

// No money for a cure the dog does not need or the player cannot pay: the
// message says why, the treatment stays picked. The exact price is enough.
TEST_F(CareVisits, TheVetTakesNoMoneyForWhatIsNotNeededOrNotAffordable) {
    const int price = item(vet, u"zatrucie")->cena;
    struct Case {
        const char16_t* id;
        bool sick;
        int money;
        UString TWeterynarz::*message;  // null: bought
    } cases[] = {
        {u"zatrucie", false, 1000, &TWeterynarz::niePotrzebaTxt},
        {u"zatrucie", true, price - 1, &TWeterynarz::nieStacTxt},
        {u"SZCZEPIENIE", false, item(vet, u"SZCZEPIENIE")->cena - 1, &TWeterynarz::nieStacTxt},
        {u"zatrucie", true, price, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.id) + " money " + std::to_string(c.money));
        GAME->dog->choroby.clear();
        if (c.sick) catches(u"zatrucie");
        GAME->dog->ostatnieSzczepienie = 7;
        gCashManager->kasa = c.money;
        vet.picked = item(vet, c.id);
        gPopUp->tekst.clear();
        if (c.message) answerNextMessage();
        vet.buy();
        if (c.message) {
            EXPECT_FALSE((vet.*c.message).empty());
            EXPECT_EQ(told(), vet.*c.message);
            EXPECT_EQ(gCashManager->kasa, c.money);
            EXPECT_EQ(diseases().size(), c.sick ? 1u : 0u);
            EXPECT_EQ(GAME->dog->ostatnieSzczepienie, 7);
            EXPECT_TRUE(vet.picked);
        } else {
            EXPECT_EQ(told(), u"");
            EXPECT_EQ(gCashManager->kasa, 0);
            EXPECT_TRUE(diseases().empty());
        }
        clearInput();
    }
}

// A paid check-up tells what the dog has, by the diseases' names, or that
// it is healthy; it cures nothing.
TEST_F(CareVisits, ACheckUpTellsWhatTheDogHas) {
    const std::vector<std::vector<const char16_t*>> cases = {
        {}, {u"zatrucie"}, {u"zatrucie", u"uraz_lapki"}};
    for (const auto& sick : cases) {
        SCOPED_TRACE(sick.size());
        GAME->dog->choroby.clear();
        for (const char16_t* id : sick) catches(id);
        gCashManager->kasa = 1000;
        vet.picked = item(vet, u"BADANIE");
        gPopUp->tekst.clear();
        answerNextMessage();
        vet.buy();
        EXPECT_EQ(gCashManager->kasa, 1000 - item(vet, u"BADANIE")->cena);
        EXPECT_EQ(diseases().size(), sick.size()) << "a check-up cures nothing";
        if (sick.empty()) {
            EXPECT_FALSE(vet.zdrowyTxt.empty());
            EXPECT_EQ(told(), vet.zdrowyTxt);
        }
        for (const char16_t* id : sick)
            EXPECT_NE(told().find(findDisease(id)->name), UString::npos) << toUtf8(told());
        EXPECT_EQ(told().find(u"#"), UString::npos) << toUtf8(told());
        clearInput();
    }
}

// Every purchase at the vet and the groomer shows the price it paid as it
// pays it (the visits below see the figure go with the screen).
TEST_F(CareVisits, EveryPurchaseShowsThePricePaid) {
    struct Case {
        TTreatmentScreen* screen;
        const char16_t* id;
    } cases[] = {{&vet, u"SZCZEPIENIE"}, {&vet, u"zatrucie"}, {&groomer, u"KAPIEL"}};
    catches(u"zatrucie");
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.id));
        clearParticles();
        gPopUp->tekst.clear();
        gCashManager->kasa = 1000;
        c.screen->picked = item(*c.screen, c.id);
        const int price = c.screen->picked->cena;
        c.screen->buy();
        EXPECT_EQ(gCashManager->kasa, 1000 - price);
        const UString paid = u"-" + IntToText(price) + u"$";
        EXPECT_EQ(std::count_if(gParticles.begin(), gParticles.end(),
                                [&](const TParticlePtr& p) {
                                    const auto t = std::dynamic_pointer_cast<TTextParticle>(p);
                                    return t && t->text == paid;
                                }),
                  1);
        EXPECT_EQ(told(), u"");
    }
}

// With real clicks: the cure picked and clicked again heals the real dog;
// the medicine falls while the vet is open and is gone with the screen,
// while the in-game screen's own effects stay; the dog stands where it was.
TEST_F(CareVisits, AtTheVetTheMedicineFallsAndEndsWithTheVisit) {
    TDogModel& dog = showDog();
    catches(u"zatrucie");
    const TParticlePtr inGame = addParticle(8, 100, 100, 1000000, 0, 0, 1, 1, 1, 1, 0, 0);
    int x = 0, y = 0;
    buttonCentre(vet, u"zatrucie", x, y);
    const int price = item(vet, u"zatrucie")->cena;
    TDriven<TWeterynarz> screen;
    screen.setup();
    int falling = 0;
    TScreenBox inside, shadow;
    bool shadowShown = false;
    RenderWorld();  // the camera's projection, as the in-game screen's frames leave it
    screen.onPass = [&](int pass) {
        if (pass == 21) hoverAt(x, y);
        if (pass == 23 || pass == 26) clickAt(x, y);
        if (pass == 25) shot(screen.picture, "vet-picked");
        if (pass == 28) shot(screen.picture, "vet-paid");
        if (pass == 60) {
            falling = particlesOfImage(7);
            dogScreenBox(gMainGame->camera, dog.mesh, inside);
            shadowShown = gDogManager->cien && !gDogManager->cien->Hidden();
            dogScreenBox(gMainGame->camera, gDogManager->cien, shadow);
            shot(screen.picture, "vet-cured");
            tap(VK_ESCAPE);
        }
        if (pass == 200) tap(VK_ESCAPE);
    };
    screen.mainLoop();
    EXPECT_TRUE(diseases().empty());
    EXPECT_EQ(gCashManager->kasa, 1000 - price);
    EXPECT_EQ(falling, 101);
    EXPECT_EQ(particlesOfImage(7), 0) << "the medicine ends with the vet";
    ASSERT_EQ(gParticles.size(), 1u);
    EXPECT_EQ(gParticles[0], inGame);
    // On the mat, whole and close up: 150 to 260 px high.
    EXPECT_TRUE(inside.inside()) << describe(inside);
    EXPECT_GE(inside.y1 - inside.y0, 149) << describe(inside);
    EXPECT_LE(inside.y1 - inside.y0, 261) << describe(inside);
    // Its shadow under its paws on the mat, about as wide as the dog.
    EXPECT_TRUE(shadowShown);
    EXPECT_GT(shadow.x1 - shadow.x0, 0.6f * (inside.x1 - inside.x0)) << describe(shadow);
    EXPECT_LT(shadow.x1 - shadow.x0, 1.6f * (inside.x1 - inside.x0)) << describe(shadow);
    EXPECT_GT(shadow.y1, inside.y1 - 0.3f * (inside.y1 - inside.y0)) << describe(shadow);
    EXPECT_FLOAT_EQ(dog.x, -120);
    EXPECT_FLOAT_EQ(dog.z, 40);
    EXPECT_FLOAT_EQ(dog.yr, 90);
    EXPECT_FLOAT_EQ(dog.scale, 0.5f);
    HideEntity(dog.mesh);
}

// The groomer adds its amounts and clamps each need to 0..100: 100 for need
// 6 makes it exactly 100, -100 for need 2 floors it at 0, the rest stay.
// The treatment stays picked and sells again; too little money sells
// nothing.
TEST_F(CareVisits, TheGroomerAddsItsAmountsWithinZeroAndAHundred) {
    const auto bath = std::dynamic_pointer_cast<TZabieg>(item(groomer, u"KAPIEL"));
    ASSERT_TRUE(bath);
    std::fill(std::begin(bath->need), std::end(bath->need), 0.0f);
    bath->need[6] = 100;
    bath->need[2] = -100;
    TDog& dog = *GAME->dog;
    const float before[8] = {50, 60, 30, 40, 45, 55, 95, 20};
    std::copy(std::begin(before), std::end(before), dog.potrzeba);
    groomer.picked = bath;
    for (int visit = 1; visit <= 2; ++visit) {
        groomer.buy();
        EXPECT_EQ(gCashManager->kasa, 1000 - visit * bath->cena);
        EXPECT_EQ(groomer.picked, bath);
    }
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(dog.potrzeba[k], k == 6 ? 100 : k == 2 ? 0 : before[k]) << k;

    gCashManager->kasa = bath->cena - 1;
    dog.potrzeba[6] = 10;
    answerNextMessage();
    groomer.buy();
    EXPECT_EQ(told(), groomer.nieStacTxt);
    EXPECT_EQ(gCashManager->kasa, bath->cena - 1);
    EXPECT_FLOAT_EQ(dog.potrzeba[6], 10);
}

// "kup" and "wyjscie" wait until the groomer has faded in.
TEST_F(CareVisits, TheGroomersButtonsDoNothingDuringTheFadeIn) {
    groomer.picked = item(groomer, u"SERWIS");
    const int price = groomer.picked->cena;
    for (float fade : {0.5f, 0.0f}) {
        groomer.fade = fade;
        groomer.dFade = 0;
        for (const char16_t* button : {u"kup", u"wyjscie"}) {
            groomer.gui->_clicked = button;
            groomer.react();
        }
        const bool acts = fade == 0;
        EXPECT_EQ(gCashManager->kasa, acts ? 1000 - price : 1000) << fade;
        EXPECT_EQ(groomer.dFade, acts ? 1.0f : 0.0f) << fade;
    }
}

// With real clicks: the perfume picked and clicked again, then "kup" buys it
// once more; the perfume cloud shows and the dog is given back on Escape.
TEST_F(CareVisits, AtTheGroomerTheSecondClickAndKupBuyAndThePerfumeShows) {
    TDogModel& dog = showDog();
    int x = 0, y = 0;
    buttonCentre(groomer, u"PERFUMOWANIE", x, y);
    const auto perfume = std::dynamic_pointer_cast<TZabieg>(item(groomer, u"PERFUMOWANIE"));
    std::fill(std::begin(GAME->dog->potrzeba), std::end(GAME->dog->potrzeba), 50.0f);
    TDriven<TKosmetyczka> screen;
    screen.setup();
    int cloud = 0;
    screen.onPass = [&](int pass) {
        if (pass == 21) hoverAt(x, y);
        if (pass == 23 || pass == 26) clickAt(x, y);
        if (pass > 26 && pass < 100) cloud = std::max(cloud, particlesOfImage(2));
        if (pass == 29) shot(screen.picture, "groomer-perfume");
        if (pass == 95) hoverAt(180, 565);  // "kup"
        if (pass == 100) clickAt(180, 565);
        if (pass == 110) {
            shot(screen.picture, "groomer");
            tap(VK_ESCAPE);
        }
        if (pass == 300) tap(VK_ESCAPE);
    };
    screen.mainLoop();
    EXPECT_GT(cloud, 0);
    EXPECT_EQ(gCashManager->kasa, 1000 - 2 * perfume->cena);
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(GAME->dog->potrzeba[k], std::clamp(50 + 2 * perfume->need[k], 0.0f, 100.0f)) << k;
    EXPECT_FLOAT_EQ(dog.x, -120);
    EXPECT_FLOAT_EQ(dog.scale, 0.5f);
    HideEntity(dog.mesh);
}

// A click that comes with the pointer's move off a bought treatment (straight
// on to "leave" in one frame) is the leave button's, not one more purchase.
TEST_F(CareVisits, AClickAsThePointerLeavesATreatmentBuysNothingMore) {
    showDog();
    int x = 0, y = 0;
    buttonCentre(groomer, u"PERFUMOWANIE", x, y);
    const TGuiObjectPtr leave = groomer.gui->getItem(u"wyjscie");
    ASSERT_TRUE(leave);
    const int price = item(groomer, u"PERFUMOWANIE")->cena;
    TDriven<TKosmetyczka> screen;
    screen.setup();
    screen.onPass = [&](int pass) {
        if (pass == 21) hoverAt(x, y);
        if (pass == 23 || pass == 26) clickAt(x, y);  // picked, then bought
        if (pass == 27) clickAt(int(leave->dim.x), int(leave->dim.y));
        if (pass == 300) tap(VK_ESCAPE);
    };
    screen.mainLoop();
    EXPECT_EQ(gCashManager->kasa, 1000 - price);
}

}  // namespace
