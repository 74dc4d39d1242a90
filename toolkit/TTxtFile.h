// Line-numbered text files (the user-visible texts under "txt/") and the
// "[file|n]" references that screen declarations use to point into them.
#pragma once

#include <memory>
#include <vector>

#include "platform/Text.h"

class TTxtFile {
public:
    std::vector<UString> txt;  // line 1 first; a CR before a LF stays in its line

    int lines() const { return int(txt.size()); }

    // Splits text at line feeds only; a final line feed adds no empty line.
    static std::shared_ptr<TTxtFile> fromText(UStringView text);
};
using TTxtFilePtr = std::shared_ptr<TTxtFile>;

// Reads the whole file (BOM decides the encoding). A file that cannot be read
// raises the uncaught error "Error reading from stream" (RaiseError).
TTxtFilePtr loadTextFile(UStringView path);

class TKelFile;
// The text file that the entry `key` of a data file names. Its read error
// names the data file too: an empty or damaged one names no text file at all.
TTxtFilePtr loadTextFileNamedIn(const TKelFile& data, UStringView key);

// Line n, counted from 1; anything outside 1..lines() (or a null file) gives
// "(BEYOND TEXT ARRAY LENGTH!)".
UString textLine(const TTxtFile& file, int n);
UString textLine(const TTxtFilePtr& file, int n);

// A value of at least 2 characters that starts with "[" and ends with "]".
bool isTextReference(UStringView value);
// Resolves "[path|n]": loads the file anew and returns textLine(file, n).
// A reference without "|" reads line 0 (the BEYOND text). A missing file
// raises the uncaught error like loadTextFile.
UString resolveTextReference(UStringView ref);
