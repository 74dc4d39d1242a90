// The in-game screen's controls without a window: what the pointer is over,
// where each button, element and piece of equipment leads, the refusals and
// their boundaries, the toy in play, the sleeping and the running-off dog.
#include <algorithm>

#include "InGameFixture.h"
#include "game/care/TChoroba.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TWyposarzenie.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TElement.h"
#include "platform/Pixmap.h"
#include "tests/support/RecordedSound.h"

namespace {

TImagePtr picture(int w, int h) { return CreateImageFromPixmap(TPixmap(w, h)); }

TWyposarzeniePtr piece(const char16_t* id, const char16_t* typ, int x, int y, TImagePtr img) {
    auto w = std::make_shared<TWyposarzenie>();
    w->id = id;
    w->typ = typ;
    w->dim.x = float(x);
    w->dim.y = float(y);
    w->img = std::move(img);
    gListaWyposarzenia.push_back(w);
    return w;
}

TObElementPtr element(const char16_t* typeId, int x, int y) {
    auto type = std::make_shared<TElement>();
    type->id = typeId;
    type->img = picture(40, 40);
    auto e = std::make_shared<TObElement>();
    e->_element = type;
    e->x = x;
    e->y = y;
    return e;
}

std::vector<UString> queueIds(const TDog& d) {
    std::vector<UString> ids;
    if (d.task) ids.push_back(d.task->id);
    for (const TDogTaskPtr& t : d.tasks) ids.push_back(t->id);
    return ids;
}

bool queues(const TDog& d, UStringView id) {
    const std::vector<UString> ids = queueIds(d);
    return std::find(ids.begin(), ids.end(), UString(id)) != ids.end();
}

class InGameControls : public InGameFixture {
protected:
    void TearDown() override {
        gListaWyposarzenia.clear();
        InGameFixture::TearDown();
    }
    void press() { gMouse.leftPressed = 1; }
    void click(const char16_t* widget) {
        game->gui->_clicked = widget;
        press();
    }
};

// Equipment first (an obstacle ends the search at its first hit, of
// pictures the last hit wins, the fridge by its fixed area), then elements;
// the element is cleared every pass, and nothing is hovered while a toy is
// in play.
TEST_F(InGameControls, HoverFindsEquipmentThenElements) {
    TLokacjaPtr loc = place(u"KUCHNIA");
    loc->x = 20;
    piece(u"FRIDGE", u"kuchnia-lodowka", 583, 67, picture(10, 10));
    piece(u"SHELF-A", u"kuchnia-polka", 100, 100, picture(100, 100));
    piece(u"SHELF-B", u"kuchnia-szafa", 150, 150, picture(100, 100));
    auto obstacle = [](int hot, bool firstPicture) {
        auto o = std::make_shared<TAgilityObject>();
        o->img[firstPicture ? 0 : 1] = picture(50, 50);
        o->hx[0] = o->hy[0] = hot;
        o->hx[1] = o->hy[1] = 0;
        return o;
    };
    // The ramp has only its second picture, placed by the first hot spot:
    // 20 + 300 - 10 = 310 .. 360 across, 290 .. 340 down.
    piece(u"RAMP", u"ogrod-rampa2", 300, 300, nullptr)->agilityO = obstacle(10, false);
    piece(u"TUNNEL", u"ogrod-tunel", 320, 310, nullptr)->agilityO = obstacle(10, true);
    loc->wyposarzenie = {u"RAMP", u"TUNNEL", u"FRIDGE", u"SHELF-A", u"SHELF-B"};
    const TObElementPtr bowl = element(u"MISKA-JEDZENIE", 400, 400);
    const TObElementPtr shelfBowl = element(u"MISKA-PICIE", 120, 120);
    loc->elementy = {shelfBowl, bowl};
    game->gui = loadGuiFromText(u"BUTTON zakupy { TYP = SIMPLE_BUTTON }");

    struct Case {
        int x, y;
        bool widget, toy;
        const char16_t* equip;    // "" none
        const char16_t* element;  // "" none
    } cases[] = {
        {700, 300, false, false, u"FRIDGE", u""},  // the fixed area, far from its picture
        {170, 170, false, false, u"SHELF-B", u""},  // overlapping pictures: the last
        {120, 120, false, false, u"SHELF-A", u""},  // over a bowl too: equipment first
        {170, 170, true, false, u"", u""},          // a widget in front of the pictures
        {345, 330, false, false, u"RAMP", u""},    // overlapping obstacles: the first
        {370, 345, false, false, u"TUNNEL", u""},
        {311, 291, false, false, u"RAMP", u""},
        {309, 291, false, false, u"", u""},
        {410, 410, false, false, u"", u"MISKA-JEDZENIE"},
        {410, 410, false, true, u"", u""},
        {700, 300, false, true, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.widget ? " widget" : "") +
                     (c.toy ? " toy" : ""));
        gMouse.x = c.x;
        gMouse.y = c.y;
        game->gui->getItem(u"zakupy")->_over = c.widget ? 1 : 0;
        game->zabawka = c.toy ? std::make_shared<TZabawka>() : nullptr;
        game->element = bowl;  // last pass's: must not survive this one
        game->_updateEquipOver();
        game->_updateElementsOver();
        EXPECT_EQ(game->equip ? game->equip->wyp->id : u"", UString(c.equip));
        EXPECT_EQ(game->element ? game->element->typeId() : u"", UString(c.element));
    }
}

