/*
 * Loads fonts through FreeType, rasterises glyphs on demand into 256 x 256 pages and draws text as
 * textured quads. A TFontFace owns the file's bytes and the FreeType face; a TFont shares that
 * face and adds one size with its own glyphs, kernings and pages. Since several sizes can share a
 * face, a font activates its own before asking for scaled data. Drawing rasterises first, then
 * uploads the changed page rows, then emits quads. DrawString and the measuring functions work on
 * one current font.
 */
#include "TFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "Draw2DInternal.h"
#include "Files.h"
#include "TextContrast.h"
#include "TextInternal.h"
#include "WindowInternal.h"

namespace {

constexpr int kPageSize = 256;

FT_Library library() {
    // Set up once; a failure is remembered as null, and TFontFace::open then returns null.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

TFontPtr& currentFont() {
    static TFontPtr font;
    return font;
}

// Code points of UTF-16 text; a lone surrogate stands for itself.
template <class F>
void forEachCodePoint(UStringView text, F f) {
    for (size_t i = 0; i < text.size(); ++i) f(codePointAt(text, i));
}

// Fonts are shared by canonical path (and size) while anything holds them.
std::string cacheKey(UStringView path) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(ResolvePath(path), ec);
    return ec ? ResolvePath(path) : p.lexically_normal().string();
}

// Gives the live object for the key, or null after dropping an expired entry. The maps hold weak
// pointers, so the cache alone keeps no font alive.
template <class Key, class T>
std::shared_ptr<T> cached(std::map<Key, std::weak_ptr<T>>& cache, const Key& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    if (auto held = it->second.lock()) return held;
    cache.erase(it);
    return nullptr;
}

std::map<std::string, std::weak_ptr<TFontFace>>& faces() {
    static std::map<std::string, std::weak_ptr<TFontFace>> cache;
    return cache;
}

std::map<std::pair<std::string, int>, std::weak_ptr<TFont>>& sizes() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<TFont>> cache;
    return cache;
}

}  // namespace

TFontFace::~TFontFace() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

TFontFacePtr TFontFace::open(UStringView path) {
    if (!library()) return nullptr;
    const std::string key = cacheKey(path);
    if (TFontFacePtr held = cached(faces(), key)) return held;
    auto face = std::shared_ptr<TFontFace>(new TFontFace());
    if (!ReadBinaryFile(path, face->fileData_) || face->fileData_.empty()) return nullptr;
    FT_Face ft = nullptr;
    // FreeType does not copy the bytes, so fileData_ must stay unchanged until FT_Done_Face.
    if (FT_New_Memory_Face(library(), face->fileData_.data(), FT_Long(face->fileData_.size()), 0, &ft) != 0)
        return nullptr;
    face->face_ = ft;
    faces()[key] = face;
    return face;
}

TFont::~TFont() {
    // Done while face_ still holds the face, because FT_Done_Face frees the face's sizes too.
    if (ftSize_) FT_Done_Size(static_cast<FT_Size>(ftSize_));
    if (!GlContextAlive()) return;
    for (Page& p : pages_)
        if (p.texture && p.generation == GlContextGeneration()) glDeleteTextures(1, &p.texture);
}

TFontPtr TFont::load(UStringView path, int size) {
    if (size <= 0) return nullptr;
    const auto key = std::make_pair(cacheKey(path), size);
    if (TFontPtr held = cached(sizes(), key)) return held;
    TFontFacePtr face = TFontFace::open(path);
    if (!face) return nullptr;
    auto font = std::shared_ptr<TFont>(new TFont());
    font->face_ = face;
    FT_Face ft = static_cast<FT_Face>(face->face());
    FT_Size ftSize = nullptr;
    if (FT_New_Size(ft, &ftSize) != 0) return nullptr;
    font->ftSize_ = ftSize;
    font->activate();
    // Sets the face's active size, hence activate just before; otherwise another font's size would
    // change.
    if (FT_Set_Pixel_Sizes(ft, 0, FT_UInt(size)) != 0) return nullptr;
    font->size_ = size;
    // Metrics are in 1/64 pixel and round outwards: 710 gives 12 and -150 gives -3.
    font->ascender_ = int(std::ceil(ft->size->metrics.ascender / 64.0));
    font->descender_ = int(std::floor(ft->size->metrics.descender / 64.0));
    sizes()[key] = font;
    return font;
}

