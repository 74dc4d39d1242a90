#include "tools/dog/TDogFactory.h"

#include "tools/dog/TBodySurface.h"
#include "tools/dog/TDogBody.h"

namespace dog {

namespace {

V3 restMouth(const TSkeleton& sk) { return sk.joint(Head) + mouthInHead(sk); }

// The eyelids stay pieces of their own: tucked into the head until a blink
// swings them down over the eyes.
void addLids(TSkin& skin, const std::vector<TPiece>& pieces) {
    for (const TPiece& p : pieces) {
        if (p.part() != PartLidL && p.part() != PartLidR) continue;
        TSkinnedMesh lid = tessellate({p});
        int base = int(skin.verts.size());
        for (size_t v = 0; v < lid.mesh.vertices.size(); ++v) {
            const b3d::Vertex& bv = lid.mesh.vertices[v];
            TSkinVertex sv;
            sv.pos = {bv.pos[0], bv.pos[1], bv.pos[2]};
            sv.normal = {bv.normal[0], bv.normal[1], bv.normal[2]};
            sv.bones = lid.weights[v];
            sv.parts = {{p.part(), 1.f}};
            skin.verts.push_back(sv);
        }
        for (const auto& t : lid.mesh.surfaces[0].triangles) skin.tris.push_back({t.a + base, t.b + base, t.c + base});
    }
}

// The eyes sit half out of the face, wherever the blended head and muzzle
// put its surface, looking ahead and a little apart.
void placeEyes(TSkeleton& sk) {
    std::vector<TPiece> pieces = buildBody(sk);
    TBodyField field(pieces, sk);
    const TShape& s = sk.shape();
    V3 eyes[2];
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.f : 1.f;
        V3 from = sk.skull() + V3{sx * s.headR * 0.2f, s.headR * 0.12f, 0};
        V3 dir = normalize(V3{sx * 0.42f, 0.2f, 0.8f});
        float t = 0;
        while (t < s.headR * 3 && field.value(from + dir * t) < 0) t += 1.5f;
        eyes[side] = from + dir * (t - sk.eyeRadius() * 0.5f);
    }
    sk.setEyes(eyes[0], eyes[1]);
}

}  // namespace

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
    addLids(b.body, b.pieces);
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
