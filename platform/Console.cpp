#include "Console.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "WindowInternal.h"

namespace {
UString& titleStorage() {
    static UString title = u"The Furbel";
    return title;
}
}  // namespace

void PrintLine(UStringView text) { PrintLine(toUtf8(text)); }

PrintObserver& PrintLineObserver() {
    static PrintObserver observer;
    return observer;
}

void PrintLine(const std::string& utf8) {
    if (PrintLineObserver()) PrintLineObserver()(utf8);
    std::cout.flush();  // keep order with anything written through iostreams
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool IsHeadless() {
    const char* v = std::getenv("FURBEL_HEADLESS");
    return v && std::strcmp(v, "1") == 0;
}

void ShowMessageBox(UStringView caption, UStringView text) {
    const std::string c = toUtf8(caption), t = toUtf8(text);
    if (!IsHeadless() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c.c_str(), t.c_str(),
                                 PlatformSdlWindow()) == 0)
        return;
    // Headless, or no display to show it on: the text must still be seen.
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    std::fflush(stderr);
}

void SetAppTitle(UStringView title) {
    titleStorage() = UString(title);
    if (SDL_Window* w = PlatformSdlWindow()) SDL_SetWindowTitle(w, toUtf8(title).c_str());
}

const UString& AppTitle() { return titleStorage(); }

void RaiseError(UStringView text) { throw TUncaughtError(toUtf8(text)); }

namespace {
std::function<void()>& cleanExitWork() {
    static std::function<void()> work;
    return work;
}
}  // namespace

void SetCleanExitWork(std::function<void()> work) { cleanExitWork() = std::move(work); }

void RunCleanExitWork() {
    // Taken out first: the work runs once even when it ends the program.
    std::function<void()> work = std::move(cleanExitWork());
    cleanExitWork() = nullptr;
    if (work) work();
}

void EndProgram(int code) {
    // A fatal end too: what the scene holds would otherwise be reported as
    // leaked by a sanitized build, whose leak check then sets the status.
    RunCleanExitWork();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::exit(code);
}
