// Shows demo.gui with every widget kind, the game's cursor and a text entry.
//   gui_demo                      until Escape or the window closes
//   gui_demo --shot out.png [--frames N] [--hover X Y] [--type TEXT]
//                                 N frames (60), the pointer at (X, Y), TEXT typed,
//                                 then a screenshot of the last frame
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoPictures.h"
#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TText.h"
#include "toolkit/gui/TTextEntry.h"
#include "toolkit/gui/TVexFont.h"

namespace {

// An empty `shot` means an open-ended run in which `frames` is ignored, and a negative hoverX
// leaves the pointer to the real mouse.
struct Options {
    std::string shot;
    int frames = 60;
    int hoverX = -1, hoverY = -1;
    std::string typed;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The count is tested before ++i takes the value, so an option that comes last without its
        // value is skipped like an unknown one.
        if (a == "--shot" && i + 1 < argc) o.shot = argv[++i];
        else if (a == "--frames" && i + 1 < argc) o.frames = std::atoi(argv[++i]);
        else if (a == "--hover" && i + 2 < argc) {
            o.hoverX = std::atoi(argv[++i]);
            o.hoverY = std::atoi(argv[++i]);
        } else if (a == "--type" && i + 1 < argc) o.typed = argv[++i];
    }
    return o;
}

void drawBackground() {
    SetClsColor(255, 244, 224);
    Cls();
    // Alpha and scale are set again because the previous frame's drawing may have left other
    // values.
    SetAlpha(1);
    SetScale(1, 1);
    SetColor(243, 226, 194);
    DrawRect(0, 380, 800, 220);
    SetColor(124, 179, 66);
    DrawRect(0, 590, 800, 10);
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = parse(argc, argv);
    const std::string folder = ProgramFolder();
    // Changed before loading, since demo.gui and the cursor below are named by relative paths.
    ChangeDir(folder);
    if (!writeDemoPictures(folder)) {
        PrintLine("gui_demo: cannot write demo_gfx/ in " + folder);
        return 1;
    }
    if (!OpenWindow(800, 600, 2, 60)) {
        PrintLine("gui_demo: no window");
        return 1;
    }
    HideSystemPointer();
    SetBlend(BLEND_ALPHA);  // as the game's start-up does
    gDeltaTime = TDeltaTime::Create(60);
    const TGuiPtr gui = loadGui(u"demo.gui");
    gMouse.loadCursor(u"normal", u"demo_gfx/cursor.png", 1, 1, 1, 0);

    // Edit fields are made in code, never declared.
    const TFontPtr body = TVexFont::getByID(u"body")->_font;
    const TTextEntryPtr name = createTextEntry(u"name", body, 420, 505, 200, 13, 1, 1);
    name->rgb = TRGB{78, 52, 46};
    gui->addItem(name);
    const TTextPtr hint = gui->getItemAs<TText>(u"hint");
    if (!opt.typed.empty()) InjectText(fromUtf8(opt.typed));
    setGuiClickSound([] { PrintLine("click"); });

    // In a --shot run of 60 frames the loop counts 0 to 59 and the picture is taken at 59; a count
    // of zero or less draws and saves nothing.
    for (int frame = 0; opt.shot.empty() || frame < opt.frames; ++frame) {
        if (opt.hoverX >= 0) InjectMouseMove(opt.hoverX, opt.hoverY);
        drawBackground();
        frameTick();
        gMouse.update();
        gui->update();
        // Set between update and draw, so the new text shows in the same frame.
        if (hint) hint->_txt = gui->getOvered() ? gui->getOvered()->opis : UString(u"Your dog's name:");
        gui->draw();
        SetColor(78, 52, 46);
        SetAlpha(1);
        SetScale(1, 1);
        // Five pixels of margin around the name entry: 420 - 5 = 415 across, and 200 + 2 * 5 = 210
        // wide.
        DrawRectOutline(415, 500, 210, 32);
        gMouse.draw();
        if (!gui->_clicked.empty()) PrintLine(u"clicked: " + gui->_clicked);
        // Grabbed once the pointer is drawn and before Flip, while the back buffer still holds the
        // finished frame.
        if (!opt.shot.empty() && frame + 1 == opt.frames) {
            const bool saved = SavePixmapAsPng(GrabBackBuffer(), fromUtf8(opt.shot));
            PrintLine(saved ? "screenshot: " + opt.shot : "screenshot failed");
        }
        Flip(-1);
        // Leaving here before the last frame ends a --shot run without a screenshot.
        if (KeyHitCount(VK_ESCAPE) || WindowCloseRequested()) break;
    }
    CloseWindow();
    return 0;
}
