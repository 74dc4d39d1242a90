// The location layer and the particles drawn in a real window (Xvfb): the
// background parts side by side, elements over them, the tub's front again
// in front of the dog, and particles at their place, colour and alpha.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WorldFixture.h"
#include "game/shell/Globals.h"
#include "game/shell/TElement.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLapa.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "platform/Draw2D.h"
#include "platform/TextContrast.h"
#include "platform/Window.h"
#include "tests/support/WindowInput.h"
#include "toolkit/gui/TPalette.h"

namespace {

const char* const kElements = R"(elementy {
	txt = "txt/el.txt"
	ilosc = 2
	elem1 {
		id = "MISKA-PICIE"
		nr = 1
		ady = 0
		name = 1
		opis = 1
		img = "gfx/bowl.png"
		txtxy = 0, 0
		point1 = 1, 1
		point2 = 1, 1
	}
	elem2 {
		id = "WANNA"
		nr = 2
		ady = 40
		name = 1
		opis = 1
		img = "gfx/tub.png"
		txtxy = 0, 0
		point1 = 1, 1
		point2 = 1, 1
	}
}
)";

const char* const kLocations = R"(lokacje {
	ilosc = 1
	lokacja1 {
		txt = "txt/el.txt"
		imgParts = 2
		img1 = "gfx/wide.png"
		img2 = "gfx/narrow.png"
		startPosition = 0, 0
		centrum = 0, 0
		id = "SALON"
		sounds = "dom"
		tytul = 1
		opis = 1
		Box = 0, 0, 1, 1
		exits = 0
		elements = 2
		elem1 = "MISKA-PICIE 260 330"
		elem2 = "WANNA 500 100"
		equip = 0
	}
	locs {
		ilosc = 0
	}
}
)";

