#include <algorithm>
#include <map>
#include <tuple>

#include <sys/stat.h>

#include "Draw2D.h"
#include "Draw2DInternal.h"
#include "TImageData.h"
#include "TImagePack.h"
#include "Files.h"
#include "PictureDecoder.h"
#include "WindowInternal.h"

namespace {

bool stampOf(const std::string& file, TFileStamp& out) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out = TFileStamp{(long long)st.st_size, (long long)st.st_mtim.tv_sec, (long long)st.st_mtim.tv_nsec,
                     (unsigned long long)st.st_ino};
    return true;
}


// Images by file, flags and cells. Entries only watch their data: the data
// dies with its last owner, and an entry whose data died is replaced.
struct TCacheKey {
    std::string file;
    int flags, cellW, cellH, first, count;  // cellW 0: the whole picture
    auto tie() const { return std::tie(file, flags, cellW, cellH, first, count); }
    bool operator<(const TCacheKey& o) const { return tie() < o.tie(); }
};

// The sizes of files already looked at, so that a file loaded whole and
// then as cells is read once.
struct TFileSize {
    TFileStamp stamp;
    int w = 0, h = 0;
};

std::map<TCacheKey, std::weak_ptr<TImageData>>& cache() {
    static std::map<TCacheKey, std::weak_ptr<TImageData>> images;
    return images;
}

std::map<std::string, TFileSize>& fileSizes() {
    static std::map<std::string, TFileSize> sizes;
    return sizes;
}

void dropDeadEntries() {
    static size_t pruneAt = 64;
    auto& images = cache();
    if (images.size() < pruneAt) return;
    std::erase_if(images, [](const auto& entry) { return entry.second.expired(); });
    pruneAt = std::max<size_t>(64, images.size() * 2);
}

constexpr size_t kHeaderBytes = 4 * 1024;  // a PNG's size is in its first 24 bytes

bool pictureSize(const std::string& file, const TFileStamp& stamp, int& w, int& h) {
    auto found = fileSizes().find(file);
    if (found != fileSizes().end() && found->second.stamp == stamp) {
        w = found->second.w, h = found->second.h;
        return true;
    }
    // The header is at the start; a file whose first bytes do not tell is read whole.
    std::vector<uint8_t> bytes;
    if (!ReadBinaryFileHead(fromUtf8(file), kHeaderBytes, bytes)) return false;
    if (!PixmapSizeFromMemory(bytes.data(), bytes.size(), w, h)) {
        if (bytes.size() < kHeaderBytes || !ReadBinaryFile(fromUtf8(file), bytes) ||
            !PixmapSizeFromMemory(bytes.data(), bytes.size(), w, h))
            return false;
    }
    fileSizes()[file] = TFileSize{stamp, w, h};
    return true;
}

// The cells of the layout that exist; false when none does.
bool fitCells(int w, int h, int cellW, int cellH, int& first, int& count) {
    if (w <= 0 || h <= 0 || cellW <= 0 || cellH <= 0 || cellW > w || cellH > h) return false;
    const long long total = (long long)(w / cellW) * (h / cellH);
    if (first < 0) first = 0;
    if (count <= 0 || first >= total) return false;
    count = int(std::min<long long>(count, total - first));
    return true;
}

TDecodeAhead*& aheadScope() {
    static TDecodeAhead* scope = nullptr;
    return scope;
}

// Inside a TDecodeAhead scope, an image that is still to be drawn starts
// decoding now.
TImagePtr handOut(const std::shared_ptr<TImageData>& data) {
    if (TDecodeAhead* scope = aheadScope(); scope && !data->unreadable && !data->ahead &&
                                            !(data->generation == GlContextGeneration() && data->textures[0]))
        scope->add(data);
    return std::make_shared<TImage>(data);
}

TImagePtr loadCached(UStringView path, int cellW, int cellH, int first, int count, int flags) {
    const std::string file = ResolvePath(path);
    TFileStamp stamp;
    if (!stampOf(file, stamp)) return nullptr;
    const TCacheKey key{file, flags, cellW, cellH, first, count};
    auto& images = cache();
    if (auto found = images.find(key); found != images.end())
        if (std::shared_ptr<TImageData> data = found->second.lock(); data && data->stamp == stamp)
            return handOut(data);
    int w = 0, h = 0;
    if (!pictureSize(file, stamp, w, h)) return nullptr;
    if (cellW == 0) cellW = w, cellH = h;
    if (!fitCells(w, h, cellW, cellH, first, count)) return nullptr;
    auto data = std::make_shared<TImageData>(w, h, cellW, cellH, first, count, flags);
    data->file = file;
    data->stamp = stamp;
    dropDeadEntries();
    images[key] = data;
    return handOut(data);
}

}  // namespace

