// The dog generator's own rules: legs reach where the poses put the paws,
// carried toys fit every breed's mouth, skin weights stay within the
// engine's four slots, lids hide open and cover the eye shut, and the breeds
// keep the builds and coats that tell them apart.
#include <gtest/gtest.h>

#include "tools/dog/TBodySurface.h"
#include "tools/dog/TClips.h"
#include "tools/dog/TCoatPainter.h"
#include "tools/dog/TDogBody.h"
#include "tools/dog/TDogFactory.h"
#include "tools/dog/TDogMeshWriter.h"

using namespace dog;

namespace {

V3 toeOf(const TSkeleton& sk, const Frame& f, int leg) {
    Frame w = sk.world(f);
    Bone paw = legBone(leg, 2);
    return w[paw].apply(sk.toeRest(leg) - sk.joint(paw));
}

int frameOf(const TTrack& t, const std::string& id, float at) {
    for (const TPlaced& p : t.placed)
        if (p.clip->id == id) return p.start + int(std::lround(at * float(p.end - p.start)));
    ADD_FAILURE() << "no clip " << id;
    return 0;
}

// Whether the ray from `from` along `dir` crosses the triangle a, b, c.
bool rayHits(const V3& from, const V3& dir, const V3& a, const V3& b, const V3& c) {
    V3 e1 = b - a, e2 = c - a, p = cross(dir, e2);
    float det = dot(e1, p);
    if (std::fabs(det) < 1e-9f) return false;
    V3 s = from - a, q = cross(s, e1);
    float u = dot(s, p) / det, v = dot(dir, q) / det;
    return u >= 0 && v >= 0 && u + v <= 1 && dot(e2, q) / det > 0;
}

const TBreed& breedById(const std::string& id) {
    for (const TBreed& b : breeds())
        if (b.id == id) return b;
    ADD_FAILURE() << "no breed " << id;
    return breeds().front();
}

// How far along the segment from a to b it first enters the body (the
// segment's length when it never does).
float entry(const TBodyField& field, const V3& a, const V3& b) {
    float len = length(b - a);
    V3 dir = (b - a) * (1 / len);
    float t = 0;
    while (t < len && field.value(a + dir * t) >= 0) t += 1;
    return t;
}

// The standing dog's trunk on its middle plane, in its back's height at the
// middle of the trunk: how high the belly clears the ground there, how long
// the trunk is at half its depth, and how much higher the withers are than
// the loin.
struct TSideView {
    float length, clearance, rise;
};

TSideView sideView(const TBreed& breed) {
    TDogBuild d = buildRig(breed);
    const TSkeleton& sk = *d.skeleton;
    std::vector<TPiece> body = buildBody(sk);
    TBodyField field(body, sk);
    const float far = 3 * sk.shape().legLen, chest = sk.joint(Chest).z, hip = sk.joint(Pelvis).z;
    auto backAt = [&](float z) { return far - entry(field, {0, far, z}, {0, 0, z}); };
    const float mid = (chest + hip) / 2, back = backAt(mid), belly = entry(field, {0, 0, mid}, {0, far, mid});
    const float y = (back + belly) / 2;
    const float front = far - entry(field, {0, y, far}, {0, y, -far}), rear = entry(field, {0, y, -far}, {0, y, far}) - far;
    const float l = sk.shape().legLen;
    return {(front - rear) / back, belly / back, (backAt(chest - 0.3f * l) - backAt(hip + 0.1f * l)) / back};
}

// The mean colour of a breed's trunk, as painted.
Rgb trunkColour(const TBreed& breed) {
    TDogBuild d = buildRig(breed);
    std::vector<TPiece> body = buildBody(*d.skeleton);
    Rgb sum;
    int n = 0;
    for (const TPiece& p : body) {
        if (p.part() != PartTorso) continue;
        for (int i = 0; i < 40; ++i)
            for (int j = 4; j < 36; ++j) {
                TSurfacePoint pt = p.at(float(i) / 40, float(j) / 40);
                Rgb c = coatColor(breed, *d.skeleton, PartTorso, pt.pos, pt.outward);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b}, ++n;
            }
    }
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n)};
}

}  // namespace