class WorldDrawing : public ProgramFolderTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under Xvfb)";
        ProgramFolderTest::SetUp();
        write("data/el.dat", kElements);
        write("data/loc.dat", kLocations);
        write("txt/el.txt", "Water\n");
        picture("gfx/wide.png", 300, 600, 0xFF0000FF);
        picture("gfx/narrow.png", 100, 600, 0x00FF00FF);
        picture("gfx/bowl.png", 40, 20, 0x0000FFFF);
        picture("gfx/tub.png", 50, 50, 0xFFFF00FF);
        picture("gfx/particles/particle0.png", 9, 9, 0xFFFFFFFF);
        ASSERT_TRUE(OpenWindow(800, 600, 2, 60));
        loadElements(u"data/el.dat");
        loadLocations(u"data/loc.dat", u"data/loc.dat");
        loadParticleImages();
        clearParticles();
    }
    void TearDown() override {
        if (!WindowIsOpen()) return;
        clearParticles();
        TParticle::obrazki.clear();
        gListaLokacji.clear();
        gListaElementow.clear();
        CloseWindow();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(WorldDrawing, LocationLayerPartsElementsAndTheTubInFrontOfTheDog) {
    TLokacja& salon = *gListaLokacji.at(0);
    const TPixmap shot = blackFrame([&] { salon.draw(); });
    SavePixmapAsPng(shot, u"/tmp/furbel-world-location.png");
    EXPECT_EQ(rgbAt(shot, 10, 10), 0xFF0000u);
    EXPECT_EQ(rgbAt(shot, 310, 10), 0x00FF00u);  // the second part at 1 x 300
    EXPECT_EQ(rgbAt(shot, 450, 10), 0x000000u);  // and only 100 wide
    EXPECT_EQ(rgbAt(shot, 270, 340), 0x0000FFu);
    EXPECT_EQ(rgbAt(shot, 520, 120), 0xFFFF00u);

    // Only the tub's front is drawn again, and only while the dog stands behind it.
    const TPixmap behind = blackFrame([&] { salon._drawAgain(139); });
    EXPECT_EQ(rgbAt(behind, 520, 120), 0xFFFF00u);
    EXPECT_EQ(rgbAt(behind, 270, 340), 0x000000u);
    const TPixmap inFront = blackFrame([&] { salon._drawAgain(140); });
    EXPECT_EQ(rgbAt(inFront, 520, 120), 0x000000u);
}

// A background's pictures are held only while its location is on screen.
TEST_F(WorldDrawing, BackgroundIsHeldOnlyWhileItsLocationIsShown) {
    TLokacja& salon = *gListaLokacji.at(0);
    picture("gfx/field.png", 800, 600, 0x0000FFFF);
    TLokacja field;
    field.tlo.img.push_back(LoadImageFile(u"gfx/field.png"));
    EXPECT_FALSE(salon.tlo.resident()) << "loading reads the sizes only";
    EXPECT_EQ(salon.tlo.getWidth(), 600);
    blackFrame([&] { salon._drawBackground(); });
    EXPECT_TRUE(salon.tlo.resident());

    const TPixmap there = blackFrame([&] { field._drawBackground(); });
    EXPECT_FALSE(salon.tlo.resident());
    EXPECT_TRUE(field.tlo.resident());
    EXPECT_EQ(rgbAt(there, 10, 10), 0x0000FFu);

    const TPixmap back = blackFrame([&] { salon._drawBackground(); });
    EXPECT_FALSE(field.tlo.resident());
    EXPECT_EQ(rgbAt(back, 10, 10), 0xFF0000u);
    EXPECT_EQ(rgbAt(back, 310, 10), 0x00FF00u);

    // A location that goes away while shown leaves nothing dangling.
    {
        TLokacja passing;
        passing.tlo.img.push_back(LoadImageFile(u"gfx/field.png"));
        blackFrame([&] { passing._drawBackground(); });
    }
    EXPECT_EQ(rgbAt(blackFrame([&] { salon._drawBackground(); }), 10, 10), 0xFF0000u);
}

TEST_F(WorldDrawing, ParticlesAreCentredColouredAndBlended) {
    const TPixmap shot = blackFrame([&] {
        addParticle(0, 100, 100, 1000, 0, 0, 1, 1, 1, 1, 0.02f, 0.02f, TRGB{255, 0, 0});
        addParticle(0, 200, 100, 1000, 0, 0, 0.5f, 0.5f, 1, 1, 0.02f, 0.02f, TRGB{0, 255, 0})->blend = 1;
        addParticle(0, 300, 100, 1000, 0, 0, 1, 1, 3, 3, 0.02f, 0.02f);  // scaled 3x: 27 px
        auto waiting = addParticle(0, 400, 100, 1000, 0, 0, 1, 1, 1, 1, 0.02f, 0.02f);
        waiting->startTime = 0xFFFFFFF0u;
        drawParticles();
    });
    SavePixmapAsPng(shot, u"/tmp/furbel-world-particles.png");
    EXPECT_EQ(rgbAt(shot, 100, 100), 0xFF0000u);
    EXPECT_EQ(rgbAt(shot, 96, 96), 0xFF0000u);  // centred on its place
    EXPECT_EQ(rgbAt(shot, 90, 100), 0x000000u);
    EXPECT_NEAR(int((rgbAt(shot, 200, 100) >> 8) & 0xFF), 128, 3);
    EXPECT_EQ(rgbAt(shot, 288, 100), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(shot, 400, 100), 0x000000u);  // not started: not drawn
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
}

// A room of the real content: its elements stand on the background and the
// hovered one's name and a floating text read over it.
TEST_F(WorldDrawing, ContentRoomWithElementNameAndTextParticle) {
    if (!FURBEL_WITH_CONTENT || !fs::exists(fs::path(FURBEL_GAME_DIR) / "data/lokacje.dat"))
        GTEST_SKIP() << "the program folder is not generated in this build";
    use(FURBEL_GAME_DIR);
    loadFonts();
    loadElements();
    loadLocations();
    TLokacja& salon = *locationById(u"SALON");
    const TObElementPtr shelf = salon.elementOfType(u"TROFEA");
    ASSERT_TRUE(shelf);
    const TPixmap bare = blackFrame([&] { salon._drawBackground(); });
    const TPixmap shot = blackFrame([&] {
        salon.draw();
        shelf->drawName();
        addTextParticle(u"Obedience +1", 400, 300, 0, -1, 1, 0, 0.02f, gFontAklatan24,
                        TRGB{0, 0, 0}, TRGB{255, 220, 0});
        drawParticles();
    });
    SavePixmapAsPng(shot, u"/tmp/furbel-world-salon.png");
    const int cx = shelf->x + ImageWidth(shelf->_element->img) / 2;
    const int cy = shelf->y + ImageHeight(shelf->_element->img) / 2;
    EXPECT_NE(rgbAt(shot, cx, cy), rgbAt(bare, cx, cy));
    int yellow = 0;
    for (int x = 330; x < 470; ++x)
        for (int y = 285; y < 315; ++y) yellow += rgbAt(shot, x, y) == 0xFFDC00u;
    EXPECT_GT(yellow, 50) << "the text particle is drawn centred on its place";
}

// A shout over the grass, as the obedience trial gives "Well done!" (fade
// 0.6 falling to 0): its face and plate are whole, and so readable, for
// most of its life; in its last stretch the plate fades with the text.
TEST_F(WorldDrawing, ContentTextParticleFadesOnlyInItsLastStretchAndWithItsPlate) {
    if (!FURBEL_WITH_CONTENT || !fs::exists(fs::path(FURBEL_GAME_DIR) / "fonts"))
        GTEST_SKIP() << "the program folder is not generated in this build";
    use(FURBEL_GAME_DIR);
    loadFonts();
    const TRGB grass{0x6A, 0xA8, 0x4F}, plate{0x5D, 0x40, 0x37};
    struct TCase {
        float a;
        bool read;   // rated as a text the player reads
        int plateShare;  // percent of the plate's colour over the grass
    };
    for (const TCase& c : {TCase{0.6f, true, 100}, TCase{0.2f, true, 100}, TCase{0.075f, false, 50}}) {
        SCOPED_TRACE(c.a);
        clearParticles();
        SetTextContrastMeasuring(true);
        TakeTextContrasts();
        const TPixmap shot = blackFrame([&] {
            SetColor(grass.r, grass.g, grass.b);
            DrawRect(0, 0, 800, 600);
            addTextParticle(u"Well done!", 400, 300, 0, -0.8f, c.a, 0, 0.005f, gFontAklatan24,
                            palette::kBrown, palette::kGrassLight);
            drawParticles();
        });
        const std::vector<TTextContrast> rated = TakeTextContrasts();
        SetTextContrastMeasuring(false);
        ASSERT_EQ(rated.size(), c.read ? 1u : 0u);
        if (c.read) {
            EXPECT_TRUE(rated[0].readable()) << rated[0].describe();
        }
        // The plate's round left end, clear of the glyphs.
        SetCurrentFont(gFontAklatan24);
        const int x = 400 - StringWidth(u"Well done!") / 2 - FontHeight() / 4;
        const uint32_t at = rgbAt(shot, x, 300);
        const auto mix = [&](int p, int g) { return (p * c.plateShare + g * (100 - c.plateShare)) / 100; };
        EXPECT_NEAR(int(at >> 16), mix(plate.r, grass.r), 3);
        EXPECT_NEAR(int(at >> 8 & 0xFF), mix(plate.g, grass.g), 3);
    }
    clearParticles();
}

// The garden of the real content: a dog whose feet are behind the kennel's
// foot is hidden by the kennel drawn again, which lands on the kennel of the
// background (no seam, no shift); a dog in front stays over it.
TEST_F(WorldDrawing, ContentGardenKennelOverADogBehindIt) {
    if (!FURBEL_WITH_CONTENT || !fs::exists(fs::path(FURBEL_GAME_DIR) / "data/lokacje.dat"))
        GTEST_SKIP() << "the program folder is not generated in this build";
    use(FURBEL_GAME_DIR);
    loadElements();
    loadLocations();
    TLokacja& garden = *locationById(u"OGROD");
    const auto withDog = [&](int feet) {
        return blackFrame([&] {
            garden._drawBackground();
            SetColor(255, 0, 0);
            DrawRect(170, 190, 150, 110);  // the dog, over the whole kennel
            SetColor(255, 255, 255);
            garden._drawAgain(feet);
        });
    };
    const TPixmap bare = blackFrame([&] { garden._drawBackground(); });
    const TPixmap behind = withDog(290), inFront = withDog(310);
    SavePixmapAsPng(behind, u"/tmp/furbel-world-kennel.png");
    // Roof, wall, door and the wall's foot.
    for (const auto& [x, y] : {std::pair{245, 215}, {200, 260}, {290, 285}, {245, 290}, {250, 298}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        const uint32_t was = rgbAt(bare, x, y), now = rgbAt(behind, x, y);
        for (int shift : {0, 8, 16}) EXPECT_NEAR(int((now >> shift) & 0xFF), int((was >> shift) & 0xFF), 12);
        EXPECT_EQ(rgbAt(inFront, x, y), 0xFF0000u);
    }
    EXPECT_EQ(rgbAt(behind, 175, 195), 0xFF0000u) << "beside the kennel the dog shows";
}

}  // namespace