// The track's refusals in their order (tired, sick, hours), the bowls'
// full dog and the photo's darkness, each at its boundary; a refusal takes
// no film and writes nothing.
TEST_F(InGameControls, RefusalsAtTheirBoundaries) {
    place(u"KUCHNIA");
    const TObElementPtr track = element(u"TOR", 0, 0);
    const TObElementPtr foodBowl = element(u"MISKA-JEDZENIE", 0, 0);
    const TObElementPtr waterBowl = element(u"MISKA-PICIE", 0, 0);
    struct Case {
        const char* what;
        TObElementPtr target;  // null: the "foto" button
        int need;              // the need the case sets
        float value;
        int hour;
        bool sick;
        const char16_t* told;  // "" when accepted
    } cases[] = {
        {"track rested", track, TDog::ENERGIA, 35.0f, 12, false, u""},
        {"track tired", track, TDog::ENERGIA, 34.99f, 12, false, u"tired"},
        {"track tired and sick", track, TDog::ENERGIA, 20, 12, true, u"tired"},
        {"track sick", track, TDog::ENERGIA, 90, 12, true, u"sick, no track"},
        {"track 7", track, TDog::ENERGIA, 90, 7, false, u"track closed"},
        {"track 8", track, TDog::ENERGIA, 90, 8, false, u""},
        {"track 17", track, TDog::ENERGIA, 90, 17, false, u""},
        {"track 18", track, TDog::ENERGIA, 90, 18, false, u"track closed"},
        {"food 89.9", foodBowl, TDog::GLOD, 89.9f, 12, false, u""},
        {"food 90", foodBowl, TDog::GLOD, 90, 12, false, u"full"},
        {"water 89.9", waterBowl, TDog::PRAGNIENIE, 89.9f, 12, false, u""},
        {"water 90", waterBowl, TDog::PRAGNIENIE, 90, 12, false, u"watered"},
        {"photo 7", nullptr, TDog::GLOD, 90, 7, false, u"dark before 8"},
        {"photo 8", nullptr, TDog::GLOD, 90, 8, false, u""},
        {"photo 17", nullptr, TDog::GLOD, 90, 17, false, u""},
        {"photo 18", nullptr, TDog::GLOD, 90, 18, false, u"dark after 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->told.clear();
        opened.clear();
        game->task.reset();
        game->whiteFade = 0;
        dog->emptyTasks();
        dog->potrzeba[c.need] = c.value;
        dog->choroby.clear();
        if (c.sick) dog->choroby.push_back(std::make_shared<TChoroba>());
        gGameTime->data->h = c.hour;
        saves = 0;
        pick = own(c.need == TDog::PRAGNIENIE ? u"WATER" : u"FOOD");
        bool ended = false;
        if (c.target) {
            game->element = c.target;
            press();
            ended = game->_controlElements();
        } else {
            click(u"foto");
            ended = game->_controlGUI();
        }
        const bool refused = *c.told != 0;
        EXPECT_EQ(game->told, refused ? std::vector<UString>{c.told} : std::vector<UString>{});
        const std::string what = c.what;
        if (what.starts_with("track")) {
            EXPECT_EQ(ended, refused);
            EXPECT_EQ(game->task ? game->task->id : u"", refused ? u"" : u"TOR");
        } else if (what.starts_with("photo")) {
            EXPECT_EQ(ended, refused) << "a refusal ends the controls of the pass";
            EXPECT_EQ(opened, refused ? std::vector<std::string>{} : std::vector<std::string>{"photo"});
            EXPECT_EQ(saves, refused ? 0 : 1);
            EXPECT_EQ(game->whiteFade, refused ? 0 : 1);
        } else {
            EXPECT_EQ(c.target->_whatsInside, pick) << "the bowl holds the choice either way";
            EXPECT_EQ(queues(*dog, what.starts_with("food") ? u"EAT" : u"DRINK"), !refused);
            EXPECT_EQ(gParticles.size(), refused ? 0u : 1u) << "the can pours only for a meal";
        }
        clearParticles();
    }

    // The garden's right exit is the way to the track, refused alike.
    TLokacjaPtr garden = place(u"OGROD");
    auto out = std::make_shared<TLocOut>();
    out->name = u"right";
    out->whereTo = u"SALON";
    garden->outs = {out};
    dog->potrzeba[TDog::ENERGIA] = 20;
    game->told.clear();
    game->task.reset();
    click(u"right");
    EXPECT_TRUE(game->_controlLocationChange());
    EXPECT_EQ(game->told, std::vector<UString>{u"tired"});
    EXPECT_FALSE(game->task);
}

// Every in-game button leads to its screen (through its entry), its task
// or its refusal; the toy chooser needs a healthy dog, a walk and a toy.
TEST_F(InGameControls, ButtonsLeadToTheirScreensTasksOrRefusals) {
    struct Case {
        const char16_t* widget;
        const char16_t* location;
        bool sick, toyOwned;
        std::vector<std::string> opened;
        const char16_t* task;  // "id data"
        const char16_t* told;
    } cases[] = {
        {u"przedmioty", u"SALON", false, false, {"belongings ALL 1"}, u"", u""},
        {u"zakupy", u"SALON", false, false, {}, u"SCREEN SHOPPING", u""},
        {u"lokacje", u"SALON", false, false, {}, u"SCREEN LOCATIONS", u""},
        {u"kalendarz", u"SALON", false, false, {"calendar"}, u"", u""},
        {u"przywolaj", u"PARK", false, false, {}, u"GO_TO_LEARNING ", u""},
        {u"zabawki", u"PARK", true, true, {}, u"", u"sick, no play"},
        {u"zabawki", u"SALON", false, true, {}, u"", u"not a walk"},
        {u"zabawki", u"OGROD", false, false, {}, u"", u"no toys"},
        {u"zabawki", u"OGROD", false, true, {"toys"}, u"", u""},
    };
    TDog::hooks.diseaseName = [](const TChoroba&) { return UString(u"cold"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(UString(c.widget) + u" in " + c.location));
        opened.clear();
        game->told.clear();
        game->task.reset();
        GAME->stuff.clear();
        dog->choroby.clear();
        if (c.sick) dog->choroby.push_back(std::make_shared<TChoroba>());
        if (c.toyOwned) GAME->stuff.push_back(std::make_shared<TStuff>(std::make_shared<TZabawka>(), 5));
        TGame::itemClasses = [](const TGame& g) {
            std::vector<UString> classes;
            for (const TStuffPtr& s : g.stuff) classes.push_back(s->_si->class_);
            return classes;
        };
        place(c.location);
        dog->tasks.push_back(TDogTask::createAnimTask(u"ogon", 0));
        click(c.widget);
        const bool ended = game->_controlGUI();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(game->task ? game->task->id + u" " + game->task->data : u"", UString(c.task));
        EXPECT_EQ(game->told, *c.told ? std::vector<UString>{c.told} : std::vector<UString>{});
        EXPECT_EQ(ended, *c.told != 0);
        if (UString(c.widget) == u"przywolaj") { EXPECT_TRUE(queueIds(*dog).empty()) << "called away"; }
    }
    TGame::itemClasses = nullptr;

    // The panel buttons switch what the head-up panels show.
    for (const auto& [widget, visible, panel] : {std::tuple{u"hide", 0, 0}, std::tuple{u"show", 1, 0},
                                                 std::tuple{u"cechy", 1, 1}, std::tuple{u"potrzeby", 1, 0}}) {
        click(widget);
        game->_controlGUI();
        EXPECT_EQ(game->_panelVisible, visible) << toUtf8(widget);
        EXPECT_EQ(game->panel, panel) << toUtf8(widget);
    }
}

// The belongings button's browser uses nothing: OK on an item says where
// that item is used instead; leaving it, or an item of no place, says nothing.
TEST_F(InGameControls, TheBelongingsOkSaysWhereAnItemIsUsed) {
    game->gdzieJedzenieTxt = u"at the bowls";
    game->gdzieZabawkiTxt = u"toy button";
    game->gdzieKosmetykiTxt = u"in the bathroom";
    const struct {
        const char16_t* klass;  // of the item picked; "" leaves without one
        const char16_t* told;
    } cases[] = {
        {u"FOOD", u"at the bowls"}, {u"WATER", u"at the bowls"}, {u"ZABAWKA", u"toy button"},
        {u"KOSMETYK", u"in the bathroom"}, {u"WYPOSARZENIE", u""}, {u"", u""},
    };
    place(u"SALON");
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.klass));
        game->told.clear();
        GAME->stuff.clear();
        pick = *c.klass ? own(c.klass) : nullptr;
        click(u"przedmioty");
        const bool ended = game->_controlGUI();
        EXPECT_EQ(game->told, *c.told ? std::vector<UString>{c.told} : std::vector<UString>{});
        EXPECT_EQ(ended, *c.told != 0);
        if (pick) {
            EXPECT_EQ(pick->_howMany, 3) << "nothing is used up";
        }
    }
    pick = nullptr;
}

