// The item catalogues read from small data files, and the operations on
// owned items that the shop, the belongings screen and the dog rely on.
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "engine/Commands.h"
#include "engine/TEntity.h"
#include "game/dog/TStuff.h"
#include "game/shell/TLokacja.h"
#include "game/top/Wiring.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

namespace {

// Builds small food, goods, cosmetics, toy, house and shop files and checks how they become
// catalogue lists, and then how catalogue items become owned ones. The loaders replace the
// contents of global lists, and shop equipment needs the house catalogue loaded first because it
// refers to its entries. The other groups in these tests need no files: they work on hand-made
// items, plain numbers, or one toy stepped frame by frame through holding, flying and lying.
class ItemCatalogues : public CatalogueFolder {
protected:
    void SetUp() override {
        CatalogueFolder::SetUp();
        lines("txt/items.txt", 12);
        picture("gfx/a.png", 40, 20);
        // The types are in lower and mixed case because the item's class is derived from them, and
        // one change has a fraction that must be cut off.
        write("data/zywnosc.dat",
              "zywnosc {\n\ttxt = \"txt/items.txt\"\n\tilosc = 2\n"
              "\tart1 {\n\t\tid = \"Karma\"\n\t\tnr = 1\n\t\tklasa = 2\n\t\tcena = 20\n"
              "\t\tzmianaGlod = 40.9\n\t\tzmianaPragnienie = -5\n\t\tname = 1\n\t\topis = 2\n"
              "\t\tporcje = 5\n\t\ttyp = \"food\"\n\t\timg = \"gfx/a.png\"\n"
              "\t\tanimimg = \"gfx/a.png\"\n\t}\n"
              "\tart2 {\n\t\tid = \"WODA\"\n\t\tporcje = 3\n\t\tname = 3\n\t\ttyp = \"Water\"\n"
              "\t\timg = \"gfx/a.png\"\n\t\tanimimg = \"gfx/a.png\"\n\t}\n}\n");
        // The files do not share their header keys: this one has "txt" and "i" where the toys have
        // "txtFile" and "ilosc". The leash has 9 portions on purpose, to show that they are not
        // counted.
        write("data/inne.dat",
              "inne {\n\ttxt = \"txt/items.txt\"\n\ti = 3\n"
              "\tin1 {\n\t\tid = \"FILM\"\n\t\ttytul = 4\n\t\ttyp = \"film\"\n\t\tporcje = 10\n"
              "\t\timg = \"gfx/a.png\"\n\t}\n"
              "\tin2 {\n\t\tid = \"KOSCI\"\n\t\ttyp = \"KOSCI\"\n\t\tporcje = 7\n"
              "\t\timg = \"gfx/a.png\"\n\t}\n"
              "\tin3 {\n\t\tid = \"SMYCZ\"\n\t\ttyp = \"SMYCZ\"\n\t\tporcje = 9\n"
              "\t\timg = \"gfx/a.png\"\n\t}\n}\n");
        // A fractional number of uses, from which an owned item gets just the whole ones.
        write("data/kosmetyki.dat",
              "kosmetyki {\n\ttxtFile = \"txt/items.txt\"\n\tilosc = 1\n"
              "\tkosm1 {\n\t\tid = \"MYDLO\"\n\t\tcena = 2\n\t\tnazwa = 5\n"
              "\t\tzywotnosc = 2.5\n\t\timg = \"gfx/a.png\"\n\t\ttyp = \"MYDLO\"\n\t}\n}\n");
        // The model file does not exist, so these toys also cover loading without a model.
        write("data/zabawki.dat",
              "zabawki {\n\ttxtFile = \"txt/items.txt\"\n\tilosc = 2\n"
              "\ttoy1 {\n\t\tid = \"sznor\"\n\t\tnazwa = 6\n\t\tzywotnosc = 30\n"
              "\t\timg = \"gfx/a.png\"\n\t\tmodel = \"gfx/none.b3d\"\n\t\tsmall = 0.6\n\t}\n"
              "\ttoy2 {\n\t\tid = \"PILKA\"\n\t\tzywotnosc = 20\n"
              "\t\timg = \"gfx/a.png\"\n\t\tmodel = \"gfx/none.b3d\"\n\t\tsmall = 0.6\n\t}\n}\n");
        // The house catalogue knows LODOWKA only; the shop offers it and a stray id.
        write("data/wyposarzenie.dat",
              "equipment {\n\ttxtFile = \"txt/items.txt\"\n\tilosc = 1\n"
              "\tequip1 {\n\t\tid = \"LODOWKA\"\n\t\tnr = 1\n\t\ttyp = \"kuchnia-lodowka\"\n"
              "\t\tpojemnosc = 4\n\t\timg = \"gfx/a.png\"\n\t\tbuyimg = \"gfx/a.png\"\n\t}\n}\n");
        // The first id differs in case from the house entry and the second has no house entry.
        // Neither gives a capacity.
        write("data/sklep.dat",
              "equipment {\n\ttxtFile = \"txt/items.txt\"\n\tilosc = 2\n"
              "\tequip1 {\n\t\tid = \"lodowka\"\n\t\tcena = 300\n\t\ttyp = \"kuchnia-lodowka\"\n"
              "\t\tbuyimg = \"gfx/a.png\"\n\t}\n"
              "\tequip2 {\n\t\tid = \"ZNIKNIETA\"\n\t\tbuyimg = \"gfx/a.png\"\n\t}\n}\n");
    }
};

TEST_F(ItemCatalogues, FoodKeepsItsValuesAndTakesItsClassFromTheType) {
    loadFood();
    ASSERT_EQ(gListaZywnosci.size(), 2u);
    const TZywnoscPtr& karma = gListaZywnosci[0];
    // The class is the type in upper case: "food" becomes FOOD and "Water" becomes WATER. Later
    // comparisons of the class rely on that spelling.
    EXPECT_EQ(karma->class_, u"FOOD");
    EXPECT_EQ(gListaZywnosci[1]->class_, u"WATER");
    EXPECT_EQ(karma->zmianaGlod, 40);  // truncated
    EXPECT_EQ(karma->zmianaPragnienie, -5);
    EXPECT_EQ(karma->porcje, 5);
    EXPECT_EQ(karma->klasa, 2);
    EXPECT_EQ(karma->cena, 20);
    EXPECT_EQ(karma->name, u"line1");
    EXPECT_EQ(karma->opis, u"line2");
    ASSERT_TRUE(karma->img && karma->animImg);
    // Half of the 40 by 20 picture in each direction.
    EXPECT_EQ(karma->img->handleX, 20);  // centred
    EXPECT_EQ(karma->img->handleY, 10);
}

TEST_F(ItemCatalogues, OtherGoodsCountOnlyFilmAndTreats) {
    loadOtherItems();
    ASSERT_EQ(gListaInnych.size(), 3u);
    EXPECT_EQ(gListaInnych[0]->ilosc, 10);  // "film" in any case
    EXPECT_EQ(gListaInnych[0]->name, u"line4");
    EXPECT_EQ(gListaInnych[1]->ilosc, 7);
    // The leash has 9 portions in the file, but its type is neither film nor treats, so its count
    // stays 0.
    EXPECT_EQ(gListaInnych[2]->ilosc, 0);
    EXPECT_EQ(gListaInnych[2]->class_, u"INNE");
}

TEST_F(ItemCatalogues, LoadCataloguesFillsEveryListAndTheGoodsList) {
    // The house equipment goes first, because the shop list filled by loadCatalogues points to its
    // entries.
    loadEquipment();
    wireEquipment();
    loadCatalogues();
    wireItemClasses();
    EXPECT_EQ(gListaZywnosci.size(), 2u);
    EXPECT_EQ(gListaInnych.size(), 3u);
    // One entry, not the two of sklep.dat: the shop list is filled from the house equipment file
    // by default.
    EXPECT_EQ(gListaSprzetu.size(), 1u);
    EXPECT_EQ(gListaKosmetykow.size(), 1u);
    EXPECT_EQ(gListaZabawek.size(), 2u);
    // Food, other goods and equipment in order; no cosmetics or toys.
    ASSERT_EQ(gListaTowarow.size(), 6u);
    EXPECT_EQ(gListaTowarow[0]->id, u"Karma");
    EXPECT_EQ(gListaTowarow[5]->class_, u"WYPOSARZENIE");
    // A second load replaces, it does not append.
    loadCatalogues();
    EXPECT_EQ(gListaTowarow.size(), 6u);
    EXPECT_EQ(gListaZywnosci.size(), 2u);
}

TEST_F(ItemCatalogues, ShopEquipmentRefersToTheHouseEntryOrToNothing) {
    loadEquipment();
    wireEquipment();
    testing::internal::CaptureStderr();
    loadShopEquipment(u"data/sklep.dat");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(gListaSprzetu.size(), 2u);
    // Compares pointers: "lodowka" found the house entry LODOWKA in spite of the case, and no copy
    // was made.
    EXPECT_EQ(gListaSprzetu[0]->equip, gListaWyposarzenia[0]);
    EXPECT_EQ(gListaSprzetu[0]->pojemnosc, 0);  // the house entry's capacity counts
    EXPECT_EQ(gListaSprzetu[0]->cena, 300);
    // The stray entry stays in the shop list with a null reference, so code that uses equip has to
    // check it.
    EXPECT_EQ(gListaSprzetu[1]->equip, nullptr);
    EXPECT_NE(err.find("Can't find equipment witdh ID: 'ZNIKNIETA'. Game may crush!"),
              std::string::npos);
}

TEST_F(ItemCatalogues, ToysGetHiddenModelsHalvedExceptTheRope) {
    loadToys();
    ASSERT_EQ(gListaZabawek.size(), 2u);
    // Copies of the pointers, not references, so both toys stay valid after the reload at the end
    // has emptied the list.
    const TZabawkaPtr rope = gListaZabawek[0], ball = gListaZabawek[1];
    ASSERT_TRUE(rope->model && rope->modelBase && ball->model);  // missing file: a cube
    // Models are created hidden, so loading the catalogue puts nothing into the scene.
    EXPECT_TRUE(rope->model->Hidden() && ball->modelBase->Hidden());
    EXPECT_FLOAT_EQ(EntityScaleX(rope->model), 1.0f);
    // The ball is halved, while the rope in the line above keeps its full size.
    EXPECT_FLOAT_EQ(EntityScaleX(ball->model), 0.5f);
    EXPECT_FLOAT_EQ(EntityScaleY(ball->modelBase), 0.5f);
    EXPECT_FLOAT_EQ(ball->smallScale, 0.6f);
    ball->setSmall();
    // The small scale is set as it stands, not multiplied by the current one: 0.6, not 0.3.
    EXPECT_FLOAT_EQ(EntityScaleZ(ball->model), 0.6f);
    ball->setNormal();
    // Normal size is 1, which is not the 0.5 the loader gave this model.
    EXPECT_FLOAT_EQ(EntityScaleZ(ball->model), 1.0f);
    // A new dog reloads the toys: the old models are freed, not leaked.
    const size_t before = TEntity::entity_list.size();
    loadToys();
    EXPECT_EQ(TEntity::entity_list.size(), before);
    EXPECT_NE(findToy(u"pilka")->model, nullptr);
}

TEST_F(ItemCatalogues, LookUpsIgnoreCaseAndMissesGiveNull) {
    loadFood();
    loadCosmetics();
    loadToys();
    EXPECT_EQ(findFood(u"KARMA"), gListaZywnosci[0]);
    EXPECT_EQ(findCosmetic(u"mydlo"), gListaKosmetykow[0]);
    EXPECT_EQ(findToy(u"SZNOR"), gListaZabawek[0]);
    EXPECT_EQ(findFood(u"nic"), nullptr);
    EXPECT_EQ(findToy(u""), nullptr);
}

TEST_F(ItemCatalogues, AMissingCatalogueFileGivesAnEmptyList) {
    fs::remove(root / "data/zywnosc.dat");
    // A leftover entry shows that the list is emptied even when the file cannot be opened.
    gListaZywnosci.push_back(std::make_shared<TZywnosc>());
    testing::internal::CaptureStdout();
    loadFood();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(gListaZywnosci.empty());
    EXPECT_NE(out.find("Nie znaleziono pliku : "), std::string::npos);
}

TEST_F(ItemCatalogues, OwnedItemsStartWithTheirPortionsUsesOrPieces) {
    loadFood();
    loadCosmetics();
    loadToys();
    EXPECT_EQ(stuffFromFood(findFood(u"karma"))->_howMany, 5);
    // The whole part of 2.5 uses, so the item never has a half use to spend.
    EXPECT_EQ(stuffFromCosmetic(findCosmetic(u"MYDLO"))->_howMany, 2);  // 2.5 uses
    EXPECT_EQ(stuffFromToy(findToy(u"sznor"))->_howMany, 30);
    // A save naming an item the catalogue lacks must not crash the reader.
    EXPECT_EQ(stuffFromFood(findFood(u"gone")), nullptr);
    EXPECT_EQ(stuffFromSave(u"FOOD", u"gone", 3), nullptr);

    struct Case {
        const char16_t *cls, *id;
        int count;
        bool made;
    };
    // The class must be written exactly, so "food" fails although KARMA exists, while the ids
    // match in any case. INNE is not a class that is kept among the belongings.
    for (const Case& c : {Case{u"WATER", u"woda", 2, true}, Case{u"KOSMETYK", u"mydlo", 1, true},
                          Case{u"ZABAWKA", u"PILKA", 9, true}, Case{u"food", u"KARMA", 1, false},
                          Case{u"INNE", u"FILM", 1, false}}) {
        TStuffPtr s = stuffFromSave(c.cls, c.id, c.count);
        ASSERT_EQ(s != nullptr, c.made) << toUtf8(c.cls);
        // The count comes from the save, not from the catalogue: the ball has 9 left although a
        // new one starts with 20.
        if (s) { EXPECT_EQ(s->_howMany, c.count); }
    }
    // The line is written with the catalogue's spelling, so "karma" comes out as "Karma".
    EXPECT_EQ(stuffFromSave(u"FOOD", u"karma", 3)->save(), u"FOOD Karma 3");
    // Buying: kept items start full; other goods are not kept.
    EXPECT_EQ(stuffFromItem(findCosmetic(u"mydlo"))->_howMany, 2);
    // The owned item refers to the catalogue's toy, so both share one model.
    EXPECT_EQ(stuffFromItem(findToy(u"pilka"))->_si, findToy(u"pilka"));
    EXPECT_EQ(stuffFromItem(std::make_shared<TInne>()), nullptr);
    EXPECT_EQ(stuffFromItem(nullptr), nullptr);
}

// Owned-item operations need no files.
TStuffItemPtr item(const char16_t* cls, int cena = 10) {
    auto i = std::make_shared<TStuffItem>(cls);
    i->id = u"X";
    i->cena = cena;
    return i;
}

TEST(OwnedItems, UsingTakesOnePortionAndTheLastRemovesTheItem) {
    TStuffList list{std::make_shared<TStuff>(item(u"FOOD"), 2),
                    std::make_shared<TStuff>(item(u"WATER"), 1)};
    TStuffPtr food = list[0];
    // The result tells whether the item left the list: the first use takes 2 portions to 1 and
    // gives false, the second takes the last one, removes the item and gives true.
    EXPECT_FALSE(useStuff(list, food));
    EXPECT_EQ(food->_howMany, 1);
    EXPECT_TRUE(useStuff(list, food));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->_si->class_, u"WATER");
    // The item is already gone, so removing it again changes nothing and reports false; the null
    // item on the next line does the same.
    EXPECT_FALSE(removeStuff(list, food));
    EXPECT_FALSE(useStuff(list, nullptr));
}