void TFont::activate() { FT_Activate_Size(static_cast<FT_Size>(ftSize_)); }

// Fills the last page in rows from left to right, with a gap of one pixel between glyphs. At penX_
// 240 a glyph 20 wide needs 261 columns, so it opens a new row at x 1, below the tallest glyph of
// the old one. A glyph too large for a page is refused before the pen moves.
bool TFont::place(int w, int h, int& px, int& py, int& page) {
    if (w > kPageSize - 2 || h > kPageSize - 2) return false;
    if (pages_.empty() || penX_ + w + 1 > kPageSize) {
        penX_ = 1;
        penY_ += rowH_ + 1;
        rowH_ = 0;
    }
    if (pages_.empty() || penY_ + h + 1 > kPageSize) {
        pages_.push_back(Page{TPixmap(kPageSize, kPageSize)});
        penX_ = 1;
        penY_ = 1;
        rowH_ = 0;
    }
    px = penX_;
    py = penY_;
    page = int(pages_.size()) - 1;
    penX_ += w + 1;
    rowH_ = std::max(rowH_, h);
    return true;
}

// A glyph is rasterised when it is first measured or drawn: a size loaded
// and never drawn costs nothing, and a screen's text costs only its letters.
const TFont::Glyph& TFont::glyph(char32_t cp) { return rasterise(cp); }

const TFont::Glyph& TFont::rasterise(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    activate();
    FT_Face face = static_cast<FT_Face>(face_->face());
    if (cp >= 32 && FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.advance = face->glyph->advance.x;
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.w = int(bm.width);
        g.h = int(bm.rows);
        if (g.w > 0 && g.h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY &&
            place(g.w, g.h, g.x, g.y, g.page)) {
            // Looked up after place, which sets g.page and may append a page.
            Page& p = pages_[size_t(g.page)];
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    uint8_t* o = p.pixels.pixel(g.x + x, g.y + y);
                    o[0] = o[1] = o[2] = 255;
                    o[3] = bm.buffer[y * bm.pitch + x];
                }
            // dirtyTo is exclusive and an empty range means nothing is waiting. Rows 1 to 12
            // followed by 14 to 30 become 1 to 30.
            const bool clean = p.dirtyFrom >= p.dirtyTo;
            p.dirtyFrom = clean ? g.y : std::min(p.dirtyFrom, g.y);
            p.dirtyTo = clean ? g.y + g.h : std::max(p.dirtyTo, g.y + g.h);
        } else {
            // Nothing to draw, as for a space, but the advance is kept so the pen still moves.
            g.page = -1;
        }
    }
    // Failed code points are stored as well, so FreeType is asked once for each.
    return glyphs_.emplace(cp, g).first->second;
}

long TFont::kerning(char32_t left, char32_t right) {
    // The order counts: the pair A, V has a different key from V, A.
    const uint64_t pair = uint64_t(left) << 32 | right;
    if (auto it = kerns_.find(pair); it != kerns_.end()) return it->second;
    FT_Face face = static_cast<FT_Face>(face_->face());
    FT_Vector k{};
    if (FT_HAS_KERNING(face)) {
        activate();  // kerning comes scaled to the current size
        FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &k);
    }
    kerns_.emplace(pair, k.x);
    return k.x;
}

int TFont::width(UStringView text) {
    long pen = 0;
    char32_t prev = 0;
    forEachCodePoint(text, [&](char32_t c) {
        if (c < 32) return;
        if (prev) pen += kerning(prev, c);
        pen += glyph(c).advance;
        prev = c;
    });
    // Rounds once at the end, so errors do not add up: 680 / 64 is 10.6 and (680 + 32) >> 6 gives
    // 11.
    return int((pen + 32) >> 6);
}