// Each location task runs its screen once at its point: at full black
// after ten frames, or at once for the bath and brushing; the picture then
// fades back in, and the screens that change the game are followed by a save.
TEST_F(InGameControls, EachLocationTaskRunsItsScreenAtTheBlackPoint) {
    struct Case {
        const char* entry;
        void (*start)(TMainGame&);
        int passesToScreen;
        int saves;
    } cases[] = {
        {"shop", [](TMainGame& g) { g.TASK_shopping(); }, 11, 1},
        {"locations", [](TMainGame& g) { g.TASK_locationsPanel(); }, 11, 1},
        {"trophies", [](TMainGame& g) { g.TASK_panelTrofeow(); }, 11, 0},
        {"bath", [](TMainGame& g) { g.TASK_goToWashing(); }, 1, 1},
        {"brushing", [](TMainGame& g) { g.TASK_goToBrushing(); }, 1, 1},
        {"tugOfWar", [](TMainGame& g) { g.TASK_goToPlay(); }, 11, 1},
        {"training", [](TMainGame& g) { g.TASK_goToLearningScreen(); }, 11, 0},
        {"track", [](TMainGame& g) { g.TASK_goToTor(); }, 11, 0},
    };
    place(u"OGROD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        opened.clear();
        saves = 0;
        game->fade = game->dFade = 0;
        c.start(*game);
        quiet([&] {
            EXPECT_EQ(passesUntil([&] { return !opened.empty(); }), c.passesToScreen);
        });
        EXPECT_EQ(opened, std::vector<std::string>{c.entry});
        EXPECT_FALSE(game->task);
        // Back from black: the fade-in began in the same pass.
        EXPECT_FLOAT_EQ(game->fade, 0.9f);
        EXPECT_EQ(game->dFade, 0);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(passesUntil([&] { return game->fade == 0; }), 9);
        EXPECT_EQ(opened.size(), 1u);
    }
}

