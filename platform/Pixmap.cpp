/*
 * Keeps pictures as unbroken rows of four bytes a pixel, red, green, blue, alpha, and loads, saves
 * and reshapes them. Loading reads the whole file into memory and offers it to one decoder after
 * another; saving encodes in memory before the file is touched. Cutting and resizing return new
 * pixmaps, while masking and flipping change the pixels in place.
 */
#include "Pixmap.h"

#include <algorithm>
#include <cmath>

#include "Files.h"
#include "ImageCodecs.h"

TPixmap::TPixmap(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // The cast comes first so that the whole product is worked out in size_t; 30000 x 30000 x 4
    // would overflow an int.
    data_.assign(size_t(width) * height * 4, 0);
}

// Unlike the constructor, this names no fill value, so the caller should write every pixel, as
// DecodeJpeg does.
TPixmap TPixmap::unset(int width, int height) {
    TPixmap p;
    if (width <= 0 || height <= 0) return p;
    p.width_ = width;
    p.height_ = height;
    p.data_.resize(size_t(width) * height * 4);
    return p;
}

// Packs red into the top byte and alpha into the lowest: bytes 255, 128, 0, 255 give 0xFF8000FF.
// Outside the picture reads give 0 and setRgba does nothing.
uint32_t TPixmap::rgba(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = pixel(x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void TPixmap::setRgba(int x, int y, uint32_t v) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixel(x, y);
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

TPixmap TPixmap::window(int x, int y, int w, int h) const {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The sums are 64-bit so that a large x + w cannot overflow. The window is clipped, not
    // padded: x = -2 and w = 5 on a wide enough picture give three columns, starting at source
    // column 0.
    int x1 = std::min<long long>((long long)x + w, width_), y1 = std::min<long long>((long long)y + h, height_);
    if (x1 <= x0 || y1 <= y0) return TPixmap();
    TPixmap out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::copy_n(pixel(x0, row), size_t(x1 - x0) * 4, out.pixel(0, row - y0));
    return out;
}

namespace {

// Where one output column or row samples the source: the two neighbours
// and the weight of the second.
struct TSpan {
    int first, second;
    double weight;
};

std::vector<TSpan> spans(int out, int in) {
    std::vector<TSpan> result(static_cast<size_t>(out));
    const double step = double(in) / out;
    for (int i = 0; i < out; ++i) {
        const double f = std::clamp((i + 0.5) * step - 0.5, 0.0, double(in - 1));
        const int first = int(f);
        result[size_t(i)] = {first, std::min(first + 1, in - 1), f - first};
    }
    return result;
}

}  // namespace

// Bilinear: each output pixel blends up to four source pixels, first along the upper and lower
// rows, then between them. Alpha is blended like the colours and does not weigh them.
TPixmap TPixmap::resized(int w, int h) const {
    if (empty() || w <= 0 || h <= 0) return TPixmap();
    TPixmap out(w, h);
    // The columns' spans are the same on every row: worked out once.
    const std::vector<TSpan> columns = spans(w, width_), rows = spans(h, height_);
    for (int y = 0; y < h; ++y) {
        const TSpan& r = rows[size_t(y)];
        const uint8_t *upper = pixel(0, r.first), *lower = pixel(0, r.second);
        uint8_t* o = out.pixel(0, y);
        for (const TSpan& c : columns) {
            const uint8_t *a = upper + c.first * 4, *b = upper + c.second * 4;
            const uint8_t *d = lower + c.first * 4, *e = lower + c.second * 4;
            for (int k = 0; k < 4; ++k, ++o) {
                const double top = a[k] + (b[k] - a[k]) * c.weight, bottom = d[k] + (e[k] - d[k]) * c.weight;
                // Never negative: adding a half and cutting rounds as lround does.
                *o = uint8_t(top + (bottom - top) * r.weight + 0.5);
            }
        }
    }
    return out;
}

// Makes the pixels of one colour transparent, whatever their alpha was, and gives them the average
// colour of their unmasked neighbours. Since resized() blends colours without regard to alpha, the
// mask colour would otherwise show at the edges of a scaled picture.
void TPixmap::maskColor(uint8_t r, uint8_t g, uint8_t b) {
    auto masked = [&](const uint8_t* p) { return p[0] == r && p[1] == g && p[2] == b; };
    const size_t rowBytes = size_t(width_) * 4;
    // Neighbours are judged on the original colours: the row above is kept
    // as it was before its masked pixels changed, and the current row too.
    std::vector<uint8_t> above, current;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = pixel(0, y);
        bool any = false;
        for (int x = 0; x < width_ && !any; ++x) any = masked(row + size_t(x) * 4);
        if (!any) {
            // This row stays as it is, so the next one can read it from the pixmap itself; an
            // empty above says so.
            above.clear();
            continue;
        }
        current.assign(row, row + rowBytes);
        // The row below has not been changed yet and needs no copy. Rows beyond the picture are
        // null and skipped.
        const uint8_t* rows[3] = {y > 0 ? (above.empty() ? pixel(0, y - 1) : above.data()) : nullptr,
                                  current.data(), y + 1 < height_ ? pixel(0, y + 1) : nullptr};
        for (int x = 0; x < width_; ++x) {
            if (!masked(rows[1] + size_t(x) * 4)) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (const uint8_t* nr : rows) {
                if (!nr) continue;
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx) {
                    const uint8_t* q = nr + size_t(nx) * 4;
                    if (masked(q)) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += q[k];
                    ++n;
                }
            }
            uint8_t* o = pixel(x, y);
            // Two unmasked neighbours with red 100 and 201 give 301 / 2 = 150. A pixel with no
            // unmasked neighbour becomes black.
            for (int k = 0; k < 3; ++k) o[k] = n ? uint8_t(sum[k] / n) : 0;
            o[3] = 0;
        }
        // The untouched copy of this row becomes the next row's above, without copying the bytes
        // again.
        above.swap(current);
    }
}

