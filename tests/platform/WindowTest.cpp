#include <GL/glew.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Draw2D.h"
#include "platform/Draw2DInternal.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/TFont.h"
#include "platform/TextContrast.h"
#include "platform/Window.h"
#include "platform/WindowInternal.h"

namespace {

// No session bus: the address is set to one libdbus refuses at once (else it
// forks a bus launcher and waits on it); a desktop's bus, by address or by
// its socket in the runtime folder, is kept.
TEST(SessionBus, OnlyAMissingBusIsKeptOff) {
    const char* savedAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keepAddress = savedAddress ? savedAddress : "", keepRuntime = savedRuntime ? savedRuntime : "";
    const std::filesystem::path runtime = std::filesystem::temp_directory_path() /
                                          ("furbel-bus-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
    KeepOffMissingSessionBus();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    KeepOffMissingSessionBus();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string bus = (runtime / "bus").string();
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", bus.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    KeepOffMissingSessionBus();
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    ::close(fd);

    std::filesystem::remove_all(runtime);
    if (savedAddress) setenv("DBUS_SESSION_BUS_ADDRESS", keepAddress.c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (savedRuntime) setenv("XDG_RUNTIME_DIR", keepRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One window for the whole suite, as the game has.
class PlatformWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // As the game starts: the driver loading while the window is asked for.
        LoadGlDriverAhead();
        if (getenv("DISPLAY")) opened = OpenWindow(800, 600, 2, 60);
    }
    static void TearDownTestSuite() { CloseWindow(); }
    void SetUp() override {
        if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(opened);
        SetClsColor(10, 20, 30);
        SetBlend(BLEND_SOLID);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetScale(1, 1);
        SetRotation(0);
        Cls();
        Poll();
        ClearKeyboard();
        ClearMouse();
    }
    static uint32_t rgb(const TPixmap& p, int x, int y) { return p.rgba(x, y) >> 8; }
    // Pixels in the rectangle that differ from the clear colour.
    static int inked(const TPixmap& p, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += rgb(p, x, y) != 0x0A141E;
        return n;
    }
    static bool opened;
};
bool PlatformWindow::opened = false;

}  // namespace

TEST_F(PlatformWindow, RectanglesLandOnExactPixelsWithTheirBlend) {
    EXPECT_EQ(LogicalWidth(), 800);
    EXPECT_TRUE(WindowIsOpen());
    EXPECT_FALSE(IsFullScreen());
    GLint accumBits = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &accumBits);
    EXPECT_EQ(HasAccumBuffer(), accumBits > 0);
    SetColor(255, 0, 0);
    DrawRect(100, 50, 20, 10);
    SetColor(0, 255, 0);
    DrawRectOutline(200, 50, 5, 4);
    SetColor(0, 0, 255);
    DrawLine(500, 50, 510, 50);
    DrawLine(520, 50, 520, 60);
    DrawOval(600, 50, 20, 10);
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    DrawRect(300, 50, 4, 4);
    SetBlend(BLEND_LIGHT);
    SetAlpha(1);
    SetColor(100, 0, 0);
    DrawRect(400, 50, 4, 4);
    SetColor(50, 0, 0);
    DrawRect(400, 50, 4, 4);  // adds up
    TPixmap p = GrabBackBuffer();
    ASSERT_EQ(p.width(), 800);
    ASSERT_EQ(p.height(), 600);
    EXPECT_EQ(rgb(p, 0, 0), 0x0A141Eu);
    struct Case { int x, y; uint32_t want; };
    for (const Case& c : {Case{100, 50, 0xFF0000}, Case{119, 59, 0xFF0000}, Case{120, 59, 0x0A141E},
                          Case{99, 50, 0x0A141E}, Case{100, 60, 0x0A141E}, Case{200, 50, 0x00FF00},
                          Case{204, 53, 0x00FF00}, Case{202, 51, 0x0A141E}, Case{205, 53, 0x0A141E},
                          Case{500, 50, 0x0000FF}, Case{510, 50, 0x0000FF}, Case{511, 50, 0x0A141E},
                          Case{505, 51, 0x0A141E}, Case{520, 60, 0x0000FF}, Case{520, 61, 0x0A141E},
                          Case{610, 55, 0x0000FF}, Case{601, 51, 0x0A141E}, Case{618, 58, 0x0A141E}})
        EXPECT_EQ(rgb(p, c.x, c.y), c.want) << c.x << "," << c.y;
    const uint8_t* half = p.pixel(301, 51);
    EXPECT_NEAR(half[0], (255 + 10) / 2, 2);
    EXPECT_NEAR(half[2], (255 + 30) / 2, 2);
    EXPECT_NEAR(p.pixel(401, 51)[0], 10 + 150, 2);
}

// Rectangles sent as one draw cover the pixels, and blend, exactly as drawn
// one by one: plain, translucent and overlapping, and scaled (which falls
// back to one draw each, every rectangle scaled around its own corner).
TEST_F(PlatformWindow, RectanglesInOneDrawLookAsDrawnOneByOne) {
    const std::vector<TRect2D> rects = {
        {10.4f, 300, 30.2f, 1.3f}, {8.7f, 301.3f, 33.6f, 1.3f}, {20, 296, 6, 12}, {0.5f, 310.5f, 4, 4}};
    struct Case {
        const char* what;
        float alpha, scale;
    } cases[] = {{"plain", 1, 1}, {"translucent", 0.5f, 1}, {"scaled", 1, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cls();
        SetBlend(BLEND_ALPHA);
        SetColor(0x5D, 0x40, 0x37);
        SetAlpha(c.alpha);
        SetScale(c.scale, c.scale);
        for (const TRect2D& r : rects) DrawRect(r.x, r.y, r.w, r.h);
        std::vector<TRect2D> moved = rects;
        for (TRect2D& r : moved) r.x += 200;
        DrawRects(moved.data(), int(moved.size()));
        SetScale(1, 1);
        SetAlpha(1);
        const TPixmap p = GrabBackBuffer();
        EXPECT_GT(inked(p, 0, 290, 100, 330), 100);
        int differing = 0;
        for (int y = 290; y < 330; ++y)
            for (int x = 0; x < 100; ++x) differing += rgb(p, x, y) != rgb(p, x + 200, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(PlatformWindow, ImagesDrawCellsWithHandleScaleAndMask) {
    // Two 2x2 cells side by side: red with a black corner, then blue.
    TPixmap pix(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) pix.setRgba(x, y, x < 2 ? 0xFF0000FF : 0x0000FFFF);
    pix.setRgba(0, 0, 0x000000FF);
    const std::string file = std::filesystem::temp_directory_path() / "furbel-cells.png";
    ASSERT_TRUE(SavePixmapAsPng(pix, fromUtf8(file)));
    TImagePtr img = LoadImageCells(fromUtf8(file), 2, 2, 0, 2, IMG_MASKED);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->cells(), 2);
    EXPECT_EQ(ImageWidth(img), 2);
    EXPECT_FALSE(LoadImageCells(fromUtf8(file), 2, 2, 5, 1));  // no such cell
    TImagePtr whole = LoadImageFile(fromUtf8(file));  // the default masks too
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->cells(), 1);
    EXPECT_EQ(ImageWidth(whole), 4);
    CenterImageHandle(whole);
    DrawImage(whole, 500, 100);
    SetImageHandle(img, 1, 1);
    DrawImage(img, 50, 100, 0);
    DrawImage(img, 60, 100, 1);
    DrawImage(img, 70, 100, 2);  // out of range: nothing
    SetScale(3, 3);
    DrawImage(img, 100, 100, 1);
    SetScale(1, 1);
    DrawImageRect(img, 200, 100, 8, 4, 1);
    DrawSubImageRect(img, 300, 100, 4, 4, 1, 0, 1, 2, 0);  // the right column of cell 0
    TPixmap p = GrabBackBuffer();
    struct Case { int x, y; uint32_t want; };
    for (const Case& c : {Case{49, 99, 0x0A141E},  // masked black corner
                          Case{50, 99, 0xFF0000}, Case{50, 100, 0xFF0000}, Case{51, 100, 0x0A141E},
                          Case{59, 99, 0x0000FF}, Case{60, 100, 0x0000FF},
                          Case{69, 99, 0x0A141E}, Case{97, 97, 0x0000FF}, Case{102, 102, 0x0000FF},
                          Case{103, 103, 0x0A141E}, Case{96, 97, 0x0A141E},
                          Case{196, 98, 0x0000FF}, Case{203, 101, 0x0000FF}, Case{204, 101, 0x0A141E},
                          Case{300, 100, 0xFF0000}, Case{303, 103, 0xFF0000},
                          Case{498, 99, 0x0A141E}, Case{499, 99, 0xFF0000}, Case{501, 100, 0x0000FF}})
        EXPECT_EQ(rgb(p, c.x, c.y), c.want) << c.x << "," << c.y;
    std::filesystem::remove(file);
}

// Loads share one decode per file, flags and cells; a file is decoded when
// first drawn, its pixels are not kept once uploaded, and the shared textures
// go with their last owner.
TEST_F(PlatformWindow, ImageFilesAreDecodedOnceAndFreedWithTheirLastOwner) {
    TPixmap pix(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) pix.setRgba(x, y, x < 2 ? 0xFF0000FF : 0x00FF00FF);
    const std::string path = std::filesystem::temp_directory_path() / "furbel-cache.png";
    const UString file = fromUtf8(path);
    ASSERT_TRUE(SavePixmapAsPng(pix, file));
    const long long before = ImageFileDecodes();
    TImagePtr a = LoadImageFile(file, IMG_FILTERED), b = LoadImageFile(file, IMG_FILTERED);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ImageWidth(a), 4);
    EXPECT_EQ(ImageFileDecodes(), before) << "loading reads the size only";
    EXPECT_FALSE(a->resident());
    SetImageHandle(a, 2, 0);  // handles stay each owner's own
    EXPECT_EQ(b->handleX, 0);
    DrawImage(a, 100, 400);
    DrawImage(b, 200, 400);
    EXPECT_EQ(ImageFileDecodes(), before + 1);
    EXPECT_EQ(a->texture(0), b->texture(0));
    EXPECT_TRUE(b->resident());

    // Other flags, or the same file as cells, are images of their own.
    TImagePtr masked = LoadImageFile(file, IMG_MASKED), cells = LoadImageCells(file, 2, 2, 0, 2, IMG_FILTERED);
    ASSERT_TRUE(masked && cells);
    EXPECT_NE(masked->texture(0), a->texture(0));
    EXPECT_EQ(cells->cells(), 2);
    EXPECT_NE(cells->texture(1), a->texture(0));
    EXPECT_EQ(ImageFileDecodes(), before + 3);
    DrawImage(cells, 300, 400, 1);

    // A reader of the pixels gets the picture back from the file.
    TPixmapPtr read = a->pixels();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rgba(0, 0), 0xFF0000FFu);
    EXPECT_EQ(read->rgba(3, 1), 0x00FF00FFu);

    const TPixmap shot = GrabBackBuffer();
    EXPECT_EQ(rgb(shot, 98, 400), 0xFF0000u);   // a's handle moved it 2 left
    EXPECT_EQ(rgb(shot, 203, 400), 0x00FF00u);
    EXPECT_EQ(rgb(shot, 300, 400), 0x00FF00u);  // the second cell

    // Freed with the last owner: a new load decodes again, the old name is gone.
    const unsigned name = a->texture(0);
    a.reset();
    EXPECT_TRUE(glIsTexture(name));
    b.reset();
    EXPECT_FALSE(glIsTexture(name));
    TImagePtr again = LoadImageFile(file, IMG_FILTERED);
    again->texture(0);
    EXPECT_EQ(ImageFileDecodes(), before + 5);

    // Released, an image draws again from its file; rewritten, the file gives new pixels.
    again->release();
    EXPECT_FALSE(again->resident());
    pix.setRgba(0, 0, 0x0000FFFF);
    ASSERT_TRUE(SavePixmapAsPng(pix, file));
    TImagePtr changed = LoadImageFile(file, IMG_FILTERED);
    ASSERT_TRUE(changed->pixels());
    EXPECT_EQ(changed->pixels()->rgba(0, 0), 0x0000FFFFu);
    DrawImage(again, 400, 400);
    EXPECT_TRUE(again->resident());
    EXPECT_EQ(rgb(GrabBackBuffer(), 400, 400), 0x0000FFu);

    // A file that stops decoding draws nothing and is not tried every frame.
    std::filesystem::resize_file(path, 60);
    TImagePtr broken = LoadImageFile(file, IMG_FILTERED);
    ASSERT_TRUE(broken) << "the header still reads";
    const long long tried = ImageFileDecodes();
    for (int i = 0; i < 3; ++i) DrawImage(broken, 500, 400);
    EXPECT_EQ(ImageFileDecodes(), tried + 1);
    EXPECT_EQ(rgb(GrabBackBuffer(), 500, 400), 0x0A141Eu);
    EXPECT_FALSE(LoadImageFile(u"/nonexistent/furbel.png"));
    std::filesystem::remove(path);
}

// Inside a decode-ahead scope a loaded picture is decoded on a worker before
// it is drawn, and draws exactly as one decoded at its draw; what the scope
// did not draw is dropped and decoded again when drawn.
TEST_F(PlatformWindow, PicturesDecodedAheadDrawAsAnyOther) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "no core to decode on";
    // Red and green halves with black specks, saved twice: one copy loaded
    // ahead, the other as usual.
    TPixmap pix(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) pix.setRgba(x, y, (x + y) % 5 == 0 ? 0x000000FF : x < 8 ? 0xFF0000FF : 0x00FF00FF);
    const std::string dir = std::filesystem::temp_directory_path();
    const UString early = fromUtf8(dir + "/furbel-ahead-a.png"), usual = fromUtf8(dir + "/furbel-ahead-b.png"),
                  unused = fromUtf8(dir + "/furbel-ahead-c.png");
    for (const UString& f : {early, usual, unused}) ASSERT_TRUE(SavePixmapAsPng(pix, f));
    const auto decodesReach = [](long long n) {
        for (int i = 0; i < 500 && ImageFileDecodes() < n; ++i) SleepMillis(10);
        return ImageFileDecodes() >= n;
    };
    TImagePtr whole, cells, plainWhole, plainCells, later;
    const long long before = ImageFileDecodes();
    {
        const TDecodeAhead ahead;
        whole = LoadImageFile(early, IMG_MASKED | IMG_FILTERED);
        cells = LoadImageCells(early, 8, 8, 0, 2, IMG_MASKED | IMG_FILTERED);
        later = LoadImageFile(unused, IMG_MASKED | IMG_FILTERED);
        ASSERT_TRUE(whole && cells && later);
        EXPECT_TRUE(decodesReach(before + 3)) << "decoded with no draw";
        DrawImage(whole, 100, 500);
        DrawImage(cells, 200, 500, 0);
        DrawImage(cells, 220, 500, 1);
        EXPECT_EQ(ImageFileDecodes(), before + 3) << "the draws use the early pixels";
    }
    plainWhole = LoadImageFile(usual, IMG_MASKED | IMG_FILTERED);
    plainCells = LoadImageCells(usual, 8, 8, 0, 2, IMG_MASKED | IMG_FILTERED);
    SetScale(2, 2);  // filtering shows what masking left at the specks' edges
    DrawImage(whole, 300, 400);
    DrawImage(plainWhole, 300, 450);
    DrawImage(cells, 400, 400, 1);
    DrawImage(plainCells, 400, 450, 1);
    SetScale(1, 1);
    EXPECT_EQ(ImageFileDecodes(), before + 5);
    DrawImage(later, 500, 400);  // dropped at the scope's end: decoded now
    EXPECT_EQ(ImageFileDecodes(), before + 6);
    const TPixmap p = GrabBackBuffer();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(p.rgba(300 + x, 400 + y), p.rgba(300 + x, 450 + y)) << "whole " << x << "," << y;
            if (x < 16) { ASSERT_EQ(p.rgba(400 + x, 400 + y), p.rgba(400 + x, 450 + y)) << "cell " << x << "," << y; }
        }
    EXPECT_EQ(rgb(p, 300, 400), 0x0A141Eu);  // a speck, masked
    EXPECT_EQ(rgb(p, 302, 400), 0xFF0000u);
    EXPECT_EQ(rgb(p, 501, 400), 0xFF0000u);
    for (const UString& f : {early, usual, unused}) std::filesystem::remove(toUtf8(f));
}