// From the side a labrador stands square on legs as long as its chest is
// deep, with a level back; the long, low breeds keep their build.
TEST(DogGenerator, BreedsKeepTheirBuildFromTheSide) {
    struct Case {
        const char* id;
        float minLength, maxLength, minClearance, maxClearance, maxRise;
    };
    const Case cases[] = {
        {"LABRADOR", 0, 1.45f, 0.46f, 1, 0.03f},
        {"JAMNIK", 2.2f, 99, 0, 0.3f, 1},
        {"CORGI", 2.2f, 99, 0, 0.3f, 1},
    };
    for (const Case& c : cases) {
        TSideView v = sideView(breedById(c.id));
        EXPECT_GE(v.length, c.minLength) << c.id << ": trunk length in back heights";
        EXPECT_LE(v.length, c.maxLength) << c.id << ": trunk length in back heights";
        EXPECT_GE(v.clearance, c.minClearance) << c.id << ": belly clearance in back heights";
        EXPECT_LE(v.clearance, c.maxClearance) << c.id << ": belly clearance in back heights";
        EXPECT_LE(std::fabs(v.rise), c.maxRise) << c.id << ": withers over loin in back heights";
    }
}

// A collie's mane fills out its neck without turning the dog into a ball of
// coat behind its head: across the middle of the neck it is fuller than a
// bare neck yet no wider than the chest.
TEST(DogGenerator, CollieManeShapesTheNeckNoWiderThanTheChest) {
    auto neckToChest = [](const TBreed& breed) {
        TDogBuild d = buildRig(breed);
        const TSkeleton& sk = *d.skeleton;
        std::vector<TPiece> body = buildBody(sk);
        TBodyField field(body, sk);
        const float far = 2 * sk.shape().legLen;
        auto halfWidth = [&](const V3& at) { return far - entry(field, {far, at.y, at.z}, {0, at.y, at.z}); };
        return halfWidth(lerp(sk.neckBase(), sk.joint(Head), 0.4f)) / halfWidth(sk.joint(Chest));
    };
    const float collie = neckToChest(breedById("COLLIE")), bare = neckToChest(breedById("HUSKY"));
    EXPECT_LE(collie, 1.0f);
    EXPECT_GE(collie, bare + 0.1f);
}

// The pairs a child mixes up wear clearly different coats.
TEST(DogGenerator, ConfusablePairsWearDifferentCoats) {
    for (auto [a, b] : {std::pair{"HUSKY", "CHART"}, {"LABRADOR", "PUDEL"}, {"CHIHUAHUA", "CORGI"}}) {
        Rgb ca = trunkColour(breedById(a)), cb = trunkColour(breedById(b));
        float d = std::sqrt((ca.r - cb.r) * (ca.r - cb.r) + (ca.g - cb.g) * (ca.g - cb.g) + (ca.b - cb.b) * (ca.b - cb.b));
        EXPECT_GE(d, 0.3f) << a << " and " << b;
    }
}

TEST(DogGenerator, GaitsPutEveryPawOnItsTarget) {
    for (const TBreed& b : breeds()) {
        TDogBuild d = buildRig(b);
        const TPoser& p = *d.poser;
        for (const TGait& g : {p.walk(), p.run()})
            for (float t : {0.f, 0.2f, 0.45f, 0.7f, 0.9f}) {
                TPose pose = p.stand();
                p.gait(pose, t, g);
                TPose wanted = pose;
                Frame f = p.solve(pose);
                for (int leg = 0; leg < 4; ++leg)
                    EXPECT_LT(length(toeOf(*d.skeleton, f, leg) - wanted.toe[size_t(leg)]), 0.08f * p.legLen())
                        << b.id << " leg " << leg << " t " << t;
            }
    }
}

TEST(DogGenerator, CarriedToysSitInEveryBreedsMouth) {
    // Toys are keyed once, on the reference dog; every breed is sized so its
    // mouth meets them while it carries, picks up and puts down.
    TSkeleton refSk{TShape{}.stylised()};
    TPoser ref(refSk);
    const TTrack& track = normalTrack();
    std::vector<Xf> toy = mouthTrack(ref, track);
    std::vector<int> frames = {frameOf(track, "podnies", 1), frameOf(track, "opusc", 0),
                               frameOf(track, "bieg", 0.3f), frameOf(track, "przeciaganie", 0.5f),
                               frameOf(track, "nic", 0.1f)};
    for (const TBreed& b : breeds()) {
        TDogBuild d = buildRig(b);
        std::vector<Xf> mouth = mouthTrack(*d.poser, track);
        float tolerance = 0.45f * d.skeleton->shape().muzzleR + 12;
        for (int f : frames)
            EXPECT_LT(length(mouth[size_t(f)].pos - toy[size_t(f)].pos), tolerance) << b.id << " frame " << f;
    }
}

TEST(DogGenerator, WeightsKeepTheFourLargestSummingToOne) {
    Weights w = limitWeights({{1, 0.5f}, {2, 0.3f}, {3, 0.1f}, {4, 0.06f}, {5, 0.04f}, {6, 0.005f}});
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w.count(5), 0u);
    float sum = 0;
    for (auto& [bone, v] : w) sum += v;
    EXPECT_EQ(sum, 1.f);
    EXPECT_NEAR(w[1], 0.5f / 0.96f, 1e-6f);
}

