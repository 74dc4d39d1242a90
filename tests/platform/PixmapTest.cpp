#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Pixmap.h"

namespace {

// A 4x3 picture with a distinct colour per pixel.
TPixmap sample() {
    TPixmap p(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) p.setRgba(x, y, (uint32_t(x * 60) << 24) | (uint32_t(y * 100) << 16) | 0x3000 | 0xFF);
    return p;
}

std::string tempDir() {
    char tmpl[] = "/tmp/furbel-pix-XXXXXX";
    return mkdtemp(tmpl);
}

void le16(std::string& s, int v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
void le32(std::string& s, uint32_t v) { le16(s, int(v & 0xFFFF)), le16(s, int(v >> 16)); }

// A BMP file around a 40-byte info header; `rows` are stored as given.
std::string bmp(int w, int h, int bpp, const std::string& palette, const std::string& rows,
                uint32_t compression = 0, const std::string& masks = "") {
    std::string info;
    le32(info, 40), le32(info, uint32_t(w)), le32(info, uint32_t(h)), le16(info, 1), le16(info, bpp);
    le32(info, compression), le32(info, uint32_t(rows.size())), le32(info, 2835), le32(info, 2835);
    le32(info, uint32_t(palette.size() / 4)), le32(info, 0);
    std::string f = "BM";
    const uint32_t offset = uint32_t(14 + info.size() + masks.size() + palette.size());
    le32(f, uint32_t(offset + rows.size())), le32(f, 0), le32(f, offset);
    return f + info + masks + palette + rows;
}

std::string tgaHeader(int type, int w, int h, int bpp, int desc, int mapLen = 0, int mapBits = 0) {
    std::string s;
    s += char(0), s += char(mapLen ? 1 : 0), s += char(type);
    le16(s, 0), le16(s, mapLen), s += char(mapBits);
    le16(s, 0), le16(s, 0), le16(s, w), le16(s, h);
    s += char(bpp), s += char(desc);
    return s;
}

uint32_t px(const TPixmapPtr& p, int x, int y) { return p ? p->rgba(x, y) : 0xDEADBEEF; }

}  // namespace

TEST(PlatformPixmap, WindowResizeMaskAndFlip) {
    TPixmap p = sample();
    TPixmap w = p.window(2, 1, 10, 10);  // clipped to 2x2
    ASSERT_EQ(w.width(), 2);
    ASSERT_EQ(w.height(), 2);
    EXPECT_EQ(w.rgba(0, 0), p.rgba(2, 1));
    EXPECT_TRUE(p.window(-5, -5, 3, 3).empty());
    EXPECT_EQ(p.window(-1, 0, 2, 1).rgba(0, 0), p.rgba(0, 0));

    TPixmap two(2, 1);
    two.setRgba(0, 0, 0x000000FF);
    two.setRgba(1, 0, 0xC8C8C8FF);
    TPixmap wide = two.resized(4, 1);  // bilinear between the two centres
    EXPECT_EQ(wide.rgba(0, 0), 0x000000FFu);
    EXPECT_EQ(wide.rgba(1, 0), 0x323232FFu);
    EXPECT_EQ(wide.rgba(2, 0), 0x969696FFu);
    EXPECT_EQ(wide.rgba(3, 0), 0xC8C8C8FFu);
    EXPECT_TRUE(two.resized(0, 5).empty());
    // Down the rows as along the columns; a taller picture than wide keeps
    // each column's own values.
    TPixmap column(2, 2);
    column.setRgba(0, 0, 0x000000FF), column.setRgba(1, 0, 0x10203040);
    column.setRgba(0, 1, 0xC8C8C8FF), column.setRgba(1, 1, 0x10203040);
    TPixmap tall = column.resized(2, 4);
    const uint32_t down[4] = {0x000000FFu, 0x323232FFu, 0x969696FFu, 0xC8C8C8FFu};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(tall.rgba(0, y), down[y]) << y;
        EXPECT_EQ(tall.rgba(1, y), 0x10203040u) << y;
    }