TEST_F(PlatformWindow, PaddedTexturesShowOnlyTheirPicture) {
    // 3x3, padded to 4x4 where the driver lacks other sizes: the padding
    // must never show, also when filtered and scaled up.
    TPixmap pix(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) pix.setRgba(x, y, x == 2 ? 0x00FF00FF : 0xFF0000FF);
    for (bool padded : {false, true}) {
        SetNpotTexturesDisabledForTests(padded);
        TImagePtr img = CreateImageFromPixmap(pix, IMG_FILTERED);
        TImagePtr sharp = CreateImageFromPixmap(pix, 0);
        const float y = padded ? 300 : 200;
        DrawImage(img, 100, y);
        SetScale(10, 10);
        DrawImage(img, 200, y);
        DrawImage(sharp, 300, y);
        SetScale(1, 1);
        TPixmap p = GrabBackBuffer();
        EXPECT_EQ(rgb(p, 100, int(y)), 0xFF0000u) << padded;
        EXPECT_EQ(rgb(p, 102, int(y) + 2), 0x00FF00u) << padded;
        EXPECT_EQ(rgb(p, 103, int(y) + 2), 0x0A141Eu) << padded;
        EXPECT_EQ(rgb(p, 229, int(y) + 29), 0x00FF00u) << padded;  // the right edge stays green
        EXPECT_EQ(rgb(p, 200, int(y)), 0xFF0000u) << padded;
        EXPECT_EQ(rgb(p, 230, int(y) + 15), 0x0A141Eu) << padded;
        EXPECT_EQ(rgb(p, 319, int(y) + 15), 0xFF0000u) << padded;  // cells keep their width
        EXPECT_EQ(rgb(p, 320, int(y) + 15), 0x00FF00u) << padded;
        EXPECT_EQ(rgb(p, 329, int(y) + 29), 0x00FF00u) << padded;
    }
    SetNpotTexturesDisabledForTests(false);
}