// Each piece of equipment answers by its type, and its use is saved.
TEST_F(InGameControls, EquipmentAnswersByItsType) {
    struct Case {
        const char16_t* typ;
        std::vector<std::string> opened;
        const char16_t* task;
        int saves;
    } cases[] = {
        {u"kuchnia-lodowka", {"belongings ALL-FOOD 1"}, u"", 2},  // nothing chosen saves too
        {u"LAZIENKA-WANNA", {}, u"WASHING", 1},
        {u"lazienka-szafka", {"belongings KOSMETYK 1"}, u"", 1},
        {u"lazienka-dywan", {}, u"BRUSHING", 1},
        {u"sypialnia-koszyk", {}, u"", 2},
        {u"salon-szafka", {"belongings ZABAWKA 0"}, u"", 1},
        {u"salon-lampa", {}, u"", 1},
    };
    place(u"Sypialnia");
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.typ));
        opened.clear();
        saves = 0;
        game->task.reset();
        dog->emptyTasks();
        game->equip = std::make_shared<TObWyposarzenie>(piece(u"P", c.typ, 0, 0, picture(5, 5)));
        press();
        game->_controlEquip();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(game->task ? game->task->id : u"", UString(c.task));
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(queues(*dog, u"SLEEP"), UString(c.typ) == u"sypialnia-koszyk") << "the basket sends to bed";
        EXPECT_EQ(gMouse.leftPressed, 0) << "the press does not act twice";
    }
}

