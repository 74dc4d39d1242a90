/*
 * Reads and writes PNG data in memory through libpng, with TPixmap as the pixel side. Decoding and
 * probing use the simplified png_image calls and make the same signature and size checks, so a
 * header refused by one is refused by the other. Encoding uses the row-by-row write calls, and a
 * callback appends the output to the caller's string.
 */
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "ImageCodecs.h"

bool DecodePng(const uint8_t* data, size_t size, TPixmap& out) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    if (!ImageSizeAcceptable(img.width, img.height)) {
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // The size check comes first because the header alone sets this allocation of width * height *
    // 4 bytes. On a failed read pix is dropped and out keeps its old picture.
    TPixmap pix = TPixmap::unset(int(img.width), int(img.height));
    if (!png_image_finish_read(&img, nullptr, pix.pixels(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out = std::move(pix);
    return true;
}

bool ProbePng(const uint8_t* data, size_t size, int& w, int& h) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    const bool ok = ImageSizeAcceptable(img.width, img.height);
    w = int(img.width);
    h = int(img.height);
    png_image_free(&img);
    return ok;
}

namespace {
void appendToString(png_structp png, png_bytep bytes, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(bytes), n);
}
void noFlush(png_structp) {}
}  // namespace

bool EncodePng(const TPixmap& pix, int level, std::string& out) {
    if (pix.empty()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports a write error by jumping back here, so this branch also cleans up for the
    // calls below. Keep objects with destructors out of the code after it, as the jump would skip
    // them. After such an error out may hold part of a file.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    out.clear();
    png_set_write_fn(png, &out, appendToString, noFlush);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, pix.width(), pix.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pix.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(pix.pixel(0, y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