TEST_F(PlatformWindow, DrawingRecoversFromWhateverThe3DRenderLeft) {
    // The engine's render leaves its own projection, viewport, depth test,
    // lighting and texturing behind when it does not restore them, and says
    // so (Forget2DState).
    SetColor(0, 255, 0);
    DrawRect(700, 500, 2, 2);  // the 2D layer has just set this very colour
    glViewport(0, 0, 10, 10);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(5, 5, -20);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 0, 0);
    Forget2DState();
    DrawRect(10, 500, 6, 6);
    TPixmap p = GrabBackBuffer();
    EXPECT_EQ(rgb(p, 10, 500), 0x00FF00u);
    EXPECT_EQ(rgb(p, 15, 505), 0x00FF00u);
    EXPECT_EQ(rgb(p, 16, 505), 0x0A141Eu);
    glDisable(GL_CULL_FACE);
}

TEST_F(PlatformWindow, StateSavedAroundA3DSwitchIsKnownAgainAfterIt) {
    // As the engine switches: the 2D layer's state saved, GL pushed, changed
    // by the render, popped.
    SetBlend(BLEND_ALPHA);
    SetColor(255, 0, 0);
    SetAlpha(0.5f);
    DrawRect(100, 100, 4, 4);
    auto switchTo3DAndBack = [](bool popped) {
        Suspend2DState();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_BLEND);
        glColor4f(0, 0, 1, 1);
        glViewport(0, 0, 10, 10);
        if (popped) glPopAttrib();
        Resume2DState(popped);
    };
    switchTo3DAndBack(true);
    DrawRect(110, 100, 4, 4);  // nothing changed since the save: nothing is sent
    switchTo3DAndBack(false);  // the pop ran out: the state is sent again
    DrawRect(120, 100, 4, 4);
    glPopAttrib();  // what the last switch left pushed
    glColor4f(0, 0, 1, 1);
    Resume2DState(true);  // no save left to give back: the state is sent again
    DrawRect(130, 100, 4, 4);
    TPixmap p = GrabBackBuffer();
    // Half red over the clear colour (10, 20, 30).
    for (int x : {100, 110, 120, 130}) {
        const uint32_t c = rgb(p, x + 1, 101);
        EXPECT_NEAR(int(c >> 16), 132, 1) << x;
        EXPECT_NEAR(int((c >> 8) & 0xFF), 10, 1) << x;
        EXPECT_NEAR(int(c & 0xFF), 15, 1) << x;
    }
}

