// The generated dogs, toys, shadow and brush in the program folder, checked
// against what data/rasy.dat and data/animacje.dat promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "game/dog/CoatAtlas.h"
#include "tests/dog_model/DatFile.h"
#include "tests/dog_model/DogFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = FURBEL_GAME_DIR;

class DogContent : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT || !fs::exists(kGame + "/data/rasy.dat"))
            GTEST_SKIP() << "the program folder's dogs are not generated in this build";
        ASSERT_TRUE(rasy.load(kGame + "/data/rasy.dat"));
        ASSERT_TRUE(anims.load(kGame + "/data/animacje.dat"));
    }
    int breedCount() const { return int(rasy.num("rasy::ilosc")); }
    std::string breed(int n, const std::string& key) const {
        return rasy.str("rasy::rasa" + std::to_string(n) + "::" + key);
    }
    // name -> (start, end) of one animation group.
    std::map<std::string, std::pair<int, int>> ranges(bool tricks) const {
        std::map<std::string, std::pair<int, int>> r;
        std::string g = tricks ? "sztuczki::sztuczka" : "animacje::anim";
        int n = int(anims.num(tricks ? "sztuczki::i" : "animacje::ilosc"));
        for (int i = 1; i <= n; ++i) {
            std::string k = g + std::to_string(i) + "::";
            std::string id = anims.str(k + "id");
            std::transform(id.begin(), id.end(), id.begin(), ::tolower);
            EXPECT_GT(anims.num(k + "speed"), 0) << id;
            r[id] = {int(anims.num(k + "start")), int(anims.num(k + (tricks ? "end" : "End")))};
        }
        return r;
    }
    DatFile rasy, anims;
};

bool pngPowerOfTwo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return false;
    auto be = [&](int at) { return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]; };
    uint32_t w = be(16), hgt = be(20);
    return w && hgt && !(w & (w - 1)) && !(hgt & (hgt - 1));
}

uint32_t pngWidth(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    return uint32_t(h[16]) << 24 | uint32_t(h[17]) << 16 | uint32_t(h[18]) << 8 | h[19];
}

std::string trickPath(const std::string& mesh) { return mesh.substr(0, mesh.size() - 4) + "_sztuczki.b3d"; }

}  // namespace

TEST_F(DogContent, BreedCatalogueNamesItsOwnFiles) {
    ASSERT_GE(breedCount(), 10);
    ASSERT_LE(breedCount(), 15);
    std::set<std::string> ids, meshes;
    for (int n = 1; n <= breedCount(); ++n) {
        std::string id = breed(n, "id"), mesh = breed(n, "mesh");
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id";
        EXPECT_TRUE(meshes.insert(mesh).second) << "breeds sharing a mesh share its texture";
        ASSERT_EQ(mesh.substr(mesh.size() - 4), ".b3d");
        EXPECT_TRUE(fs::exists(kGame + "/" + mesh));
        EXPECT_TRUE(fs::exists(kGame + "/" + trickPath(mesh)));
        EXPECT_EQ(rasy.num("rasy::rasa" + std::to_string(n) + "::tekstury"), 1);
        EXPECT_TRUE(pngPowerOfTwo(kGame + "/" + breed(n, "tex1")));
        EXPECT_TRUE((std::set<std::string>{"maly", "sredni", "duzy"}.count(breed(n, "sound"))));
        EXPECT_GT(rasy.num("rasy::rasa" + std::to_string(n) + "::scale"), 0);
        for (const char* t : {"posluszenstwo", "inteligencja", "sprawnosc", "wesolosc", "czujnosc"}) {
            std::string k = "rasy::rasa" + std::to_string(n) + "::cechy::" + t;
            EXPECT_LE(1, rasy.num(k, 0));
            EXPECT_LE(rasy.num(k, 0), rasy.num(k, 1));
            EXPECT_LE(rasy.num(k, 1), 100);
        }
        std::ifstream txt(kGame + "/" + breed(n, "txt"));
        std::string title, opis;
        std::getline(txt, title);
        std::getline(txt, opis);
        EXPECT_EQ(title.substr(0, 3), "\xEF\xBB\xBF");  // UTF-8 marked, for the Polish letters
        EXPECT_GT(title.size(), 3u);
        EXPECT_FALSE(opis.empty());
    }
}

