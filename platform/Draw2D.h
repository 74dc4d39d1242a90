// The 2D drawing layer over OpenGL: colour, alpha, blend, scale, rotation,
// images with handles and cells, rectangles, lines and TrueType text.
//
// The 2D layer keeps the GL state it last set (orthographic 800x600
// projection, texture unit 0, blend mode, colour) and sends only what a draw
// changes. Whatever else changes GL state between 2D draws says so:
// Forget2DState, or Suspend2DState and Resume2DState around the 3D render.
#pragma once

#include <memory>
#include <vector>

#include "Pixmap.h"
#include "Text.h"

// Blend modes: 1 mask, 2 solid, 3 alpha, 4 light (additive), 5 shade.
enum { BLEND_MASK = 1, BLEND_SOLID = 2, BLEND_ALPHA = 3, BLEND_LIGHT = 4, BLEND_SHADE = 5 };

void Cls();  // clears colour and depth to the clear colour
// True once after each Cls: the depth buffer is still as Cls cleared it.
// A 3D camera that is about to draw calls it and skips its own depth clear.
bool TakeClsDepth();
void SetClsColor(int r, int g, int b);
void SetBlend(int mode);
int GetBlend();
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);
float GetRotation();
// Applies the whole 2D state to OpenGL now, whatever it was.
void Reset2DState();
// GL state was changed behind the 2D layer's back: the next draw sets all of
// its state again.
void Forget2DState();
// Around a switch to 3D that saves GL state on its stacks: Suspend2DState
// before the push, Resume2DState after the pops (`restored`: no stack ran
// out), so the 2D layer knows again what the pops gave back.
void Suspend2DState();
void Resume2DState(bool restored);

// Image flags, combinable: 1 masked (colour 0,0,0 transparent), 2 filtered,
// 4 mipmapped; -1 = the automatic default (masked | filtered).
enum { IMG_MASKED = 1, IMG_FILTERED = 2, IMG_MIPMAPPED = 4, IMG_DEFAULT = -1 };

// What images of one file, flags and cells share: their textures, decoded
// once (TImage.cpp).
class TImageData;

// An image in video memory, possibly cut into equal cells. A file image is
// decoded when it is first drawn and keeps no pixels once its textures are
// made; images of the same file, flags and cells share them.
// A part of a texture, in texture coordinates.
struct TTexRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class TImage {
public:
    int width() const;   // one cell
    int height() const;
    int cells() const;
    float handleX = 0, handleY = 0;  // drawing origin within a cell, each owner its own

    // The whole source picture for whoever reads its pixels: the copy an
    // image made from pixels keeps, else the file decoded afresh. Null when
    // the file can no longer be read.
    TPixmapPtr pixels() const;
    // Frees the textures (and any pixels of a file image) of this image and
    // of those sharing them; the next draw decodes the file again.
    void release() const;
    // Whether textures or decoded pixels are held.
    bool resident() const;

    // Internal: created by the loaders below.
    static std::shared_ptr<TImage> fromPixmap(const TPixmap& pix, int cellW, int cellH,
                                              int first, int count, int flags);
    explicit TImage(std::shared_ptr<TImageData> data) : data_(std::move(data)) {}
    unsigned texture(int cell) const;
    TTexRect texRect(int cell) const;  // where the cell lies in its texture
    bool opaque(int cell) const;       // no texel of the cell below full alpha

private:
    friend void PackImages(const std::vector<std::shared_ptr<TImage>>& images);
    std::shared_ptr<TImageData> data_;
};
using TImagePtr = std::shared_ptr<TImage>;

// Puts small pictures that are drawn one after another into one texture, so
// that they draw as one state: cells up to 256 pixels a side, not mipmapped,
// of one kind of flags (the first such image's); others, and images already
// packed, stay as they are. They look and behave as before.
void PackImages(const std::vector<TImagePtr>& images);

