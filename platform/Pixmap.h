// Pixel buffers: loading, saving, converting.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Text.h"

// 8-bit RGBA, rows top to bottom.
class TPixmap {
public:
    TPixmap() = default;
    TPixmap(int width, int height);  // transparent black
    // Pixels left unset, for a reader that writes every one of them.
    static TPixmap unset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    uint8_t* pixels() { return data_.data(); }
    const uint8_t* pixels() const { return data_.data(); }
    uint8_t* pixel(int x, int y) { return &data_[(size_t(y) * width_ + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &data_[(size_t(y) * width_ + x) * 4]; }
    uint32_t rgba(int x, int y) const;          // 0xRRGGBBAA
    void setRgba(int x, int y, uint32_t rgba);

    // A copy of the rectangle (clipped to the pixmap).
    TPixmap window(int x, int y, int w, int h) const;
    // Bilinear rescale to w x h.
    TPixmap resized(int w, int h) const;
    // Pixels of colour (r,g,b) become fully transparent and take the average
    // colour of their other neighbours (3x3), so filtering shows no fringe.
    void maskColor(uint8_t r, uint8_t g, uint8_t b);
    void flipVertical();

private:
    // Bytes a resize adds are left as they are, unless a value is given.
    template <class T>
    struct TUnsetAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = TUnsetAllocator<U>;
        };
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            if constexpr (sizeof...(Args) == 0)
                ::new (static_cast<void*>(p)) U;
            else
                ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    int width_ = 0, height_ = 0;
    std::vector<uint8_t, TUnsetAllocator<uint8_t>> data_;
};

using TPixmapPtr = std::shared_ptr<TPixmap>;

// Offers the file to the PNG, JPEG, BMP and TGA readers in turn; null when
// none can read it. Paths resolve as content paths (Files.h).
TPixmapPtr LoadPixmap(UStringView path);
TPixmapPtr LoadPixmapFromMemory(const void* data, size_t size);
// The picture's size as LoadPixmapFromMemory would decode it, from the header
// alone where the format allows; false when no reader takes it.
bool PixmapSizeFromMemory(const void* data, size_t size, int& width, int& height);
bool SavePixmapAsJpeg(const TPixmap& pixmap, UStringView path, int quality = 75);
bool SavePixmapAsPng(const TPixmap& pixmap, UStringView path, int level = 5);
