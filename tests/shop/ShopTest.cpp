// The shop without a window: what the money and the house's storage let
// into the basket, what buying gives (owned items, film, treats, placed
// equipment) and what it costs, and that "buy" buys once.
#include "ShopFixture.h"
#include "game/care/TZakupy.h"
#include "game/dog/TStuffPanel.h"
#include "game/top/TMainGame.h"
#include "toolkit/gui/TGui.h"

namespace {

class TestShop : public TZakupy {
public:
    std::vector<UString> told;
    std::vector<int> answers;  // to the replace question, in order; none left: no
    int asked = 0;
    void tell(UStringView text) override { told.emplace_back(text); }
    int pytanieOSprzedaz(const TStuffItem&) override {
        return asked < int(answers.size()) ? answers[size_t(asked++)] : (++asked, 0);
    }
    using TZakupy::react;
};

class Shop : public ShopFixture {
protected:
    TestShop shop;

    void SetUp() override {
        ShopFixture::SetUp();
        shop.gui = loadGuiFromText(
            u"BUTTON buy { TYP = SIMPLE_BUTTON }\nBUTTON anuluj { TYP = SIMPLE_BUTTON }\n"
            u"BUTTON inne { TYP = SIMPLE_BUTTON }\n");
        shop.panelDim = createDim(140, 200);
        shop.brakKasyTxt = u"no money";
        shop.txtMaloMiejscaNaZywnosc = u"no room for food";
        shop.txtMaloMiejscaNaKosmetyk = u"no room for cosmetics";
        shop.txtMaloMiejscaNaZabawke = u"no room for toys";
        shop.txtNieDoKupienia = u"not deliverable";
        shop.prepare();
    }
    void TearDown() override {
        TMainGame::hooks = {};
        TZakupy::filmBought = nullptr;
        ShopFixture::TearDown();
    }
    void open(int category) {
        shop.setCategory(category);
        shop.fade = 0;
    }
    // A left (or right) press on tile k of the grid, as one frame.
    void clickTile(int k, bool right = false) {
        gMouse.x = 140 + (k % 4) * 97;
        gMouse.y = 200 + (k / 4) * 93;
        (right ? gMouse.rightPressed : gMouse.leftPressed) = 1;
        ::testing::internal::CaptureStdout();
        shop.update();
        ::testing::internal::GetCapturedStdout();
        gMouse.leftPressed = gMouse.rightPressed = 0;
    }
    void press(const char16_t* button) {
        shop.gui->_clicked = button;
        ::testing::internal::CaptureStdout();
        shop.react();
        ::testing::internal::GetCapturedStdout();
        shop.gui->_clicked.clear();
    }
};

// The basket never holds more than the money: 95 + 5 fits 100, 95 + 6 does not.
TEST_F(Shop, TheBasketNeverHoldsMoreThanTheMoney) {
    gCashManager->kasa = 100;
    gListaZywnosci = {food(u"A", 95), food(u"B", 6), food(u"C", 5)};
    open(TZakupy::ZYWNOSC);
    clickTile(0);
    clickTile(1);
    EXPECT_EQ(shop.told, std::vector<UString>{u"no money"});
    EXPECT_EQ(shop.sumakosztow, 95);
    clickTile(2);
    EXPECT_EQ(shop.sumakosztow, 100);
    clickTile(2);
    EXPECT_EQ(shop.zakupy.size(), 2u);
    EXPECT_EQ(shop.told.size(), 2u);
    EXPECT_EQ(gCashManager->kasa, 100) << "nothing is paid before buying";
}

// Storage counts entries, food and water together: a fridge of 4 with 3
// owned takes one more. While any storage is over its capacity every
// further entry is refused with that storage's message; a room without its
// storage piece has no room and asks no catalogue.
TEST_F(Shop, StorageLimitsWhatTheBasketTakes) {
    house(4, 6, 6);
    ownFood(3);
    gListaZywnosci = {food(u"WODA", 5, 3, u"WATER"), food(u"KARMA", 5)};
    open(TZakupy::ZYWNOSC);
    clickTile(0);
    clickTile(1);
    EXPECT_EQ(shop.zakupy.size(), 1u);
    EXPECT_EQ(shop.told, std::vector<UString>{u"no room for food"});

    ownFood(2);  // 5 of 4 owned
    gListaInnych = {other(u"FILM", 5, 5)};
    gListaZabawek = {toy(u"PILKA", 5)};
    shop.told.clear();
    open(TZakupy::INNE);
    clickTile(0);
    open(TZakupy::ZABAWKI);
    clickTile(0);
    EXPECT_EQ(shop.told, (std::vector<UString>{u"no room for food", u"no room for food"}));

    GAME->stuff.clear();
    house(8, 0, 6);
    shop.prepare();
    auto soap = std::make_shared<TKosmetyk>();
    soap->id = u"MYDLO";
    soap->cena = 3;
    gListaKosmetykow = {soap};
    shop.told.clear();
    ::testing::internal::CaptureStderr();
    open(TZakupy::KOSMETYKI);
    clickTile(0);
    clickTile(0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no message box for the missing cabinet";
    EXPECT_EQ(shop.told, (std::vector<UString>{u"no room for cosmetics", u"no room for cosmetics"}));
    EXPECT_TRUE(shop.zakupy.empty());
}

// Two clicks are two entries and two owned items with full portions, each
// paid with the cash sound; the basket is empty afterwards and "buy"
// during the fade-out, or after "anuluj", buys nothing.
TEST_F(Shop, BuyingTurnsTheBasketIntoBelongingsOnce) {
    gListaZywnosci = {food(u"KARMA", 20, 5)};
    open(TZakupy::ZYWNOSC);
    clickTile(0);
    clickTile(0);
    EXPECT_EQ(shop.zakupy.size(), 2u);
    press(u"buy");
    ASSERT_EQ(GAME->stuff.size(), 2u);
    for (const TStuffPtr& s : GAME->stuff) EXPECT_EQ(s->_howMany, 5);
    EXPECT_NE(GAME->stuff[0], GAME->stuff[1]);
    EXPECT_EQ(gCashManager->kasa, 960);
    EXPECT_EQ(cashSounds, 2);
    EXPECT_TRUE(shop.zakupy.empty());
    EXPECT_EQ(shop.sumakosztow, 0);
    EXPECT_EQ(shop.dFade, 1);

    clickTile(0);  // clicks while leaving fill a basket nobody buys
    press(u"buy");
    EXPECT_EQ(GAME->stuff.size(), 2u);
    EXPECT_EQ(gCashManager->kasa, 960);

    shop.prepare();
    open(TZakupy::ZYWNOSC);
    clickTile(0);
    press(u"anuluj");
    press(u"buy");
    EXPECT_EQ(GAME->stuff.size(), 2u);
    EXPECT_EQ(gCashManager->kasa, 960);
}

// A right click takes out one entry of the item, and nothing when the
// basket does not hold it.
TEST_F(Shop, ARightClickTakesOutOneEntry) {
    gListaZywnosci = {food(u"A", 10), food(u"B", 7)};
    open(TZakupy::ZYWNOSC);
    clickTile(0);
    clickTile(0);
    clickTile(1, true);
    EXPECT_EQ(shop.zakupy.size(), 2u);
    EXPECT_EQ(shop.sumakosztow, 20);
    clickTile(0, true);
    EXPECT_EQ(shop.zakupy.size(), 1u);
    EXPECT_EQ(shop.sumakosztow, 10);
}

// Money that fell below the basket's total meanwhile buys only what it
// still covers: the balance never goes below 0.
TEST_F(Shop, TheBalanceNeverGoesBelowZero) {
    gCashManager->kasa = 50;
    gListaZywnosci = {food(u"A", 30), food(u"B", 20)};
    open(TZakupy::ZYWNOSC);
    clickTile(0);
    clickTile(1);
    gCashManager->kasa = 40;
    press(u"buy");
    EXPECT_EQ(gCashManager->kasa, 10);
    EXPECT_EQ(GAME->stuff.size(), 1u);
}

// The equipment offered is the current room's (never the rug); one piece
// of a kind per basket; a piece the house catalogue lacks is refused with
// a message; a piece of a type the room has replaces it after a yes,
// lowering the balance without the cash sound, and a no changes nothing.
TEST_F(Shop, EquipmentIsTheRoomsAndReplacesAfterAQuestion) {
    TWyposarzeniePtr fridge2 = housePiece(u"LODOWKA2", u"kuchnia-lodowka", 14);
    TWyposarzeniePtr shelf = housePiece(u"POLKA", u"kuchnia-polka", 0);
    gListaSprzetu = {forSale(u"LODOWKA2", u"kuchnia-lodowka", 300, fridge2),
                     forSale(u"POLKA", u"kuchnia-polka", 40, shelf),
                     forSale(u"ZNIKNIETA", u"kuchnia-stol", 10, nullptr),
                     forSale(u"SZAFKA2", u"salon-szafka", 150, housePiece(u"SZAFKA2", u"salon-szafka", 12)),
                     forSale(u"DYWANIK", u"lazienka-dywan", 10, housePiece(u"DYWANIK", u"lazienka-dywan", 0)),
                     forSale(u"WANNA2", u"lazienka-wanna", 400, housePiece(u"WANNA2", u"lazienka-wanna", 0))};
    auto offered = [&](const char16_t* roomId) {
        GAME->lokacja = locationById(roomId);
        std::vector<UString> ids;
        for (const TStuffItemPtr& i : shop.categoryItems(TZakupy::SPRZET)) ids.push_back(i->id);
        return ids;
    };
    EXPECT_EQ(offered(u"KUCHNIA"), (std::vector<UString>{u"LODOWKA2", u"POLKA", u"ZNIKNIETA"}));
    EXPECT_EQ(offered(u"LAZIENKA"), std::vector<UString>{u"WANNA2"});
    room(u"PARK", {});
    EXPECT_TRUE(offered(u"PARK").empty());
    open(TZakupy::SPRZET);
    EXPECT_EQ(shop.panele.size(), 16u);

    GAME->lokacja = locationById(u"KUCHNIA");
    open(TZakupy::SPRZET);
    clickTile(0);
    clickTile(0);
    clickTile(2);
    EXPECT_EQ(shop.zakupy.size(), 1u);
    EXPECT_EQ(shop.told, std::vector<UString>{u"not deliverable"});

    shop.answers = {0};
    press(u"buy");
    EXPECT_EQ(GAME->lokacja->wyposarzenie, std::vector<UString>{u"LODOWKA"});
    EXPECT_EQ(gCashManager->kasa, 1000);

    shop.prepare();
    open(TZakupy::SPRZET);
    clickTile(0);
    clickTile(1);
    shop.answers = {1};
    shop.asked = 0;
    press(u"buy");
    EXPECT_EQ(shop.asked, 1) << "only the fridge replaces a piece";
    EXPECT_EQ(GAME->lokacja->wyposarzenie, (std::vector<UString>{u"LODOWKA2", u"POLKA"}));
    EXPECT_EQ(gCashManager->kasa, 1000 - 300 - 40);
    EXPECT_EQ(cashSounds, 1) << "the new shelf rings the till, the replacement does not";
}

// Film goes into the camera, treats into the treat count; other goods give
// nothing but cost their price.
TEST_F(Shop, FilmAndTreats) {
    int film = 10;
    TZakupy::filmBought = [&](int n) { film += n; };
    GAME->Prices = 10;
    gListaInnych = {other(u"FILM", 15, 5), other(u"kosci", 8, 7), other(u"SMYCZ", 4, 9)};
    open(TZakupy::INNE);
    for (int k = 0; k < 3; ++k) clickTile(k);
    press(u"buy");
    EXPECT_EQ(film, 15);
    EXPECT_EQ(GAME->Prices, 17);
    EXPECT_EQ(gCashManager->kasa, 1000 - 15 - 8 - 4);
    EXPECT_TRUE(GAME->stuff.empty());
}

}  // namespace
