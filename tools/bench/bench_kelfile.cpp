// Reads generated key/value data files of 1, 2 and 4 MB and prints the
// reading time of each: the reader is meant to be linear in the file size.
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/Text.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

// A catalogue-like file: numbered groups with string and number entries and
// a nested group each, plus one deep chain of groups.
std::string generate(size_t bytes) {
    std::string text = "katalog {\n\tilosc = 0\n";
    for (int n = 1; text.size() < bytes; ++n) {
        const std::string k = std::to_string(n);
        text += "\telem" + k + " {\n\t\tid = \"element_" + k + "\"\n\t\tgfx = \"gfx/elem" + k +
                ".png\", \"gfx/elem" + k + "_b.png\"\n\t\tpunkt = " + k + ", -35.5, 0.25\r\n" +
                "\t\tpoz {\n\t\t\tx = 1\n\t\t\ty = 2\n\t\t}\n\t}\n";
    }
    text += "}\n";
    for (int i = 0; i < 1000; ++i) text += "a{\n";
    for (int i = 0; i < 1000; ++i) text += "}\n";
    return text;
}

double readMillis(const UString& path, int repeats) {
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const auto start = std::chrono::steady_clock::now();
        TKelFilePtr file = loadKelFile(path);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (!file->_grupa) {
            std::printf("bench_kelfile: the generated file did not parse\n");
            return -1;
        }
        if (ms < best) best = ms;
    }
    return best;
}

}  // namespace

int main() {
    const std::string dir = "/tmp";
    double oneMb = 0;
    for (int mb : {1, 2, 4}) {
        const std::string path = dir + "/bench_kelfile_" + std::to_string(getpid()) + "_" +
                                 std::to_string(mb) + ".dat";
        const std::string text = generate(size_t(mb) * 1024 * 1024);
        if (!WriteFileAtomic(fromUtf8(path), text.data(), text.size())) {
            std::printf("bench_kelfile: cannot write %s\n", path.c_str());
            return 1;
        }
        const double ms = readMillis(fromUtf8(path), 5);
        DeleteFile(fromUtf8(path));
        if (ms < 0) return 1;
        if (mb == 1) oneMb = ms;
        std::printf("bench_kelfile: %d MB read in %.1f ms (%.2f x the 1 MB time)\n", mb, ms,
                    ms / oneMb);
    }
    return 0;
}
