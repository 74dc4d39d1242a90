// Fatal faults of screen declarations, widget schemas and fonts.
//
// In the game they end the program through fatalError (" >> BLAD! << : "
// and the reason). The fuzzer and the tests that walk many malformed inputs
// in one process open a TGuiFatalThrows scope instead: the same faults then
// throw TGuiFatalError carrying the same reason.
#pragma once

#include <stdexcept>

#include "platform/Text.h"

class TGuiFatalError : public std::runtime_error {
public:
    explicit TGuiFatalError(UStringView reason);
    UString reason;
};

class TGuiFatalThrows {
public:
    TGuiFatalThrows();
    ~TGuiFatalThrows();
    TGuiFatalThrows(const TGuiFatalThrows&) = delete;
    TGuiFatalThrows& operator=(const TGuiFatalThrows&) = delete;
};

// While a declaration file is read, a fatal fault names it after its reason
// (the reason a TGuiFatalThrows scope gets stays as it is).
class TGuiFileScope {
public:
    explicit TGuiFileScope(UStringView path);
    ~TGuiFileScope();
    TGuiFileScope(const TGuiFileScope&) = delete;
    TGuiFileScope& operator=(const TGuiFileScope&) = delete;

private:
    UString previous_;
};

[[noreturn]] void guiFatal(UStringView reason);

// The tag helpers end the program on a nested open tag or a stray close
// tag; schemas are checked here first so that the fault takes the path
// above, with the helpers' own text.
void checkTags(UStringView text, char16_t open, char16_t close);