// A long trunk has its rings far apart in the middle and close at the ends:
// the chain of ellipsoids must follow the path's length, not the ring count,
// or the middle shows beads.
TEST(DogGenerator, ChainsStayCloseWhereTheirSectionsLieFarApart) {
    TSkeleton sk(TShape{}.stylised());
    TPiece trunk(PartTorso, {0, 1, 0}, 16, 22, {});
    for (float z : {-330.f, -310.f, -290.f, 0.f, 290.f, 310.f, 330.f}) trunk.add({0, 300, z}, 90, only(Spine));
    std::vector<TPiece> pieces{trunk};
    TBodyField field(pieces, sk);
    const auto& chain = field.blobs()[0];
    ASSERT_GT(chain.size(), 2u);
    for (size_t i = 1; i < chain.size(); ++i)
        EXPECT_LE(length(chain[i].c - chain[i - 1].c), 0.5f * chain[i].rz) << "blob " << i;
}

// Spots all over a spotted coat: both flanks of the trunk are well dotted.
TEST(DogGenerator, SpottedCoatCoversBothFlanks) {
    const TBreed* spotted = nullptr;
    for (const TBreed& b : breeds())
        if (b.coat.spotCell > 0) spotted = &b;
    ASSERT_NE(spotted, nullptr);
    TDogBuild d = buildRig(*spotted);
    std::vector<TPiece> body = buildBody(*d.skeleton);
    int dark[2] = {0, 0}, all[2] = {0, 0};
    for (const TPiece& p : body) {
        if (p.part() != PartTorso) continue;
        for (int i = 0; i < 60; ++i)
            for (int j = 8; j < 52; ++j) {  // the trunk without its ends
                TSurfacePoint pt = p.at(float(i) / 60, float(j) / 60);
                Rgb c = coatColor(*spotted, *d.skeleton, PartTorso, pt.pos, pt.outward);
                int side = pt.pos.x < 0 ? 0 : 1;
                ++all[side];
                if (c.r + c.g + c.b < 1.2f) ++dark[side];
            }
    }
    for (int side : {0, 1}) {
        ASSERT_GT(all[side], 0);
        EXPECT_GT(float(dark[side]) / float(all[side]), 0.06f) << "side " << side;
    }
}

// Open, a lid lies inside the head, nothing of it standing off the face;
// shut, it covers every part of the eyeball that shows and lies close over it.
TEST(DogGenerator, EyelidsHideInTheHeadOpenAndCoverTheEyeShut) {
    for (const TBreed& b : breeds()) {
        TDogBuild d = buildRig(b);
        const TSkeleton& sk = *d.skeleton;
        std::vector<TPiece> body = buildBody(sk);
        TBodyField field(body, sk);
        TSkin lids;
        addEyelids(lids, body, sk);
        for (int side : {0, 1}) {
            Part part = side == 0 ? PartLidL : PartLidR;
            V3 centre = sk.joint(side == 0 ? EyelidL : EyelidR);
            Q shut = sk.lidTurn(side, 1);
            int out = 0, seen = 0;
            for (const TSkinVertex& v : lids.verts)
                if (v.parts[0].first == part) ++seen, out += field.value(v.pos) >= 0;
            ASSERT_GT(seen, 0) << b.id;
            EXPECT_EQ(out, 0) << b.id << " side " << side << ": open lid corners out of the head";
            float standOff = 0;  // shut, a lid hugs the face instead of standing off it like a goggle
            for (const TSkinVertex& v : lids.verts)
                if (v.parts[0].first == part)
                    standOff = std::max(standOff, field.value(centre + shut.rotate(v.pos - centre)));
            EXPECT_LE(standOff, 0.6f * sk.eyeRadius()) << b.id << " side " << side << ": shut lid stands off the face";
            const int n = 400;
            int shown = 0, bare = 0;
            for (int i = 0; i < n; ++i) {
                float z = 1 - 2 * (float(i) + 0.5f) / float(n), r = std::sqrt(1 - z * z), a = 2.39996f * float(i);
                V3 dir{r * std::cos(a), r * std::sin(a), z};
                if (field.value(centre + dir * sk.eyeRadius()) <= 0) continue;
                ++shown;
                bool covered = false;
                for (const auto& t : lids.tris) {
                    if (lids.verts[size_t(t[0])].parts[0].first != part) continue;
                    auto at = [&](int k) { return centre + shut.rotate(lids.verts[size_t(t[size_t(k)])].pos - centre); };
                    covered = covered || rayHits(centre, dir, at(0), at(1), at(2));
                }
                bare += !covered;
            }
            EXPECT_EQ(bare, 0) << b.id << " side " << side << ": eye points the shut lid leaves bare";
            EXPECT_GT(shown, n / 10) << b.id << " side " << side << ": the eye hardly shows";
        }
    }
}