TDecodeAhead::TDecodeAhead() : outer_(aheadScope()) { aheadScope() = this; }

TDecodeAhead::~TDecodeAhead() {
    aheadScope() = outer_;
    for (const std::weak_ptr<TImageData>& image : images_)
        if (std::shared_ptr<TImageData> data = image.lock()) data->dropAhead();
}

void TDecodeAhead::add(const std::shared_ptr<TImageData>& image) {
    image->decodeAhead();
    if (image->ahead) images_.push_back(image);
}

int TImage::width() const { return data_->cellW; }
int TImage::height() const { return data_->cellH; }
int TImage::cells() const { return int(data_->textures.size()); }

TPixmapPtr TImage::pixels() const { return data_->source(); }

void TImage::release() const {
    if (data_->file.empty()) return;  // nothing to make it again from
    data_->deleteTextures();
    data_->pack.reset();  // drawn again, it has a texture of its own
    data_->unreadable = false;
}

bool TImage::resident() const {
    return data_->pixmap || (!data_->textures.empty() && data_->textures[0] &&
                             data_->generation == GlContextGeneration());
}

std::shared_ptr<TImage> TImage::fromPixmap(const TPixmap& pix, int cellW, int cellH, int first,
                                           int count, int flags) {
    if (!fitCells(pix.width(), pix.height(), cellW, cellH, first, count)) return nullptr;
    auto data = std::make_shared<TImageData>(pix.width(), pix.height(), cellW, cellH, first, count,
                                             flags);
    data->pixmap = std::make_shared<TPixmap>(pix);
    return std::make_shared<TImage>(data);
}

unsigned TImage::texture(int cell) const {
    if (cell < 0 || cell >= cells()) return 0;
    data_->upload();
    return data_->textures[size_t(cell)];
}

TTexRect TImage::texRect(int cell) const {
    if (cell < 0 || cell >= cells()) return TTexRect{};
    data_->upload();
    return data_->rects[size_t(cell)];
}

bool TImage::opaque(int cell) const {
    if (cell < 0 || cell >= cells()) return false;
    data_->upload();
    return data_->opaque[size_t(cell)] != 0;
}

void PackImages(const std::vector<TImagePtr>& images) {
    std::vector<std::shared_ptr<TImageData>> data;
    for (const TImagePtr& image : images)
        if (image) data.push_back(image->data_);
    TImagePack::pack(data);
}

TImagePtr LoadImageFile(UStringView path, int flags) { return loadCached(path, 0, 0, 0, 1, flags); }

TImagePtr LoadImageCells(UStringView path, int cellW, int cellH, int first, int count, int flags) {
    if (cellW <= 0 || cellH <= 0) return nullptr;  // 0 would ask for the whole picture
    return loadCached(path, cellW, cellH, first, count, flags);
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
    Begin2DDraw(true, false, img->opaque(frame), place);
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
    const TTexRect t = img->texRect(frame);
    quad(-img->handleX, -img->handleY, w - img->handleX, h - img->handleY, t.u0, t.v0, t.u1, t.v1);
}

void DrawImageRect(const TImagePtr& img, float x, float y, float w, float h, int frame) {
    if (!beginCell(img, frame, unscaledAt(x, y))) return;
    const float hx = img->handleX * w / img->width(), hy = img->handleY * h / img->height();
    const TTexRect t = img->texRect(frame);
    quad(-hx, -hy, w - hx, h - hy, t.u0, t.v0, t.u1, t.v1);
}

void DrawSubImageRect(const TImagePtr& img, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, int frame) {
    if (!beginCell(img, frame, unscaledAt(x, y))) return;
    const float cw = float(img->width()), ch = float(img->height());
    const TTexRect t = img->texRect(frame);
    const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
    quad(0, 0, w, h, t.u0 + sx / cw * du, t.v0 + sy / ch * dv, t.u0 + (sx + sw) / cw * du,
         t.v0 + (sy + sh) / ch * dv);
}
