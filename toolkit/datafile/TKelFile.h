// Hierarchical key/value data files (catalogues, saves, options): a tree of
// groups "name { ... }" holding entry lines "key = values", looked up by a
// path of group names and a key joined by "::" plus a 0-based index.
//
// The syntax quirks are deliberate: the content and the writers of the save,
// index and options files rely on them (a string value loses its first two
// characters and its last, a number keeps its leading blank, an entry is
// taken only when its line feed is reached).
#pragma once

#include <memory>
#include <vector>

#include "platform/Text.h"

enum { ENTRY_STRING = 0, ENTRY_NUMBER = 1 };

class TKelEntry {
public:
    UString _id;
    std::vector<UString> _value;
    int _type = ENTRY_STRING;

    // `key = "a", "b"` for strings; numbers as stored (empty ones as "0").
    UString toTxt() const;
};

class TKelGroup {
public:
    TKelGroup() = default;
    ~TKelGroup();  // iterative: deep nesting must not exhaust the stack
    TKelGroup(const TKelGroup&) = delete;
    TKelGroup& operator=(const TKelGroup&) = delete;

    UString _id;
    // Just past the closing "}" within the text this group was read from;
    // 0 when that text ended first.
    int _pos = 0;
    std::vector<std::unique_ptr<TKelGroup>> _listaGrup;
    std::vector<TKelEntry> _listaWpisow;

    // First match in file order, ignoring case; null when none.
    const TKelGroup* getGroup(UStringView name) const;
    const TKelEntry* getEntry(UStringView name) const;
    void showGroup(UStringView indent) const;
};

class TKelFile {
public:
    std::unique_ptr<TKelGroup> _grupa;  // null until a load succeeds
    UString _path;
    UString _txt;

    // Reads and parses `path`; a missing file prints one line and keeps no
    // tree. Returns 0.
    int Load(UStringView path);
    // Parses text already in memory as if read from `path`.
    int LoadFromText(UStringView text, UStringView path = u"");

    // Element `index` of the entry `path` names. Missing file, group, key or
    // index: "" and 0.
    UString getString(UStringView path, int index = 0) const;
    float getFloat(UStringView path, int index = 0) const;
    // The group reached through every part but the last; null when missing.
    const TKelGroup* getGroup(const std::vector<UString>& parts) const;
    const TKelEntry* findEntry(UStringView path) const;
    // A numbered list's length: the count stored at `countPath` (truncated),
    // bounded by the items present, i.e. the highest K in 1..count for which
    // `itemPath` + K names a group or an entry ("dogs::dog" finds dogs::dog1,
    // dogs::dog2 ...). Items missing below it still count, as they always
    // did; an edited count cannot make a reader walk items that are not there.
    int countListed(UStringView countPath, UStringView itemPath) const;
    // The K of every item present in 1..count, ascending, once each: what a
    // reader of saved lists walks, so that a claimed count of billions with a
    // few sparse items costs only those items.
    std::vector<int> listedNumbers(UStringView countPath, UStringView itemPath) const;

    void printAll() const;
    static void errorMsg(UStringView text);

    // Steps of Load.
    void checkTxt();
    bool checkGroups();
    static std::unique_ptr<TKelGroup> readAll(UStringView text, UStringView name);
    static TKelEntry readEntry(UStringView line);
};
using TKelFilePtr = std::shared_ptr<TKelFile>;

// The only way the game opens a data file.
TKelFilePtr loadKelFile(UStringView path);