TEST_F(DogContent, EveryAnimationTheGameNamesIsOnItsTrack) {
    const char* everyday[] = {"startChodzenia", "chod", "stopChodzenia", "bieg", "eat", "doJedzenia", "lebWGore",
                              "kladzSie", "wstan", "szczotkowanie", "podnies", "opusc", "ogon", "ruchNudy1",
                              "ruchGlowa2", "lebWDol", "ruchglowa", "mrugniecie", "oddychanie", "weszenie",
                              "szczekaj", "nic", "spij", "przeciaganie", "kapiel", "nieCzaje", "skok", "rampa2",
                              "obrecz", "tunel"};
    const char* tricks[] = {"wstan", "dajGlos", "siad", "podajLewa", "podajPrawa", "sluzyc", "waruj",
                            "dwieLapy", "chowajSie", "cofaj", "zdechlPies", "czolganie"};
    DogFile normal(kGame + "/" + breed(1, "mesh")), trick(kGame + "/" + trickPath(breed(1, "mesh")));
    for (bool isTrick : {false, true}) {
        auto r = ranges(isTrick);
        int frames = isTrick ? trick.frames : normal.frames;
        ASSERT_GT(frames, 0);
        auto check = [&](std::string name) {
            std::string id = name;
            std::transform(id.begin(), id.end(), id.begin(), ::tolower);
            auto it = r.find(id);
            ASSERT_NE(it, r.end()) << name;
            EXPECT_LE(0, it->second.first) << name;
            EXPECT_LT(it->second.first, it->second.second) << name;
            EXPECT_LE(it->second.second, frames) << name << " runs past the keyed frames";
        };
        if (isTrick)
            for (const char* n : tricks) check(n);
        else
            for (const char* n : everyday) check(n);
    }
    // The carousel shows frame 2: it must be in the standing clip at the start.
    EXPECT_EQ(ranges(false)["nic"].first, 0);
}

// The tricks and the agility obstacles name animations in their catalogues;
// read from the program folder, or from the sources where it lacks them.
TEST_F(DogContent, CatalogueAnimationsExistOnTheirTracks) {
    auto catalogue = [](const std::string& name, DatFile& f) {
        return f.load(kGame + "/data/" + name) || f.load(std::string(FURBEL_SOURCE_DIR) + "/content/data/" + name);
    };
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), ::tolower);
        return s;
    };
    DatFile tricks, agility;
    auto trickSet = ranges(true), normalSet = ranges(false);
    bool haveTricks = catalogue("sztuczki.dat", tricks), haveAgility = catalogue("agilityObjects.dat", agility);
    if (!haveTricks && !haveAgility) GTEST_SKIP() << "no trick or obstacle catalogue yet";
    if (haveTricks)
        for (int i = 1; i <= int(tricks.num("sztuczki::ilosc")); ++i) {
            std::stringstream words(tricks.str("sztuczki::trick" + std::to_string(i) + "::anim"));
            for (std::string w; words >> w;) EXPECT_TRUE(trickSet.count(lower(w))) << "trick " << i << ": " << w;
        }
    if (haveAgility)
        for (int i = 1; i <= int(agility.num("agility::ilosc")); ++i) {
            std::string anim = agility.str("agility::ag" + std::to_string(i) + "::anim");
            EXPECT_TRUE(normalSet.count(lower(anim))) << "obstacle " << i << ": " << anim;
        }
}

TEST_F(DogContent, MeshesAreSkinnedOnOneSharedTimeline) {
    int normalFrames = -1, trickFrames = -1;
    for (int n = 1; n <= breedCount(); ++n)
        for (bool isTrick : {false, true}) {
            std::string path = kGame + "/" + (isTrick ? trickPath(breed(n, "mesh")) : breed(n, "mesh"));
            SCOPED_TRACE(path);
            DogFile f(path);
            EXPECT_EQ(f.rootTags.front(), "MESH") << "a root followed by anything else loads as no mesh";
            int& shared = isTrick ? trickFrames : normalFrames;
            if (shared < 0) shared = f.frames;
            EXPECT_EQ(f.frames, shared) << "one animacje.dat serves every mesh";
            EXPECT_EQ(f.bones.size(), 25u);
            EXPECT_GE(f.tris.size(), 2000u);
            EXPECT_LE(f.tris.size(), 4000u);
            for (auto& t : f.tris)
                for (int i : t) ASSERT_LT(size_t(i), f.verts.size());
            std::vector<float> sum(f.verts.size(), 0);
            std::vector<int> count(f.verts.size(), 0);
            for (auto& b : f.bones) {
                ASSERT_TRUE(b.rot.count(0) && b.rot.count(f.frames)) << b.name << " lacks end keys";
                ASSERT_TRUE(b.pos.count(0) && b.pos.count(f.frames)) << b.name << " lacks end keys";
                for (auto [v, w] : b.weights) {
                    ASSERT_LT(size_t(v), f.verts.size());
                    EXPECT_GT(w, 0);
                    sum[size_t(v)] += w;
                    count[size_t(v)]++;
                }
            }
            for (size_t v = 0; v < f.verts.size(); ++v) {
                ASSERT_NEAR(sum[v], 1.f, 1e-4f) << "vertex " << v;
                ASSERT_LE(count[v], 4) << "vertex " << v;
            }
        }
}

