// TrueType fonts through FreeType. A font file is read and opened once, as
// a TFontFace; every pixel size of it is a TFont made from that face, with
// its glyphs packed into atlas pages as each is first met.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Draw2D.h"

// One opened font file, shared by its sizes.
class TFontFace {
public:
    ~TFontFace();
    // The face of the file, opened once while anything holds it; null when
    // the file cannot be read or is no font.
    static TFontFacePtr open(UStringView path);
    void* face() const { return face_; }  // FT_Face

private:
    std::vector<unsigned char> fileData_;  // FreeType reads the face from it
    void* face_ = nullptr;
};

class TFont {
public:
    struct Glyph {
        int page = -1;               // atlas page, -1 for a blank glyph
        int x = 0, y = 0, w = 0, h = 0;  // place in the page
        int left = 0, top = 0;       // bitmap offset from the pen on the baseline
        long advance = 0;            // 26.6 pixels
    };

    ~TFont();
    // The font of the file at `size` pixels, shared while anything holds it.
    static TFontPtr load(UStringView path, int size);

    int pixelSize() const { return size_; }
    int ascender() const { return ascender_; }
    int height() const { return ascender_ - descender_; }
    const TFontFacePtr& fontFace() const { return face_; }
    // Text width in pixels, the same sum of advances DrawString uses.
    int width(UStringView text);
    void draw(UStringView text, float x, float y);

private:
    struct Page {
        TPixmap pixels;
        unsigned texture = 0;
        unsigned generation = 0;
        int dirtyFrom = 0, dirtyTo = 0;  // rows with glyphs not yet in the texture
    };
    void activate();  // makes this size the face's current one
    const Glyph& glyph(char32_t cp);
    const Glyph& rasterise(char32_t cp);
    bool place(int w, int h, int& px, int& py, int& page);
    long kerning(char32_t left, char32_t right);
    void uploadPages();

    TFontFacePtr face_;
    void* ftSize_ = nullptr;  // FT_Size of this pixel size
    int size_ = 0, ascender_ = 0, descender_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    // Kerning asked of FreeType once a pair: every text is measured and
    // drawn every frame.
    std::unordered_map<uint64_t, long> kerns_;
    std::vector<Page> pages_;
    int penX_ = 0, penY_ = 0, rowH_ = 0;   // packing cursor in the last page
};
