#include <algorithm>
#include <cmath>

#include "Draw2D.h"
#include "Draw2DInternal.h"
#include "WindowInternal.h"

TImage::~TImage() {
    if (generation_ != GlContextGeneration() || !GlContextAlive()) return;
    for (unsigned t : textures_)
        if (t) glDeleteTextures(1, &t);
}

std::shared_ptr<TImage> TImage::fromPixmap(const TPixmap& pix, int cellW, int cellH, int first,
                                           int count, int flags) {
    if (pix.empty() || cellW <= 0 || cellH <= 0 || cellW > pix.width() || cellH > pix.height())
        return nullptr;
    const int perRow = pix.width() / cellW, rows = pix.height() / cellH;
    const long long total = (long long)perRow * rows;
    if (first < 0) first = 0;
    if (count <= 0 || first >= total) return nullptr;
    count = int(std::min<long long>(count, total - first));
    auto img = std::make_shared<TImage>();
    img->cellW_ = cellW;
    img->cellH_ = cellH;
    img->pixmap_ = pix;
    img->flags_ = flags;
    for (int c = first; c < first + count; ++c) {
        img->cellX_.push_back((c % perRow) * cellW);
        img->cellY_.push_back((c / perRow) * cellH);
    }
    img->textures_.assign(size_t(count), 0);
    img->u_.assign(size_t(count), 1.0f);
    img->v_.assign(size_t(count), 1.0f);
    return img;
}

void TImage::upload() const {
    if (!GlContextAlive()) return;
    if (generation_ == GlContextGeneration() && !textures_.empty() && textures_[0]) return;
    generation_ = GlContextGeneration();  // older names died with their context
    const bool npot = NpotTexturesAvailable();
    const int texW = npot ? cellW_ : NextPowerOfTwo(cellW_);
    const int texH = npot ? cellH_ : NextPowerOfTwo(cellH_);
    for (size_t c = 0; c < textures_.size(); ++c) {
        TPixmap cell = pixmap_.window(cellX_[c], cellY_[c], cellW_, cellH_);
        if (flags_ < 0 || (flags_ & IMG_MASKED)) cell.maskColor(0, 0, 0);
        textures_[c] = UploadTexture(cell.pixels(), cellW_, cellH_, texW, texH, flags_);
        u_[c] = float(cellW_) / texW;
        v_[c] = float(cellH_) / texH;
    }
}

unsigned TImage::texture(int cell) const {
    if (cell < 0 || cell >= cells()) return 0;
    upload();
    return textures_[size_t(cell)];
}

float TImage::texU(int cell) const {
    if (cell < 0 || cell >= cells()) return 1.0f;
    upload();
    return u_[size_t(cell)];
}

float TImage::texV(int cell) const {
    if (cell < 0 || cell >= cells()) return 1.0f;
    upload();
    return v_[size_t(cell)];
}

TImagePtr LoadImageFile(UStringView path, int flags) {
    TPixmapPtr pix = LoadPixmap(path);
    if (!pix) return nullptr;
    return TImage::fromPixmap(*pix, pix->width(), pix->height(), 0, 1, flags);
}

TImagePtr LoadImageCells(UStringView path, int cellW, int cellH, int first, int count, int flags) {
    TPixmapPtr pix = LoadPixmap(path);
    if (!pix) return nullptr;
    return TImage::fromPixmap(*pix, cellW, cellH, first, count, flags);
}

TImagePtr CreateImageFromPixmap(const TPixmap& pixmap, int flags) {
    return TImage::fromPixmap(pixmap, pixmap.width(), pixmap.height(), 0, 1, flags);
}

int ImageWidth(const TImagePtr& img) { return img ? img->width() : 0; }
int ImageHeight(const TImagePtr& img) { return img ? img->height() : 0; }

void SetImageHandle(const TImagePtr& img, float x, float y) {
    if (!img) return;
    img->handleX = x;
    img->handleY = y;
}

void CenterImageHandle(const TImagePtr& img) {
    if (!img) return;
    img->handleX = float(img->width() / 2);
    img->handleY = float(img->height() / 2);
}

namespace {

// One textured quad in the draw's own coordinates: corners (x0, y0)-(x1, y1),
// texture corners (u0, v0)-(u1, v1).
void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    Vertex2D(x0, y0, u0, v0);
    Vertex2D(x1, y0, u1, v0);
    Vertex2D(x1, y1, u1, v1);
    Vertex2D(x0, y1, u0, v1);
    Flush2D(GL_QUADS);
}

// Starts the draw of a cell with its texture bound; false when there is
// nothing to draw.
bool beginCell(const TImagePtr& img, int frame, const T2DPlace& place) {
    if (!img || !GlContextAlive() || frame < 0 || frame >= img->cells()) return false;
    const unsigned tex = img->texture(frame);  // uploaded before the state is set
    if (!tex) return false;
    Begin2DDraw(true, false, TextureOpaque(tex), place);
    glBindTexture(GL_TEXTURE_2D, tex);
    return true;
}

// The place of a draw stretched to a rectangle: the rectangle replaces the
// scale; rotation applies.
T2DPlace unscaledAt(float x, float y) {
    T2DPlace p = PlaceAt(x, y);
    p.sx = p.sy = 1;
    return p;
}

}  // namespace

void DrawImage(const TImagePtr& img, float x, float y, int frame) {
    if (!beginCell(img, frame, PlaceAt(x, y))) return;
    const float w = float(img->width()), h = float(img->height());
    quad(-img->handleX, -img->handleY, w - img->handleX, h - img->handleY, 0, 0, img->texU(frame),
         img->texV(frame));
}

void DrawImageRect(const TImagePtr& img, float x, float y, float w, float h, int frame) {
    if (!beginCell(img, frame, unscaledAt(x, y))) return;
    const float hx = img->handleX * w / img->width(), hy = img->handleY * h / img->height();
    quad(-hx, -hy, w - hx, h - hy, 0, 0, img->texU(frame), img->texV(frame));
}

void DrawSubImageRect(const TImagePtr& img, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, int frame) {
    if (!beginCell(img, frame, unscaledAt(x, y))) return;
    const float cw = float(img->width()), ch = float(img->height());
    const float uMax = img->texU(frame), vMax = img->texV(frame);
    quad(0, 0, w, h, sx / cw * uMax, sy / ch * vMax, (sx + sw) / cw * uMax, (sy + sh) / ch * vMax);
}