TEST_F(PlatformWindow, OpaquePicturesLookTheSameWithoutBlending) {
    // Opaque, half transparent, and opaque but masked: over a green bar, in
    // alpha mode at full and at half alpha.
    TPixmap solid(2, 2), half(2, 2), masked(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            solid.setRgba(x, y, 0xFF0000FF);
            half.setRgba(x, y, 0xFF000080);
            masked.setRgba(x, y, x == 0 ? 0x000000FF : 0xFF0000FF);
        }
    TImagePtr solidImg = CreateImageFromPixmap(solid, 0), halfImg = CreateImageFromPixmap(half, 0);
    TImagePtr maskedImg = CreateImageFromPixmap(masked, IMG_MASKED);
    SetColor(0, 255, 0);
    DrawRect(0, 400, 200, 10);
    SetColor(255, 255, 255);
    SetBlend(BLEND_ALPHA);
    struct Case { TImagePtr img; float alpha; int x; uint32_t left, right; };
    const Case cases[] = {
        {solidImg, 1.0f, 10, 0xFF0000, 0xFF0000},
        {halfImg, 1.0f, 20, 0x807F00, 0x807F00},
        {maskedImg, 1.0f, 30, 0x00FF00, 0xFF0000},  // the masked texel shows the bar
        {solidImg, 0.5f, 40, 0x807F00, 0x807F00},
        {solidImg, 1.0f, 50, 0xFF0000, 0xFF0000},  // after a blended draw
    };
    for (const Case& c : cases) {
        SetAlpha(c.alpha);
        DrawImage(c.img, float(c.x), 402);
    }
    TPixmap p = GrabBackBuffer();
    for (const Case& c : cases) {
        for (int dx : {0, 1}) {
            const uint32_t got = rgb(p, c.x + dx, 403), want = dx ? c.right : c.left;
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 1)
                    << c.x + dx << " channel " << shift;
        }
    }
}

// Pictures packed into one texture draw pixel for pixel as they did each in
// its own: masked, plain, stretched, in part and scaled, filtered at their
// edges as a texture of their own is; a mipmapped one stays out, and one
// released from the pack draws the same from a texture of its own.
TEST_F(PlatformWindow, PackedPicturesShareATextureAndDrawAsBefore) {
    TPixmap cells(6, 3), plain(5, 4), mip(4, 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) cells.setRgba(x, y, x < 3 ? 0xFF4020FF : 0x2040FFFF);
    cells.setRgba(0, 0, 0x000000FF);  // masked
    cells.setRgba(4, 1, 0xFFFF0080);  // half transparent
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) plain.setRgba(x, y, 0x10E0A0FF - uint32_t(x * 0x30000) + uint32_t(y * 0x20));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) mip.setRgba(x, y, 0xA0A0A0FF);
    const std::string file = std::filesystem::temp_directory_path() / "furbel-pack.png";
    ASSERT_TRUE(SavePixmapAsPng(cells, fromUtf8(file)));
    TImagePtr a = LoadImageCells(fromUtf8(file), 3, 3, 0, 2, IMG_DEFAULT);
    TImagePtr b = CreateImageFromPixmap(plain, IMG_DEFAULT);
    TImagePtr m = CreateImageFromPixmap(mip, IMG_FILTERED | IMG_MIPMAPPED);
    ASSERT_TRUE(a && b && m);
    SetImageHandle(a, 1, 1);
    auto drawAll = [&](float y) {
        SetBlend(BLEND_ALPHA);
        DrawImage(a, 20, y, 0);
        DrawImage(a, 30, y, 1);
        DrawImage(b, 40, y);
        DrawImageRect(b, 50, y, 13, 7);
        DrawSubImageRect(a, 70, y, 6, 6, 1, 0, 2, 2, 1);
        DrawImage(m, 80, y);
        SetScale(2.5f, 2.5f);
        DrawImage(b, 90, y);
        SetScale(1, 1);
    };
    Cls();
    drawAll(100);
    const unsigned own = b->texture(0), mipOwn = m->texture(0);
    PackImages({a, b, m});
    EXPECT_EQ(a->texture(0), b->texture(0));
    EXPECT_EQ(a->texture(1), b->texture(0));
    EXPECT_NE(b->texture(0), own);
    EXPECT_FALSE(glIsTexture(own)) << "the picture's own texture went with the packing";
    EXPECT_EQ(m->texture(0), mipOwn);
    drawAll(200);
    a->release();  // a file's picture: it can be decoded again
    drawAll(300);
    EXPECT_NE(a->texture(0), b->texture(0));
    TPixmap p = GrabBackBuffer();
    int differing = 0, drawn = 0;
    for (int y = 90; y < 120; ++y)
        for (int x = 10; x < 110; ++x) {
            drawn += rgb(p, x, y) != rgb(p, 0, 0);
            differing += rgb(p, x, y + 100) != rgb(p, x, y);
            differing += rgb(p, x, y + 200) != rgb(p, x, y);
        }
    EXPECT_GT(drawn, 150);
    EXPECT_EQ(differing, 0);
    std::filesystem::remove(file);
}