TEST(OwnedItems, SalePriceIsThirtyPercentAtLeastOne) {
    // Fractions are dropped: 30 percent of 25 is 7.5 and gives 7. For 2 it is 0.6, which would
    // drop to 0, so the minimum of 1 applies, as it does for a price of 0.
    for (auto [cena, price] : {std::pair{2, 1}, {0, 1}, {10, 3}, {25, 7}, {300, 90}})
        EXPECT_EQ(sellPrice(*item(u"FOOD", cena)), price) << cena;
}

TEST(OwnedItems, BelongingsFilterByClass) {
    TStuffList list;
    for (const char16_t* cls : {u"FOOD", u"ZABAWKA", u"WATER", u"KOSMETYK", u"Food"})
        list.push_back(std::make_shared<TStuff>(item(cls), 1));
    // The filter word itself is accepted in any case.
    EXPECT_EQ(filterStuff(list, u"all").size(), 5u);
    TStuffList food = filterStuff(list, u"ALL-FOOD");
    ASSERT_EQ(food.size(), 2u);  // "ALL-FOOD" compares the class as written
    // "ALL-FOOD" joins food and water, so the second hit is the water. The item of class "Food" is
    // left out, because this branch does not change the case.
    EXPECT_EQ(food[1], list[2]);
    // The two hits here are FOOD and "Food"; asking for a single class does not bring in the
    // water.
    EXPECT_EQ(filterStuff(list, u"food").size(), 2u);  // upper-cased both
    EXPECT_EQ(filterStuff(list, u"zabawka").size(), 1u);
    EXPECT_EQ(checkPorcje(u"zabawka"), 0);
    EXPECT_EQ(checkPorcje(u"KOSMETYK"), 0);
    EXPECT_EQ(checkPorcje(u"ALL-FOOD"), 1);
}

