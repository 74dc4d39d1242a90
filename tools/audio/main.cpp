// Writes every sound of the program folder: furbel_sounds GAME_DIR [LIST]
// With LIST (one path a line) the run fails unless the recipes make exactly
// those files, which keeps the build's list of outputs honest.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "TRecipe.h"
#include "synth/TAudioFile.h"

namespace fs = std::filesystem;

namespace {

// Compares sets of paths, so order and duplicates don't matter, but spelling must match exactly.
// Blank lines and lines starting with '#' are skipped. Both directions are checked in full before
// returning, so one run reports every mismatch.
bool sameAsList(const std::vector<TRecipe>& recipes, const std::string& listPath) {
    std::ifstream in(listPath);
    if (!in) {
        std::fprintf(stderr, "furbel_sounds: cannot read %s\n", listPath.c_str());
        return false;
    }
    std::set<std::string> listed, made;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    for (const TRecipe& r : recipes) made.insert(r.path);
    bool ok = true;
    for (const auto& p : listed)
        if (!made.count(p)) ok = false, std::fprintf(stderr, "furbel_sounds: listed but no recipe: %s\n", p.c_str());
    for (const auto& p : made)
        if (!listed.count(p)) ok = false, std::fprintf(stderr, "furbel_sounds: recipe not listed: %s\n", p.c_str());
    return ok;
}

// Silence has no logarithm, so zero is shown as -120 dB. A level of 0.5 gives about -6 dB.
double dB(float v) { return v > 0 ? 20.0 * std::log10(v) : -120.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: furbel_sounds GAME_DIR [OUTPUT_LIST]\n");
        return 2;
    }
    const fs::path game = argv[1];
    std::vector<TRecipe> recipes;
    try {
        recipes = allRecipes();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "furbel_sounds: %s\n", e.what());
        return 1;
    }
    // Checked before the workers start, so a mismatch ends the run before a sound is made or
    // written.
    if (argc > 2 && !sameAsList(recipes, argv[2])) return 1;
    // The sort is stable, so recipes of equal cost keep the order allRecipes() gave them.
    std::stable_sort(recipes.begin(), recipes.end(), [](auto& a, auto& b) { return a.cost > b.cost; });

    const auto t0 = std::chrono::steady_clock::now();
    // Shared by the workers: each fetch-and-increment hands one index to one thread. The recipe
    // vector must not change while they run, because they hold references into it.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printing;
    auto worker = [&] {
        for (size_t i; (i = next++) < recipes.size();) {
            const TRecipe& r = recipes[i];
            const fs::path out = game / r.path;
            // An exception leaving a thread's function would terminate the program, so it is
            // caught here and the worker goes on to the next recipe.
            try {
                TBuffer b = r.make();
                std::error_code ec;
                // An error here is not reported by itself; if the folder is missing, the write
                // below fails and is reported.
                fs::create_directories(out.parent_path(), ec);
                const bool ogg = out.extension() == ".ogg";
                const bool ok = ogg ? writeOgg(out.string(), b, 0.3f) : writeWav(out.string(), b);
                // Taken after the sound is made and written, so threads wait for each other just
                // to print.
                std::lock_guard lock(printing);
                if (!ok) {
                    failed = true;
                    std::fprintf(stderr, "furbel_sounds: cannot write %s\n", out.string().c_str());
                } else {
                    std::printf("%-40s %6.2f s  peak %6.1f dB  rms %6.1f dB\n", r.path.c_str(), b.duration(),
                                dB(b.peak()), dB(b.rms()));
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(printing);
                failed = true;
                std::fprintf(stderr, "furbel_sounds: %s: %s\n", r.path.c_str(), e.what());
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown. The limits turn 0 into 2
    // threads and 16 into 8.
    const unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
    // All workers must finish before `failed` is read and before the locals they captured by
    // reference go away.
    for (auto& t : pool) t.join();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("furbel_sounds: %zu sounds in %.1f s on %u threads\n", recipes.size(), secs, n);
    return failed ? 1 : 0;
}
