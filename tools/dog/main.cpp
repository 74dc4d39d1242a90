// The dog generator: every breed's meshes, trick meshes and coat textures,
// the shadow, the brush, the toys and the catalogues that describe them,
// written into the program folder.
//
//   furbel_doggen <program folder> [--preview <folder>]
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/dog/CoatAtlas.h"
#include "tools/dog/TDataFiles.h"
#include "tools/dog/TDogFactory.h"
#include "tools/dog/TPreview.h"
#include "tools/dog/TProps.h"

using namespace dog;

namespace {

// A breed's picture size: its height and this share of its length.
constexpr float kLengthShare = 0.3f;
// The labrador's picture size (the unit of the breed scales), and how far
// apart the breeds' sizes are: their natural sizes relative to it count by
// this power.
constexpr float kLabradorSize = 964.7f;
constexpr float kSizeSpread = 0.4f;
// The labrador's own scale: side on in the garden, at 1, it stood 212 px of
// the picture's 600, over the rooms' 200.
constexpr float kLabradorScale = 0.93f;

std::atomic<bool> gFailed{false};
std::mutex gLog;

void fail(const std::string& what) {
    std::lock_guard<std::mutex> l(gLog);
    std::fprintf(stderr, "furbel_doggen: %s\n", what.c_str());
    gFailed = true;
}

void saveModel(const b3d::Model& m, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    try {
        if (!b3d::save(m, path)) fail("cannot write " + path);
    } catch (const std::exception& e) {
        fail(path + ": " + e.what());
    }
}

void savePng(const TImage& img, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!img.savePng(path)) fail("cannot write " + path);
}

// How large a breed looks in the game's pictures: its standing height and,
// seen from the rooms' raised camera, some of its length, in model units.
float pictureSize(const TSkin& body) {
    float y0 = 1e9f, y1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const TSkinVertex& v : body.verts) {
        y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
        z0 = std::min(z0, v.pos.z), z1 = std::max(z1, v.pos.z);
    }
    return (y1 - y0) + kLengthShare * (z1 - z0);
}

// The scale written for a breed, the labrador's kLabradorScale. Its natural
// picture size (the breed's scale times what its shape measures) relative
// to the labrador's counts by the power kSizeSpread: nature's range (a chihuahua a third of a
// labrador, a bernese a third larger) left the small breeds too small to see
// in a room and the largest too large for it. The order stays, and a
// reshaped breed's size changes by less than half as much as its shape.
float gameScale(const TBreed& breed, const TDogBuild& d) {
    const float size = pictureSize(d.body);
    if (size <= 0) return breed.scale / d.k;
    const float natural = breed.scale * size / d.k / kLabradorSize;
    return kLabradorScale * kLabradorSize * std::pow(natural, kSizeSpread) / size;
}

TBreedOut makeBreed(const TBreed& breed, const std::string& game, const std::string& preview) {
    TDogBuild d = buildDog(breed);
    TBreedOut out;
    out.breed = &breed;
    out.mesh = "gfx/psy/" + breed.file + ".b3d";
    out.texture = "gfx/psy/" + breed.file + ".png";
    out.txt = "txt/rasy/" + breed.file + ".txt";
    out.scale = gameScale(breed, d);
    if (!atlasSquareTexels(d.body.tris.size()))
        fail(breed.file + ": " + std::to_string(d.body.tris.size()) + " triangles leave the coat's islands no padding");
    TImage coat = paintSkin(breed, *d.field, d.body, kCoatSize);
    savePng(coat, game + "/" + out.texture);
    std::string tex = breed.file + ".png";
    saveModel(skinnedModel(breed.file, d.skin, *d.poser, normalTrack(), tex), game + "/" + out.mesh);
    saveModel(skinnedModel(breed.file, d.skin, *d.poser, trickTrack(), tex),
         game + "/gfx/psy/" + breed.file + "_sztuczki.b3d");
    if (!writeFile(game + "/" + out.txt, breedText(breed))) fail("cannot write " + out.txt);
    if (!preview.empty()) writePreviews(d, coat, preview);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: furbel_doggen <program folder> [--preview <folder>]\n");
        return 2;
    }
    std::string game = argv[1], preview;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--preview") preview = argv[i + 1];

    const std::vector<TBreed>& list = breeds();
    std::vector<TBreedOut> outs(list.size());
    std::atomic<size_t> next{0};
    unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < list.size();) outs[i] = makeBreed(list[i], game, preview);
        });

    // Meanwhile: the props, keyed on the reference dog's mouth.
    TSkeleton refSkeleton{TShape{}.stylised()};
    TPoser refPoser(refSkeleton);
    std::vector<Xf> mouth = mouthTrack(refPoser, normalTrack());
    TShape ref = TShape{}.stylised();
    saveModel(shadowModel(ref.bodyLen * 2.1f * kShadowBreedScale * kFileScale,
                          ref.chestW * 4.2f * kShadowBreedScale * kFileScale),
              game + "/gfx/3d/cien.b3d");
    savePng(shadowImage(128), game + "/gfx/cien.png");
    saveModel(brushModel(), game + "/gfx/3d/szczota.b3d");
    for (auto& [toy, model] : toyModels(mouth)) saveModel(model, game + "/" + toy.file);
    savePng(ballImage(128), game + "/gfx/3d/pilka_gum.png");
    if (!writeFile(game + "/data/animacje.dat", animacjeDat(normalTrack(), trickTrack())))
        fail("cannot write data/animacje.dat");

    for (auto& t : pool) t.join();
    if (!writeFile(game + "/data/rasy.dat", rasyDat(outs))) fail("cannot write data/rasy.dat");
    if (!preview.empty()) writeSheet(outs, preview);
    return gFailed ? 1 : 0;
}