TEST(OwnedItems, StorageCountsEntriesAndLetsACountEqualToTheCapacityPass) {
    TStuffList owned;
    // Nine portions each, so that counting portions instead of entries would give 27 and fail the
    // first check at once.
    for (int k = 0; k < 3; ++k) owned.push_back(std::make_shared<TStuff>(item(u"WATER"), 9));
    // Room for 4 foods, and for 1 each of cosmetics and toys.
    const TStorage storage{4, 1, 1};
    std::vector<TStuffItemPtr> basket{item(u"FOOD")};
    // Three owned waters and one food in the basket share the food storage. An empty result means
    // that everything fits.
    EXPECT_EQ(checkIlosc(storage, basket, &owned), u"");  // 4 of 4
    basket.push_back(item(u"WATER"));
    // Now 3 + 2 = 5 against 4, and the result names the storage that is too full.
    EXPECT_EQ(checkIlosc(storage, basket, &owned), u"FOOD");
    // While food is over its storage, any entry is refused with the food text.
    basket.back() = item(u"ZABAWKA");
    owned.push_back(std::make_shared<TStuff>(item(u"FOOD"), 1));
    EXPECT_EQ(checkIlosc(storage, basket, &owned), u"FOOD");
    owned.pop_back();
    basket.push_back(item(u"ZABAWKA"));
    // With the extra food gone, food is at 4 of 4 again and the two toys exceed their single
    // place.
    EXPECT_EQ(checkIlosc(storage, basket, &owned), u"ZABAWKI");
    basket = {item(u"KOSMETYK"), item(u"KOSMETYK"), item(u"ZABAWKA"), item(u"ZABAWKA")};
    // Without a list of owned items only the basket counts. Cosmetics and toys are both at 2 of 1,
    // so the order of the tests decides which is named.
    EXPECT_EQ(checkIlosc(storage, basket, nullptr), u"KOSMETYKI");  // cosmetics before toys
    EXPECT_EQ(countStuff(basket, u"zabawka"), 2);
    // The three owned items are water and are counted under FOOD, because both use the same
    // storage.
    EXPECT_EQ(countOwnedStuff(&owned, u"FOOD"), 3);
    EXPECT_EQ(countOwnedStuff(nullptr, u"FOOD"), 0);
}