    // Masked pixels turn transparent and take their unmasked neighbours'
    // average colour, so filtered edges do not darken.
    TPixmap m(3, 2);
    m.setRgba(0, 0, 0x000000FF);
    m.setRgba(1, 0, 0x000000FF);
    m.setRgba(2, 0, 0x6040207F);
    m.setRgba(0, 1, 0x000000FF);
    m.setRgba(1, 1, 0x204060FF);
    m.setRgba(2, 1, 0x000000FF);
    m.maskColor(0, 0, 0);
    EXPECT_EQ(m.rgba(1, 0), 0x40404000u);  // average of the two coloured ones
    EXPECT_EQ(m.rgba(0, 0), 0x20406000u);
    EXPECT_EQ(m.rgba(2, 0), 0x6040207Fu);  // unmasked alpha is left alone
    EXPECT_EQ(m.rgba(1, 1), 0x204060FFu);
    TPixmap black(2, 2);
    for (int i = 0; i < 4; ++i) black.setRgba(i % 2, i / 2, 0x000000FF);
    black.maskColor(0, 0, 0);
    EXPECT_EQ(black.rgba(1, 1), 0x00000000u);
    TPixmap f = sample();
    f.flipVertical();
    EXPECT_EQ(f.rgba(1, 0), p.rgba(1, 2));
    EXPECT_EQ(p.rgba(-1, 0), 0u);  // outside reads as nothing
    p.setRgba(99, 0, 1);         // and writes nowhere
}

// Masking judges every neighbour on the original colours, however the
// masked pixels fall: rows of them, lone ones, edges, and the row below.
TEST(PlatformPixmap, MaskingMatchesTheOriginalNeighbours) {
    auto reference = [](const TPixmap& src) {
        TPixmap out = src;
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                if ((src.rgba(x, y) >> 8) != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int ny = y - 1; ny <= y + 1; ++ny)
                    for (int nx = x - 1; nx <= x + 1; ++nx) {
                        if (nx < 0 || ny < 0 || nx >= src.width() || ny >= src.height()) continue;
                        const uint32_t q = src.rgba(nx, ny);
                        if ((q >> 8) == 0) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += int(q >> (24 - 8 * k)) & 0xFF;
                        ++n;
                    }
                uint32_t v = 0;
                for (int k = 0; k < 3; ++k) v |= uint32_t(n ? sum[k] / n : 0) << (24 - 8 * k);
                out.setRgba(x, y, v);
            }
        return out;
    };
    uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int percentBlack : {0, 10, 50, 90, 100}) {
        TPixmap p(9, 7);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                p.setRgba(x, y, int(next() % 100) < percentBlack ? 0xFF : (next() | 0x10000000u));
        const TPixmap expected = reference(p);
        p.maskColor(0, 0, 0);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                ASSERT_EQ(p.rgba(x, y), expected.rgba(x, y)) << percentBlack << "% at " << x << "," << y;
    }
}

TEST(PlatformPixmap, PngAndJpegWriteAndReadBack) {
    const std::string dir = tempDir();
    TPixmap p = sample();
    p.setRgba(3, 2, 0x11223344);  // translucent pixel survives PNG
    ASSERT_TRUE(SavePixmapAsPng(p, fromUtf8(dir + "/a.png")));
    TPixmapPtr png = LoadPixmap(fromUtf8(dir + "/a.png"));
    ASSERT_TRUE(png);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(png->rgba(x, y), p.rgba(x, y));

    TPixmap flat(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) flat.setRgba(x, y, 0x3080C0FF);
    ASSERT_TRUE(SavePixmapAsJpeg(flat, fromUtf8(dir + "/a.jpg")));
    TPixmapPtr jpg = LoadPixmap(fromUtf8(dir + "/a.jpg"));
    ASSERT_TRUE(jpg);
    ASSERT_EQ(jpg->width(), 16);
    const uint8_t* c = jpg->pixel(8, 8);
    EXPECT_NEAR(c[0], 0x30, 3);
    EXPECT_NEAR(c[1], 0x80, 3);
    EXPECT_NEAR(c[2], 0xC0, 3);
    EXPECT_EQ(c[3], 255);
    EXPECT_FALSE(SavePixmapAsPng(TPixmap(), fromUtf8(dir + "/empty.png")));
    std::filesystem::remove_all(dir);
}