// At alpha 0 a blended draw leaves every pixel as it was, and is not sent;
// the modes that do not blend by alpha still draw.
TEST_F(PlatformWindow, DrawsAtAlphaZeroChangeOnlyWhatTheirModeChanges) {
    TPixmap red(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) red.setRgba(x, y, 0xFF0000FF);
    TImagePtr img = CreateImageFromPixmap(red, 0);
    SetBlend(BLEND_SOLID);
    SetAlpha(1);
    SetColor(0, 255, 0);
    DrawRect(0, 420, 200, 10);
    SetColor(255, 255, 255);
    struct Case { int mode, x; uint32_t want; };
    const Case cases[] = {
        {BLEND_ALPHA, 10, 0x00FF00},
        {BLEND_LIGHT, 20, 0x00FF00},
        {BLEND_SHADE, 30, 0x000000},  // red times green, whatever the alpha
    };
    SetAlpha(0);
    for (const Case& c : cases) {
        SetBlend(c.mode);
        DrawImage(img, float(c.x), 422);
        DrawRect(float(c.x + 4), 422, 2, 2);
    }
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    TPixmap p = GrabBackBuffer();
    for (const Case& c : cases) {
        EXPECT_EQ(rgb(p, c.x, 423), c.want) << c.mode;
        EXPECT_EQ(rgb(p, c.x + 4, 423), c.mode == BLEND_SHADE ? 0x00FF00u : c.want) << c.mode;
    }
}

// A FIFO where a picture belongs is no picture: its load neither waits for a
// writer nor reads forever.
TEST_F(PlatformWindow, AFifoInAPicturesPlaceLoadsAsNoPicture) {
    const std::string fifo = std::filesystem::temp_directory_path() / "furbel-fifo.png";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(LoadImageFile(fromUtf8(fifo), IMG_DEFAULT), nullptr);
    std::filesystem::remove(fifo);
}

// A picture is drawn without blending only when every pixel is opaque:
// one transparent pixel anywhere, in a block or past its end, counts.
TEST_F(PlatformWindow, OnePixelLessThanOpaqueAnywhereMakesAPictureBlend) {
    const int w = 37, h = 29;  // no whole number of any block size
    for (int at : {-1, 0, 5, 255, 256, 257, 700, w * h - 1}) {
        std::vector<unsigned char> rgba(size_t(w) * h * 4, 200);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        if (at >= 0) rgba[size_t(at) * 4 + 3] = 254;
        const GLuint tex = UploadTexture(rgba.data(), w, h, 64, 32, IMG_FILTERED);
        EXPECT_EQ(TextureOpaque(tex), at < 0) << "transparent pixel " << at;
        glDeleteTextures(1, &tex);
    }
}

TEST_F(PlatformWindow, ClsDepthIsTakenOnceAfterEachCls) {
    EXPECT_TRUE(TakeClsDepth());  // SetUp cleared
    EXPECT_FALSE(TakeClsDepth());
    DrawRect(0, 0, 10, 10);  // 2D draws leave depth alone
    Cls();
    DrawRect(0, 0, 10, 10);
    EXPECT_TRUE(TakeClsDepth());
}

TEST_F(PlatformWindow, ClsKeepsLetterboxBarsBlack) {
    // A wider window: the logical picture sits between bars left and right.
    SDL_SetWindowSize(PlatformSdlWindow(), 1000, 600);
    int drawW = 0, drawH = 0;
    // A loaded display can take a while to resize.
    for (int i = 0; i < 250 && drawW != 1000; ++i) {
        Poll();
        Flip(0);
        SleepMillis(20);
        SDL_GL_GetDrawableSize(PlatformSdlWindow(), &drawW, &drawH);
    }
    ASSERT_EQ(drawW, 1000) << "the window was not resized";
    auto drawablePixel = [](int x, int y) {
        unsigned char c[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
        return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    };
    for (bool black : {false, true}) {
        SetClsColor(black ? 0 : 10, black ? 0 : 20, black ? 0 : 30);
        Cls();
        const uint32_t picture = black ? 0 : 0x0A141E;
        EXPECT_EQ(drawablePixel(5, 300), 0u) << black;      // the left bar
        EXPECT_EQ(drawablePixel(995, 300), 0u) << black;    // the right bar
        EXPECT_EQ(drawablePixel(500, 300), picture) << black;
        EXPECT_EQ(drawablePixel(101, 300), picture) << black;
    }
    SDL_SetWindowSize(PlatformSdlWindow(), 800, 600);
    for (int i = 0; i < 250 && drawW != 800; ++i) {
        Poll();
        Flip(0);
        SleepMillis(20);
        SDL_GL_GetDrawableSize(PlatformSdlWindow(), &drawW, &drawH);
    }
    EXPECT_EQ(drawW, 800);
}

TEST_F(PlatformWindow, EachFontFileIsOpenedOnceAndEachSizeMadeOnce) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no system font";
    const UString path = fromUtf8(kFont);
    TFontFacePtr face = LoadFontFace(path);
    ASSERT_TRUE(face);
    TFontPtr a = LoadFont(path, 14), b = LoadFont(path, 14), c = LoadFont(path, 22);
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->fontFace(), face);
    EXPECT_EQ(c->fontFace(), face);
    EXPECT_EQ(LoadFontFace(path), face);
    // Two sizes of one face keep their own metrics and widths, drawn in turn.
    SetCurrentFont(a);
    const int smallW = StringWidth(u"Wąż"), smallH = FontHeight();
    SetCurrentFont(c);
    const int bigW = StringWidth(u"Wąż");
    EXPECT_GT(bigW, smallW * 22 / 14 - 3);
    EXPECT_GT(FontHeight(), smallH);
    DrawString(u"Wąż", 100, 300);
    SetCurrentFont(a);
    EXPECT_EQ(StringWidth(u"Wąż"), smallW);
    DrawString(u"Wąż", 100, 350);
    TPixmap p = GrabBackBuffer();
    EXPECT_GT(inked(p, 100, 300, 100 + bigW, 300 + c->height()), 40);
    EXPECT_EQ(inked(p, 100 + bigW + 2, 300, 200, 340), 0);
    EXPECT_GT(inked(p, 100, 350, 100 + smallW, 350 + smallH), 20);
    EXPECT_EQ(inked(p, 100 + smallW + 2, 350, 200, 380), 0);
    SetCurrentFont(nullptr);
    // A file that is no font, and a missing one.
    const std::string notFont = std::filesystem::temp_directory_path() / "furbel-not-a-font.ttf";
    ASSERT_TRUE(WriteFileAtomic(fromUtf8(notFont), "plain text", 10));
    EXPECT_FALSE(LoadFontFace(fromUtf8(notFont)));
    EXPECT_FALSE(LoadFont(fromUtf8(notFont), 12));
    EXPECT_FALSE(LoadFontFace(u"/nonexistent.ttf"));
    std::filesystem::remove(notFont);
}

