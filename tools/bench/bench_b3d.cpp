// The B3D reader over every breed's model files in the assembled program
// folder: per breed the median time to read its mesh and its trick mesh
// (textures not loaded, so only the reader is timed), then the total; beside
// it the floor any reader of the files stands on: the file read and its
// chunks walked, every vertex, triangle, weight and key copied out.
//     build/tools/bench/bench_b3d [repeats]
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/B3DChunks.h"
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

// The chunks from `at` to `end`: a node's name and placement and a mesh's
// brush are stepped over to reach the chunks inside; every other chunk's
// payload is copied out whole.
void walkChunks(const std::vector<uint8_t>& bytes, size_t at, size_t end, std::vector<uint8_t>& out) {
    while (at + 8 <= end) {
        uint32_t tag, length;
        std::memcpy(&tag, &bytes[at], 4);
        std::memcpy(&length, &bytes[at + 4], 4);
        const size_t body = at + 8, next = std::min(end, body + length);
        if (tag == b3d::NODE) {
            const auto* zero = static_cast<const uint8_t*>(std::memchr(&bytes[body], 0, next - body));
            const size_t name = zero ? size_t(zero - &bytes[body]) + 1 : next - body;
            walkChunks(bytes, std::min(next, body + name + 40), next, out);
        } else if (tag == b3d::MESH) {
            walkChunks(bytes, body + 4, next, out);
        } else {
            out.insert(out.end(), bytes.begin() + std::ptrdiff_t(body), bytes.begin() + std::ptrdiff_t(next));
        }
        at = next;
    }
}

double medianWalkMs(const UString& file, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        std::vector<uint8_t> bytes, out;
        if (!ReadBinaryFile(file, bytes) || bytes.size() < 12) return -1;
        out.reserve(bytes.size());
        walkChunks(bytes, 12, bytes.size(), out);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (out.empty()) return -1;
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
    double total = 0, floor = 0;
    for (int n = 1; n <= count; ++n) {
        const UString prefix = u"rasy::rasa" + IntToText(n) + u"::";
        const UString mesh = breeds->getString(prefix + u"mesh");
        const double meshMs = medianLoadMs(mesh, repeats);
        const double trickMs = medianLoadMs(trickMeshPath(mesh), repeats);
        const double walkMs = medianWalkMs(mesh, repeats) + medianWalkMs(trickMeshPath(mesh), repeats);
        total += std::max(meshMs, 0.0) + std::max(trickMs, 0.0);
        floor += walkMs;
        std::printf("%-10s %-40s mesh %7.2f ms  trick mesh %7.2f ms  chunk walk of both %7.2f ms\n",
                    toUtf8(breeds->getString(prefix + u"id")).c_str(), toUtf8(mesh).c_str(),
                    meshMs, trickMs, walkMs);
    }
    std::printf("all %d breeds: %.1f ms (median of %d reads each); chunk walk %.1f ms (x%.2f)\n", count,
                total, repeats, floor, total / floor);
    // The heap a breed's two meshes hold once read.
    const size_t heapBefore = mallinfo2().uordblks;
    TMesh* mesh = TModel::LoadAnimB3D(breeds->getString(u"rasy::rasa1::mesh"), nullptr);
    TMesh* trick = TModel::LoadAnimB3D(trickMeshPath(breeds->getString(u"rasy::rasa1::mesh")), nullptr);
    std::fprintf(stderr, "the first breed's meshes hold %.1f MB of heap\n",
                 double(mallinfo2().uordblks - heapBefore) / 1048576.0);
    if (mesh) mesh->FreeEntity();
    if (trick) trick->FreeEntity();
    std::fprintf(stderr, "b3d reader %.2f ms, chunk walk %.2f ms, ratio %.2f\n", total, floor, total / floor);
    return 0;
}
