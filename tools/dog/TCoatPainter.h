// Paints a breed's coat into its texture atlas: every texel is traced back to
// the point of the body it covers, so markings flow across parts with soft
// edges and no seams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/dog/TBreed.h"
#include "tools/dog/TBodySurface.h"
#include "tools/dog/TPiece.h"

namespace dog {

class TImage {
public:
    TImage(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), 0xff000000u) {}
    int width() const { return w_; }
    int height() const { return h_; }
    uint32_t& at(int x, int y) { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    uint32_t at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    void set(int x, int y, const Rgb& c, float alpha = 1);
    Rgb rgb(int x, int y) const;
    float alpha(int x, int y) const { return float(at(x, y) >> 24) / 255.f; }
    // PNG through Cairo; false when it cannot be written.
    bool savePng(const std::string& path) const;

private:
    int w_, h_;
    std::vector<uint32_t> px_;  // straight ARGB
};

Rgb coatColor(const TBreed& breed, const TSkeleton& sk, Part part, const V3& pos, const V3& normal);

// The coat texture of a skin laid out by atlasCorners (TDogMeshWriter.h):
// every texel from the body point its triangle covers there.
TImage paintSkin(const TBreed& breed, const TBodyField& field, const TSkin& skin, int size);

TImage paintCoat(const TBreed& breed, const TSkeleton& sk, const std::vector<TPiece>& pieces, int size);

}  // namespace dog