TEST_F(PlatformWindow, TrueTypeTextIsMeasuredAndDrawnInItsBox) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no system font";
    EXPECT_FALSE(LoadFont(u"/nonexistent.ttf", 12));
    TFontPtr font = LoadFont(fromUtf8(kFont), 20);
    ASSERT_TRUE(font);
    SetCurrentFont(font);
    const int w1 = StringWidth(u"W"), w2 = StringWidth(u"WW");
    EXPECT_GT(w1, 8);
    EXPECT_NEAR(w2, 2 * w1, 1);
    EXPECT_GT(StringWidth(u"Łóżeczko"), StringWidth(u"Lozeczko") - 3);
    EXPECT_GT(StringWidth(u"ł"), 0);
    EXPECT_GT(StringWidth(u"\u20AC"), 0);  // beyond Latin-1: cached on first use
    EXPECT_GE(FontHeight(), 20);
    EXPECT_LE(FontHeight(), 30);
    EXPECT_EQ(StringHeight(u"x"), FontHeight());

    SetColor(255, 255, 0);
    const UString text = u"Żółw €";
    DrawString(text, 300, 300);
    const int w = StringWidth(text), h = FontHeight();
    TPixmap p = GrabBackBuffer();
    EXPECT_GT(inked(p, 300, 300, 300 + w, 300 + h), 30);
    EXPECT_EQ(inked(p, 280, 280, 300 + w + 20, 299), 0);          // above
    EXPECT_EQ(inked(p, 280, 300 + h + 1, 300 + w + 20, 340), 0);  // below
    EXPECT_EQ(inked(p, 300 + w + 2, 300, 300 + w + 20, 300 + h), 0);
    // Letters first met once their page is on the card are added to it.
    DrawString(u"XYZ", 300, 400);
    const TPixmap later = GrabBackBuffer();
    EXPECT_GT(inked(later, 300, 400, 300 + StringWidth(u"XYZ"), 400 + h), 30);
    EXPECT_EQ(inked(later, 300, 300, 300 + w, 300 + h), inked(p, 300, 300, 300 + w, 300 + h));

    // A large size fills several atlas pages; the last-made glyphs still draw.
    TFontPtr big = LoadFont(fromUtf8(kFont), 96);
    ASSERT_TRUE(big);
    SetCurrentFont(big);
    EXPECT_GT(StringWidth(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 1000);
    Cls();
    DrawString(u"żŹ", 100, 100);
    EXPECT_GT(inked(GrabBackBuffer(), 100, 100, 100 + StringWidth(u"żŹ"), 100 + FontHeight()), 500);

    SetCurrentFont(nullptr);
    EXPECT_EQ(StringWidth(u"W"), 0);
    DrawString(u"W", 500, 500);  // no font: nothing, no crash
    EXPECT_EQ(inked(GrabBackBuffer(), 490, 490, 530, 530), 0);
}

TEST(TextContrastRule, LuminanceRatiosAndTheFiguresTextsNeed) {
    EXPECT_NEAR(ContrastRatio(0, 0, 0, 255, 255, 255), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(255, 255, 255, 0, 0, 0), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(120, 40, 200, 120, 40, 200), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(255, 255, 255, 0xFB, 0xD9, 0x8A), 1.36, 0.01);  // white on pale honey
    EXPECT_NEAR(ContrastRatio(0x4E, 0x34, 0x2E, 0xFF, 0xF4, 0xE0), 10.39, 0.01);  // brown on cream
    for (auto [size, needed] : {std::pair{10, 4.5}, {19, 4.5}, {20, 3.0}, {42, 3.0}})
        EXPECT_EQ(NeededContrast(size), needed) << size;
}

TEST_F(PlatformWindow, TextsAreRatedAgainstThePixelsBehindTheirBoxes) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no system font";
    SetCurrentFont(LoadFont(fromUtf8(kFont), 16));
    SetTextContrastMeasuring(true);
    SetColor(0xFF, 0xF4, 0xE0);  // cream paper
    DrawRect(0, 0, 400, 300);
    SetColor(0x4E, 0x34, 0x2E);
    DrawString(u"Brown on cream", 20, 20);
    SetColor(255, 255, 0);
    DrawString(u"Yellow on cream", 20, 60);
    // An outlined text is its face against what lay behind the outline.
    SetColor(0, 0, 0);
    for (int d : {-1, 1}) DrawString(u"Outlined", 20 + d, 100 + d);
    SetColor(0xF2, 0xB8, 0x4B);
    DrawString(u"Outlined", 20, 100);
    // Half the box over dark brown: nine in ten pixels do not reach the figure.
    SetColor(0x4E, 0x34, 0x2E);
    DrawRect(20, 140, 300, 40);
    SetColor(0xFF, 0xF4, 0xE0);
    DrawString(u"Cream half on cream", 200, 150);
    SetAlpha(0.92f);
    DrawString(u"Nearly opaque cream on brown", 20, 150);
    SetAlpha(0.5f);
    DrawString(u"Fading, not rated", 20, 200);
    SetAlpha(1);
    std::vector<TTextContrast> texts = TakeTextContrasts();
    SetTextContrastMeasuring(false);
    std::map<std::string, TTextContrast> byWords;
    for (const TTextContrast& t : texts) byWords[toUtf8(t.text)] = t;
    ASSERT_EQ(byWords.size(), 5u);
    const TTextContrast& brown = byWords["Brown on cream"];
    EXPECT_NEAR(brown.ratio, ContrastRatio(0x4E, 0x34, 0x2E, 0xFF, 0xF4, 0xE0), 0.01);
    EXPECT_EQ(brown.needed, 4.5);
    EXPECT_TRUE(brown.readable());
    EXPECT_EQ(brown.x, 20);
    EXPECT_EQ(brown.w, StringWidth(u"Brown on cream"));
    EXPECT_EQ(brown.h, FontHeight());
    EXPECT_FALSE(byWords["Yellow on cream"].readable());
    const TTextContrast& outlined = byWords["Outlined"];
    EXPECT_EQ(outlined.r, 0xF2);
    EXPECT_NEAR(outlined.ratio, ContrastRatio(0xF2, 0xB8, 0x4B, 0xFF, 0xF4, 0xE0), 0.01);
    EXPECT_FALSE(byWords["Cream half on cream"].readable());
    // A translucent text shows a colour between its own and the brown.
    const TTextContrast& faded = byWords["Nearly opaque cream on brown"];
    EXPECT_FLOAT_EQ(faded.alpha, 0.92f);
    EXPECT_LT(faded.ratio, ContrastRatio(0xFF, 0xF4, 0xE0, 0x4E, 0x34, 0x2E) - 0.5);
    EXPECT_GT(faded.ratio, 4.5);
    EXPECT_EQ(faded.backR / 8, 0x4E / 8);
    EXPECT_NE(byWords["Yellow on cream"].describe().find("< 4.5 on "), std::string::npos);
    EXPECT_TRUE(TakeTextContrasts().empty());
}

