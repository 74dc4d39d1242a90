// Checks of the content files against the rules their readers impose; each
// returns the problems found, one line each, empty when the file is sound.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Text.h"

struct TImageSize {
    int w = 0, h = 0;
    bool ok() const { return w > 0 && h > 0; }
};
// Decodes the picture through the game's own image readers.
TImageSize imageSize(const std::string& path);

bool contentExists(const std::string& path);
std::vector<std::string> readListFile(const std::string& file);

// A screen declaration as the reader sees it: kind, name and key/value pairs.
struct TDeclaration {
    std::string kind, name;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string get(const std::string& key) const;  // the last value given, "" when absent
    bool has(const std::string& key) const;
};

// Tokenizes and groups a .gui text the way the reader does; grammar faults
// (a key not followed by "=", an unclosed declaration) go to `problems`.
std::vector<TDeclaration> parseGui(const std::string& utf8Text, std::vector<std::string>& problems);

// Kinds, button types, pictures and their cell layouts, schemas, fonts
// (declared before use, across files in load order), text references.
// `fonts` carries the font ids registered by the files checked before.
std::vector<std::string> lintGui(const std::string& path, std::vector<std::string>& fonts);

// The key/value syntax the reader needs but cannot check: strings as
// `key = "text"` (one blank, closing quote last), numbers bare, every entry
// on its own line, a line feed at the end.
std::vector<std::string> lintDat(const std::string& path);

// LF line ends and at least `minLines` lines.
std::vector<std::string> lintText(const std::string& path, int minLines);
