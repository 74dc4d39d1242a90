#include "TFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "Draw2DInternal.h"
#include "Files.h"
#include "TextInternal.h"
#include "WindowInternal.h"

namespace {

constexpr int kPageSize = 512;

FT_Library library() {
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

const char32_t kPolish[] = {0x104, 0x105, 0x106, 0x107, 0x118, 0x119, 0x141, 0x142, 0x143,
                            0x144, 0x15A, 0x15B, 0x179, 0x17A, 0x17B, 0x17C};

}  // namespace

TFont::~TFont() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (!GlContextAlive()) return;
    for (Page& p : pages_)
        if (p.texture && p.generation == GlContextGeneration()) glDeleteTextures(1, &p.texture);
}

TFontPtr TFont::load(UStringView path, int size) {
    if (!library() || size <= 0) return nullptr;
    auto font = std::shared_ptr<TFont>(new TFont());
    std::vector<uint8_t> bytes;
    if (!ReadBinaryFile(path, bytes) || bytes.empty()) return nullptr;
    font->fileData_.assign(bytes.begin(), bytes.end());
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), font->fileData_.data(), FT_Long(font->fileData_.size()), 0, &face) != 0)
        return nullptr;
    font->face_ = face;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) return nullptr;
    font->size_ = size;
    font->ascender_ = int(std::ceil(face->size->metrics.ascender / 64.0));
    font->descender_ = int(std::floor(face->size->metrics.descender / 64.0));
    for (char32_t c = 32; c < 256; ++c) font->glyph(c);
    for (char32_t c : kPolish) font->glyph(c);
    return font;
}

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

const TFont::Glyph& TFont::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    FT_Face face = static_cast<FT_Face>(face_);
    if (cp >= 32 && FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.advance = face->glyph->advance.x;
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.w = int(bm.width);
        g.h = int(bm.rows);
        if (g.w > 0 && g.h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY &&
            place(g.w, g.h, g.x, g.y, g.page)) {
            Page& p = pages_[size_t(g.page)];
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    uint8_t* o = p.pixels.pixel(g.x + x, g.y + y);
                    o[0] = o[1] = o[2] = 255;
                    o[3] = bm.buffer[y * bm.pitch + x];
                }
            p.dirty = true;
        } else {
            g.page = -1;
        }
    }
    return glyphs_.emplace(cp, g).first->second;
}

long TFont::kerning(char32_t left, char32_t right) {
    FT_Face face = static_cast<FT_Face>(face_);
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &k);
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
    return int((pen + 32) >> 6);
}

void TFont::uploadPages() {
    for (Page& p : pages_) {
        if (p.generation != GlContextGeneration()) p.texture = 0, p.dirty = true;
        if (!p.dirty) continue;
        if (p.texture) glDeleteTextures(1, &p.texture);
        p.texture = UploadTexture(p.pixels.pixels(), kPageSize, kPageSize, kPageSize, kPageSize,
                                  IMG_FILTERED);
        p.generation = GlContextGeneration();
        p.dirty = false;
    }
}

void TFont::draw(UStringView text, float x, float y) {
    if (!GlContextAlive()) return;
    // Rasterise first: new glyphs may add to a page before it is uploaded.
    forEachCodePoint(text, [&](char32_t c) { glyph(c); });
    uploadPages();
    Apply2DState(true, true, x, y, true);
    long pen = 0;
    char32_t prev = 0;
    int boundPage = -1;
    const float inv = 1.0f / kPageSize;
    forEachCodePoint(text, [&](char32_t c) {
        if (c < 32) return;
        if (prev) pen += kerning(prev, c);
        const Glyph& g = glyph(c);
        prev = c;
        if (g.page >= 0) {
            if (g.page != boundPage) {
                glBindTexture(GL_TEXTURE_2D, pages_[size_t(g.page)].texture);
                boundPage = g.page;
            }
            const float gx = float(std::lround(pen / 64.0) + g.left), gy = float(ascender_ - g.top);
            glBegin(GL_QUADS);
            glTexCoord2f(g.x * inv, g.y * inv);
            glVertex2f(gx, gy);
            glTexCoord2f((g.x + g.w) * inv, g.y * inv);
            glVertex2f(gx + g.w, gy);
            glTexCoord2f((g.x + g.w) * inv, (g.y + g.h) * inv);
            glVertex2f(gx + g.w, gy + g.h);
            glTexCoord2f(g.x * inv, (g.y + g.h) * inv);
            glVertex2f(gx, gy + g.h);
            glEnd();
        }
        pen += g.advance;
    });
}

TFontPtr LoadFont(UStringView path, int size, int style) {
    (void)style;  // every style is drawn smooth
    return TFont::load(path, size);
}

void SetCurrentFont(const TFontPtr& font) { currentFont() = font; }
TFontPtr GetCurrentFont() { return currentFont(); }

void DrawString(UStringView text, float x, float y) {
    if (currentFont()) currentFont()->draw(text, x, y);
}

int StringWidth(UStringView text) { return currentFont() ? currentFont()->width(text) : 0; }
int StringHeight(UStringView text) { return currentFont() ? currentFont()->height() : 0; }
int FontHeight() { return currentFont() ? currentFont()->height() : 0; }