TEST_F(PlatformWindow, BitmapTextStaysInItsCells) {
    glColor3f(1, 1, 1);
    DrawBitmapText(40, 200, "H#");
    TPixmap p = GrabBackBuffer();
    EXPECT_GT(inked(p, 40, 200, 48, 216), 10);
    EXPECT_GT(inked(p, 48, 200, 56, 216), 10);
    EXPECT_EQ(inked(p, 30, 190, 70, 200), 0);
    EXPECT_EQ(inked(p, 56, 200, 70, 216), 0);
    EXPECT_EQ(inked(p, 30, 216, 70, 230), 0);
}

TEST_F(PlatformWindow, InjectedKeysArriveAsVirtualKeyCodes) {
    const int keys[] = {VK_A + 5, VK_0 + 3, VK_F1 + 11, VK_ESCAPE, VK_RETURN, VK_SPACE, VK_BACK,
                        VK_TAB, VK_LEFT, VK_DOWN, VK_NUMPAD0 + 7, VK_ADD, VK_SUBTRACT, VK_MULTIPLY,
                        VK_DIVIDE, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PLUS, VK_DELETE, VK_PRIOR};
    for (int vk : keys) {
        InjectKey(vk, true);
        Poll();
        EXPECT_TRUE(KeyDown(vk)) << vk;
        InjectKey(vk, false);
        Poll();
        EXPECT_FALSE(KeyDown(vk)) << vk;
        EXPECT_EQ(KeyHitCount(vk), 1) << vk;
        EXPECT_EQ(KeyHitCount(vk), 0) << vk;  // consumed
    }
    InjectKey(VK_RSHIFT, true);
    Poll();
    EXPECT_TRUE(KeyDown(VK_SHIFT));
    EXPECT_EQ(KeyHitCount(VK_SHIFT), 1);
    InjectKey(VK_RSHIFT, false);
    Poll();
    EXPECT_FALSE(KeyDown(VK_SHIFT));
    EXPECT_EQ(KeyHitCount(0), 0);
    EXPECT_EQ(KeyHitCount(999), 0);
}

TEST_F(PlatformWindow, TypedTextArrivesAsCodeUnitsWithEditKeys) {
    InjectText(u"zażółć 🐶 and a long tail of text past one event's size");
    InjectKey(VK_BACK, true);
    InjectKey(VK_BACK, false);
    InjectKey(VK_RETURN, true);
    InjectKey(VK_RETURN, false);
    Poll();
    UString got;
    while (int c = NextTypedChar()) got += char16_t(c);
    EXPECT_EQ(got, UString(u"zażółć 🐶 and a long tail of text past one event's size") + u"\b\r");
    InjectText(u"x");
    Poll();
    ClearKeyboard();
    EXPECT_EQ(NextTypedChar(), 0);
}

// In a letterboxed picture the game's own pointer cannot be drawn over the
// bars: there the system pointer shows, and it hides again over the picture.
// A change of mode moves the picture under a pointer that stands still:
// without a motion the game's pointer is at once where the system's is,
// in the new picture (here before any pointer was injected).
TEST_F(PlatformWindow, AfterAModeChangeThePointerIsWhereTheSystemsIs) {
    SDL_DisplayMode desk{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desk), 0);
    const int gx = desk.w / 5, gy = desk.h / 5;
    SDL_WarpMouseGlobal(gx, gy);
    for (int i = 0; i < 10; ++i) {
        Poll();
        SleepMillis(10);
    }
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        SetWindowMode(mode);
        for (int i = 0; i < 20; ++i) {  // as the window manager answers
            Poll();
            Flip(0);
            SleepMillis(20);
        }
        ASSERT_EQ(IsFullScreen(), mode == 1);
        int winX = 0, winY = 0, atX = 0, atY = 0;
        SDL_GetWindowPosition(PlatformSdlWindow(), &winX, &winY);
        ASSERT_TRUE(SystemPointerInWindow(PlatformSdlWindow(), atX, atY));
        // Tests run side by side on one display: another may have moved it.
        if (atX + winX != gx || atY + winY != gy) GTEST_SKIP() << "the pointer was moved by another program";
        // Full screen letterboxes 800 x 600 into the desktop; a window shows it 1:1.
        double scale = 1, offX = winX, offY = winY;
        if (mode == 1) {
            scale = std::min(desk.w / 800.0, desk.h / 600.0);
            offX = (desk.w - 800 * scale) / 2, offY = (desk.h - 600 * scale) / 2;
        }
        EXPECT_NEAR(PointerX(), (gx - offX) / scale, 1.5);
        EXPECT_NEAR(PointerY(), (gy - offY) / scale, 1.5);
    }
}

TEST_F(PlatformWindow, ThePointerStaysVisibleOverTheLetterboxBars) {
    SDL_SetWindowSize(PlatformSdlWindow(), 1000, 600);
    int drawW = 0, drawH = 0;
    for (int i = 0; i < 250 && drawW != 1000; ++i) {
        Poll();
        Flip(0);
        SleepMillis(20);
        SDL_GL_GetDrawableSize(PlatformSdlWindow(), &drawW, &drawH);
    }
    ASSERT_EQ(drawW, 1000) << "the window was not resized";
    HideSystemPointer();
    const struct {
        int x, y;  // logical: the picture is 0..799, the bars 100 wide each side
        int shown;
    } cases[] = {{400, 300, SDL_DISABLE}, {-50, 300, SDL_ENABLE}, {0, 0, SDL_DISABLE},
                 {850, 10, SDL_ENABLE},   {799, 599, SDL_DISABLE}, {-1, 599, SDL_ENABLE}};
    for (const auto& c : cases) {
        InjectMouseMove(c.x, c.y);
        Poll();
        EXPECT_EQ(PointerX(), c.x);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), c.shown) << c.x << "," << c.y;
    }
    ShowSystemPointer();
    InjectMouseMove(400, 300);
    Poll();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "the system pointer is the only one";
    SDL_SetWindowSize(PlatformSdlWindow(), 800, 600);
    for (int i = 0; i < 250 && drawW != 800; ++i) {
        Poll();
        Flip(0);
        SleepMillis(20);
        SDL_GL_GetDrawableSize(PlatformSdlWindow(), &drawW, &drawH);
    }
    EXPECT_EQ(drawW, 800);
}

