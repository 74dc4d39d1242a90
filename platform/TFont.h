// A TrueType font rasterised through FreeType at one pixel size, with its
// glyphs packed into atlas pages (Latin-1 and the Polish letters up front,
// anything else on first use).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Draw2D.h"

class TFont {
public:
    struct Glyph {
        int page = -1;               // atlas page, -1 for a blank glyph
        int x = 0, y = 0, w = 0, h = 0;  // place in the page
        int left = 0, top = 0;       // bitmap offset from the pen on the baseline
        long advance = 0;            // 26.6 pixels
    };

    ~TFont();
    static TFontPtr load(UStringView path, int size);

    int pixelSize() const { return size_; }
    int ascender() const { return ascender_; }
    int height() const { return ascender_ - descender_; }
    // Text width in pixels, the same sum of advances DrawString uses.
    int width(UStringView text);
    void draw(UStringView text, float x, float y);

private:
    struct Page {
        TPixmap pixels;
        unsigned texture = 0;
        unsigned generation = 0;
        bool dirty = true;
    };
    const Glyph& glyph(char32_t cp);
    bool place(int w, int h, int& px, int& py, int& page);
    long kerning(char32_t left, char32_t right);
    void uploadPages();

    std::vector<unsigned char> fileData_;  // FreeType reads the face from it
    void* face_ = nullptr;                 // FT_Face
    int size_ = 0, ascender_ = 0, descender_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::vector<Page> pages_;
    int penX_ = 0, penY_ = 0, rowH_ = 0;   // packing cursor in the last page
};
