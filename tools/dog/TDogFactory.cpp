#include "tools/dog/TDogFactory.h"

#include "tools/dog/TDogBody.h"

namespace dog {

namespace {

V3 restMouth(const TSkeleton& sk) { return sk.joint(Head) + mouthInHead(sk); }

}  // namespace

V3 canonicalMouth() {
    static const V3 m = restMouth(TSkeleton(TShape{}.stylised()));
    return m;
}

TDogBuild buildDog(const TBreed& breed) {
    TDogBuild b;
    b.breed = &breed;
    V3 target = canonicalMouth();
    TShape s = breed.shape.stylised();
    b.k = target.y / restMouth(TSkeleton(s)).y;
    s = s.scaled(b.k);
    s.shiftZ = target.z - restMouth(TSkeleton(s)).z;
    b.skeleton = std::make_unique<TSkeleton>(s);
    b.poser = std::make_unique<TPoser>(*b.skeleton);
    b.pieces = buildBody(*b.skeleton);
    b.skin = tessellate(b.pieces);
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
