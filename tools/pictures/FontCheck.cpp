/*
 * Looks up each wanted character in a font file through FreeType and supplies the fixed set of
 * characters to ask for.
 */
#include "FontCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdexcept>

std::vector<char32_t> missingCharacters(const std::string& ttfPath, const std::u32string& wanted) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType failed");
    FT_Face face = nullptr;
    if (FT_New_Face(lib, ttfPath.c_str(), 0, &face) != 0) {
        // The throw skips the release at the end, so the library is freed here.
        FT_Done_FreeType(lib);
        throw std::runtime_error("cannot read " + ttfPath);
    }
    std::vector<char32_t> missing;
    // Glyph index 0 means no glyph; repeats are reported again.
    for (char32_t c : wanted)
        if (FT_Get_Char_Index(face, c) == 0) missing.push_back(c);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return missing;
}

const std::u32string& requiredCharacters() {
    static const std::u32string chars =
        U"a\u0105c\u0107e\u0119l\u0142n\u0144o\u00f3s\u015bz\u017a\u017c"
        U"A\u0104C\u0106E\u0118L\u0141N\u0143O\u00d3S\u015aZ\u0179\u017b"
        U"0123456789$:+-!?.,%";
    return chars;
}
