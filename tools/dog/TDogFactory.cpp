#include "tools/dog/TDogFactory.h"

#include "tools/dog/TBodySurface.h"
#include "tools/dog/TDogBody.h"

namespace dog {

namespace {

V3 restMouth(const TSkeleton& sk) { return sk.joint(Head) + mouthInHead(sk); }

// The eyes sit in the face, wherever the blended head and muzzle put its
// surface, a little less than half of each showing (any more and a shut lid
// over it stands off the face like a goggle), looking ahead and a little
// apart. The face's direction at
// an eye is the middle of the eyeball's part that shows.
void placeEyes(TSkeleton& sk) {
    std::vector<TPiece> pieces = buildBody(sk);
    TBodyField field(pieces, sk);
    const TShape& s = sk.shape();
    const float er = sk.eyeRadius();
    std::array<V3, 2> eyes, facing;
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.f : 1.f;
        V3 from = sk.skull() + V3{sx * s.headR * 0.2f, s.headR * 0.12f, 0};
        V3 dir = normalize(V3{sx * 0.42f, 0.2f, 0.8f});
        float t = 0;
        while (t < s.headR * 3 && field.value(from + dir * t) < 0) t += 1.5f;
        eyes[side] = from + dir * (t - er * 0.68f);
        V3 out;
        const int n = 300;
        for (int i = 0; i < n; ++i) {  // even points over the sphere
            float z = 1 - 2 * (float(i) + 0.5f) / float(n), r = std::sqrt(1 - z * z), a = 2.39996f * float(i);
            V3 d{r * std::cos(a), r * std::sin(a), z};
            if (field.value(eyes[side] + d * er) > 0) out += d;
        }
        facing[side] = length(out) > 0 ? normalize(out) : dir;
    }
    sk.setEyes(eyes, facing);
}

}  // namespace

// Each lid lies on the sphere of its shell, so it hugs the eyeball however
// far it has turned.
void addEyelids(TSkin& skin, const std::vector<TPiece>& pieces, const TSkeleton& sk) {
    for (const TPiece& p : pieces) {
        if (p.part() != PartLidL && p.part() != PartLidR) continue;
        V3 centre = sk.joint(p.part() == PartLidL ? EyelidL : EyelidR);
        TSkinnedMesh lid = tessellate({p});
        int base = int(skin.verts.size());
        for (size_t v = 0; v < lid.mesh.vertices.size(); ++v) {
            const b3d::Vertex& bv = lid.mesh.vertices[v];
            TSkinVertex sv;
            sv.normal = normalize(V3{bv.pos[0], bv.pos[1], bv.pos[2]} - centre);
            sv.pos = centre + sv.normal * sk.lidRadius();
            sv.bones = lid.weights[v];
            sv.parts = {{p.part(), 1.f}};
            skin.verts.push_back(sv);
        }
        for (const auto& t : lid.mesh.surfaces[0].triangles) skin.tris.push_back({t.a + base, t.b + base, t.c + base});
    }
}

V3 canonicalMouth() {
    static const V3 m = restMouth(TSkeleton(TShape{}.stylised()));
    return m;
}

TDogBuild buildRig(const TBreed& breed) {
    TDogBuild b;
    b.breed = &breed;
    V3 target = canonicalMouth();
    TShape s = breed.shape.stylised();
    b.k = target.y / restMouth(TSkeleton(s)).y;
    s = s.scaled(b.k);
    s.shiftZ = target.z - restMouth(TSkeleton(s)).z;
    b.skeleton = std::make_unique<TSkeleton>(s);
    placeEyes(*b.skeleton);
    b.poser = std::make_unique<TPoser>(*b.skeleton);
    return b;
}

TDogBuild buildDog(const TBreed& breed) {
    TDogBuild b = buildRig(breed);
    b.pieces = buildBody(*b.skeleton);
    b.field = std::make_unique<TBodyField>(b.pieces, *b.skeleton);
    b.body = buildSkin(*b.field, kBodyTriangles);
    addEyelids(b.body, b.pieces, *b.skeleton);
    b.skin = skinnedMesh(b.body);
    return b;
}

std::vector<Xf> mouthTrack(const TPoser& poser, const TTrack& track) {
    std::vector<Xf> out;
    V3 local = mouthInHead(poser.skeleton());
    for (const Frame& f : bakeTrack(poser, track)) {
        Xf head = poser.headWorld(f);
        out.push_back({head.rot, head.apply(local)});
    }
    return out;
}

}  // namespace dog