TEST(ItemScale, FitsTheLongerSideIntoTheBox) {
    struct Case {
        int iw, ih, w, h;
        float scale;
    };
    // The factor is the box side divided by the longer picture side, and never above 1, so the 50
    // by 50 picture is not enlarged. For 800 by 600 the width decides: 300 / 800 = 0.375, which
    // leaves a height of 225 in a box of 200.
    for (const Case& c : {Case{200, 100, 100, 100, 0.5f}, Case{100, 200, 100, 100, 0.5f},
                          Case{50, 50, 100, 100, 1.0f}, Case{100, 100, 100, 100, 1.0f},
                          Case{800, 600, 300, 200, 0.375f},  // overfills the height
                          Case{90, 120, 100, 100, 100.0f / 120}})
        EXPECT_FLOAT_EQ(fitScale(c.iw, c.ih, c.w, c.h), c.scale) << c.iw << "x" << c.ih;
}

TEST_F(ItemCatalogues, FitImageScaleSetsTheDrawingScale) {
    picture("gfx/wide.png", 200, 100);
    TImagePtr img = LoadImageFile(u"gfx/wide.png");
    ASSERT_TRUE(img);
    // Besides returning the factor, the call sets it as the current drawing scale, which is read
    // back below.
    EXPECT_FLOAT_EQ(fitImageScale(img, 100, 100), 0.5f);
    float sx = 0, sy = 0;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 0.5f);
    EXPECT_FLOAT_EQ(sy, 0.5f);
    // The drawing scale is global and would otherwise shrink what later tests draw.
    SetScale(1, 1);
}