// The bathroom as the game lays it out: the tub's picture (equipment, y 50
// to 120) and the tub's front before it (an element, y 110 to 230). Every
// point that shows the tub's name opens the bath; past the front nothing
// does.
TEST_F(InGameControls, AClickAnywhereOnTheTubOpensTheBath) {
    TLokacjaPtr loc = place(u"LAZIENKA");
    piece(u"WANNA", u"lazienka-wanna", 140, 50, picture(270, 70));
    loc->wyposarzenie = {u"WANNA"};
    TObElementPtr front = element(u"WANNA", 140, 110);
    front->_element->img = picture(270, 120);
    loc->elementy = {front};
    struct Case {
        int x, y;
        bool opens;
    } cases[] = {
        {275, 60, true},    // the tub's rim
        {275, 115, true},   // where the rim and the front meet
        {275, 170, true},   // the tub's body
        {141, 229, true},   // the front's last corner
        {275, 231, false},  // the floor below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        game->task.reset();
        saves = 0;
        gMouse.x = c.x;
        gMouse.y = c.y;
        game->equip.reset();
        game->_updateEquipOver();
        game->_updateElementsOver();
        EXPECT_EQ(game->equip || game->element, c.opens) << "the tub's name shows";
        press();
        // In the order the screen's pass asks them.
        if (!game->_controlEquip()) game->_controlElements();
        EXPECT_EQ(game->task ? game->task->id : u"", UString(c.opens ? u"WASHING" : u""));
        EXPECT_EQ(saves, c.opens ? 1 : 0);
        if (c.opens) { EXPECT_EQ(gMouse.leftPressed, 0) << "the press does not act twice"; }
    }
}

// The fridge fills the bowl of the chosen kind even for a full dog; a room
// without that bowl serves nothing (and does not fall over).
TEST_F(InGameControls, TheFridgeFillsTheBowlOfTheKindChosen) {
    TLokacjaPtr kitchen = place(u"KUCHNIA");
    const TObElementPtr food = element(u"MISKA-JEDZENIE", 260, 330);
    const TObElementPtr water = element(u"MISKA-PICIE", 360, 350);
    kitchen->elementy = {food, water};
    dog->potrzeba[TDog::GLOD] = dog->potrzeba[TDog::PRAGNIENIE] = 100;

    pick = own(u"FOOD");
    game->PROCEDURE_useFridge();
    EXPECT_EQ(food->_whatsInside, pick);
    EXPECT_TRUE(queues(*dog, u"EAT"));
    ASSERT_EQ(gParticles.size(), 1u);
    auto can = std::dynamic_pointer_cast<TPuszka>(gParticles[0]);
    ASSERT_TRUE(can);
    EXPECT_EQ(can->typ, 1);
    EXPECT_FLOAT_EQ(can->x, 260 - 25);

    pick = own(u"WATER");
    game->PROCEDURE_useFridge();
    EXPECT_EQ(water->_whatsInside, pick);
    EXPECT_TRUE(queues(*dog, u"DRINK")) << "queued after the meal";
    EXPECT_EQ(gParticles.size(), 2u);
    EXPECT_TRUE(game->told.empty());

    kitchen->elementy.clear();
    dog->emptyTasks();
    quiet([&] { game->PROCEDURE_useFridge(); });
    EXPECT_TRUE(queueIds(*dog).empty());
    EXPECT_EQ(gParticles.size(), 2u);
}

// With a toy in play a left press throws it unless a widget took the
// click; a lying toy is picked up and thrown at once, a flying one is left
// alone; a right press ends play, also before the dog ever held the toy.
TEST_F(InGameControls, AToyInPlayIsThrownAndPutAway) {
    place(u"PARK");
    auto toy = std::make_shared<TZabawka>();
    gListaZabawek = {toy};
    game->zabawka = toy;
    struct Case {
        const char16_t* state;
        const char16_t* clicked;
        const char16_t* after;
    } cases[] = {
        {u"HOLD", u"", u"FLY"}, {u"hold", u"kosc", u"hold"}, {u"LIE", u"", u"FLY"},
        {u"LIE1", u"", u"LIE1"}, {u"fly", u"", u"fly"},     {u"THROW", u"", u"THROW"},
    };
    for (const Case& c : cases) {
        toy->state = c.state;
        game->gui->_clicked = c.clicked;
        press();
        game->_controlThrow();
        EXPECT_EQ(toy->state, UString(c.after)) << toUtf8(c.state) << " " << toUtf8(c.clicked);
    }
    ASSERT_FALSE(dog->model->zaczep);
    gMouse.leftPressed = 0;
    gMouse.rightPressed = 1;
    game->_controlThrow();
    EXPECT_FALSE(game->zabawka);
    EXPECT_FALSE(dog->model->zaczep);
    EXPECT_FALSE(queueIds(*dog).empty()) << "the dog idles again";
    gListaZabawek.clear();
}

