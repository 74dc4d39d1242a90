/*
 * Turns image files and blank pixmaps into OpenGL textures and keeps the list through which equal
 * loads share one texture. The file loaders meet in LoadFromFile, which settles the flags, looks
 * for a match and only then decodes the image and passes it to UploadFrames or UploadCube; the
 * creating functions call those two directly. Frames and faces are brought to power-of-two sizes,
 * and mip levels are computed on the CPU. With no window open the uploads are skipped, but sizes
 * and frame counts are still set. The list shares ownership, so a listed texture lives at least
 * until FreeTexture unlists it.
 */
#include "engine/TTexture.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/TBrush.h"
#include "engine/TGlobal.h"
#include "platform/Files.h"
#include "platform/Window.h"

std::list<std::shared_ptr<TTexture>> TTexture::texture_list;
std::list<std::shared_ptr<TTextureFilter>> TTextureFilter::filter_list;

namespace {

bool glReady() { return WindowIsOpen(); }

std::shared_ptr<TTexture> listed(TTexture* t) {
    for (auto& p : TTexture::texture_list)
        if (p.get() == t) return p;
    return nullptr;
}

// A texture to fill: the one given, or a new one (not yet listed).
std::shared_ptr<TTexture> target(TTexture* given) {
    // The given texture must already be owned by a shared_ptr; this joins that ownership instead
    // of starting a second one that would delete it twice.
    if (given) return given->shared_from_this();
    return std::make_shared<TTexture>();
}

void unlist(TTexture* t) {
    TTexture::texture_list.remove_if([t](const std::shared_ptr<TTexture>& p) { return p.get() == t; });
}

// A single texel below 255 is enough to count as having alpha.
bool hasAlpha(const TPixmap& p) {
    const uint8_t* px = p.pixels();
    size_t n = size_t(p.width()) * p.height();
    for (size_t i = 0; i < n; ++i)
        if (px[i * 4 + 3] != 255) return true;
    return false;
}

void uploadLevel(GLenum target, int level, const TPixmap& img) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, img.width());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target, level, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, img.pixels());
    // Row length is global OpenGL state, so it goes back to 0, meaning tightly packed, before
    // another upload inherits this image's width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// The next mip level: each texel the mean of the 2x2 (at an edge of one