// While one lives, the images loaded are decoded on worker threads ahead of
// their first draw: for a screen that loads its pictures and draws them at
// once. Pixels not drawn by the end of the scope are dropped; those images
// are decoded at their first draw as usual. Scopes nest.
class TDecodeAhead {
public:
    TDecodeAhead();
    ~TDecodeAhead();
    TDecodeAhead(const TDecodeAhead&) = delete;
    TDecodeAhead& operator=(const TDecodeAhead&) = delete;
    // Internal: an image the scope decodes ahead.
    void add(const std::shared_ptr<TImageData>& image);

private:
    TDecodeAhead* outer_;
    std::vector<std::weak_ptr<TImageData>> images_;
};

// Null when the file cannot be read or holds no picture (silently); only its
// header is read here, the pixels when the image is first drawn.
TImagePtr LoadImageFile(UStringView path, int flags = IMG_DEFAULT);
// The file cut into `count` cells of cellW x cellH, left to right then top
// to bottom, starting at cell `first`.
TImagePtr LoadImageCells(UStringView path, int cellW, int cellH, int first, int count,
                         int flags = IMG_DEFAULT);
TImagePtr CreateImageFromPixmap(const TPixmap& pixmap, int flags = IMG_DEFAULT);
// Image files decoded so far (every decode, whichever image asked).
long long ImageFileDecodes();
// Tests: behave as if the driver had no non-power-of-two textures (images
// made afterwards are padded).
void SetNpotTexturesDisabledForTests(bool disabled);
int ImageWidth(const TImagePtr& img);
int ImageHeight(const TImagePtr& img);
void SetImageHandle(const TImagePtr& img, float x, float y);
void CenterImageHandle(const TImagePtr& img);

// Draws cell `frame` with its handle at (x, y), in the current colour, alpha,
// blend, scale and rotation. A null image or a cell out of range draws nothing.
void DrawImage(const TImagePtr& img, float x, float y, int frame = 0);
// Draws the cell stretched to w x h (handle scaled along).
void DrawImageRect(const TImagePtr& img, float x, float y, float w, float h, int frame = 0);
// Draws the part (sx, sy, sw, sh) of a cell at (x, y) with size w x h.
void DrawSubImageRect(const TImagePtr& img, float x, float y, float w, float h,
                      float sx, float sy, float sw, float sh, int frame = 0);
// Filled rectangle; an outline rectangle; a line; in current colour/alpha.
void DrawRect(float x, float y, float w, float h);
// Filled rectangles as DrawRect draws each, sent as one draw while no
// rotation or scale is set: a text's plate is a strip a pixel row.
struct TRect2D {
    float x, y, w, h;
};
void DrawRects(const TRect2D* rects, int count);
void DrawRectOutline(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2);
void DrawOval(float x, float y, float w, float h);

// TrueType fonts through FreeType. style: 4 = smooth (anti-aliased); others
// are accepted and drawn smooth too. Each file is opened once and each size
// made once while anything holds them: loading a font twice gives the same.
class TFont;
using TFontPtr = std::shared_ptr<TFont>;
class TFontFace;
using TFontFacePtr = std::shared_ptr<TFontFace>;
TFontPtr LoadFont(UStringView path, int size, int style = 4);  // null when missing
// The opened font file, without rasterising anything: null when the file
// cannot be read or is no font. Sizes loaded while it is held share it.
TFontFacePtr LoadFontFace(UStringView path);
void SetCurrentFont(const TFontPtr& font);
TFontPtr GetCurrentFont();
// Draws text with its top-left corner at (x, y) in the current colour, alpha,
// scale and rotation. No font set: nothing is drawn.
void DrawString(UStringView text, float x, float y);
int StringWidth(UStringView text);   // unscaled pixels, current font
int StringHeight(UStringView text);
int FontHeight();                    // of the current font

// The built-in 8x16 bitmap font (characters 32..127, 8 pixels apart), drawn
// straight through OpenGL at window position (x, y) with whatever state is
// current: the engine's debug text uses it inside the 3D view.
void DrawBitmapText(int x, int y, const std::string& text);
