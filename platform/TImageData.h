// An image's shared data: its file, its cells and their textures. Shared
// by the images of one file, flags and cells, and by a pack of images.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Draw2D.h"
#include "Draw2DInternal.h"
#include "PictureDecoder.h"
#include "TImagePack.h"
#include "WindowInternal.h"

// A file as it was when last looked at: another size, time or inode means
// new pixels under the same name (the jigsaw's temp file, a photo's name
// reused; the atomic writer always makes a new inode).
struct TFileStamp {
    long long size = 0, seconds = 0, nanoseconds = 0;
    unsigned long long inode = 0;
    bool operator==(const TFileStamp&) const = default;
};

class TImageData {
public:
    std::string file;  // resolved; empty for an image made from pixels
    TFileStamp stamp;
    int flags = IMG_DEFAULT;
    int sourceW = 0, sourceH = 0;  // the whole picture
    int cellW = 0, cellH = 0;
    std::vector<int> cellX, cellY;  // each cell's corner in the picture
    TPixmapPtr pixmap;  // an image made from pixels keeps them; a file gives them again
    std::vector<unsigned> textures;  // a pack's texture for a packed image
    std::vector<TTexRect> rects;     // each cell's place in its texture
    std::vector<char> opaque;        // each cell: no texel below full alpha
    std::shared_ptr<TImagePack> pack;  // shares one texture with other images
    unsigned generation = 0;  // context the textures belong to
    bool unreadable = false;   // the file failed to decode: not tried every frame
    std::shared_ptr<TDecodeJob> ahead;  // the pixels being decoded for the first draw

    TImageData(int w, int h, int cw, int ch, int first, int count, int flagsIn)
        : flags(flagsIn), sourceW(w), sourceH(h), cellW(cw), cellH(ch) {
        const int perRow = w / cw;
        for (int c = first; c < first + count; ++c) {
            cellX.push_back((c % perRow) * cw);
            cellY.push_back((c / perRow) * ch);
        }
        textures.assign(size_t(count), 0);
        rects.assign(size_t(count), TTexRect{});
        opaque.assign(size_t(count), 0);
    }
    ~TImageData() {
        dropAhead();
        deleteTextures();
    }

    // One cell that is the whole picture: masked where it is decoded.
    bool wholeCell() const {
        return textures.size() == 1 && cellX[0] == 0 && cellY[0] == 0 && cellW == sourceW &&
               cellH == sourceH;
    }
    bool maskedFlags() const { return flags < 0 || (flags & IMG_MASKED); }

    std::vector<TCellRect> cellRects() const {
        std::vector<TCellRect> rects;
        for (size_t c = 0; c < textures.size(); ++c) rects.push_back({cellX[c], cellY[c], cellW, cellH});
        return rects;
    }

    void decodeAhead() {
        if (!ahead && !file.empty())
            ahead = TPictureDecoder::submit(file, maskedFlags(), sourceW, sourceH, cellRects());
    }
    void dropAhead() {
        if (ahead) ahead->cancel();
        ahead.reset();
    }

    void deleteTextures() {
        const bool live = !pack && generation == GlContextGeneration() && GlContextAlive();
        for (unsigned& t : textures) {  // a pack's texture is the pack's to delete
            if (t && live) glDeleteTextures(1, &t);
            t = 0;
        }
    }

    // The picture as the cells were laid out on; null when it is gone or
    // changed size since.
    TPixmapPtr source() const {
        if (pixmap || file.empty()) return pixmap;
        return laidOut(DecodePictureFile(file));
    }
    TPixmapPtr laidOut(TPixmapPtr pix) const {
        if (!pix || pix->width() != sourceW || pix->height() != sourceH) return nullptr;
        return pix;
    }

    // Whether the textures are made for the current context, or the file
    // is known not to decode there.
    bool uploaded() const {
        return generation == GlContextGeneration() && (textures.empty() || textures[0] || unreadable);
    }

    // The cells' pixels, cut and masked: decoded ahead, or now from the file
    // or the pixels the image keeps. Empty when the file no longer decodes.
    std::vector<TPixmap> takeCells() {
        std::vector<TPixmap> cells =
            ahead ? ahead->take() : CutCells(source(), sourceW, sourceH, cellRects(), maskedFlags(), !pixmap);
        ahead.reset();
        return cells;
    }

    // Textures are made on first use, once a context exists; a packed
    // image's pack makes its texture for all its pictures at once.
    void upload() {
        if (!GlContextAlive() || uploaded()) return;
        if (pack) {
            pack->upload();
            return;
        }
        if (generation != GlContextGeneration()) {
            std::fill(textures.begin(), textures.end(), 0u);  // older names died with their context
            unreadable = false;
        }
        generation = GlContextGeneration();
        std::vector<TPixmap> cells = takeCells();
        if (cells.empty()) {
            unreadable = true;
            return;
        }
        const bool npot = NpotTexturesAvailable();
        const int texW = npot ? cellW : NextPowerOfTwo(cellW);
        const int texH = npot ? cellH : NextPowerOfTwo(cellH);
        for (size_t c = 0; c < textures.size(); ++c) {
            textures[c] = UploadTexture(cells[c].pixels(), cellW, cellH, texW, texH, flags);
            rects[c] = TTexRect{0, 0, float(cellW) / texW, float(cellH) / texH};
            opaque[c] = TextureOpaque(textures[c]);
        }
    }
};
