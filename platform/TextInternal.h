// UTF-16 decoding shared by the text conversions and the font renderer.
#pragma once

#include "Text.h"

// The code point at text[i]; a surrogate pair is joined and i moved onto its
// second half. A lone surrogate comes back as itself.
inline char32_t codePointAt(UStringView text, size_t& i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
    }
    return c;
}