// A treat while there are treats: one fewer, a happier dog, the reward
// button off, saved; none left is told and changes nothing.
TEST_F(InGameControls, ATreatIsGivenWhileThereAreTreats) {
    place(u"PARK");
    GAME->Prices = 1;
    game->_givePrice = 1;
    dog->potrzeba[TDog::NASTROJ] = 50;
    click(u"kosc");
    EXPECT_FALSE(game->_controlGUI());
    EXPECT_EQ(GAME->Prices, 0);
    EXPECT_EQ(game->_givePrice, 0);
    EXPECT_GT(dog->potrzeba[TDog::NASTROJ], 50);
    EXPECT_EQ(saves, 1);

    click(u"kosc");
    EXPECT_TRUE(game->_controlGUI());
    EXPECT_EQ(game->told, std::vector<UString>{u"no treats"});
    EXPECT_EQ(GAME->Prices, 0);
    EXPECT_EQ(saves, 1);
}

// A dog that falls asleep takes the screen to black, the sleep screen runs
// once there, and the picture comes back; the game is written on every
// frame of the way.
TEST_F(InGameControls, ASleepingDogHandsOverToTheSleepScreen) {
    place(u"Sypialnia");
    gScreens.sleep = [&] {
        opened.push_back("sleep");
        dog->emptyTasks();  // the sleep screen wakes the dog
    };
    dog->task = TDogTask::createSleepTask(1000);
    EXPECT_EQ(passesUntil([&] { return !opened.empty(); }), 11);
    EXPECT_EQ(saves, 11);
    EXPECT_EQ(passesUntil([&] { return game->fade == 0; }), 9);
    EXPECT_EQ(opened.size(), 1u);
}

// On a walk an unhappy dog runs off: the screen is held while it runs, the
// player is told, and the game ends at full black with the main menu due;
// the screen is never left locked.
TEST_F(InGameControls, ADogThatRunsOffEndsTheGameWithoutLockingTheScreen) {
    place(u"PARK");
    dog->niezadowolenie = 800;
    dog->potrzeba[TDog::NASTROJ] = 5;
    game->update();
    EXPECT_EQ(game->locked, 1);
    EXPECT_EQ(queueIds(*dog), (std::vector<UString>{u"RUN", u"ESCAPE"}));
    const int passes = passesUntil([&] { return game->where == u"START"; }, 2000);
    EXPECT_GT(passes, 20) << "the dog runs off first";
    EXPECT_NE(passes, -1);
    EXPECT_EQ(game->told, std::vector<UString>{u"ran away"});
    EXPECT_EQ(game->locked, 0);
    EXPECT_FALSE(GAME->dog) << "the lost dog is not played on";
}

// A drink dropped from the queue from outside stops its sound, whichever
// way: a change of place through an exit or the chooser, the call to
// training, a care screen taking the dog.
TEST_F(InGameControls, ADroppedDrinkFallsSilent) {
    TRecordedSound sound;
    globalSnd::dzwieki[9] = sound.token();
    TLokacjaPtr kitchen = place(u"KUCHNIA");
    place(u"SALON");
    auto out = std::make_shared<TLocOut>();
    out->name = u"right";
    out->whereTo = u"SALON";
    kitchen->outs = {out};
    struct Case {
        const char* way;
        void (*drop)(TMainGame&);
    } cases[] = {
        {"exit", [](TMainGame& g) {
             g.TASK_ChangeLoc(u"right");
             g.PROCEDURE_changeLocation();
         }},
        {"chooser", [](TMainGame& g) { g.PROCEDURE_changeLocationIm(u"SALON"); }},
        {"training", [](TMainGame& g) { g.TASK_goToLearningScreen(); }},
        {"bath", [](TMainGame& g) { g.PROCEDURE_goWashing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        game->lokacja = kitchen;
        dog->emptyTasks();
        dog->task = TDogTask::createDrinkTask(own(u"WATER"));
        globalSnd::pies_pije();
        ASSERT_TRUE(sound.playing);
        quiet([&] { c.drop(*game); });
        EXPECT_FALSE(sound.playing);
    }
}

}  // namespace
