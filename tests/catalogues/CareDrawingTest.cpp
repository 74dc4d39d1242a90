// Equipment, obstacles, decorations and trick icons drawn in a real window
// (Xvfb): where each lands relative to the location's offset and handles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "CatalogueFixture.h"
#include "game/shell/TLokacja.h"
#include "game/top/Wiring.h"
#include "platform/Draw2D.h"
#include "platform/Window.h"
#include "tests/support/WindowInput.h"

namespace {

// Draws pieces, obstacles, decorations and a trick icon into a real window and reads single pixels
// back to see where each landed. Every test gets a new window and a small catalogue whose pictures
// have one plain colour each, so a pixel's colour tells which picture covers it. The samples sit a
// few pixels inside or outside an expected edge, which ties down the position arithmetic. Without
// a display the tests are skipped.
class CareDrawing : public CatalogueFolder {
protected:
    void SetUp() override {
        // This check comes before anything is created, so a skipped test leaves neither a folder
        // nor a window behind.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under Xvfb)";
        CatalogueFolder::SetUp();
        lines("txt/c.txt", 2);
        // Colours are written as red, green, blue and alpha, while the pixel checks below leave
        // alpha out. Red is the fridge, green a back picture and blue a front picture.
        picture("gfx/fridge.png", 40, 40, 0xFF0000FF);
        picture("gfx/back.png", 20, 20, 0x00FF00FF);
        picture("gfx/front.png", 20, 20, 0x0000FFFF);
        // The tunnel's two pictures have different handles, so the two passes land at different
        // places. The hoop has a back picture only.
        write("data/agilityObjects.dat",
              "agility {\n\ttxtFile = \"txt/c.txt\"\n\tilosc = 2\n"
              "\tag1 {\n\t\tid = \"TUNEL\"\n\t\th1 = 10, 10\n\t\th2 = 0, 0\n"
              "\t\timg1 = \"gfx/back.png\"\n\t\timg2 = \"gfx/front.png\"\n\t}\n"
              "\tag2 {\n\t\tid = \"OBRECZ\"\n\t\th1 = 0, 0\n\t\timg1 = \"gfx/back.png\"\n\t}\n}\n");
        write("data/wyposarzenie.dat",
              "equipment {\n\ttxtFile = \"txt/c.txt\"\n\tilosc = 3\n"
              "\tequip1 {\n\t\tid = \"LODOWKA\"\n\t\ttyp = \"kuchnia-lodowka\"\n"
              "\t\timg = \"gfx/fridge.png\"\n\t\tpozycja = 100, 100\n\t}\n"
              "\tequip2 {\n\t\tid = \"TUNEL\"\n\t\ttyp = \"ogrod-tunel\"\n\t\tpozycja = 300, 100\n\t}\n"
              "\tequip3 {\n\t\tid = \"OBRECZ\"\n\t\ttyp = \"ogrod-obrecz\"\n\t\tpozycja = 500, 100\n\t}\n}\n");
        ASSERT_TRUE(OpenWindow(800, 600, 2, 60));
        loadAgilityObjects();
        loadEquipment();
        wireEquipment();
    }
    void TearDown() override {
        // Google Test runs TearDown for a skipped test too. In that case the base SetUp never ran,
        // so the base TearDown is left out as well.
        if (!WindowIsOpen()) return;
        CloseWindow();
        CatalogueFolder::TearDown();
    }
};

TEST_F(CareDrawing, PicturedPiecesIgnoreTheOffsetObstaclesFollowIt) {
    TLokacja garden;
    garden.x = 50;
    garden.y = 20;
    garden.wyposarzenie = {u"LODOWKA", u"TUNEL", u"OBRECZ"};
    const TPixmap back = blackFrame([&] { garden._drawWyposarzenie(); });
    SavePixmapAsPng(back, u"/tmp/furbel-cat-equipment.png");
    EXPECT_EQ(rgbAt(back, 105, 105), 0xFF0000u);  // at its own place
    // With the location's offset of 50, 20 added, the fridge would start at (150, 120) and cover
    // this pixel; black shows that the offset was not applied.
    EXPECT_EQ(rgbAt(back, 155, 125), 0x000000u);
    // The tunnel's back picture: place + offset - handle = (340, 110).
    EXPECT_EQ(rgbAt(back, 342, 112), 0x00FF00u);
    // Two pixels left of the edge at 300 + 50 - 10 = 340, so a handle that was ignored or added
    // would be noticed on one of these two lines.
    EXPECT_EQ(rgbAt(back, 338, 112), 0x000000u);
    // The hoop has a zero handle and starts at (500 + 50, 100 + 20) = (550, 120).
    EXPECT_EQ(rgbAt(back, 552, 122), 0x00FF00u);

    // The second pass: only the tunnel's front; the hoop has no front picture
    // and the fridge is not drawn again.
    const TPixmap front = blackFrame([&] { garden._drawWyposarzenie2(); });
    // The front picture's handle is 0, 0, so it starts at (350, 120), ten pixels right of and
    // below the back one.
    EXPECT_EQ(rgbAt(front, 355, 125), 0x0000FFu);
    EXPECT_EQ(rgbAt(front, 552, 122), 0x000000u);
    EXPECT_EQ(rgbAt(front, 105, 105), 0x000000u);
}

TEST_F(CareDrawing, DecorationsAndTrickIconsAtTheirPlaces) {
    // The horizontal handle of 10 shifts the decoration left, which the checks at 292 and 288
    // depend on.
    write("data/elementyTla.dat",
          "elementy {\n\ti = 1\n\tel1 {\n\t\timg = \"gfx/back.png\"\n\t\tid = 7\n\t\th = 10, 0\n\t}\n}\n");
    loadGardenElementData();
    wireGardenDecorations();
    auto deco = std::make_shared<TElementOgrodu>();
    deco->ED = findGardenElementData(7);
    deco->dim.x = 200.7f;
    deco->dim.y = 300;
    TLokacja loc;
    loc.tlo.elementy.push_back(deco);
    loc.x = 100;

    TSztuczka trick;
    trick.img = findGardenElementData(7)->img;  // any 20 x 20 picture
    // The icon shares this picture with the decoration, so the handle becomes 10, 10 for both. The
    // horizontal one was 10 already, and row 305 lies inside the decoration with either vertical
    // handle, so the decoration checks still hold.
    CenterImageHandle(trick.img);
    trick.dim.x = 600;
    trick.dim.y = 400;
    trick.s = 1;
    const TPixmap shot = blackFrame([&] {
        loc._drawBackground();
        trick.draw(2);  // 40 x 40 around (600, 400)
    });
    EXPECT_EQ(rgbAt(shot, 292, 305), 0x00FF00u);  // 100 + 200 - handle 10
    EXPECT_EQ(rgbAt(shot, 288, 305), 0x000000u);
    // Twice the size of 20 around (600, 400) gives a corner at (580, 380): this pixel is just
    // inside it, and 578 on the next line is just outside.
    EXPECT_EQ(rgbAt(shot, 582, 382), 0x00FF00u);
    EXPECT_EQ(rgbAt(shot, 578, 400), 0x000000u);
    float sx = 0, sy = 0;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1);  // the icon leaves the scale as it found it
}

}  // namespace
