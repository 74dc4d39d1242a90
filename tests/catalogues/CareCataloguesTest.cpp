// House equipment, agility obstacles, garden decorations and tricks read
// from small data files, with their look-ups and behaviours.
#include <gtest/gtest.h>

#include <cmath>

#include "CatalogueFixture.h"
#include "game/shell/TLokacja.h"
#include "game/top/Wiring.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

namespace {

// Loads small obstacle, equipment, decoration and trick files, written anew for each test, and
// checks the parsed values, the look-ups and the behaviours built on them. The loaders fill global
// lists, and wireEquipment fills the hooks through which a location asks about its pieces.
// Obstacles are loaded before equipment, because a garden piece takes its obstacle from that list.
// The trick icon tests at the end use no files: they step bare icons under a chosen gFrameDelta
// and pointer, both global, and put the frame delta back afterwards.
class CareCatalogues : public CatalogueFolder {
protected:
    void SetUp() override {
        CatalogueFolder::SetUp();
        // Text numbers in the data files count from 1, so name = 3 below becomes "line3".
        lines("txt/care.txt", 8);
        picture("gfx/back.png", 60, 40);
        picture("gfx/front.png", 60, 40);
        // The first obstacle sets every field the tests read, with a fraction in minOd to show the
        // rounding. The second gives only an id, a handle and a back picture, so it covers the
        // entry without "img2".
        write("data/agilityObjects.dat",
              "agility {\n\ttxtFile = \"txt/care.txt\"\n\tilosc = 2\n"
              "\tag1 {\n\t\tid = \"TUNEL\"\n\t\tnr = 4\n\t\tminOd = 250.7\n\t\tanim = \"tunel\"\n"
              "\t\twidth = 300\n\t\tpunkty = 5\n\t\th1 = 30, 40\n\t\th2 = 10, 20\n"
              "\t\timg1 = \"gfx/back.png\"\n\t\timg2 = \"gfx/front.png\"\n\t\tname = 1\n"
              "\t\topis = 2\n\t\tcena = 120\n\t}\n"
              "\tag2 {\n\t\tid = \"POPRZECZKA1\"\n\t\th1 = 5, 6\n\t\timg1 = \"gfx/back.png\"\n\t}\n}\n");
        // Each entry has its own purpose: equip2 names an obstacle in mixed case and also a
        // picture, equip3 repeats the first id in lower case, and equip4 has a type whose
        // obstacle, "rampa2", is not in the obstacle file above.
        write("data/wyposarzenie.dat",
              "equipment {\n\ttxtFile = \"txt/care.txt\"\n\tilosc = 4\n"
              "\tequip1 {\n\t\tid = \"LODOWKA\"\n\t\tnr = 1\n\t\ttyp = \"kuchnia-lodowka\"\n"
              "\t\tname = 3\n\t\topis = 4\n\t\tcena = 300\n\t\tpojemnosc = 4\n"
              "\t\timg = \"gfx/back.png\"\n\t\ttxtXY = 655, 60\n\t\tpozycja = 583.9, 67\n\t}\n"
              "\tequip2 {\n\t\tid = \"TUNEL\"\n\t\tnr = 11\n\t\ttyp = \"ogrod-TuNeL\"\n"
              "\t\tspPos = -140.5, 2.25\n\t\timg = \"gfx/back.png\"\n\t\tpozycja = 10, 20\n\t}\n"
              "\tequip3 {\n\t\tid = \"lodowka\"\n\t\tnr = 3\n\t\ttyp = \"salon-szafka\"\n\t}\n"
              "\tequip4 {\n\t\tid = \"RAMPA\"\n\t\tnr = 9\n\t\ttyp = \"ogrod-rampa2\"\n\t}\n}\n");
    }
    // Puts the two loaders in the order they need and keeps what they print in equipOut. Google
    // Test allows one stdout capture at a time, so a test must not have its own open when it calls
    // this.
    void loadBoth() {
        loadAgilityObjects();
        testing::internal::CaptureStdout();
        loadEquipment();
        wireEquipment();
        equipOut = testing::internal::GetCapturedStdout();
    }
    std::string equipOut;
};

TEST_F(CareCatalogues, ObstaclesKeepTheirValuesAndHandles) {
    loadAgilityObjects();
    ASSERT_EQ(gAgilityObjects.size(), 2u);
    const TAgilityObjectPtr t = gAgilityObjects[0];
    // The file says 250.7; the fraction is cut off, not rounded up to 251.
    EXPECT_EQ(t->minOd, 250);
    EXPECT_EQ(t->animacja, u"tunel");
    EXPECT_EQ(t->width, 300);
    EXPECT_EQ(t->punkty, 5);
    EXPECT_EQ(t->cena, 120);
    EXPECT_EQ(t->name, u"line1");
    ASSERT_TRUE(t->img[0] && t->img[1]);
    // The pairs h1 and h2 are the handles of the back and front pictures: h1 = 30, 40 gives
    // handleX 30 on img[0], and h2 = 10, 20 gives handleY 20 on img[1].
    EXPECT_EQ(t->img[0]->handleX, 30);
    EXPECT_EQ(t->img[1]->handleY, 20);
    // No "img2": the front pass has nothing to draw.
    EXPECT_TRUE(gAgilityObjects[1]->img[0]);
    EXPECT_FALSE(gAgilityObjects[1]->img[1]);
    gAgilityObjects[1]->draw(0, 0, 1);  // no image, no crash
    gAgilityObjects[1]->draw(0, 0, 7);  // an index out of range draws nothing
    EXPECT_EQ(findAgilityObject(u"tunel"), t);
    EXPECT_EQ(findAgilityObject(u"(EMPTY)"), nullptr);
}

TEST_F(CareCatalogues, RandomObstacleComesFromTheList) {
    loadAgilityObjects();
    // An empty list must give null, since there is no index to draw from.
    EXPECT_EQ(randomAgilityObject({}), nullptr);
    const std::vector<TAgilityObjectPtr> one{gAgilityObjects[1]};
    // With one candidate, any result other than that obstacle would mean an index outside the list
    // or a pick from the global list instead of the one passed in.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(randomAgilityObject(one), gAgilityObjects[1]);
    bool seen[2] = {false, false};
    // With an even choice between two, the chance that one of them never turns up in 200 picks is
    // 2 to the power of -199, so this loop does not fail by luck.
    for (int k = 0; k < 200; ++k)
        seen[randomAgilityObject(gAgilityObjects) == gAgilityObjects[0] ? 0 : 1] = true;
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(CareCatalogues, EquipmentEntriesAndAgilityPieces) {
    loadBoth();
    // All four entries stay in the list, including the one whose id repeats an earlier one;
    // duplicates are settled by the look-ups, not by the loader.
    ASSERT_EQ(gListaWyposarzenia.size(), 4u);
    const TWyposarzeniePtr fridge = gListaWyposarzenia[0];
    EXPECT_EQ(fridge->pojemnosc, 4);
    EXPECT_EQ(fridge->cena, 300);
    EXPECT_EQ(fridge->name, u"line3");
    EXPECT_EQ(fridge->opis, u"line4");
    EXPECT_EQ(fridge->dim.x, 583);  // truncated
    EXPECT_EQ(fridge->txtXY.y, 60);
    EXPECT_TRUE(fridge->img);
    EXPECT_FALSE(fridge->agilityO);
    // The obstacle named after the first "-", in any case; no picture.
    const TWyposarzeniePtr tunnel = gListaWyposarzenia[1];
    // Compares pointers: the piece shares the catalogue's obstacle and holds no copy.
    // "ogrod-TuNeL" gives "TuNeL", which matches the id TUNEL when case is ignored.
    EXPECT_EQ(tunnel->agilityO, findAgilityObject(u"TUNEL"));
    // The data entry does name a picture, but a piece with an obstacle is drawn through the
    // obstacle, so its own picture stays empty.
    EXPECT_FALSE(tunnel->img);
    EXPECT_FLOAT_EQ(tunnel->pos3DX, -140.5f);
    EXPECT_FLOAT_EQ(tunnel->pos3DYMem, 2.25f);
    // An agility piece whose obstacle the catalogue lacks is told on stdout.
    EXPECT_FALSE(gListaWyposarzenia[3]->agilityO);
    // "ogrod-rampa2" asks for the obstacle "rampa2", and the list has just TUNEL and POPRZECZKA1.
    // The entry is kept, without an obstacle.
    EXPECT_NE(equipOut.find("NOT FOUND"), std::string::npos);
}

TEST_F(CareCatalogues, LookUpsIgnoreCaseTheFirstWinsAndMissesAreTold) {
    loadBoth();
    EXPECT_EQ(findEquipment(u"lodowka"), gListaWyposarzenia[0]);  // not the later "lodowka"
    EXPECT_EQ(findEquipmentByNr(11), gListaWyposarzenia[1]);
    // The capture spans all three misses, so the last one, from createObWyposarzenie, is kept out
    // of the test output as well.
    testing::internal::CaptureStderr();
    EXPECT_EQ(findEquipment(u"Szafa"), nullptr);
    EXPECT_EQ(findEquipmentByNr(8), nullptr);
    EXPECT_EQ(createObWyposarzenie(u"Szafa"), nullptr);  // no piece without an entry
    const std::string err = testing::internal::GetCapturedStderr();
    // The messages are matched letter for letter, so a change to their wording in the look-ups has
    // to be made here too.
    EXPECT_NE(err.find("Can't find equipment witdh ID: 'Szafa'. Game may crush!"),
              std::string::npos);
    EXPECT_NE(err.find("Can't find equipment witdh number: '8'. Game may crush!"),
              std::string::npos);
    TObWyposarzeniePtr piece = createObWyposarzenie(u"TUNEL");
    ASSERT_TRUE(piece);
    // A placed piece refers to the catalogue entry itself, so a later change to the entry shows in
    // the piece.
    EXPECT_EQ(piece->wyp, gListaWyposarzenia[1]);
}

TEST_F(CareCatalogues, LocationsAskTheCatalogueAboutTheirPieces) {
    loadBoth();
    const TEquipmentHooks& h = TLokacja::equipment;
    // wireEquipment must have set all these hooks; they are asserted together because the lines
    // below call some of them directly.
    ASSERT_TRUE(h.known && h.typeOf && h.draw && h.draw2 && h.restoreSpot);
    EXPECT_TRUE(h.known(u"Lodowka"));
    EXPECT_FALSE(h.known(u"SZAFA"));
    EXPECT_EQ(h.typeOf(u"tunel"), u"ogrod-TuNeL");
    // An unknown id gives an empty type, so a caller can compare types without first asking
    // whether the piece is known.
    EXPECT_EQ(h.typeOf(u"SZAFA"), u"");
    // Moves the tunnel away from its spot so that the restore has something to undo. The hook
    // takes the entry's number, 11, and brings back the -140.5 read from the file; no entry has
    // number 8, so that call reports false.
    gListaWyposarzenia[1]->pos3DX = 999;
    EXPECT_TRUE(h.restoreSpot(11));
    EXPECT_FLOAT_EQ(gListaWyposarzenia[1]->pos3DX, -140.5f);
    EXPECT_FALSE(h.restoreSpot(8));
}

TEST_F(CareCatalogues, StorageCapacityOfARoomsPiece) {
    loadBoth();
    auto kitchen = std::make_shared<TLokacja>();
    kitchen->id = u"KUCHNIA";
    // The tunnel comes first and has another type, so the search has to go on to the second piece.
    // That one is written in lower case and still leads to the fridge with its capacity of 4.
    kitchen->wyposarzenie = {u"TUNEL", u"lodowka"};
    auto salon = std::make_shared<TLokacja>();
    salon->id = u"SALON";
    gListaLokacji = {kitchen, salon};
    EXPECT_EQ(storageCapacity(u"kuchnia", u"kuchnia-lodowka"), 4);
    // The food storage of the house is the same fridge, reached this time without naming the room
    // or the type.
    EXPECT_EQ(houseStorage().food, 4);
    testing::internal::CaptureStderr();
    EXPECT_EQ(storageCapacity(u"salon", u"salon-szafka"), 0);  // none placed: no room
    // A room that is not in the list gives zero, just like a room without the piece.
    EXPECT_EQ(storageCapacity(u"NIGDZIE", u"salon-szafka"), 0);
    testing::internal::GetCapturedStderr();
    // The fixture's clean-up empties the catalogue lists but not the list of locations, so these
    // two rooms would otherwise stay for the next test.
    gListaLokacji.clear();
}

TEST_F(CareCatalogues, ABoughtPieceReplacesTheFirstOfItsType) {
    loadBoth();
    TLokacja garden;
    // Two tunnels show that one purchase removes one piece. "tunel" at index 1 is the first of the
    // type and goes, the later "TUNEL" stays, and the new id is added at the end. "Szafa", which
    // the catalogue lacks, is passed over and kept.
    garden.wyposarzenie = {u"LODOWKA", u"tunel", u"Szafa", u"TUNEL"};
    placeEquipment(garden, *findEquipment(u"TUNEL"));  // the very piece: still replaced
    EXPECT_EQ(garden.wyposarzenie,
              (std::vector<UString>{u"LODOWKA", u"Szafa", u"TUNEL", u"TUNEL"}));
    placeEquipment(garden, *findEquipment(u"RAMPA"));  // a new type: only appended
    EXPECT_EQ(garden.wyposarzenie.size(), 5u);
    EXPECT_EQ(garden.wyposarzenie.back(), u"RAMPA");
}

TEST_F(CareCatalogues, GardenDecorationsByNumber) {
    // The ids 7 and 3 differ from the positions 1 and 2, so a look-up that used the position would
    // be caught.
    write("data/elementyTla.dat",
          "elementy {\n\ti = 2\n\tel1 {\n\t\timg = \"gfx/back.png\"\n\t\tid = 7\n\t\th = 3, 4\n\t}\n"
          "\tel2 {\n\t\timg = \"gfx/none.png\"\n\t\tid = 3\n\t}\n}\n");
    loadGardenElementData();
    wireGardenDecorations();
    ASSERT_EQ(gGardenElementData.size(), 2u);
    TElementDataPtr ground = findGardenElementData(7);
    // Asserted, not just expected, because the next lines read through both pointers.
    ASSERT_TRUE(ground && ground->img);
    EXPECT_EQ(ground->img->handleX, 3);
    EXPECT_EQ(ground->img->handleY, 4);
    EXPECT_FALSE(findGardenElementData(3)->img);  // a missing picture is just empty
    EXPECT_EQ(findGardenElementData(5), nullptr);
}

TEST_F(CareCatalogues, TricksInFileOrderAndTheLookUpsTrace) {
    picture("gfx/t.png", 40, 30);
    // The score 1.9 tests the cutting of fractions, and the mixed-case "dajGlos" tests the look-up
    // and the upper-case trace further down.
    write("data/sztuczki.dat",
          "sztuczki {\n\tilosc = 2\n"
          "\ttrick1 {\n\t\tid = \"siad\"\n\t\tscore = 1.9\n\t\tanim = \"SIAD\"\n\t\timg = \"gfx/t.png\"\n\t}\n"
          "\ttrick2 {\n\t\tid = \"dajGlos\"\n\t\tscore = 3\n\t\tanim = \"A DAJGLOS\"\n"
          "\t\timg = \"gfx/t.png\"\n\t}\n}\n");
    loadTricks();
    ASSERT_EQ(gListaSztuczek.size(), 2u);
    // The number is not in the file; it is the entry's position, counted from 1.
    EXPECT_EQ(gListaSztuczek[1]->nr, 2);
    EXPECT_EQ(gListaSztuczek[0]->score, 1);
    EXPECT_EQ(gListaSztuczek[1]->animName, u"A DAJGLOS");
    // Half of the picture's width of 40: trick icons are centred, so they grow around their own
    // position.
    EXPECT_EQ(gListaSztuczek[0]->img->handleX, 20);
    // An icon starts at scale zero, hence invisible, and grows once its target scale is raised.
    EXPECT_FLOAT_EQ(gListaSztuczek[0]->s, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(findTrick(u"DAJglos"), gListaSztuczek[1]);
    EXPECT_EQ(findTrick(u"aport"), nullptr);
    // Each comparison prints the entry's id and then the sought one, both in upper case. The
    // search for "DAJglos" meets siad first and matches on the second entry; "aport" is compared
    // with both and found in neither. A new comparison or another order would change this text.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SIAD - DAJGLOS\nDAJGLOS - DAJGLOS\nSIAD - APORT\nDAJGLOS - APORT\n");
}

// Icons without pictures, moved by hand. The frame delta and the isPlayingTrick hook are global,
// so both are put back after each test.
class TrickIcon : public ::testing::Test {
protected:
    void SetUp() override { gFrameDelta = 1; }
    void TearDown() override {
        gFrameDelta = 1;
        // The hook set in the hover test refers to a local variable of that test, so it must not
        // outlive it.
        TSztuczka::isPlayingTrick = nullptr;
    }
    // Frames until the icon rests on its target (at most 1000).
    static int framesToArrive(TSztuczka& t) {
        // The comparison is exact on purpose: an icon that stops merely near its target, or keeps
        // stepping across it, never counts as arrived and gives -1.
        for (int f = 1; f <= 1000; ++f) {
            t.update();
            if (t.dim.x == t.dDim.x && t.dim.y == t.dDim.y) return f;
        }
        return -1;
    }
};

TEST_F(TrickIcon, GlidesFivePixelsAFrameAndArrives) {
    TSztuczka t;
    t.dim.x = 100;
    t.dDim.x = 200;
    gFrameDelta = 1;
    // 100 pixels at 5 a frame take 20 frames. The vertical position already equals its target and
    // does not delay the arrival.
    EXPECT_EQ(framesToArrive(t), 20);
    // Long frames (below 50 fps) must not swing around the target forever.
    for (float dt : {2.0f, 3.7f, 10.0f}) {
        // The distances left are 4 pixels across and 3.5 down, both shorter than one 5-pixel step,
        // so a step that did not stop at the target would jump over it.
        gFrameDelta = dt;
        t.dim.x = 196;
        t.dim.y = 3.5f;
        EXPECT_GT(framesToArrive(t), 0) << dt;
    }
}

TEST_F(TrickIcon, ScaleEasesToItsTargetWithoutPassingIt) {
    TSztuczka t;
    t.ds = 0.05f;
    t.update();
    EXPECT_FLOAT_EQ(t.s, 0.02f);
    t.update();
    t.update();
    // The scale moves by 0.02 a frame: 0.02, 0.04, and then 0.05 instead of 0.06, because the last
    // step is cut to the target.
    EXPECT_FLOAT_EQ(t.s, 0.05f);
    t.ds = 0;
    t.update();
    // Shrinking uses the same step: 0.05 - 0.02 = 0.03.
    EXPECT_FLOAT_EQ(t.s, 0.03f);
}

TEST_F(TrickIcon, HoverTestsTheScaledBoxAndOverAlsoTheDog) {
    TSztuczka t;
    t.dim.x = 100;
    t.dim.y = 100;
    t.dim.w = 40;
    t.dim.h = 20;
    // dim.x and dim.y are the centre of the box, so at full scale it spans 80 to 120 across and
    // 115 is inside.
    gMouse.x = 115;
    gMouse.y = 100;
    EXPECT_EQ(t.over(1), 1);
    EXPECT_EQ(t.over(0.5f), 0);  // the box is 20 wide then: 90..110
    bool playing = true;
    // The lambda reads the local by reference, so changing it later changes the answer without
    // setting the hook again.
    TSztuczka::isPlayingTrick = [&] { return playing; };
    EXPECT_EQ(t.ok(), 0);
    // While a trick plays, ok() is 0 and over() reports no hover although the pointer is on the
    // icon. over2() tests the box alone and still gives 1.
    EXPECT_EQ(t.over(1), 0);
    EXPECT_EQ(t.over2(1), 1);
    playing = false;
    EXPECT_EQ(t.over(1), 1);
}

}  // namespace
