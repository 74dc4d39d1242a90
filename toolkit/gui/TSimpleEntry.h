// One key = value pair of a screen declaration, and the readings of values
// that every declaration kind shares.
#pragma once

#include <vector>

#include "platform/Text.h"

struct TSimpleEntry {
    UString _typ;    // the key as written
    UString _value;  // the value token
};
using TEntryList = std::vector<TSimpleEntry>;

TSimpleEntry _createSimpleEntry(UStringView key, UStringView value);

// The key upper-cased, as the kinds match it.
UString entryKey(const TSimpleEntry& entry);
// Integers separated by single blanks; missing ones read as 0, and each
// is held within +-100000000.
std::vector<int> entryInts(UStringView value, size_t count);
// "TRUE" in any case; anything else is false.
int entryTrue(UStringView value);
// A "[file|n]" reference is replaced by that line; other values as written.
UString entryText(UStringView value);
