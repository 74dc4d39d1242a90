/*
 * Owns one Cairo ARGB32 surface together with the context that draws into it, and turns the
 * finished pixels into a PNG or JPEG file. Callers draw through the context, while liftPureBlack
 * and saveJpeg work on the raw 32-bit pixels, so Cairo has to be flushed before the memory is
 * read. save does that flush for both file formats, and saveJpeg relies on it.
 */
#include "TPicture.h"

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

TPicture::TPicture(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
}

TPicture::~TPicture() {
    // The null checks matter because a moved-from picture still runs its destructor, with both
    // handles cleared.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

TPicture::TPicture(TPicture&& o) noexcept
    : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

TPicture& TPicture::operator=(TPicture&& o) noexcept {
    if (this != &o) {
        // Frees the old handles, then rebuilds the object in place with the move constructor.
        // Without the self check the handles would be destroyed before being taken over.
        this->~TPicture();
        new (this) TPicture(std::move(o));
    }
    return *this;
}

TPicture TPicture::crop(int x, int y, int w, int h) const {
    TPicture out(w, h);
    cairo_surface_flush(surface_);
    // The negative offset puts this picture's point (x, y) at (0, 0) of the copy.
    cairo_set_source_surface(out.cr(), surface_, -x, -y);
    // SOURCE copies colour and alpha unblended, and parts of the rectangle outside this picture
    // come out transparent. OVER, Cairo's default, is put back for whoever draws on the copy next.
    cairo_set_operator(out.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(out.cr());
    cairo_set_operator(out.cr(), CAIRO_OPERATOR_OVER);
    return out;
}

void TPicture::liftPureBlack() {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            // The top byte is alpha. Fully transparent pixels stay as they are, while 0xFF000000
            // becomes 0xFF010101. Even at alpha 1 no channel exceeds alpha, as premultiplied
            // pixels require.
            if ((p >> 24) != 0 && (p & 0x00FFFFFF) == 0) {
                row[x] = p | 0x00010101;
            }
        }
    }
    // Cairo has to be told that the pixels changed without its drawing calls.
    cairo_surface_mark_dirty(surface_);
}

void TPicture::save(const std::string& path) const {
    cairo_surface_flush(surface_);
    // The match is case-sensitive, and every other name is written as PNG.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) {
        saveJpeg(path, 90);
        return;
    }
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void TPicture::saveJpeg(const std::string& path, int quality) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = width_;
    cinfo.image_height = height_;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it has to be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> line(size_t(width_) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The stride counts bytes, so it is added before the cast. jpeg_write_scanlines advances
        // next_scanline, which is what ends the loop.
        auto* row = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            // Flattened over opaque; keep every channel >= 8 so that JPEG noise
            // never reaches the pure black that the game masks away.
            auto ch = [&](int shift) {
                int v = (p >> shift) & 0xFF;
                return static_cast<unsigned char>(v < 8 ? 8 : v);
            };
            line[x * 3 + 0] = ch(16);
            line[x * 3 + 1] = ch(8);
            line[x * 3 + 2] = ch(0);
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = std::fflush(f) == 0;
    // fclose stands on the left of && so that the file is closed even when the flush failed.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) throw std::runtime_error("cannot write " + path);
}