TEST_F(DogContent, RestAndFrameTwoStandOnAllFourPaws) {
    for (int n = 1; n <= breedCount(); ++n) {
        DogFile f(kGame + "/" + breed(n, "mesh"));
        SCOPED_TRACE(breed(n, "id"));
        float height = 0;
        for (auto& v : f.verts) height = std::max(height, v[1]);
        for (int frame : {-1, 2}) {
            auto pos = f.skinned(frame);
            for (const char* paw : {"front_l_paw", "front_r_paw", "hind_l_paw", "hind_r_paw"}) {
                auto bone = std::find_if(f.bones.begin(), f.bones.end(), [&](auto& b) { return b.name == paw; });
                ASSERT_NE(bone, f.bones.end());
                float low = 1e9f;
                for (auto [v, w] : bone->weights)
                    if (w > 0.9f) low = std::min(low, pos[size_t(v)][1]);
                EXPECT_NEAR(low, 0, height * 0.03f) << paw << " at frame " << frame;
            }
        }
    }
}

TEST_F(DogContent, ToysShadowAndBrushLoadAsMeshes) {
    DogFile dog(kGame + "/" + breed(1, "mesh"));
    for (const char* toy : {"sznor", "pilka_gum", "pilka_tenis", "kosc", "ringo"}) {
        DogFile f(kGame + "/gfx/3d/" + std::string(toy) + ".b3d");
        SCOPED_TRACE(toy);
        EXPECT_EQ(f.rootTags.front(), "MESH");
        EXPECT_EQ(f.frames, dog.frames) << "a carried toy is posed with the dog's frame time";
        ASSERT_EQ(f.bones.size(), 1u);
        EXPECT_EQ(f.bones[0].rot.size(), size_t(dog.frames) + 1);
        // Unposed (held by the player) the toy sits at its own origin.
        auto rest = f.skinned(-1);
        float far = 0;
        for (auto& p : rest) far = std::max(far, std::hypot(p[0], p[1], p[2]));
        EXPECT_LT(far, 420.f);
    }
    EXPECT_TRUE(pngPowerOfTwo(kGame + "/gfx/3d/pilka_gum.png"));
    EXPECT_TRUE(pngPowerOfTwo(kGame + "/gfx/cien.png"));
    for (const char* m : {"gfx/3d/cien.b3d", "gfx/3d/szczota.b3d"}) {
        DogFile f(kGame + "/" + m);
        EXPECT_EQ(f.rootTags.front(), "MESH") << m;
        EXPECT_FALSE(f.tris.empty()) << m;
    }
}

namespace {

// Connected pieces of a mesh, corners that share a position counting as one.
std::vector<std::vector<size_t>> surfacePieces(const DogFile& f) {
    std::map<std::array<long, 3>, size_t> at;
    std::vector<size_t> parent;
    auto id = [&](int v) {
        const auto& p = f.verts[size_t(v)];
        std::array<long, 3> key{std::lround(p[0] * 100), std::lround(p[1] * 100), std::lround(p[2] * 100)};
        auto [it, fresh] = at.try_emplace(key, parent.size());
        if (fresh) parent.push_back(parent.size());
        return it->second;
    };
    std::function<size_t(size_t)> find = [&](size_t x) { return parent[x] == x ? x : parent[x] = find(parent[x]); };
    std::vector<size_t> first;
    for (auto& t : f.tris) {
        size_t a = id(t[0]), b = id(t[1]), c = id(t[2]);
        parent[find(b)] = find(a);
        parent[find(c)] = find(a);
        first.push_back(a);
    }
    std::map<size_t, std::vector<size_t>> groups;
    for (size_t t = 0; t < f.tris.size(); ++t) groups[find(first[t])].push_back(t);
    std::vector<std::vector<size_t>> out;
    for (auto& [root, tris] : groups) out.push_back(tris);
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    return out;
}

}  // namespace

TEST_F(DogContent, EachBreedIsOneSmoothSkinWithItsEyelidsAndNoFlatTriangles) {
    for (int n = 1; n <= breedCount(); ++n) {
        DogFile f(kGame + "/" + breed(n, "mesh"));
        SCOPED_TRACE(breed(n, "id"));
        auto pieces = surfacePieces(f);
        ASSERT_EQ(pieces.size(), 3u) << "the body and the two eyelids";
        EXPECT_GT(pieces[0].size(), 20 * pieces[1].size());
        // The lids move with their own bones only.
        std::map<int, std::string> boneOf;
        for (auto& b : f.bones)
            for (auto [v, w] : b.weights)
                if (w > 0.5f) boneOf[v] = b.name;
        for (size_t lid : {1u, 2u})
            for (size_t t : pieces[lid])
                for (int v : f.tris[t]) EXPECT_EQ(boneOf[v].rfind("eyelid", 0), 0u) << boneOf[v];
        for (auto& t : f.tris) {
            const auto &a = f.verts[size_t(t[0])], &b = f.verts[size_t(t[1])], &c = f.verts[size_t(t[2])];
            float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2], vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
            float area = 0.5f * std::hypot(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
            ASSERT_GT(area, 1e-6f) << "a triangle of no area";
        }
    }
}

