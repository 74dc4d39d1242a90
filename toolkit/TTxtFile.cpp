/*
 * Turns text files into arrays of lines and looks lines up by number. Both loaders read a file
 * whole, raise an error on failure and leave the splitting to fromText. A bracketed reference is
 * cut into path and number, then takes the same route through loadTextFile and textLine.
 */
#include "toolkit/TTxtFile.h"

#include "platform/Console.h"
#include "platform/Files.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/datafile/TKelFile.h"

std::shared_ptr<TTxtFile> TTxtFile::fromText(UStringView text) {
    auto file = std::make_shared<TTxtFile>();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n') continue;
        file->txt.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    // Keeps an unterminated last line: "a\nb" gives "a" and "b", while "a\n\n" gives "a" and one
    // empty line.
    if (start < text.size()) file->txt.emplace_back(text.substr(start));
    return file;
}

TTxtFilePtr loadTextFile(UStringView path) {
    UString text;
    if (!ReadTextFile(path, text)) RaiseError(u"Error reading from stream: " + UString(path));
    return TTxtFile::fromText(text);
}

TTxtFilePtr loadTextFileNamedIn(const TKelFile& data, UStringView key) {
    const UString path = data.getString(key);
    UString text;
    // Tested before reading, so the error can name the key instead of a blank path.
    if (path.empty())
        RaiseError(u"Error reading from stream: " + data._path + u" names no text file at " + UString(key));
    if (!ReadTextFile(path, text))
        RaiseError(u"Error reading from stream: " + path + u" (named in " + data._path + u" at " + UString(key) +
                   u")");
    return TTxtFile::fromText(text);
}

UString textLine(const TTxtFile& file, int n) {
    if (n < 1 || n > file.lines()) return u"(BEYOND TEXT ARRAY LENGTH!)";
    return file.txt[size_t(n - 1)];
}

UString textLine(const TTxtFilePtr& file, int n) {
    if (!file) return u"(BEYOND TEXT ARRAY LENGTH!)";
    return textLine(*file, n);
}

bool isTextReference(UStringView value) {
    return value.size() >= 2 && value.front() == u'[' && value.back() == u']';
}

UString resolveTextReference(UStringView ref) {
    // The size test keeps size() - 2 from wrapping below zero on a shorter reference.
    const UStringView inner = ref.size() >= 2 ? ref.substr(1, ref.size() - 2) : UStringView();
    const std::vector<UString> pieces = splitOutsideBrackets(inner, u"|");
    const UString path = pieces.empty() ? UString() : pieces[0];
    const int line = pieces.size() > 1 ? parseIntPrefix(pieces[1]) : 0;
    return textLine(loadTextFile(path), line);
}
