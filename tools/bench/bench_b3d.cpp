// The B3D reader over every breed's model files in the assembled program
// folder: per breed the median time to read its mesh and its trick mesh
// (textures not loaded, so only the reader is timed), then the total.
//     build/tools/bench/bench_b3d [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/B3DReader.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "game/dog/TDogMesh.h"
#include "platform/Files.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// The median of `repeats` reads of `file`, in milliseconds; -1 when it does
// not load.
double medianLoadMs(const UString& file, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        TMesh* mesh = TModel::LoadAnimB3D(file, nullptr);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!mesh) return -1;
        mesh->FreeEntity();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    SetProgramFolder(FURBEL_GAME_DIR);
    ChangeDir(FURBEL_GAME_DIR);
    TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* { return nullptr; };

    TKelFilePtr breeds = loadKelFile(u"data/rasy.dat");
    const int count = int(breeds->getFloat(u"rasy::ilosc"));
    double total = 0;
    for (int n = 1; n <= count; ++n) {
        const UString prefix = u"rasy::rasa" + IntToText(n) + u"::";
        const UString mesh = breeds->getString(prefix + u"mesh");
        const double meshMs = medianLoadMs(mesh, repeats);
        const double trickMs = medianLoadMs(trickMeshPath(mesh), repeats);
        total += std::max(meshMs, 0.0) + std::max(trickMs, 0.0);
        std::printf("%-10s %-40s mesh %7.2f ms  trick mesh %7.2f ms\n",
                    toUtf8(breeds->getString(prefix + u"id")).c_str(), toUtf8(mesh).c_str(),
                    meshMs, trickMs);
    }
    std::printf("all %d breeds: %.1f ms (median of %d reads each)\n", count, total, repeats);
    return 0;
}
