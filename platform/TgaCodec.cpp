/*
 * Decodes a TGA image held in memory into an RGBA pixmap. The header is checked first, then a
 * colour map, if there is one, becomes a palette, the pixels are read in stored order, raw or
 * run-length coded, and finally they are placed by the row and column direction in the descriptor.
 * The caller's pixmap is assigned only at the very end, so a false return leaves it as it was.
 */
#include <vector>

#include "ImageCodecs.h"

namespace {

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }

// One pixel as stored (BGR(A), 16-bit ARGB1555 or grey) to RGBA.
uint32_t toRgba(const uint8_t* p, int bytes, bool grey) {
    if (grey) return (uint32_t(p[0]) * 0x01010100u) | 0xFF;
    if (bytes == 2) {
        uint32_t v = le16(p);
        // Stretches 5 bits to 8 with rounding: 31 gives 255, and 16 gives 4095 / 31 = 132. The top
        // bit of the 16 is not used, and the pixel comes out opaque.
        auto c = [](uint32_t x) { return uint32_t((x * 255 + 15) / 31); };
        return (c((v >> 10) & 31) << 24) | (c((v >> 5) & 31) << 16) | (c(v & 31) << 8) | 0xFF;
    }
    uint32_t a = bytes == 4 ? p[3] : 0xFF;
    return (uint32_t(p[2]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[0]) << 8) | a;
}

}  // namespace

// TGA has no signature, so it is offered last and checked strictly.
bool DecodeTga(const uint8_t* data, size_t size, TPixmap& out) {
    if (size < 18) return false;
    const int idLength = data[0], mapType = data[1], type = data[2];
    const uint32_t mapFirst = le16(data + 3), mapLength = le16(data + 5);
    const int mapBits = data[7];
    const int w = int(le16(data + 12)), h = int(le16(data + 14));
    const int bpp = data[16], desc = data[17];
    const bool rle = type >= 9;
    // Run-length types are the plain ones plus 8, so 10 becomes 2. Types 4 to 8 stay as they are
    // and fail the range check below.
    const int base = rle ? type - 8 : type;
    if (base < 1 || base > 3 || mapType > 1 || !ImageSizeAcceptable(w, h)) return false;
    if ((desc & 0xC0) != 0) return false;  // interleaved rows are not a thing anyone writes
    const bool grey = base == 3, mapped = base == 1;
    // A colour map may precede any kind of image; its entries must be readable.
    if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return false;
    if (mapped && (mapType != 1 || bpp != 8)) return false;
    if (grey && bpp != 8) return false;
    if (base == 2 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) return false;

    size_t at = 18 + size_t(idLength);
    std::vector<uint32_t> palette;
    if (mapType == 1) {
        const int entry = (mapBits + 7) / 8;
        if (at + size_t(mapLength) * entry > size) return false;
        // This also moves at past the map, which matters even when the image does not use it,
        // because the pixels start behind it.
        for (uint32_t i = 0; i < mapLength; ++i, at += entry) palette.push_back(toRgba(data + at, entry, false));
    }

    const int pixBytes = (bpp + 7) / 8;
    const size_t count = size_t(w) * h;
    std::vector<uint32_t> pixels;
    pixels.reserve(count);
    auto decodeOne = [&](const uint8_t* p, uint32_t& v) {
        if (!mapped) {
            v = toRgba(p, pixBytes, grey);
            return true;
        }
        uint32_t idx = p[0];
        // Stored indices count from mapFirst: with mapFirst 16, index 18 takes palette entry 2.
        // Testing the lower bound first keeps the unsigned difference from wrapping.
        if (idx < mapFirst || idx - mapFirst >= palette.size()) return false;
        v = palette[idx - mapFirst];
        return true;
    };
    while (pixels.size() < count) {
        size_t run = 1;
        bool repeat = false;
        if (rle) {
            if (at >= size) return false;
            uint8_t head = data[at++];
            // The low seven bits hold the count less one: 0x82 is a repeat packet of three pixels.
            run = (head & 0x7F) + 1u;
            repeat = (head & 0x80) != 0;
            // A packet may run over the end of a row, but not past the end of the picture.
            if (pixels.size() + run > count) return false;
        }
        for (size_t i = 0; i < run; ++i) {
            if (!repeat || i == 0) {
                if (at + pixBytes > size) return false;
                uint32_t v;
                if (!decodeOne(data + at, v)) return false;
                at += pixBytes;
                pixels.push_back(v);
            } else {
                pixels.push_back(pixels.back());
            }
        }
    }

    // Rows are stored bottom-up unless the descriptor says top-down.
    const bool topDown = (desc & 0x20) != 0, rightToLeft = (desc & 0x10) != 0;
    TPixmap pix(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = rightToLeft ? w - 1 - x : x, sy = topDown ? y : h - 1 - y;
            pix.setRgba(x, y, pixels[size_t(sy) * w + sx]);
        }
    out = std::move(pix);
    return true;
}
