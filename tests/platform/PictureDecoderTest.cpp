// The picture worker: what it decodes, cuts and masks ahead of a draw is
// what the main thread makes of the same file with the plain loader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/PictureDecoder.h"
#include "platform/Pixmap.h"

namespace fs = std::filesystem;

namespace {

// Colour and alpha vary with the place; every third pixel is the mask colour.
TPixmap pattern(int w, int h) {
    TPixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The & 255 wraps each product into a byte. Pixel (1, 0) gets r = 37, g = 5 and a =
            // 59, stored as 0x2505803B.
            const uint32_t r = (x * 37 + y * 11) & 255, g = (x * 5 + y * 71) & 255, a = (x * 19 + y * 29 + 40) & 255;
            // Blue is fixed at 0x80 in the other pixels, so none of them can turn out black by
            // chance and be masked as well.
            p.setRgba(x, y, (x + y) % 3 == 0 ? 0x000000FFu : (r << 24 | g << 16 | 0x8000u | a));
        }
    return p;
}

// The main thread's way: the plain loader, each cell copied, then masked.
std::vector<TPixmap> mainThreadCells(const std::string& file, int w, int h, const std::vector<TCellRect>& rects,
                                     bool mask) {
    std::vector<TPixmap> out;
    const TPixmapPtr pix = LoadPixmap(fromUtf8(file));
    // A file that does not load, or has another size than the cells were laid out for, gives no
    // cells at all rather than some of them.
    if (!pix || pix->width() != w || pix->height() != h) return out;
    for (const TCellRect& r : rects) {
        // Cutting comes before masking because a masked pixel takes its colour from its
        // neighbours; masking the whole picture first would let colours from the next cell in
        // across the edge.
        out.push_back(pix->window(r.x, r.y, r.w, r.h));
        if (mask) out.back().maskColor(0, 0, 0);
    }
    return out;
}

bool samePixels(const TPixmap& a, const TPixmap& b) {
    // The sizes are compared first, since memcmp reads as many bytes from `b` as `a` holds, four
    // per pixel.
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.pixels(), b.pixels(), size_t(a.width()) * a.height() * 4) == 0;
}

TEST(PictureWorker, ItsCellsAreTheMainThreadsForAlphaOddSizesAndADamagedFile) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("furbel-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string alpha = (dir / "alpha.png").string(), odd = (dir / "odd.png").string(),
                      whole = (dir / "whole.png").string(), damaged = (dir / "damaged.png").string();
    ASSERT_TRUE(SavePixmapAsPng(pattern(13, 7), fromUtf8(alpha)));
    ASSERT_TRUE(SavePixmapAsPng(pattern(9, 5), fromUtf8(odd)));
    ASSERT_TRUE(SavePixmapAsPng(pattern(16, 16), fromUtf8(whole)));
    {
        std::ifstream in(alpha, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The temporary stream closes at the end of the statement, so the half file is complete on
        // disk before it is loaded.
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    struct Case {
        const char* what;
        std::string file;
        int w, h;
        std::vector<TCellRect> cells;
        bool mask;
        size_t count;
    } cases[] = {
        {"alpha, four cells, unmasked", alpha, 13, 7, {{0, 0, 5, 3}, {5, 0, 5, 3}, {0, 3, 5, 3}, {8, 4, 5, 3}}, false, 4},
        {"odd size, masked strips", odd, 9, 5, {{0, 0, 3, 5}, {3, 0, 3, 5}, {6, 0, 3, 5}}, true, 3},
        {"one cell, the whole picture, masked", whole, 16, 16, {{0, 0, 16, 16}}, true, 1},
        {"laid out for another size", odd, 10, 5, {{0, 0, 5, 5}}, false, 0},
        {"damaged file", damaged, 13, 7, {{0, 0, 13, 7}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TPixmap> expected = mainThreadCells(c.file, c.w, c.h, c.cells, c.mask);
        // The fixed count guards the comparison: if the plain loader failed on a good file, two
        // empty lists would otherwise agree.
        ASSERT_EQ(expected.size(), c.count);
        TDecodeJob job(c.file, c.mask, c.w, c.h, c.cells);
        std::thread worker([&] { job.run(); });
        // The cells are taken only after the join, when the worker can no longer be writing them.
        worker.join();
        const std::vector<TPixmap> ahead = job.take();
        // Equal lengths are required before the loop, which indexes both lists with `k`.
        ASSERT_EQ(ahead.size(), expected.size());
        for (size_t k = 0; k < ahead.size(); ++k) EXPECT_TRUE(samePixels(ahead[k], expected[k])) << "cell " << k;
    }
    fs::remove_all(dir);
}

}  // namespace
