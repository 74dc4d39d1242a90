/*
 * Reads, measures and writes JPEG data in memory through libjpeg. The entry points share one
 * pattern: the library's fatal errors are turned into a longjmp, a setjmp guards the whole run of
 * library calls, and the cleanup after the guarded block runs on success and failure alike. Pixels
 * pass between the library and the pixmap one row at a time.
 */
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <vector>

#include "ImageCodecs.h"

namespace {

// pub has to stay the first member: libjpeg keeps only a pointer to it, and errorExit casts that
// pointer back to the whole struct to reach jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that this handler does not return, and its default one ends the process. The
// jump makes setjmp return 1, so the guarded block is skipped.
void errorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}
void silentMessage(j_common_ptr) {}

// Errors jump back to the caller's setjmp; warnings are not printed.
jpeg_error_mgr* silentErrors(ErrorManager& err) {
    jpeg_error_mgr* mgr = jpeg_std_error(&err.pub);
    // jpeg_std_error fills in every handler, so the replacements have to come after it.
    err.pub.error_exit = errorExit;
    err.pub.output_message = silentMessage;
    return mgr;
}

bool hasSignature(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, TPixmap& out) {
    if (!hasSignature(data, size)) return false;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = silentErrors(err);
    // Everything the jump can skip back over lives outside this frame.
    TPixmap* pix = new TPixmap();
    std::vector<uint8_t>* row = new std::vector<uint8_t>();
    // Volatile, because a plain local changed after setjmp has no reliable value once longjmp has
    // come back. It turns true only as the last guarded step.
    volatile bool ok = false;
    if (setjmp(err.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
        jpeg_read_header(&cinfo, TRUE);
        // libjpeg can turn YCCK into CMYK but neither of them into RGB, so these pictures are
        // converted by hand in the row loop.
        if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
            cinfo.out_color_space = JCS_CMYK;
        else
            cinfo.out_color_space = JCS_EXT_RGBA;  // straight into the pixmap's rows, alpha 255
        jpeg_start_decompress(&cinfo);
        const int w = int(cinfo.output_width), h = int(cinfo.output_height);
        const bool cmyk = cinfo.out_color_space == JCS_CMYK;
        // A pixmap row holds four bytes a pixel, so any other component count would not fit the
        // rows handed to the library.
        if (ImageSizeAcceptable(w, h) && cinfo.output_components == 4) {
            *pix = TPixmap::unset(w, h);
            if (cmyk) row->resize(size_t(w) * 4);
            while (cinfo.output_scanline < cinfo.output_height) {
                const int y = int(cinfo.output_scanline);
                uint8_t* o = pix->pixel(0, y);
                JSAMPROW rp = cmyk ? row->data() : o;
                // Reading a row advances output_scanline, which drives the loop; y and the target
                // row are therefore worked out before this call.
                jpeg_read_scanlines(&cinfo, &rp, 1);
                if (!cmyk) continue;
                for (int x = 0; x < w; ++x, o += 4) {  // Adobe writes CMYK inverted
                    const uint8_t* s = row->data() + size_t(x) * 4;
                    // With inverted inks 255 means no ink, so colour times black gives the light
                    // left: 200, 100, 0 with black 128 becomes 100, 50, 0.
                    o[0] = uint8_t(s[0] * s[3] / 255), o[1] = uint8_t(s[1] * s[3] / 255),
                    o[2] = uint8_t(s[2] * s[3] / 255);
                    o[3] = 255;
                }
            }
            jpeg_finish_decompress(&cinfo);
            ok = true;
        }
    }
    jpeg_destroy_decompress(&cinfo);
    if (ok) out = std::move(*pix);
    delete pix;
    delete row;
    return ok;
}

// Stops after the header, so no pixels are decoded. w and h are written even when the size is then
// refused; only the result tells whether they count.
bool ProbeJpeg(const uint8_t* data, size_t size, int& w, int& h) {
    if (!hasSignature(data, size)) return false;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = silentErrors(err);
    volatile bool ok = false;
    if (setjmp(err.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
        jpeg_read_header(&cinfo, TRUE);
        w = int(cinfo.image_width);
        h = int(cinfo.image_height);
        ok = ImageSizeAcceptable(w, h);
    }
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

bool EncodeJpeg(const TPixmap& pix, int quality, std::string& out) {
    if (pix.empty()) return false;
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = silentErrors(err);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    std::vector<uint8_t>* row = new std::vector<uint8_t>(size_t(pix.width()) * 3);
    volatile bool ok = false;
    if (setjmp(err.jump) == 0) {
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &mem, &memSize);
        cinfo.image_width = JDIMENSION(pix.width());
        cinfo.image_height = JDIMENSION(pix.height());
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so it is set before this call, and the quality
        // after it, or it would be overwritten.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            const uint8_t* s = pix.pixel(0, int(cinfo.next_scanline));
            for (int x = 0; x < pix.width(); ++x)
                for (int k = 0; k < 3; ++k) (*row)[size_t(x) * 3 + k] = s[x * 4 + k];
            JSAMPROW rp = row->data();
            jpeg_write_scanlines(&cinfo, &rp, 1);
        }
        // Finishing flushes the last bytes and settles mem and memSize, so the copy into out has
        // to follow. The library allocates mem with malloc, hence the free below.
        jpeg_finish_compress(&cinfo);
        out.assign(reinterpret_cast<char*>(mem), memSize);
        ok = true;
    }
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    delete row;
    return ok;
}