TEST_F(DogContent, CarriedToysSitAtEveryBreedsMouth) {
    // The ball is posed with the dog's frame time: while carried it stays at
    // the muzzle (held between the jaws), not in the air beside it.
    DogFile ball(kGame + "/gfx/3d/pilka_gum.b3d");
    ASSERT_EQ(ball.bones.size(), 1u);
    float radius = 0;
    for (auto& p : ball.skinned(-1)) radius = std::max(radius, std::hypot(p[0], p[1], p[2]));
    auto r = ranges(false);
    for (const char* clip : {"bieg", "chod"}) {
        int frame = (r[clip].first + r[clip].second) / 2;
        const auto& centre = ball.bones[0].pos.at(frame);
        for (int n = 1; n <= breedCount(); ++n) {
            DogFile f(kGame + "/" + breed(n, "mesh"));
            SCOPED_TRACE(breed(n, "id") + " " + clip);
            auto pos = f.skinned(frame);
            float nearest = 1e9f;
            for (auto& b : f.bones)
                if (b.name == "jaw" || b.name == "head")
                    for (auto [v, w] : b.weights)
                        if (w > 0.5f) {
                            const auto& p = pos[size_t(v)];
                            nearest = std::min(nearest, std::hypot(p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]));
                        }
            EXPECT_LT(nearest, radius * 1.5f);  // a ball's width at most from the muzzle
        }
    }
}

// Each texel of a coat's last mip level averages a block of the full-size
// coat, and the filter reads the blocks around a sample: an island (the
// triangles sharing corners) reads every block within half a block of it. No
// block may be read by two islands, or their colours bleed into a seam.
TEST_F(DogContent, CoatIslandsStayApartDownToTheirSmallestMipLevel) {
    const int block = 1 << kCoatMipmapLevels;
    for (int n = 1; n <= breedCount(); ++n) {
        SCOPED_TRACE(breed(n, "id"));
        DogFile f(kGame + "/" + breed(n, "mesh"));
        ASSERT_EQ(f.uvs.size(), f.verts.size());
        int size = int(pngWidth(kGame + "/" + breed(n, "tex1")));
        ASSERT_EQ(size, kCoatSize);
        std::vector<int> island(f.verts.size());
        for (size_t v = 0; v < island.size(); ++v) island[v] = int(v);
        std::function<int(int)> root = [&](int v) { return island[size_t(v)] == v ? v : island[size_t(v)] = root(island[size_t(v)]); };
        for (auto& t : f.tris) island[size_t(root(t[1]))] = island[size_t(root(t[2]))] = root(t[0]);
        std::map<int, std::array<float, 4>> box;  // texels: x0, y0, x1, y1
        for (size_t v = 0; v < f.verts.size(); ++v) {
            float x = f.uvs[v][0] * float(size), y = f.uvs[v][1] * float(size);
            auto [it, fresh] = box.try_emplace(root(int(v)), std::array<float, 4>{x, y, x, y});
            auto& b = it->second;
            b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        }
        int blocks = size / block;
        std::vector<int> reader(size_t(blocks) * size_t(blocks), -1);
        int shared = 0;
        for (auto& [id, b] : box) {
            float reach = 0.5f * float(block) - 0.01f;  // a read of weight 0 at the edge is no bleed
            ASSERT_GE(b[0] - reach, 0.f);
            ASSERT_GE(b[1] - reach, 0.f);
            ASSERT_LE(b[2] + reach, float(size));
            ASSERT_LE(b[3] + reach, float(size));
            int bx0 = int(std::floor((b[0] - reach) / float(block))), by0 = int(std::floor((b[1] - reach) / float(block)));
            int bx1 = int(std::ceil((b[2] + reach) / float(block))), by1 = int(std::ceil((b[3] + reach) / float(block)));
            for (int y = by0; y < std::min(by1, blocks); ++y)
                for (int x = bx0; x < std::min(bx1, blocks); ++x) {
                    int& r = reader[size_t(y) * size_t(blocks) + size_t(x)];
                    if (r >= 0 && r != id) ++shared;
                    r = id;
                }
        }
        EXPECT_EQ(shared, 0) << "blocks of the " << size / block << "-texel mip level read by two islands";
    }
}
