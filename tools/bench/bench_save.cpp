// A save of a long-played dog (a year of calendar days, 200 photos among
// them, tricks, things and trophies) beside its yardstick: the same bytes
// written plainly and durably (open, write, fsync, rename, the folder's
// fsync). Each is the median of N runs, alternated, in a throw-away user
// folder; the serialising alone is timed too, at the dog's size and at
// twice it, to show how it grows.
//     build/tools/bench/bench_save [N]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TGameSave.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A day's words as long as the calendar's own.
UString dayText(int day) {
    return u"Day " + IntToText(day) +
           u": #IMIE# the #RASA# ran after the ball in the garden, slept by the fire and "
           u"asked for more dinner.";
}

TGamePtr longPlayedGame(int days, int photos) {
    auto game = std::make_shared<TGame>();
    game->dog = std::make_shared<TDog>();
    game->dog->name = u"Burek";
    game->dog->rase = std::make_shared<TDogRase>();
    game->dog->rase->id = u"OWCZAREK";
    game->dog->model = std::make_shared<TDogModel>();
    for (int n = 1; n <= photos; ++n) {
        auto foto = std::make_shared<TFoto>();
        foto->n = n;
        game->wszystkieFoty.push_back(foto);
    }
    for (int k = 0; k < days; ++k) {
        auto day = std::make_shared<TDzienKalendarza>();
        day->nr = k + 1;
        day->txt = dayText(k + 1);
        // The photos spread over the year, a few on some days.
        for (int n = k * photos / days; n < (k + 1) * photos / days; ++n)
            day->zdjecia.push_back(game->wszystkieFoty[size_t(n)]);
        game->dni.push_back(day);
    }
    game->dzien = game->dni.back();
    return game;
}

// The yardstick: the bytes written as plainly as a durable write allows.
bool plainDurableWrite(const std::string& folder, const std::string& bytes) {
    const std::string tmp = folder + "/plain.tmp", target = folder + "/plain.dat";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), target.c_str()) == 0;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) ::fsync(dir), ::close(dir);
    return ok;
}

std::string fileBytes(const std::filesystem::path& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return bytes;
}

double serialiseMs(const TGame& game, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        const UString text = TGameSave::text(game);
        times.push_back(msSince(start));
        if (text.empty()) return -1;
    }
    return median(times);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("furbel-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "saves");
    gUserFolder = fromUtf8(home.string());
    gCashManager = std::make_shared<TCashManager>();
    gGameTime = std::make_shared<TGameTime>();
    gGameTime->data = std::make_shared<TData>();
    for (const char16_t* id : {u"salon", u"kuchnia", u"lazienka", u"sypialnia", u"ogrod"}) {
        auto room = std::make_shared<TLokacja>();
        room->id = id;
        gListaLokacji.push_back(room);
    }

    const TGamePtr game = longPlayedGame(365, 200);
    if (!saveGame(*game)) return std::fprintf(stderr, "the first save failed\n"), 1;  // joins the index
    const std::filesystem::path file = std::filesystem::path(toUtf8(TGame::dogFolder(u"Burek"))) / "save.dat";
    const std::string bytes = fileBytes(file);
    std::vector<double> save, plain;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        if (!saveGame(*game)) return std::fprintf(stderr, "a save failed\n"), 1;
        save.push_back(msSince(start));
        start = Clock::now();
        if (!plainDurableWrite(home.string(), bytes)) return std::fprintf(stderr, "a plain write failed\n"), 1;
        plain.push_back(msSince(start));
    }
    const double once = serialiseMs(*game, runs), twice = serialiseMs(*longPlayedGame(730, 400), runs);
    std::fprintf(stderr, "save of a long-played dog (365 days, 200 photos), %zu bytes, median of %d:\n",
                 bytes.size(), runs);
    std::fprintf(stderr, "  saveGame              %7.3f ms\n", median(save));
    std::fprintf(stderr, "  plain durable write   %7.3f ms\n", median(plain));
    std::fprintf(stderr, "  ratio                 %7.2f\n", median(save) / median(plain));
    std::fprintf(stderr, "  serialising           %7.3f ms, twice the days and photos %7.3f ms (x%.2f)\n",
                 once, twice, twice / once);
    std::filesystem::remove_all(home);
    return 0;
}