// A toy on its own, with gFrameDelta at 1 so that one update is one frame. The hooks are static
// and are emptied after each test, because the lambdas set below refer to local variables.
class ToyInPlay : public ::testing::Test {
protected:
    void SetUp() override { gFrameDelta = 1; }
    void TearDown() override {
        TZabawka::hooks = {};
        gFrameDelta = 1;
    }
    TZabawka toy;  // no models: positions are kept in the fields alone
};

TEST_F(ToyInPlay, HeldToyFollowsThePointer) {
    struct Case {
        int mx, my;
        float x, holdY;
    };
    toy.state = u"HOLD";
    // The expected values fit x = (mx - 400) * 2.5 and holdY = 720 - my * 0.6: for (600, 300) that
    // is 200 * 2.5 = 500 and 720 - 180 = 540.
    for (const Case& c : {Case{400, 600, 0, 360}, Case{400, 0, 0, 720}, Case{600, 300, 500, 540}}) {
        gMouse.x = c.mx;
        gMouse.y = c.my;
        toy.update();
        EXPECT_FLOAT_EQ(toy.x, c.x) << c.mx << "," << c.my;
        EXPECT_FLOAT_EQ(toy.holdY, c.holdY) << c.mx << "," << c.my;
    }
}

TEST_F(ToyInPlay, ThrowFliesAlongTheCurveAndLandsAtTheHoldDepth) {
    float sentX = 0, sentZ = 0;
    int rewardsCleared = 0;
    TZabawka::hooks.dogY = [] { return 50.0f; };
    TZabawka::hooks.goAfterToy = [&](float x, float z) { sentX = x, sentZ = z; };
    TZabawka::hooks.clearReward = [&] { ++rewardsCleared; };
    // The throw takes its sideways target from the pointer: (480 - 400) * 2.5 = 200.
    gMouse.x = 480;
    toy.holdY = 600;
    toy.throwMe();
    EXPECT_EQ(toy.state, u"FLY");
    // The dog is sent to the landing point at the moment of the throw, before the toy has moved.
    EXPECT_FLOAT_EQ(sentX, 200);
    EXPECT_FLOAT_EQ(sentZ, 600);
    int frames = 0;
    // The limit of 100 ends the loop should the toy never land; the count checked below then
    // fails.
    while (toy.state == u"FLY" && frames < 100) {
        toy.update();
        ++frames;
        // After one frame the curve parameter is 0.03. The height starts at the hold height of 600
        // and ends at -50.
        if (frames == 1) { EXPECT_FLOAT_EQ(toy.y, TZabawka::bezier(600, 600, -50, 0.03f)); }
    }
    // 33 steps reach only 0.99 and the 34th gives 1.02, past the end of the curve. The landing
    // values below are still exact.
    EXPECT_EQ(frames, 34);  // 0.03 a frame reaches 1 on the 34th
    EXPECT_EQ(rewardsCleared, 34);
    EXPECT_EQ(toy.state, u"LIE1");
    EXPECT_FLOAT_EQ(toy.z, 600);
    EXPECT_FLOAT_EQ(toy.y, -50);  // the dog's height minus 100
    // A quadratic curve with a control point in the middle: at one half, 0.25 * 0 + 0.5 * 600 +
    // 0.25 * 600 = 450.
    EXPECT_FLOAT_EQ(TZabawka::bezier(0, 600, 600, 0.5f), 450);
    toy.update();  // lying where it landed until the dog takes it
    EXPECT_EQ(toy.state, u"LIE1");
}

TEST_F(ToyInPlay, PutDownToyIsBackInHandNextFrame) {
    bool called = false;
    TZabawka::hooks.goToPlay = [&] { called = true; };
    toy.holdMe();
    // Taking the toy in hand calls goToPlay at once, without waiting for an update.
    EXPECT_TRUE(called);
    toy.lie(30, 40);
    EXPECT_EQ(toy.state, u"LIE");
    EXPECT_FLOAT_EQ(toy.z, 40);
    toy.update();
    // LIE lasts a single update, unlike LIE1 after a throw, where the toy stays on the ground.
    // Code that wants the toy to remain lying must not mix up the two states.
    EXPECT_EQ(toy.state, u"HOLD");
}

}  // namespace
