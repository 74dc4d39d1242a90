/*
 * Turns the raw values of a declaration into numbers, flags and texts. A widget kind walks its
 * TEntryList, compares entryKey with the keys it knows and passes the value to the matching reader
 * here.
 */
#include "toolkit/gui/TSimpleEntry.h"

#include <algorithm>

#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"

TSimpleEntry _createSimpleEntry(UStringView key, UStringView value) {
    return TSimpleEntry{UString(key), UString(value)};
}

UString entryKey(const TSimpleEntry& entry) { return UpperCase(entry._typ); }

std::vector<int> entryInts(UStringView value, size_t count) {
    // Far beyond any screen, yet boxes built around such a number still fit
    // in an int.
    constexpr int kLimit = 100000000;
    const std::vector<UString> parts = splitOutsideBrackets(value, u" ");
    // The result has exactly count elements, so callers index it unchecked: "10 20" read with
    // count 3 gives 10, 20, 0, and surplus parts are ignored.
    std::vector<int> numbers(count, 0);
    for (size_t i = 0; i < count && i < parts.size(); ++i)
        numbers[i] = std::clamp(parseIntPrefix(parts[i]), -kLimit, kLimit);
    return numbers;
}

int entryTrue(UStringView value) { return UpperCase(value) == u"TRUE"; }

UString entryText(UStringView value) {
    return isTextReference(value) ? resolveTextReference(value) : UString(value);
}