namespace {

// The coat painted where a ray from straight ahead first meets the face at
// (x, y), and which part is on top there.
struct FaceTexel {
    Rgb colour;
    Part top = PartHead;
};

float luminance(const Rgb& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

FaceTexel faceFromAhead(const TBreed& breed, const TBodyField& field, float x, float y) {
    const TSkeleton& sk = field.skeleton();
    const float far = 4 * sk.shape().headR, z0 = sk.skull().z;
    V3 from{x, y, z0 + far};
    V3 p = from + V3{0, 0, -entry(field, from, {x, y, z0})};
    const float h = 0.5f;
    V3 n = normalize(V3{field.value(p + V3{h, 0, 0}) - field.value(p - V3{h, 0, 0}),
                        field.value(p + V3{0, h, 0}) - field.value(p - V3{0, h, 0}),
                        field.value(p + V3{0, 0, h}) - field.value(p - V3{0, 0, h})});
    FaceTexel t;
    PartShare shares = field.parts(p);
    t.top = shares.front().first;
    float sum = 0;
    for (auto& [part, w] : shares) {
        if (part == PartNose || part == PartEyeL || part == PartEyeR) continue;
        Rgb k = coatColor(breed, sk, part, p, n);
        t.colour = {t.colour.r + k.r * w, t.colour.g + k.g * w, t.colour.b + k.b * w}, sum += w;
    }
    if (t.top == PartNose || sum <= 0) t.colour = coatColor(breed, sk, PartNose, p, n);
    else t.colour = {t.colour.r / sum, t.colour.g / sum, t.colour.b / sum};
    return t;
}

// How far below the rest mouth the head's underside hangs, and how wide the
// head is beside the jaw at that depth, in muzzle radii.
struct Underside {
    float below = 0, beside = 0;
};

Underside undersideOf(const TBreed& breed) {
    TDogBuild d = buildRig(breed);
    const TSkeleton& sk = *d.skeleton;
    std::vector<TPiece> body = buildBody(sk);
    TBodyField field(body, sk);
    const float mr = sk.shape().muzzleR, far = 4 * mr;
    V3 mouth = sk.joint(Head) + mouthInHead(sk) - V3{0, 0, 0.5f * mr};
    Underside u;
    u.below = (far - entry(field, mouth - V3{0, far, 0}, mouth)) / mr;
    V3 cheek = mouth - V3{0, 0.6f * mr, 0.8f * mr};
    u.beside = (far - entry(field, cheek + V3{far, 0, 0}, cheek)) / mr;
    return u;
}

}  // namespace

// A long-coated face: a beard hangs well under the mouth and the falls of
// hair frame the jaw, where a short-coated head ends at its chin.
TEST(DogGenerator, YorkshireWearsABeardAndFallsOfHair) {
    Underside u = undersideOf(breedById("YORK"));
    EXPECT_GE(u.below, 1.5f) << "beard, muzzle radii under the mouth";
    EXPECT_GE(u.beside, 1.3f) << "falls, muzzle radii beside the jaw";
}

// From straight ahead a pug's flat face shows a black nose standing out of
// a dark mask under a pale fawn brow.
TEST(DogGenerator, PugShowsABlackNoseInADarkMask) {
    const TBreed& pug = breedById("MOPS");
    TDogBuild d = buildRig(pug);
    const TSkeleton& sk = *d.skeleton;
    std::vector<TPiece> body = buildBody(sk);
    TBodyField field(body, sk);
    const float r = sk.shape().headR, mr = sk.shape().muzzleR;
    const float mouth = (sk.joint(Head) + mouthInHead(sk)).y;
    float nose = 1, mask = 0, brow = 0;
    bool noseOnTop = false;
    for (float dy = 0.2f; dy <= 1.4f; dy += 0.2f) {
        FaceTexel centre = faceFromAhead(pug, field, 0, mouth + dy * mr);
        if (centre.top == PartNose) noseOnTop = true, nose = std::min(nose, luminance(centre.colour));
        mask = std::max(mask, luminance(faceFromAhead(pug, field, 0.3f * r, mouth + dy * mr).colour));
    }
    for (float dy = 0.3f; dy <= 0.9f; dy += 0.1f)
        brow = std::max(brow, luminance(faceFromAhead(pug, field, 0, sk.skull().y + dy * r).colour));
    EXPECT_TRUE(noseOnTop) << "the nose is buried in the muzzle";
    EXPECT_LE(mask, 0.3f) << "mask";
    EXPECT_LE(nose, mask - 0.1f) << "nose against the mask";
    EXPECT_GE(brow, mask + 0.35f) << "brow against the mask";
}
