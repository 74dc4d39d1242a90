// Loads a generated 200-widget screen declaration and prints how long the
// load took (images and fonts included), then one update and draw pass
// without a window (the layout work alone).
//   bench_gui [repetitions]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <algorithm>

#include <unistd.h>

#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "toolkit/gui/TGui.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// A quoted "x y" pair that scatters the widgets, repeatably from run to run, over x 40 to 759 and
// y 30 to 569. For i = 20 it gives "60 550".
std::string pos(int i) {
    return "\"" + std::to_string(40 + (i * 37) % 720) + " " + std::to_string(30 + (i * 53) % 540) +
           "\"";
}

// 200 widgets of every kind over a handful of strips.
std::string declarations(const std::string& dir) {
    // The text kinds below refer to this font by its name, f.
    std::string gui = "FONT f { URL = " + std::string(kFont) + " SIZE = 20 }\n";
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i), p = pos(i);
        // 200 is 28 * 7 + 4, so the first four kinds occur 29 times and the other three 28 times.
        switch (i % 7) {
        case 0: gui += "BUTTON s" + n + " { TYP = SIMPLE_BUTTON POSITION = " + p + " GFX = " + dir + "/b.png }\n"; break;
        case 1:
            gui += "BUTTON a" + n + " { TYP = ANIM_BUTTON POSITION = " + p + " GFX = " + dir +
                   "/strip.png SCHEMAT = \"NORMAL(300) 1 2 OVER 3 ACTIVE(100) 4\" DIR = H }\n";
            break;
        case 2: gui += "BUTTON f" + n + " { TYP = FSTEP_BUTTON POSITION = " + p + " GFX = " + dir + "/strip.png }\n"; break;
        case 3:
            // The number makes each caption a different text, so no two of these buttons ask for
            // the same one.
            gui += "BUTTON t" + n + " { TYP = TEXT_BUTTON POSITION = " + p +
                   " TXT = \"Caption " + n + "\" FONT = f RGB = \"250 215 95\" }\n";
            break;
        case 4:
            gui += "BUTTON w" + n + " { TYP = TEXT_SPEC_BUTTON1 POSITION = " + p +
                   " TXT = \"Wave " + n + "\" FONT = f OUTLINE = NONE }\n";
            break;
        case 5:
            // Leaves p unused: these blocks share one place and one text, so each asks for the
            // same wrapping work.
            gui += "TEXT x" + n + " { POSITION = \"10 10 300\" TXT = \"A text that wraps over a "
                   "few lines of the column\" FONT = f ALIGN = justify }\n";
            break;
        default:
            gui += "ANIM p" + n + " { POSITION = " + p + " GFX = " + dir +
                   "/strip.png SCHEMAT = \"[NORMAL 100 LOOP] 0 1 2 3\" }\n";
        }
    }
    return gui;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, which also keeps the means below
    // from dividing by zero.
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // The process id keeps two runs at the same time out of each other's folder.
    const std::string dir = "/tmp/bench_gui_" + std::to_string(::getpid());
    MakeDirectory(fromUtf8(dir));
    // The declarations name both images, so they have to be on disk before the first load.
    SavePixmapAsPng(TPixmap(120, 60), fromUtf8(dir + "/b.png"));
    SavePixmapAsPng(TPixmap(400, 60), fromUtf8(dir + "/strip.png"));
    const std::string text = declarations(dir);
    const UString path = fromUtf8(dir + "/bench.gui");
    WriteTextFile(path, fromUtf8(text));

    using Clock = std::chrono::steady_clock;
    double loadMs = 0, passMs = 0;
    size_t widgets = 0;
    // Every pass loads the screen from its file again. It goes out of scope after t2, so releasing
    // it counts in neither figure.
    for (int r = 0; r < reps; ++r) {
        const auto t0 = Clock::now();
        const TGuiPtr gui = loadGui(path);
        const auto t1 = Clock::now();
        gui->update();
        gui->draw();
        const auto t2 = Clock::now();
        loadMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        passMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Taken from the loaded screen and not from the generator's 200, so the printed line tells
        // what was really timed.
        widgets = gui->_listaObiektow.size();
    }
    std::printf("bench_gui: %zu widgets, load %.3f ms, update+draw %.3f ms (mean of %d)\n", widgets,
                loadMs / reps, passMs / reps, reps);
    // Must wait until the last pass, since each one reads the declaration from this folder.
    DeleteDirectoryTree(fromUtf8(dir));
    return 0;
}
