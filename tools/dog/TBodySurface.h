// The dog's skin as one closed surface. The body parts (swept pieces) are
// turned into a distance field and joined with a soft union, so legs, neck,
// ears and tail flow into the trunk without a crease; the mouth is a slit
// cut into the muzzle so the jaw can open. The field's zero level is meshed,
// simplified to the triangle budget, weighted to the bones and shaded with
// the field's own smooth normals.
#pragma once

#include <array>
#include <vector>

#include "tools/dog/TPiece.h"
#include "tools/dog/TSkeleton.h"

namespace dog {

// How much each body part a point of the skin belongs to (for the coat).
using PartShare = std::vector<std::pair<Part, float>>;

struct TSkinVertex {
    V3 pos, normal;
    Weights bones;
    PartShare parts;
};

struct TSkin {
    std::vector<TSkinVertex> verts;
    std::vector<std::array<int, 3>> tris;
};

// One ellipsoid of a piece's sweep, in the piece's local frame.
struct TBlob {
    V3 c, side, up, tangent;
    float rx, ryUp, ryDown, rz;
    Weights weights;
};

class TBodyField {
public:
    TBodyField(const std::vector<TPiece>& pieces, const TSkeleton& skeleton);

    // Signed distance to one piece (negative inside), with the bone weights
    // of its nearest point when asked.
    float pieceDistance(size_t piece, const V3& p, Weights* bones = nullptr) const;
    // The soft union of the joined pieces (exact, slow), with the eyes too
    // when asked.
    float value(const V3& p, bool withEyes = false) const;
    // The mouth slit: negative inside it.
    float slit(const V3& p) const;
    // Below the mouth line and in front of its corner: the lower jaw.
    float jawShare(const V3& p) const;
    // The parts a point belongs to, largest first.
    PartShare parts(const V3& p) const;
    // The bone weights of a skin point (soft across joined parts).
    Weights bones(const V3& p) const;

    const std::vector<TPiece>& pieces() const { return pieces_; }
    const std::vector<std::vector<TBlob>>& blobs() const { return blobs_; }
    bool joined(size_t piece) const;  // in the soft union (not an eye or a lid)
    bool isEye(size_t piece) const;
    float blend() const { return blend_; }
    const TSkeleton& skeleton() const { return sk_; }

private:
    const std::vector<TPiece>& pieces_;
    const TSkeleton& sk_;
    std::vector<std::vector<TBlob>> blobs_;
    float blend_;
    // The mouth line: from its corner along the muzzle.
    V3 corner_, along_, above_;
    float length_, gap_, width_, taper_;
};

// The joined skin with at most `triangles` triangles (the eyelids are not
// part of it; they stay pieces of their own).
TSkin buildSkin(const TBodyField& field, int triangles);

}  // namespace dog
