// Standard output, message boxes and the one error type that nothing catches.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "Text.h"

// One line to standard output (UTF-8, '\n' appended, flushed).
void PrintLine(UStringView text);
void PrintLine(const std::string& utf8);
// Told of every line before it is written; the benchmarks set it to take
// figures at each start-up stage line. Empty by default.
using PrintObserver = std::function<void(const std::string& utf8)>;
PrintObserver& PrintLineObserver();

// A modal message box captioned `caption`. With FURBEL_HEADLESS=1 in the
// environment it prints "caption: text" to stderr and returns at once, so a
// run without a person never hangs. Before a window exists it still works.
void ShowMessageBox(UStringView caption, UStringView text);
bool IsHeadless();

// The application title used as the message-box caption.
void SetAppTitle(UStringView title);
const UString& AppTitle();

// "An error that nothing catches": thrown where the game raises one; main()
// catches it, prints what() to stderr and exits with status 255.
class TUncaughtError : public std::runtime_error {
public:
    explicit TUncaughtError(const std::string& utf8) : std::runtime_error(utf8) {}
};
[[noreturn]] void RaiseError(UStringView text);

// Ends the process now with `code` (flushes stdout first), after running the
// work given to SetCleanExitWork, once, whatever the code.
[[noreturn]] void EndProgram(int code);
// What every end frees before the process goes (start-up sets it: the
// scene and the textures, so that nothing of ours is left behind).
void SetCleanExitWork(std::function<void()> work);
void RunCleanExitWork();
