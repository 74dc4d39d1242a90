// The dog's texts and the state catalogue of the program folder's content,
// and the panels and icons drawn from them.
#include <cstdlib>
#include <filesystem>

#include "DogFixture.h"
#include "game/shell/Globals.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Window.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

namespace fs = std::filesystem;
const char* const kBeyond = "(BEYOND TEXT ARRAY LENGTH!)";

class DogContent : public DogTest {
protected:
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT || !fs::exists(std::string(FURBEL_GAME_DIR) + "/data/stany.dat"))
            GTEST_SKIP() << "the program folder's content is not generated";
        DogTest::SetUp();
        SetProgramFolder(FURBEL_GAME_DIR);
        ::testing::internal::CaptureStderr();
        loadStatesFrom(*loadKelFile(u"data/stany.dat"), *loadTextFile(u"txt/stany.txt"), false);
        boxes = ::testing::internal::GetCapturedStderr();
        TDog::Setup();
        wireDogToClock();
    }
    std::string boxes;
};

TEST_F(DogContent, EveryStateTheRulesRaiseHasItsIconNameAndDescription) {
    EXPECT_EQ(boxes.find("Couldn't load"), std::string::npos) << boxes;
    ASSERT_GE(gListaDanychStanow.size(), 12u);
    for (const char16_t* id : {u"glod", u"najedzony", u"pragnienie", u"napojony", u"zmeczenie",
                               u"pelnyEnergii", u"smutek", u"radosc", u"brudny", u"czysty",
                               u"niewyszczotkowana", u"blyszczaca"}) {
        TStateDataPtr d = findStateData(UpperCase(id));
        ASSERT_TRUE(d) << toUtf8(id);
        ASSERT_TRUE(d->img) << toUtf8(id);
        EXPECT_EQ(d->img->handleX, d->img->width() / 2.0f);
        EXPECT_FALSE(d->name.empty());
        EXPECT_NE(toUtf8(d->opis), kBeyond) << toUtf8(id);
        EXPECT_NE(toUtf8(d->name), kBeyond) << toUtf8(id);
    }
    for (size_t i = 0; i < gListaDanychStanow.size(); ++i) EXPECT_EQ(gListaDanychStanow[i]->nr, int(i) + 1);
    ASSERT_TRUE(TStateData::tloStanu);
    // The label frame: two 15-wide ends and a 1-wide middle, one height,
    // each drawn from its left top corner.
    const int widths[3] = {15, 1, 15};
    for (int k = 0; k < 3; ++k) {
        const TImagePtr& piece = TStateData::ramkaNapisu[k];
        ASSERT_TRUE(piece) << "label frame piece " << k;
        EXPECT_EQ(piece->width(), widths[k]);
        EXPECT_EQ(piece->height(), TStateData::ramkaNapisu[0]->height());
        EXPECT_EQ(piece->handleX, 0);
        EXPECT_EQ(piece->handleY, 0);
    }
    EXPECT_FALSE(TStateData::infoTxt.empty());
    EXPECT_NE(toUtf8(TStateData::infoTxt), kBeyond);
}

TEST_F(DogContent, TheNeedAndTraitNamesAndTitlesAreThere) {
    ASSERT_EQ(TDog::nazwyPotrzeb.size(), 9u);
    ASSERT_EQ(TDog::nazwyCech.size(), 6u);
    for (const UString& t : TDog::nazwyPotrzeb) EXPECT_NE(toUtf8(t), kBeyond);
    for (const UString& t : TDog::nazwyCech) EXPECT_NE(toUtf8(t), kBeyond);
    // The clock reads the game's dog through its plugs.
    dog->potrzeba[3] = 12;
    EXPECT_EQ(TGameTime::hooks.dogNeed(3), 12);
    TGameTime::hooks.addTrait(1, -1, 0);
    EXPECT_EQ(dog->cecha[1], 10);
}