TEST(PlatformPixmap, BmpVariantsDecode) {
    // 2x2, 24-bit bottom-up: rows padded to 4 bytes, BGR order.
    std::string rows24 = std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8) +  // bottom: red, green
                         std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);   // top: blue, white
    TPixmapPtr a = LoadPixmapFromMemory(bmp(2, 2, 24, "", rows24).data(), bmp(2, 2, 24, "", rows24).size());
    EXPECT_EQ(px(a, 0, 0), 0x0000FFFFu);
    EXPECT_EQ(px(a, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(px(a, 0, 1), 0xFF0000FFu);
    EXPECT_EQ(px(a, 1, 1), 0x00FF00FFu);

    // 8-bit palette, top-down (negative height).
    std::string pal = std::string("\x00\x00\x00\x00\x10\x20\x30\x00", 8);
    std::string f8 = bmp(3, -1, 8, pal, std::string("\x01\x00\x01\x00", 4));
    TPixmapPtr b = LoadPixmapFromMemory(f8.data(), f8.size());
    EXPECT_EQ(px(b, 0, 0), 0x302010FFu);
    EXPECT_EQ(px(b, 1, 0), 0x000000FFu);

    // 32-bit with bit fields, alpha included.
    std::string masks;
    le32(masks, 0x00FF0000), le32(masks, 0x0000FF00), le32(masks, 0x000000FF);
    std::string f32 = bmp(1, 1, 32, "", std::string("\x03\x02\x01\x80", 4), 3, masks);
    TPixmapPtr c = LoadPixmapFromMemory(f32.data(), f32.size());
    EXPECT_EQ(px(c, 0, 0), 0x010203FFu);  // no alpha mask in a 40-byte header: opaque

    // Broken files are refused: truncated rows, palette index past the palette.
    std::string cut = bmp(2, 2, 24, "", rows24).substr(0, 60);
    EXPECT_FALSE(LoadPixmapFromMemory(cut.data(), cut.size()));
    std::string badIndex = bmp(1, 1, 8, pal, std::string("\x05\x00\x00\x00", 4));
    EXPECT_FALSE(LoadPixmapFromMemory(badIndex.data(), badIndex.size()));
}

TEST(PlatformPixmap, TgaVariantsDecode) {
    // Uncompressed 24-bit, bottom-up (descriptor 0): first stored row is the bottom.
    std::string t2 = tgaHeader(2, 2, 2, 24, 0) + std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\xFF\xFF\xFF", 12);
    TPixmapPtr a = LoadPixmapFromMemory(t2.data(), t2.size());
    EXPECT_EQ(px(a, 0, 1), 0xFF0000FFu);
    EXPECT_EQ(px(a, 1, 1), 0x00FF00FFu);
    EXPECT_EQ(px(a, 0, 0), 0x0000FFFFu);

    // RLE 32-bit, top-down: a run of three and one raw pixel.
    std::string t10 = tgaHeader(10, 4, 1, 32, 0x28) + std::string("\x82\x01\x02\x03\x80\x00\x0A\x0B\x0C\x40", 10);
    TPixmapPtr b = LoadPixmapFromMemory(t10.data(), t10.size());
    EXPECT_EQ(px(b, 0, 0), 0x030201 * 256u + 0x80);
    EXPECT_EQ(px(b, 2, 0), 0x03020180u);
    EXPECT_EQ(px(b, 3, 0), 0x0C0B0A40u);

    // Grey and colour-mapped.
    std::string t3 = tgaHeader(3, 1, 1, 8, 0x20) + std::string("\x7F", 1);
    EXPECT_EQ(px(LoadPixmapFromMemory(t3.data(), t3.size()), 0, 0), 0x7F7F7FFFu);
    std::string t1 = tgaHeader(1, 1, 1, 8, 0x20, 2, 24) + std::string("\x00\x00\x00\x30\x20\x10\x01", 7);
    EXPECT_EQ(px(LoadPixmapFromMemory(t1.data(), t1.size()), 0, 0), 0x102030FFu);

    // A colour map whose entries are too narrow to hold a colour is refused.
    std::string narrowMap = tgaHeader(2, 1, 1, 24, 0, 2, 8) + std::string("\x01\x02\x03\x04\x05", 5);
    EXPECT_FALSE(LoadPixmapFromMemory(narrowMap.data(), narrowMap.size()));
    // An RLE run past the picture and a short file are refused.
    std::string over = tgaHeader(10, 2, 1, 24, 0) + std::string("\x85\x01\x02\x03", 4);
    EXPECT_FALSE(LoadPixmapFromMemory(over.data(), over.size()));
    std::string shortFile = tgaHeader(2, 4, 4, 24, 0) + "abc";
    EXPECT_FALSE(LoadPixmapFromMemory(shortFile.data(), shortFile.size()));
}

TEST(PlatformPixmap, UnreadableInputGivesNull) {
    const std::string junk = "this is not a picture at all, just text";
    EXPECT_FALSE(LoadPixmapFromMemory(junk.data(), junk.size()));
    const std::string fakePng = "\x89PNG\r\n\x1a\n garbage";
    EXPECT_FALSE(LoadPixmapFromMemory(fakePng.data(), fakePng.size()));
    const std::string fakeJpeg = "\xFF\xD8\xFF\xE0 garbage";
    EXPECT_FALSE(LoadPixmapFromMemory(fakeJpeg.data(), fakeJpeg.size()));
    EXPECT_FALSE(LoadPixmap(u"/nonexistent/x.png"));
}

// The size is read from the header alone for PNG and JPEG (a picture cut
// short after its header still tells it), from a decode for the others.
TEST(PlatformPixmap, SizesComeFromTheHeaderAsTheDecoderSeesThem) {
    const std::string dir = tempDir();
    TPixmap wide(16, 9);
    ASSERT_TRUE(SavePixmapAsPng(wide, fromUtf8(dir + "/a.png")));
    ASSERT_TRUE(SavePixmapAsJpeg(wide, fromUtf8(dir + "/a.jpg")));
    std::string rows24(16, '\0');
    const std::string bmp24 = bmp(2, 2, 24, "", rows24);
    struct Case { std::string name, bytes; int w, h; };
    std::vector<Case> cases;
    for (const char* name : {"a.png", "a.jpg"}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadBinaryFile(fromUtf8(dir + "/" + name), bytes));
        cases.push_back({name, std::string(bytes.begin(), bytes.end()), 16, 9});
    }
    cases.push_back({"a.bmp", bmp24, 2, 2});
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_TRUE(PixmapSizeFromMemory(c.bytes.data(), c.bytes.size(), w, h)) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
    // Cut inside the pixel data: PNG keeps its header in the first 33 bytes.
    const std::string cutPng = cases[0].bytes.substr(0, 45);
    int w = 0, h = 0;
    EXPECT_TRUE(PixmapSizeFromMemory(cutPng.data(), cutPng.size(), w, h));
    EXPECT_EQ(w, 16);
    EXPECT_FALSE(LoadPixmapFromMemory(cutPng.data(), cutPng.size()));
    const std::string cutBmp = bmp24.substr(0, bmp24.size() - 4);
    EXPECT_FALSE(PixmapSizeFromMemory(cutBmp.data(), cutBmp.size(), w, h));
    const std::string junk = "not a picture";
    EXPECT_FALSE(PixmapSizeFromMemory(junk.data(), junk.size(), w, h));
    std::filesystem::remove_all(dir);
}