// texel, 2x1) texels it covers.
TPixmap halved(const TPixmap& src) {
    const int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
    // On an axis of one texel the offset is 0, so the same texel is read twice and the sum still
    // divides by 4.
    const int sx = src.width() > 1 ? 1 : 0, sy = src.height() > 1 ? 1 : 0;
    TPixmap out(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row0 = src.pixel(0, y * 2);
        const uint8_t* row1 = src.pixel(0, y * 2 + sy);
        uint8_t* dst = out.pixel(0, y);
        for (int x = 0; x < w; ++x) {
            const int a = x * 2 * 4, b = (x * 2 + sx) * 4;
            // Adding 2 rounds to nearest: texels 0, 0, 1, 1 give 1, where plain division would
            // give 0 and darken each further level.
            for (int c = 0; c < 4; ++c)
                dst[x * 4 + c] = uint8_t((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
        }
    }
    return out;
}

// Level 0 and, for a mipmapped texture, every level down to 1x1. The chain is
// made here rather than by the driver: a software driver compiles its
// halving on first use, which cost start-up more than the whole chain.
void uploadChain(const TPixmap& image, int levels) {
    uploadLevel(GL_TEXTURE_2D, 0, image);
    TPixmap level = image;
    for (int i = 1; i <= levels; ++i) {
        level = halved(level);
        uploadLevel(GL_TEXTURE_2D, i, level);
    }
}

}  // namespace

// Rounds up: 100 gives 128, 128 stays, and anything below 1 gives 1.
int TTexture::Pow2Size(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

// An 8 x 4 image gives 3, for the levels 4 x 2, 2 x 1 and 1 x 1; a side that has reached 1 stays
// there while the other goes on.
int TTexture::MipmapLevels(int w, int h) {
    int levels = 0;
    while (w > 1 || h > 1) {
        if (w > 1) w /= 2;
        if (h > 1) h /= 2;
        ++levels;
    }
    return levels;
}

// With 64-wide frames in a 256-wide image there are 4 columns, so frame 6 lies at column 2, row 1.
// A frame wider than the image still counts as one column, which keeps the division valid.
void TTexture::FramePosition(int image_width, int fw, int frame, int& col, int& row) {
    int columns = fw > 0 ? std::max(1, image_width / fw) : 1;
    col = frame % columns;
    row = frame / columns;
}

// Returns the same pixmap when both sides are already powers of two, so the result can be the
// caller's own object rather than a copy.
TPixmapPtr TTexture::AdjustPixmap(const TPixmapPtr& pixmap) {
    if (!pixmap) return pixmap;
    int w = Pow2Size(pixmap->width()), h = Pow2Size(pixmap->height());
    if (w == pixmap->width() && h == pixmap->height()) return pixmap;
    return std::make_shared<TPixmap>(pixmap->resized(w, h));
}

// Alpha becomes the mean of the three colours, replacing whatever was there: (200, 100, 0) gets
// 100, black turns fully transparent and white fully opaque.
TPixmapPtr TTexture::ApplyAlpha(const TPixmap& src) {
    auto out = std::make_shared<TPixmap>(src);
    uint8_t* px = out->pixels();
    size_t n = size_t(out->width()) * out->height();
    for (size_t i = 0; i < n; ++i)
        px[i * 4 + 3] = uint8_t((int(px[i * 4]) + px[i * 4 + 1] + px[i * 4 + 2]) / 3);
    return out;
}

void TTexture::MaskBlack(TPixmap& p) {
    // Neighbours are read from this untouched copy; otherwise a black pixel recoloured earlier
    // would pass as a coloured neighbour and its colour would spread across the image.
    const TPixmap src = p;
    auto black = [&](int x, int y) {
        const uint8_t* c = src.pixel(x, y);
        return c[0] == 0 && c[1] == 0 && c[2] == 0;
    };
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            uint8_t* d = p.pixel(x, y);
            if (!black(x, y)) {
                d[3] = 255;
                continue;
            }
            // Linear filtering mixes in the colour of transparent texels too, so borrowing the
            // neighbours' colour avoids a dark rim at the edges. Black with only black around it
            // stays black.
            int r = 0, g = 0, b = 0, n = 0;
            for (int yy = std::max(0, y - 1); yy <= std::min(p.height() - 1, y + 1); ++yy)
                for (int xx = std::max(0, x - 1); xx <= std::min(p.width() - 1, x + 1); ++xx) {
                    if (black(xx, yy)) continue;
                    const uint8_t* c = src.pixel(xx, yy);
                    r += c[0], g += c[1], b += c[2], ++n;
                }
            d[0] = uint8_t(n ? r / n : 0);
            d[1] = uint8_t(n ? g / n : 0);
            d[2] = uint8_t(n ? b / n : 0);
            d[3] = 0;
        }
}

// The retry cuts at the last backslash and then at the last slash, so "art\a/b.png" becomes
// "b.png". The argument keeps the bare name even when the retry fails.
int TTexture::FileFind(UString& file) {
    if (FileKind(file) == 1) return 1;
    UString bare = file;
    size_t cut = bare.rfind(u'\\');
    if (cut != UString::npos) bare = bare.substr(cut + 1);
    cut = bare.rfind(u'/');
    if (cut != UString::npos) bare = bare.substr(cut + 1);
    file = bare;
    return FileKind(file) == 1 ? 1 : 0;
}

UString TTexture::FileAbs(const UString& file) {
    UString out = file;
    // An absolute path is kept as it is (prefixing it would name nothing).
    if (out.find(u':') == UString::npos && !(out.size() && (out[0] == u'/' || out[0] == u'\\')))
        out = fromUtf8(CurrentDir()) + u"/" + out;
    // One kind of slash lets two spellings of a path compare equal in TexInList.
    std::replace(out.begin(), out.end(), u'\\', u'/');
    return out;
}

void TTexture::ClearTextureFilters() { TTextureFilter::filter_list.clear(); }

void TTexture::TextureFilter(const UString& text, int flags) {
    auto f = std::make_shared<TTextureFilter>();
    f->text = text;
    f->flags = flags;
    TTextureFilter::filter_list.push_back(f);
}

// A filter applies when its text occurs anywhere in the name, case included. Flags are only added,
// never removed, and several filters can add up.
void TTexture::FilterFlags() {
    for (auto& f : TTextureFilter::filter_list)
        if (file.find(f->text) != UString::npos) flags |= f->flags;
}

// The settings are compared as they are now, so a listed texture whose blend or scale was changed
// after loading no longer matches a fresh load. Skipping itself keeps a listed texture that is
// being refilled from matching its own entry.
TTexture* TTexture::TexInList() const {
    for (auto& t : texture_list) {
        if (t.get() == this) continue;
        if (t->file_abs == file_abs && t->flags == flags && t->blend == blend &&
            t->u_scale == u_scale && t->v_scale == v_scale && t->u_pos == u_pos &&
            t->v_pos == v_pos && t->angle == angle &&
            (t->mipmap_limit == mipmap_limit || mipmap_limit < 0) && t->halvings == halvings)
            return t.get();
    }
    return nullptr;
}

TTexture* TTexture::GetBrushTexture(const TBrush* brush, int index) {
    if (!brush || index < 0 || index > 7) return nullptr;
    return brush->tex[index].get();
}

// Each level halves with a floor of 1: a width of 256 gives 32 at level 3. Levels outside 0 to
// no_mipmaps give 0.
int TTexture::MipmapWidth(int level) const {
    if (level < 0 || level > no_mipmaps) return 0;
    return std::max(1, width >> level);
}

int TTexture::MipmapHeight(int level) const {
    if (level < 0 || level > no_mipmaps) return 0;
    return std::max(1, height >> level);
}

// Cuts count frames out of the sheet, starting at frame first, and gives each one its own OpenGL
// name. The frames have equal sizes, so width, height and no_mipmaps describe all of them.
void TTexture::UploadFrames(const TPixmap& image, int fw, int fh, int first, int count) {
    // A 0 frame size takes the image's size on that axis; at least one column
    // so that the frame position never divides by zero.
    if (fw <= 0) fw = image.width();
    if (fh <= 0) fh = image.height();
    if (count < 1) count = 1;
    int columns = std::max(1, image.width() / fw);
    no_frames = count;
    gltex.assign(count, 0u);
    gl_params.assign(count, -1);
    int col = 0, row = 0;
    FramePosition(image.width(), fw, first, col, row);
    for (int f = 0; f < count; ++f) {
        auto frame = AdjustPixmap(std::make_shared<TPixmap>(image.window(col * fw, row * fh, fw, fh)));
        // Stops as soon as either side is 1: an 8 x 2 frame with halvings of 3 ends at 4 x 1.
        for (int i = 0; i < halvings && frame->width() > 1 && frame->height() > 1; ++i)
            frame = std::make_shared<TPixmap>(halved(*frame));
        width = frame->width();
        height = frame->height();
        no_mipmaps = (flags & MIPMAP) ? MipmapLevels(width, height) : 0;
        // The limit counts levels of the whole picture.
        if (mipmap_limit >= 0) no_mipmaps = std::min(no_mipmaps, std::max(0, mipmap_limit - halvings));
        if (glReady()) {
            GLuint name = 0;
            glGenTextures(1, &name);
            gltex[f] = name;
            glBindTexture(GL_TEXTURE_2D, name);
            // Tells OpenGL where the chain ends; with levels missing below that, a mipmapped
            // texture would be incomplete and not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, no_mipmaps);
            uploadChain(*frame, no_mipmaps);
            // Sampled as it will be drawn: the drawing then leaves it be.
            gl_params[f] = flags & (MIPMAP | CLAMP_U | CLAMP_V);
            ApplySampling(gl_params[f]);
        }
        if (++col >= columns) {
            col = 0;
            ++row;
        }
    }
}

// Expects six faces side by side, so a 768 x 128 image gives 128-wide tiles. No filtering is set
// here, which is why gl_params stays at -1.
void TTexture::UploadCube(const TPixmap& image) {
    static const GLenum faces[6] = {
        GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
        GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
        GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
    no_frames = 1;
    no_mipmaps = 0;
    gltex.assign(1, 0u);
    gl_params.assign(1, -1);
    int tile = std::max(1, image.width() / 6);
    GLuint name = 0;
    if (glReady()) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    }
    gltex[0] = name;
    for (int i = 0; i < 6; ++i) {
        auto face = AdjustPixmap(std::make_shared<TPixmap>(image.window(i * tile, 0, tile, image.height())));
        width = face->width();
        height = face->height();
        if (glReady()) uploadLevel(faces[i], 0, *face);
    }
}

TTexture* TTexture::LoadFromFile(const UString& fileIn, int flagsIn, TTexture* given,
                                 const std::function<void(TTexture&, const TPixmap&)>& upload) {
    UString found = fileIn;
    if (!FileFind(found)) return nullptr;
    auto tex = target(given);
    tex->file = found;
    tex->file_abs = FileAbs(found);
    tex->flags = flagsIn;
    tex->halvings = std::max(0, loadHalvings());
    // Has to come before the search below, which compares the final flags.
    tex->FilterFlags();
    // A match ends the load before the image is decoded.
    if (TTexture* same = tex->TexInList()) return same;
    TPixmapPtr image = LoadPixmap(found);
    // An unreadable image leaves nothing behind in the shared list.
    if (!image || image->empty()) return nullptr;
    if (!listed(tex.get())) texture_list.push_back(tex);
    // Alpha is derived from brightness only when the image brings none of its own.
    if ((tex->flags & ALPHA) && !hasAlpha(*image)) image = ApplyAlpha(*image);
    // Runs last and sets every alpha to 0 or 255, so with both flags the mask decides.
    if (tex->flags & MASKED) MaskBlack(*image);
    upload(*tex, *image);
    // Nothing reads a loaded texture's pixels back once the driver has them;
    // without a context they stay for whoever asks.
    if (!glReady()) tex->pixmap = image;
    return tex.get();
}

TTexture* TTexture::LoadAnimTexture(const UString& fileIn, int flagsIn, int fw, int fh,
                                    int first, int count, TTexture* given) {
    // The cube flag takes precedence, and the frame arguments are then ignored.
    if (flagsIn & CUBE_MAP) return LoadCubeMapTexture(fileIn, flagsIn, given);
    return LoadFromFile(fileIn, flagsIn, given, [=](TTexture& tex, const TPixmap& image) {
        tex.UploadFrames(image, fw, fh, first, count);
    });
}

TTexture* TTexture::LoadTexture(const UString& file, int flags, TTexture* texture) {
    // Frame sizes of 0 make the whole image a single frame.
    return LoadAnimTexture(file, flags, 0, 0, 0, 1, texture);
}

TTexture* TTexture::LoadCubeMapTexture(const UString& fileIn, int flagsIn, TTexture* given) {
    return LoadFromFile(fileIn, flagsIn, given,
                        [](TTexture& tex, const TPixmap& image) { tex.UploadCube(image); });
}

TTexture* TTexture::CreateTexture(int w, int h, int flagsIn, int frames, TTexture* given) {
    if (flagsIn & CUBE_MAP) return CreateCubeMapTexture(w, h, flagsIn, given);
    if (w < 1 || h < 1 || frames < 1) return nullptr;
    auto tex = target(given);
    if (!listed(tex.get())) texture_list.push_back(tex);
    tex->flags = flagsIn;
    // The frames lie in one row: three of 64 x 64 make a 192 x 64 pixmap. Unlike a loaded image's
    // pixels, it is kept while a window is open.
    tex->pixmap = std::make_shared<TPixmap>(w * frames, h);
    tex->UploadFrames(*tex->pixmap, w, h, 0, frames);
    return tex.get();
}

TTexture* TTexture::CreateCubeMapTexture(int w, int h, int flagsIn, TTexture* given) {
    if (w < 1 || h < 1) return nullptr;
    auto tex = target(given);
    if (!listed(tex.get())) texture_list.push_back(tex);
    tex->flags = flagsIn;
    tex->pixmap = std::make_shared<TPixmap>(w * 6, h);
    tex->UploadCube(*tex->pixmap);
    return tex.get();
}

void TTexture::ApplySampling(int f) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    (f & MIPMAP) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (f & CLAMP_U) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (f & CLAMP_V) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

void TTexture::FreeTexture() {
    auto keep = shared_from_this();  // alive until this function returns
    // The list may hold the last other reference, so without the one above the object could be
    // destroyed here, in the middle of its own function.
    unlist(this);
    if (glReady())
        for (unsigned n : gltex)
            if (n) glDeleteTextures(1, &n);
    // With no names left, BackBufferToTex returns early on a freed texture.
    gltex.clear();
    gl_params.clear();
    pixmap.reset();
    for (auto& p : cube_pixmap) p.reset();
}

// Returned by reference so that callers can assign it. The value holds for all later file loads
// until it is changed; a negative one is taken as 0 when loading.
int& TTexture::loadHalvings() {
    static int halvings = 0;
    return halvings;
}

bool TTexture::ReloadHalved(int n) {
    if ((flags & CUBE_MAP) || no_frames != 1 || file.empty()) return false;
    // Decoded before anything is deleted, so a failed read leaves the current texture usable.
    TPixmapPtr image = LoadPixmap(file);
    if (!image || image->empty()) return false;
    if ((flags & ALPHA) && !hasAlpha(*image)) image = ApplyAlpha(*image);
    if (flags & MASKED) MaskBlack(*image);
    // The old names have to go first, because UploadFrames overwrites gltex and would lose them.
    if (glReady())
        for (unsigned name : gltex)
            if (name) glDeleteTextures(1, &name);
    // TexInList compares this too, so a later load with another halving count gets a texture of
    // its own.
    halvings = std::max(0, n);
    UploadFrames(*image, 0, 0, 0, 1);
    if (!glReady()) pixmap = image;
    return true;
}

void TTexture::BackBufferToTex(int level, int frame) {
    if (!glReady()) return;
    // OpenGL counts rows from the bottom, so this picks the window's top-left corner: at a window
    // height of 600, a 256-high texture starts copying at row 344.
    int y = TGlobal::height - height;
    if (flags & CUBE_MAP) {
        static const GLenum faces[6] = {
            GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
            GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
            GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Y};
        if (cube_face < 0 || cube_face > 5 || gltex.empty()) return;
        glBindTexture(GL_TEXTURE_CUBE_MAP, gltex[0]);
        glCopyTexSubImage2D(faces[cube_face], level, 0, 0, 0, y, width, height);
    } else {
        if (frame < 0 || frame >= int(gltex.size())) return;
        glBindTexture(GL_TEXTURE_2D, gltex[frame]);
        // A new top level makes its chain again, the lower levels following it.
        const bool chain = level == 0 && (flags & MIPMAP);
        // While this is on, the driver rebuilds the lower levels whenever level 0 changes. It is
        // switched off afterwards so that later uploads keep the levels they supply.
        if (chain) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        glCopyTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, 0, y, width, height);
        if (chain) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    }
}
