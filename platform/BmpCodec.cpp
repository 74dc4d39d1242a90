/*
 * Decodes a BMP held in memory into RGBA pixels: the headers give size, depth and channel layout,
 * then the palette is built, then each stored row is converted. Header, palette and pixel extents
 * are checked before they are read, so the pixel loop tests only palette indices.
 */
#include <vector>

#include "ImageCodecs.h"

namespace {

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

// One channel taken out of a packed pixel through its bit mask, scaled to 8 bits.
struct MaskChannel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
    explicit MaskChannel(uint32_t m = 0) : mask(m) {
        // A zero mask has no set bit to stop the shift loop; bits stays 0 and get returns its
        // absent value.
        if (!m) return;
        while (!((m >> shift) & 1)) ++shift;
        while (bits < 32 - shift && ((m >> (shift + bits)) & 1)) ++bits;
    }
    uint8_t get(uint32_t v, uint8_t absent) const {
        if (!mask || bits == 0) return absent;
        uint32_t c = (v & mask) >> shift;
        uint32_t max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
        // Rounds to nearest: mask 0x03E0 gives shift 5, bits 5, max 31, so a field of 16 becomes
        // (4080 + 15) / 31 = 132. The product is 64-bit because wide masks would overflow 32.
        return uint8_t((uint64_t(c) * 255 + max / 2) / max);
    }
};

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, TPixmap& out) {
    // 26 bytes are the 14-byte file header plus the smallest info header, 12.
    if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t pixelOffset = le32(data + 10);
    const uint32_t headerSize = le32(data + 14);
    if (headerSize < 12 || 14ull + headerSize > size) return false;
    const uint8_t* h = data + 14;
    // Wider than the file's fields, so that negating a height of -2^31 cannot overflow.
    long long w, hgt;
    int bpp;
    uint32_t compression = 0, paletteCount = 0;
    int paletteEntry = 4;
    if (headerSize == 12) {  // the old core header
        w = le16(h + 4);
        hgt = int16_t(le16(h + 6));
        bpp = int(le16(h + 10));
        paletteEntry = 3;
    } else {
        if (headerSize < 40) return false;
        w = int32_t(le32(h + 4));
        hgt = int32_t(le32(h + 8));
        bpp = int(le16(h + 14));
        compression = le32(h + 16);
        paletteCount = le32(h + 32);
    }
    const bool topDown = hgt < 0;
    if (topDown) hgt = -hgt;
    if (!ImageSizeAcceptable(w, hgt)) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (compression != 0 && !(compression == 3 && (bpp == 16 || bpp == 32))) return false;

    MaskChannel r, g, b, a;
    if (bpp == 16 || bpp == 32) {
        if (compression == 3) {
            // Masks follow a 40-byte header, or sit inside a larger one.
            if (14ull + 40 + 12 > size) return false;
            r = MaskChannel(le32(h + 40));
            g = MaskChannel(le32(h + 44));
            b = MaskChannel(le32(h + 48));
            // Without this mask, alpha keeps a zero mask and every pixel comes out opaque.
            if (headerSize >= 56) a = MaskChannel(le32(h + 52));
        } else if (bpp == 16) {
            r = MaskChannel(0x7C00), g = MaskChannel(0x03E0), b = MaskChannel(0x001F);
        } else {
            r = MaskChannel(0xFF0000), g = MaskChannel(0xFF00), b = MaskChannel(0xFF);
        }
    }

    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // A count of zero means the full table: 16 entries at 4 bits.
        uint32_t count = paletteCount ? paletteCount : (1u << bpp);
        if (count > 256) return false;
        size_t at = 14 + headerSize;
        if (at + size_t(count) * paletteEntry > size) return false;
        for (uint32_t i = 0; i < count; ++i, at += paletteEntry) {
            const uint8_t* p = data + at;
            palette.push_back((uint32_t(p[2]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[0]) << 8) | 0xFF);
        }
    }

    // Rows are padded to four bytes: 3 pixels at 24 bits take 9 bytes, stored as 12.
    const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
    // The offset is tested first, so the subtraction cannot wrap.
    if (pixelOffset > size || stride * size_t(hgt) > size - pixelOffset) return false;

    TPixmap pix{int(w), int(hgt)};
    for (int y = 0; y < hgt; ++y) {
        const uint8_t* row = data + pixelOffset + stride * size_t(y);
        // A positive height stores the bottom row first.
        const int dy = topDown ? y : int(hgt) - 1 - y;
        for (int x = 0; x < w; ++x) {
            uint32_t v;
            if (bpp <= 8) {
                uint32_t idx;
                // Below 8 bits the leftmost pixel sits in the highest bits: at 1 bit, x = 10 is
                // bit 5 of byte 1.
                if (bpp == 8) idx = row[x];
                else if (bpp == 4) idx = (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
                else idx = (row[x / 8] >> (7 - x % 8)) & 1;
                // The palette may be shorter than the depth allows.
                if (idx >= palette.size()) return false;
                v = palette[idx];
            } else if (bpp == 24) {
                const uint8_t* p = row + size_t(x) * 3;
                v = (uint32_t(p[2]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[0]) << 8) | 0xFF;
            } else {
                uint32_t packed = bpp == 16 ? le16(row + size_t(x) * 2) : le32(row + size_t(x) * 4);
                v = (uint32_t(r.get(packed, 0)) << 24) | (uint32_t(g.get(packed, 0)) << 16) |
                    (uint32_t(b.get(packed, 0)) << 8) | a.get(packed, 255);
            }
            pix.setRgba(x, dy, v);
        }
    }
    // Assigned last, so a failed decode leaves the caller's picture untouched.
    out = std::move(pix);
    return true;
}
