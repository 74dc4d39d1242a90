/*
 * Reports fatal faults in declarations, either by ending the program or by throwing. guiFatal
 * reduces the reason to a printable excerpt, throws it while a TGuiFatalThrows object exists, and
 * otherwise ends the program, adding the file name held by TGuiFileScope.
 */
#include "toolkit/gui/TGuiFatal.h"

#include "toolkit/TextHelpers.h"

namespace {
// A counter instead of a flag, so that leaving an inner scope keeps an outer one in force.
int gThrowScopes = 0;
UString gReadingFile;
}  // namespace

TGuiFatalError::TGuiFatalError(UStringView text)
    : std::runtime_error(toUtf8(text)), reason(text) {}

TGuiFatalThrows::TGuiFatalThrows() { ++gThrowScopes; }
TGuiFatalThrows::~TGuiFatalThrows() { --gThrowScopes; }

// Keeps the former name so that nested scopes restore it when they end.
TGuiFileScope::TGuiFileScope(UStringView path) : previous_(gReadingFile) { gReadingFile = UString(path); }
TGuiFileScope::~TGuiFileScope() { gReadingFile = previous_; }

namespace {
// Reasons quote the file's own text, which may be any bytes at all: the
// message shows a short excerpt of it, unprintable characters as "?".
constexpr size_t kMostShown = 120;
UString shown(UStringView reason) {
    UString out;
    for (char16_t c : reason.substr(0, kMostShown)) out += c >= 0x20 && c < 0x7F ? c : u'?';
    if (reason.size() > kMostShown) out += u"...";
    return out;
}
}  // namespace

void guiFatal(UStringView text) {
    const UString reason = shown(text);
    if (gThrowScopes > 0) throw TGuiFatalError(reason);
    if (gReadingFile.empty()) fatalError(reason);
    fatalError(reason + u" (" + gReadingFile + u")");
}

void checkTags(UStringView text, char16_t open, char16_t close) {
    bool quoted = false;
    bool inside = false;
    for (char16_t c : text) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == open || c == close)) {
            // True for an opening tag inside another and for a closing tag without an opening one;
            // tags within quotes are not counted.
            if (inside == (c == open))
                guiFatal(u"BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :" +
                         UString(text));
            inside = (c == open);
        }
    }
}
