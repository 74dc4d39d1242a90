// furbel_pictures <program folder> [--list] [--only text] [--check-fonts]
// Draws every registered picture into the program folder, in parallel;
// --check-fonts instead checks that both fonts cover the Polish letters.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DrawKit.h"
#include "FontCheck.h"
#include "TRecipeBook.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 that a picture or font check failed, and 0 success.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program folder> [--list] [--only text]\n", argv[0]);
        return 2;
    }
    fs::path root = argv[1];
    bool listOnly = false, checkFonts = false;
    std::string only;
    // Unknown arguments are passed over, and so is an --only with no text after it.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--list") listOnly = true;
        else if (a == "--check-fonts") checkFonts = true;
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
    }
    // Registrars have filled the book before main starts. Nothing adds to it from here on, so the
    // workers can read it without a lock.
    const auto& recipes = TRecipeBook::instance().recipes();
    if (listOnly) {
        for (auto& r : recipes) std::printf("%s\n", r.path.c_str());
        return 0;
    }
    if (checkFonts) {
        int bad = 0;
        for (const char* font : {"fonts/aklatan.ttf", "fonts/bluehigh.ttf"}) {
            // Each font has its own try, so one that cannot be read counts as a failure and the
            // other is still checked.
            try {
                for (char32_t c : missingCharacters((root / font).string(), requiredCharacters())) {
                    std::fprintf(stderr, "%s lacks U+%04X\n", font, unsigned(c));
                    ++bad;
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                ++bad;
            }
        }
        return bad ? 1 : 0;
    }
    setFontsFolder((root / "fonts").string());

    auto t0 = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex outMutex;
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 2.
    unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker. A slow picture holds up
            // its own thread while the others move on through the list.
            for (size_t i = next++; i < recipes.size(); i = next++) {
                const TRecipe& r = recipes[i];
                // The filter matches its text anywhere in the path.
                if (!only.empty() && r.path.find(only) == std::string::npos) continue;
                // An exception leaving a thread function would end the whole program. Catching it
                // here lets the remaining recipes go on, with the failure counted for the exit
                // code.
                try {
                    fs::path out = root / r.path;
                    fs::create_directories(out.parent_path());
                    TPicture pic = r.draw();
                    pic.save(out.string());
                } catch (const std::exception& e) {
                    // The lock keeps messages from several workers apart.
                    std::lock_guard<std::mutex> lock(outMutex);
                    std::fprintf(stderr, "furbel_pictures: %s: %s\n", r.path.c_str(), e.what());
                    ++failures;
                }
            }
        });
    }
    for (auto& t : pool) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("furbel_pictures: %zu pictures in %.2f s (%u threads)\n", recipes.size(), secs, workers);
    return failures ? 1 : 0;
}