TEST_F(DogContent, PanelsAndIconsDrawAtTheirPlaces) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(OpenWindow(800, 600, 2, 60));
    loadFonts();
    SetClsColor(0, 0, 80);
    Cls();
    SetBlend(BLEND_ALPHA);
    dog->potrzeba[0] = 100;
    dog->potrzeba[1] = 0;
    dog->potrzeba[4] = 50;
    dog->potrzeba[5] = dog->potrzeba[6] = 90;
    dog->potrzeba[7] = 0;
    dog->_drawNeeds(600, 450);
    for (int i = 0; i < TDog::kTraits; ++i) dog->cecha[i] = 20.0f * (i + 1);
    dog->_drawStats(100, 450, true);
    dog->_drawStatsPanel(300, 450);
    for (const char16_t* id : {u"glod", u"radosc", u"czysty"}) dog->STATE_addState(id);
    for (int f = 0; f < 400; ++f) dog->_updateStates();  // they come one after the other
    dog->_drawStates();
    dog->listaStanow[1]->_drawInfo();
    const TPixmap shot = GrabBackBuffer();
    SavePixmapAsPng(shot, fromUtf8((fs::temp_directory_path() / "furbel-dog-panels.png").string()));
    // Values changed since the last frame: the bars, kept between frames,
    // follow them, the eighth with its average; and so they do in a new place.
    dog->potrzeba[4] = 80;
    dog->potrzeba[5] = 30;
    dog->_drawNeeds(600, 450);
    dog->_drawNeeds(300, 100);
    const TPixmap changed = GrabBackBuffer();
    CloseWindow();
    for (const int left : {697, 397}) {
        const int top = left == 697 ? 451 : 101;
        EXPECT_EQ(changed.rgba(left + 47, top) >> 8, 0xF8CB6Au) << left;  // need 4 at 80 of 60
        EXPECT_EQ(changed.rgba(left + 48, top) >> 8, 0x3E2723u) << left;
        EXPECT_EQ(changed.rgba(left + 23, top + 60) >> 8, 0xF8CB6Au) << left;  // 120 / 300 of 60
        EXPECT_EQ(changed.rgba(left + 24, top + 60) >> 8, 0x3E2723u) << left;
    }

    auto rgb = [&](int x, int y) { return shot.rgba(x, y) >> 8; };
    // Honey on a dark-brown track.
    // Two columns of 60 with the lane between them free (x 653 to 697).
    EXPECT_EQ(rgb(652, 451), 0xF8CB6Au);  // need 0 full
    EXPECT_EQ(rgb(594, 471), 0x3E2723u);  // need 1 empty
    EXPECT_EQ(rgb(697 + 29, 451), 0xF8CB6Au);  // need 4 at half
    EXPECT_EQ(rgb(697 + 31, 451), 0x3E2723u);
    EXPECT_EQ(rgb(697 + 35, 511), 0xF8CB6Au);  // the eighth bar: 180 / 300 of 60
    EXPECT_EQ(rgb(697 + 37, 511), 0x3E2723u);
    for (int y = 430; y < 520; ++y)
        for (int x = 654; x < 697; ++x) ASSERT_EQ(rgb(x, y), 0x000050u) << x << ", " << y << ": the lane is free";
    EXPECT_EQ(rgb(397 + 35, 445 + 40), 0xF8CB6Au);  // the in-game panel's trait 2 at 60 of 60
    EXPECT_EQ(rgb(397 + 37, 445 + 40), 0x3E2723u);
    for (int y = 430; y < 540; ++y)
        for (int x = 354; x < 397; ++x) ASSERT_EQ(rgb(x, y), 0x000050u) << x << ", " << y << ": its lane is free";
    EXPECT_EQ(rgb(130 + 59, 445 + 40), 0xF8CB6Au);  // trait 2 at 60
    EXPECT_EQ(rgb(130 + 61, 445 + 40), 0x3E2723u);
    // The hovered icon's label (the second icon, slot y 410) in its frame:
    // the frame's left end, before the text.
    EXPECT_NE(rgb(57, 430), 0x000050u);
    EXPECT_EQ(rgb(57, 458), 0x000050u) << "the frame ends 1.3 x 34 below the icon's middle";
    EXPECT_NE(rgb(25, 450), 0x000050u);  // the icons in their column
    EXPECT_NE(rgb(25, 370), 0x000050u);
    EXPECT_EQ(rgb(25, 330), 0x000050u);
}

}  // namespace