void TPixmap::flipVertical() {
    const size_t row = size_t(width_) * 4;
    // Going only half way keeps rows from being swapped back. With five rows, 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(data_.begin() + std::ptrdiff_t(y * row),
                         data_.begin() + std::ptrdiff_t((y + 1) * row),
                         data_.begin() + std::ptrdiff_t((height_ - 1 - y) * row));
}

bool ImageSizeAcceptable(long long w, long long h) {
    // The sides are checked before they are multiplied, so absurd sizes never reach the product.
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

TPixmapPtr LoadPixmapFromMemory(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size == 0) return nullptr;
    auto pix = std::make_shared<TPixmap>();
    // The first decoder to succeed wins. TGA has no signature at its start, so it comes after the
    // formats that do.
    if (DecodePng(bytes, size, *pix) || DecodeJpeg(bytes, size, *pix) ||
        DecodeBmp(bytes, size, *pix) || DecodeTga(bytes, size, *pix))
        return pix;
    return nullptr;
}

bool PixmapSizeFromMemory(const void* data, size_t size, int& width, int& height) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size == 0) return false;
    if (ProbePng(bytes, size, width, height) || ProbeJpeg(bytes, size, width, height)) return true;
    // The other formats are rare and small enough to decode for their size.
    TPixmapPtr pix = LoadPixmapFromMemory(data, size);
    if (!pix) return false;
    width = pix->width();
    height = pix->height();
    return true;
}

// Null means either that the file could not be read or that no decoder accepted it.
TPixmapPtr LoadPixmap(UStringView path) {
    std::vector<uint8_t> bytes;
    if (!ReadBinaryFile(path, bytes)) return nullptr;
    return LoadPixmapFromMemory(bytes.data(), bytes.size());
}

bool SavePixmapAsJpeg(const TPixmap& pixmap, UStringView path, int quality) {
    std::string bytes;
    // Out-of-range qualities are pulled in, so 0 becomes 1 and 150 becomes 100. A failed encoding
    // returns before anything is written to path.
    if (!EncodeJpeg(pixmap, std::clamp(quality, 1, 100), bytes)) return false;
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

bool SavePixmapAsPng(const TPixmap& pixmap, UStringView path, int level) {
    std::string bytes;
    // The level is held to zlib's range of 0 to 9; 12 becomes 9.
    if (!EncodePng(pixmap, std::clamp(level, 0, 9), bytes)) return false;
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}