TEST_F(PlatformWindow, InjectedMouseArrivesInLogicalCoordinates) {
    InjectMouseMove(123, 456);
    InjectMouseButton(1, true);
    Poll();
    EXPECT_EQ(PointerX(), 123);
    EXPECT_EQ(PointerY(), 456);
    EXPECT_TRUE(IsMouseDown(1));
    EXPECT_EQ(MouseHitCount(1), 1);
    EXPECT_EQ(MouseHitCount(1), 0);
    InjectMouseButton(1, false);
    InjectMouseButton(2, true);  // a click within one frame
    InjectMouseButton(2, false);
    InjectMouseButton(3, true);
    Poll();
    EXPECT_FALSE(IsMouseDown(1));
    EXPECT_EQ(MouseHitCount(2), 1);
    EXPECT_FALSE(IsMouseDown(2));
    EXPECT_TRUE(IsMouseDown(3));
    InjectMouseButton(3, false);
    InjectMouseButton(1, true);
    Poll();
    ClearMouse();
    EXPECT_EQ(MouseHitCount(1), 0);
    EXPECT_EQ(MouseHitCount(0), 0);
    InjectMouseButton(1, false);
    Poll();
}

// Asked for, a poll tells what it took, in the order it came, once the poll
// is over; unasked, it tells nothing.
TEST_F(PlatformWindow, APollTellsTheInputItTookWhenAskedTo) {
    setenv("FURBEL_INPUT_LINES", "1", 1);
    testing::internal::CaptureStdout();
    InjectMouseMove(200, 150);
    InjectMouseButton(1, true);
    InjectMouseButton(1, false);
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    InjectText(u"ż");
    Poll();
    Poll();  // nothing new: nothing told
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "MYSZ : 200 150\nKLIK : 1 200 150\nPUSC : 1 200 150\nKLAWISZ : 27\nTEKST : ż\n");
    unsetenv("FURBEL_INPUT_LINES");
    testing::internal::CaptureStdout();
    InjectMouseMove(300, 150);
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    Poll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ClearKeyboard();
    ClearMouse();
}

TEST_F(PlatformWindow, TheFrameClockMovesOnBySixtiethsWithEveryFrameShown) {
    setenv("FURBEL_FRAME_CLOCK", "1", 1);
    const uint32_t start = ClockMillis();
    SleepMillis(30);
    EXPECT_EQ(ClockMillis(), start) << "the wall moved it";
    for (int i = 0; i < 6; ++i) Flip(0);
    EXPECT_EQ(ClockMillis() - start, 100u);
    unsetenv("FURBEL_FRAME_CLOCK");
    const uint32_t real = ClockMillis();
    SleepMillis(15);
    EXPECT_GE(ClockMillis() - real, 14u);
}

TEST_F(PlatformWindow, WindowedFlipIsPacedUnlessDisabled) {
    using clock = std::chrono::steady_clock;
    Flip(-1);
    auto t0 = clock::now();
    for (int i = 0; i < 6; ++i) Flip(-1);
    const double paced = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    EXPECT_GE(paced, 6 * 16.0);
    SetPacingDisabled(true);
    t0 = clock::now();
    for (int i = 0; i < 6; ++i) Flip(-1);
    const double free = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    SetPacingDisabled(false);
    EXPECT_LT(free, paced);
}

TEST_F(PlatformWindow, FullScreenKeepsTheLogicalPicture) {
    SetWindowMode(1);
    for (int i = 0; i < 20; ++i) {  // the window manager answers asynchronously,
        Poll();                      // and buffers take the new size at a swap
        Flip(0);
        SleepMillis(20);
    }
    EXPECT_TRUE(IsFullScreen());
    Cls();
    SetColor(255, 0, 0);
    DrawRect(400, 300, 40, 40);
    DrawRect(0, 0, 20, 20);  // the corners show the picture covers the screen
    DrawRect(780, 580, 20, 20);
    TPixmap p = GrabBackBuffer();
    ASSERT_EQ(p.width(), 800);
    ASSERT_EQ(p.height(), 600);
    EXPECT_EQ(rgb(p, 420, 320), 0xFF0000u);
    EXPECT_EQ(rgb(p, 1, 1), 0xFF0000u);
    EXPECT_EQ(rgb(p, 798, 598), 0xFF0000u);
    EXPECT_EQ(rgb(p, 390, 290), 0x0A141Eu);
    EXPECT_EQ(rgb(p, 450, 350), 0x0A141Eu);
    // The real pointer now lies over the window, so real motion events may
    // arrive at any time: put it where the injected one goes.
    MovePointer(700, 500);
    for (int i = 0; i < 5; ++i) {
        Poll();
        SleepMillis(10);
    }
    InjectMouseMove(700, 500);
    Poll();
    EXPECT_EQ(PointerX(), 700);
    EXPECT_EQ(PointerY(), 500);
    SetWindowMode(2);
    for (int i = 0; i < 20; ++i) {
        Poll();
        Flip(0);
        SleepMillis(20);
    }
    EXPECT_FALSE(IsFullScreen());
    Cls();
    DrawRect(10, 10, 1, 1);
    p = GrabBackBuffer();
    EXPECT_EQ(rgb(p, 10, 10), 0xFF0000u);
    EXPECT_EQ(rgb(p, 11, 10), 0x0A141Eu);
}

// The loaded libraries that are a display's GL driver.
int driversLoaded() {
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (std::string(info->dlpi_name).find("_dri.so") != std::string::npos) ++*static_cast<int*>(data);
            return 0;
        },
        &count);
    return count;
}

TEST(PlatformWindowless, TheGlDriverLoadsAheadAndGoesWhenNoWindowTakesIt) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no driver loaded yet
    EXPECT_EXIT(
        {
            const int before = driversLoaded();
            LoadGlDriverAhead();
            const bool loaded = GlDriverLoadedAhead() && driversLoaded() == before + 1;
            ReleaseGlDriverAhead();
            const bool unloaded = driversLoaded() == before;
            std::_Exit(before == 0 && loaded && unloaded ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(PlatformWindowless, OpeningWithoutADisplayFailsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a child without our X connection
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            LoadGlDriverAhead();
            const bool driver = GlDriverLoadedAhead();
            const bool opened = driver || OpenWindow(800, 600, 2, 60);
            Cls();  // drawing without a window is a no-op
            DrawRect(0, 0, 10, 10);
            Flip();
            // _Exit: the driver SDL fell back to leaks, which is not ours to report.
            std::_Exit(!opened && !WindowIsOpen() && GrabBackBuffer().empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
