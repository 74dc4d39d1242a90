/*
 * Lays the cells of several images out on one page, and later fills that page as a single texture.
 * Packing only fixes positions and gives each accepted image a shared pointer to the pack; pixels
 * are decoded when TImageData::upload of a member first forwards here. The images own the pack and
 * the pack watches them weakly, so it dies with the last image holding it.
 */
#include "TImagePack.h"

#include <algorithm>
#include <cmath>

#include "Draw2DInternal.h"
#include "TImageData.h"

namespace {

bool packable(const TImageData& image) {
    // Negative flags such as -1 have high bits set, so the sign is tested before the mipmap bit.
    const bool mipmapped = image.flags >= 0 && (image.flags & IMG_MIPMAPPED);
    return !image.pack && !mipmapped && !image.textures.empty() &&
           image.cellW <= TImagePack::kMaxCell && image.cellH <= TImagePack::kMaxCell;
}

// Copies a cell into the page at (x + 1, y + 1) with a frame of its own edge
// pixels around it: filtered at its border it samples what a texture of its
// own clamped to its edge gives.
void blitFramed(std::vector<unsigned char>& page, int pageW, const TPixmap& cell, int x, int y) {
    const int w = cell.width(), h = cell.height();
    // Rows -1 and h are the frame: the clamp repeats the first and last rows there. The caller
    // must have reserved w + 2 by h + 2 texels at (x, y).
    for (int r = -1; r <= h; ++r) {
        const unsigned char* src = cell.pixels() + size_t(std::clamp(r, 0, h - 1)) * w * 4;
        unsigned char* dst = page.data() + (size_t(y + 1 + r) * pageW + size_t(x)) * 4;
        std::copy_n(src, 4, dst);
        std::copy_n(src, size_t(w) * 4, dst + 4);
        std::copy_n(src + size_t(w - 1) * 4, 4, dst + size_t(w + 1) * 4);
    }
}

}  // namespace

void TImagePack::pack(const std::vector<std::shared_ptr<TImageData>>& images) {
    std::vector<std::shared_ptr<TImageData>> chosen;
    long long area = 0;
    int widest = 0;
    for (const auto& image : images) {
        if (!image || !packable(*image) || std::find(chosen.begin(), chosen.end(), image) != chosen.end())
            continue;
        if (!chosen.empty() && image->flags != chosen.front()->flags) continue;
        chosen.push_back(image);
        area += (long long)(image->cellW + 2) * (image->cellH + 2) * (long long)image->textures.size();
        widest = std::max(widest, image->cellW + 2);
    }
    if (chosen.size() < 2) return;  // one picture alone gains nothing
    auto pack = std::make_shared<TImagePack>();
    pack->flags_ = chosen.front()->flags;
    // Ten 32 by 32 cells take 34 * 34 * 10 = 11560 texels, root about 107.5, so the page is 128
    // wide and holds three cells a shelf.
    pack->width_ = std::min(kPageSize, std::max(NextPowerOfTwo(widest),
                                                NextPowerOfTwo(int(std::ceil(std::sqrt(double(area)))))));
    // Shelves left to right, top to bottom; an image whose cells do not all
    // fit stays out.
    int x = 0, y = 0, shelf = 0;
    for (const auto& image : chosen) {
        TMember m{image, {}, {}};
        // The cursor is advanced on copies, so an image that does not fit leaves no gap and a
        // later, smaller one may still get in.
        int mx = x, my = y, mshelf = shelf;
        bool fits = true;
        for (size_t c = 0; c < image->textures.size() && fits; ++c) {
            const int w = image->cellW + 2, h = image->cellH + 2;
            if (mx + w > pack->width_) mx = 0, my += mshelf, mshelf = 0;
            fits = my + h <= kPageSize;
            m.x.push_back(mx), m.y.push_back(my);
            mx += w, mshelf = std::max(mshelf, h);
        }
        if (!fits) continue;
        x = mx, y = my, shelf = mshelf;
        pack->members_.push_back(std::move(m));
    }
    pack->height_ = y + shelf;
    if (pack->members_.size() < 2) return;
    for (TMember& m : pack->members_) {
        auto image = m.image.lock();
        // Must come before the pack is set: deleteTextures leaves GL names alone once an image has
        // a pack.
        image->deleteTextures();  // its own, made before it was packed
        image->pack = pack;
    }
}

void TImagePack::upload() {
    if (!GlContextAlive()) return;
    if (texture_ && generation_ == GlContextGeneration()) glDeleteTextures(1, &texture_);
    texture_ = 0;  // otherwise it died with its context
    generation_ = GlContextGeneration();
    const int texW = width_;
    const int texH = NpotTexturesAvailable() ? height_ : NextPowerOfTwo(height_);
    std::vector<unsigned char> page(size_t(texW) * size_t(texH) * 4, 0);
    std::vector<std::shared_ptr<TImageData>> drawn;
    for (TMember& m : members_) {
        std::shared_ptr<TImageData> image = m.image.lock();
        if (!image || image->pack.get() != this) continue;  // gone, or released from the pack
        // Set even if decoding then fails: with unreadable it makes uploaded() true, so the file
        // is not tried again every frame.
        image->generation = generation_;
        std::fill(image->textures.begin(), image->textures.end(), 0u);
        std::vector<TPixmap> cells = image->takeCells();
        image->unreadable = cells.empty();
        if (image->unreadable) continue;
        for (size_t c = 0; c < std::min(cells.size(), m.x.size()); ++c) {
            blitFramed(page, texW, cells[c], m.x[c], m.y[c]);
            // The frame is left out: a 32 wide cell placed at x 34 in a 128 wide page spans 35/128
            // to 67/128.
            image->rects[c] = TTexRect{float(m.x[c] + 1) / texW, float(m.y[c] + 1) / texH,
                                       float(m.x[c] + 1 + image->cellW) / texW,
                                       float(m.y[c] + 1 + image->cellH) / texH};
            // Judged per cell, as the page's empty texels have zero alpha.
            image->opaque[c] = PixelsOpaque(cells[c].pixels(), cells[c].width(), cells[c].height());
        }
        drawn.push_back(image);
    }
    texture_ = UploadTexture(page.data(), texW, texH, texW, texH, flags_);
    // Images that failed to decode keep texture 0, which draws nothing.
    for (const auto& image : drawn) std::fill(image->textures.begin(), image->textures.end(), texture_);
}

TImagePack::~TImagePack() {
    if (texture_ && generation_ == GlContextGeneration() && GlContextAlive()) glDeleteTextures(1, &texture_);
}
