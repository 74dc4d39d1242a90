// libFuzzer target: the saved-dog index on arbitrary text. What it reads is
// written back and read again: the same dogs, in the same order. Nothing
// may crash, hang or walk the count an edited file claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/shell/Globals.h"
#include "game/shell/TGame.h"
#include "platform/Text.h"

namespace {
bool plain(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u' ' || c == u'/' || c == u'-' || c == u'.' || c == u'_';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gUserFolder = u"/nonexistent/furbel-fuzz";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<TDogFilePtr> read;
    if (!TGame::parseIndex(fromLatin1(bytes), read)) return 0;
    // Written back, then read again: checked for plain names and urls (the
    // format has no escapes for its own quotes, brackets and separators).
    const UString written = TGame::indexText(read);
    for (const TDogFilePtr& dog : read)
        for (char16_t c : dog->name + dog->url)
            if (!plain(c)) return 0;
    std::vector<TDogFilePtr> again;
    if (!TGame::parseIndex(written, again) || again.size() != read.size()) std::abort();
    for (size_t k = 0; k < read.size(); ++k)
        if (again[k]->name != read[k]->name) std::abort();
    return 0;
}