// A page is uploaded whole once per context; glyphs added later send only
// the rows they touched.
void TFont::uploadPages() {
    for (Page& p : pages_) {
        // A texture name from an earlier context means nothing in this one, so it is forgotten,
        // not deleted, and the page is sent again from its pixels.
        if (p.generation != GlContextGeneration()) p.texture = 0;
        if (!p.texture) {
            p.texture = UploadTexture(p.pixels.pixels(), kPageSize, kPageSize, kPageSize, kPageSize,
                                      IMG_FILTERED);
            p.generation = GlContextGeneration();
        } else if (p.dirtyFrom < p.dirtyTo) {
            UpdateTextureRows(p.texture, p.pixels.pixels(), kPageSize, p.dirtyFrom, p.dirtyTo - p.dirtyFrom);
        }
        p.dirtyFrom = p.dirtyTo = 0;
    }
}

void TFont::draw(UStringView text, float x, float y) {
    if (!GlContextAlive()) return;
    // Rasterise first: new glyphs may add to a page before it is uploaded.
    forEachCodePoint(text, [&](char32_t c) { glyph(c); });
    uploadPages();
    Begin2DDraw(true, true, false, PlaceAt(x, y));
    long pen = 0;
    char32_t prev = 0;
    int boundPage = -1;
    const float inv = 1.0f / kPageSize;
    // One batch of quads per run of glyphs on the same page.
    forEachCodePoint(text, [&](char32_t c) {
        // Control characters are skipped and prev is kept, exactly as in width, so the drawn text
        // matches its measured length.
        if (c < 32) return;
        if (prev) pen += kerning(prev, c);
        const Glyph& g = glyph(c);
        prev = c;
        if (g.page >= 0) {
            if (g.page != boundPage) {
                // Quads gathered so far belong to the page still bound, so they go out before the
                // texture changes.
                Flush2D(GL_QUADS);
                glBindTexture(GL_TEXTURE_2D, pages_[size_t(g.page)].texture);
                boundPage = g.page;
            }
            // The pen stays in 1/64 pixel and only the glyph's position is rounded. The baseline
            // lies ascender_ below the text's top: with ascender_ 12, a glyph whose top is 9
            // starts at row 3.
            const float gx = float(std::lround(pen / 64.0) + g.left), gy = float(ascender_ - g.top);
            const float u0 = g.x * inv, v0 = g.y * inv, u1 = (g.x + g.w) * inv, v1 = (g.y + g.h) * inv;
            Vertex2D(gx, gy, u0, v0);
            Vertex2D(gx + g.w, gy, u1, v0);
            Vertex2D(gx + g.w, gy + g.h, u1, v1);
            Vertex2D(gx, gy + g.h, u0, v1);
        }
        pen += g.advance;
    });
    Flush2D(GL_QUADS);
}

TFontPtr LoadFont(UStringView path, int size, int style) {
    (void)style;  // every style is drawn smooth
    return TFont::load(path, size);
}

TFontFacePtr LoadFontFace(UStringView path) { return TFontFace::open(path); }

void SetCurrentFont(const TFontPtr& font) { currentFont() = font; }
TFontPtr GetCurrentFont() { return currentFont(); }

void DrawString(UStringView text, float x, float y) {
    TFont* font = currentFont().get();
    if (!font) return;
    if (TextContrastMeasuring()) {
        float sx, sy;
        GetScale(sx, sy);
        // A mirrored scale is negative, so its absolute value is used to keep the sizes positive.
        MeasureTextContrast(text, x, y, int(std::lround(font->width(text) * std::fabs(sx))),
                            int(std::lround(font->height() * std::fabs(sy))),
                            int(std::lround(font->pixelSize() * std::fabs(sy))));
    }
    font->draw(text, x, y);
}

int StringWidth(UStringView text) { return currentFont() ? currentFont()->width(text) : 0; }
// The height is the font's own, whatever the text, even when it is empty.
int StringHeight(UStringView text) { return currentFont() ? currentFont()->height() : 0; }
int FontHeight() { return currentFont() ? currentFont()->height() : 0; }
