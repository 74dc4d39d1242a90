// The belongings screen without a window: its pages, what picking shows,
// and selling (the price paid, the whole item gone, a meal being eaten
// kept).
#include "ShopFixture.h"
#include "game/care/TPrzedmioty.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogTask.h"
#include "game/dog/TStuffPanel.h"
#include "toolkit/gui/TGui.h"

namespace {

class TestBelongings : public TPrzedmioty {
public:
    std::vector<UString> told, asked;
    int answer = 1;
    void tell(UStringView text) override { told.emplace_back(text); }
    int ask(UStringView question) override {
        asked.emplace_back(question);
        return answer;
    }
};

class Belongings : public ShopFixture {
protected:
    TestBelongings screen;

    void SetUp() override {
        ShopFixture::SetUp();
        screen.gui = loadGuiFromText(
            u"BUTTON ok { TYP = SIMPLE_BUTTON }\nBUTTON cancel { TYP = SIMPLE_BUTTON }\n"
            u"BUTTON sell { TYP = SIMPLE_BUTTON }\nBUTTON up { TYP = SIMPLE_BUTTON }\n"
            u"BUTTON down { TYP = SIMPLE_BUTTON }\n");
        screen.panelDim = createDim(226, 169);
        screen.czySprzedacTxt = u"sell for";
        screen.jedzonyTxt = u"being eaten";
    }
    TStuffPtr own(const char16_t* id, int price = 10) {
        GAME->stuff.push_back(stuffFromFood(food(id, price)));
        return GAME->stuff.back();
    }
    void open(const char16_t* klass, int confirm) {
        screen.class_ = klass;
        quiet([&] { screen.prepare(confirm); });
    }
    // The items of the page, tile by tile; "" for an empty tile.
    std::vector<UString> page() const {
        std::vector<UString> ids;
        for (const TStuffPanelPtr& t : screen.panelDrawingList) ids.push_back(t->stuff ? t->stuff->_si->id : u"");
        return ids;
    }
    int shown(const char16_t* widget) const { return screen.gui->getItem(widget)->_v; }
    void pickTile(int k) {
        gMouse.x = 226 + (k % 3) * 97;
        gMouse.y = 169 + (k / 3) * 93;
        gMouse.leftPressed = 1;
        screen.update();
        gMouse.leftPressed = 0;
        screen.update();
    }
    static void quiet(const std::function<void()>& f) {
        ::testing::internal::CaptureStdout();
        f();
        ::testing::internal::GetCapturedStdout();
    }
};

// Ten items: the first page shows nine with the page buttons, the next
// shows the 4th to the 10th and two empty tiles, and the page never moves
// past either end.
TEST_F(Belongings, PagesOfNineStayWithinTheList) {
    std::vector<UString> ids;
    for (int i = 1; i <= 10; ++i) {
        ids.push_back(u"F" + IntToText(i));
        own(ids.back().c_str());
    }
    open(u"ALL-FOOD", 1);
    EXPECT_EQ(page(), std::vector<UString>(ids.begin(), ids.begin() + 9));
    EXPECT_EQ(shown(u"up"), 1);
    EXPECT_EQ(shown(u"down"), 1);
    quiet([&] { screen.showUp(); });
    EXPECT_EQ(screen.start, 0);
    std::vector<UString> second(ids.begin() + 3, ids.end());
    second.insert(second.end(), 2, u"");
    for (int i = 0; i < 3; ++i) {
        quiet([&] { screen.showDown(); });
        EXPECT_EQ(screen.start, 3);
        EXPECT_EQ(page(), second);
    }
    quiet([&] { screen.showUp(); screen.showUp(); });
    EXPECT_EQ(screen.start, 0);

    GAME->stuff.pop_back();
    open(u"ALL-FOOD", 1);
    EXPECT_EQ(shown(u"down"), 0) << "nine fit one page";
}

// With a pick to confirm "ok" is shown, without it "cancel"; "sell" shows
// once an item is picked, and an empty tile picks nothing.
TEST_F(Belongings, PickingShowsSellAndTheRightWayOut) {
    own(u"KARMA");
    for (int confirm : {0, 1}) {
        open(u"FOOD", confirm);
        EXPECT_EQ(shown(u"ok"), confirm);
        EXPECT_EQ(shown(u"cancel"), 1 - confirm);
        screen.update();
        EXPECT_EQ(shown(u"sell"), 0);
    }
    pickTile(4);
    EXPECT_FALSE(screen.getPickedStuff());
    EXPECT_EQ(shown(u"sell"), 0);
    pickTile(0);
    EXPECT_EQ(screen.getPickedStuff(), GAME->stuff[0]);
    EXPECT_EQ(shown(u"sell"), 1);
}

// A sale pays 30 % (at least 1) and takes the whole item, all its
// portions; "no" keeps it; a meal the dog is eating is not for sale.
TEST_F(Belongings, SellingPaysAndTakesTheWholeItem) {
    const TStuffPtr kept = own(u"TANIA", 2);
    const TStuffPtr sold = own(u"DROGA", 25);
    open(u"ALL", 1);
    pickTile(1);
    screen.answer = 0;
    quiet([&] { screen.sell(1); });
    EXPECT_EQ(GAME->stuff.size(), 2u);
    EXPECT_EQ(gCashManager->kasa, 1000);
    screen.answer = 1;
    quiet([&] { screen.sell(1); });
    EXPECT_EQ(screen.asked.back(), u" - sell for 7 $ ?");
    EXPECT_EQ(GAME->stuff, TStuffList{kept});
    EXPECT_EQ(gCashManager->kasa, 1007);
    EXPECT_FALSE(screen.getPickedStuff());
    EXPECT_EQ(page()[0], u"TANIA");

    GAME->dog = std::make_shared<TDog>();
    GAME->dog->tasks.push_back(TDogTask::createEatTask(kept));
    pickTile(0);
    screen.asked.clear();
    quiet([&] { screen.sell(1); });
    EXPECT_EQ(screen.told, std::vector<UString>{u"being eaten"});
    EXPECT_TRUE(screen.asked.empty());
    EXPECT_EQ(GAME->stuff, TStuffList{kept});
}

}  // namespace
