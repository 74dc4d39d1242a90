/*
 * Converts the program's 16-bit text to and from UTF-8 and from Latin-1, turns numbers into text
 * and back, and handles case, trimming, searching and slicing. The functions keep no state between
 * calls and leave their input alone, handing back new strings or plain values. Bad input raises no
 * error here: it ends as U+FFFD, zero, a clamped number, -1 or an empty string. Number parsing
 * goes through a trimmed ASCII copy, and both case directions rest on the same two Latin
 * Extended-A range tests.
 */
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "TextInternal.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The caller must pass a valid code point, since surrogates and values above 0x10FFFF are not
// checked here. The lead byte carries the top bits and each later byte six more: U+20AC gives E2
// 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(UString& out, char32_t cp) {
    if (cp < 0x10000) {
        out += char16_t(cp);
    } else {
        // Taking 0x10000 away leaves 20 bits, ten for each half: U+1F600 becomes 0xF600, which
        // gives D83D and DE00.
        cp -= 0x10000;
        out += char16_t(0xD800 + (cp >> 10));
        out += char16_t(0xDC00 + (cp & 0x3FF));
    }
}

bool isSpace(char16_t c) { return c <= 32; }

// Number parsing works on an ASCII copy: anything beyond ASCII ends the number.
std::string asciiTrimmed(UStringView text) {
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    std::string s;
    s.reserve(e - b);
    // \x01 cannot be part of a number, so parsing stops there and keeps the digits before it.
    // Cutting the unit down to a byte instead would turn 0x0131 into the digit 1.
    for (size_t i = b; i < e; ++i) s += text[i] < 128 ? char(text[i]) : '\x01';
    return s;
}

// Latin Extended-A pairs letters as (upper, lower) on even/odd or odd/even
// code points depending on the block.
bool extAUpperIsEven(char16_t c) {
    // 0x0138 and 0x0149 lie in neither this set of ranges nor the next, so they keep their form in
    // both directions.
    return (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177);
}
bool extAUpperIsOdd(char16_t c) {
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
}

char16_t lowerChar(char16_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign in the middle of the capitals. 0xDF is left outside the
    // range because it is a small letter itself.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // This capital has its small form back in Latin-1, so neither the offset of 32 nor the pairing
    // rule fits it.
    if (c == 0x0178) return 0xFF;
    if (extAUpperIsEven(c)) return (c % 2 == 0) ? c + 1 : c;
    if (extAUpperIsOdd(c)) return (c % 2 == 1) ? c + 1 : c;
    return c;
}

}  // namespace

std::string toUtf8(UStringView text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // codePointAt moves i onto the second half of a pair and the loop's own step then passes
        // it, so a pair is written once.
        char32_t c = codePointAt(text, i);
        if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;  // a lone surrogate has no UTF-8 form
        appendUtf8(out, c);
    }
    return out;
}

UString fromUtf8(std::string_view utf8) {
    UString out;
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        unsigned char b = utf8[i];
        // The leading one bits tell how many bytes follow. -1 marks a continuation byte or one
        // above 0xF7, neither of which can start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra == 0) {
            out += char16_t(b);
            ++i;
            continue;
        }
        if (extra < 0 || i + extra >= n) {  // stray or truncated sequence
            out += kReplacement;
            // Only one byte is skipped on an error, so decoding picks up again at the next good
            // lead byte. E2 82 at the very end gives two U+FFFD, one for each byte.
            ++i;
            continue;
        }
        char32_t cp = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cb = utf8[i + k];
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cb & 0x3F);
        }
        // The smallest value each length may carry: C0 80 decodes to 0, which is below 0x80, and
        // is refused as an overlong form.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            ++i;
            continue;
        }
        appendUtf16(out, cp);
        i += extra + 1;
    }
    return out;
}

UString fromLatin1(std::string_view bytes) {
    UString out(bytes.size(), u'\0');
    // Without the cast to unsigned char, 0xE9 would become 0xFFE9 where char is signed.
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = char16_t(static_cast<unsigned char>(bytes[i]));
    return out;
}

UString IntToText(long long value) {
    // Digits straight into place: saves write thousands of these.
    char buf[24];
    const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return UString(static_cast<const char*>(buf), end);
}

UString FloatToText(double value) {
    if (value == 0.0) value = 0.0;  // no "-0.00000000"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", value);
    UString out = fromUtf8(buf);
    std::replace(out.begin(), out.end(), u',', u'.');  // whatever the C locale says
    return out;
}

int TextToInt(UStringView text) {
    std::string s = asciiTrimmed(text);
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars takes a minus but not a plus, so a leading plus is stepped over.
    if (b != e && *b == '+') ++b;
    long long v = 0;
    auto r = std::from_chars(b, e, v);
    // The number is too large even for long long and v was not set, so the sign in the text picks
    // the limit.
    if (r.ec == std::errc::result_out_of_range) return (b != e && *b == '-') ? INT_MIN : INT_MAX;
    if (r.ec != std::errc()) return 0;
    // A value that fits long long but not int ends at the nearer limit: 3000000000 gives
    // 2147483647. Whatever follows the digits is ignored, so 2.7 gives 2.
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double TextToFloat(UStringView text) {
    std::string s = asciiTrimmed(text);
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    double v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity; underflow gives zero.
        double probe = std::strtod(std::string(b, e).c_str(), nullptr);
        return probe;
    }
    if (r.ec != std::errc()) return 0.0;
    return v;
}

char16_t UpperChar(char16_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x0178;
    if (extAUpperIsEven(c)) return (c % 2 == 1) ? c - 1 : c;
    if (extAUpperIsOdd(c)) return (c % 2 == 0 && c != 0x0138) ? c - 1 : c;
    return c;
}

bool SameIgnoringCase(UStringView a, UStringView b) {
    // Case mapping swaps one unit for one unit, so texts of different length cannot match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

UString UpperCase(UStringView text) {
    UString out(text);
    for (auto& c : out) c = UpperChar(c);
    return out;
}

UString LowerCase(UStringView text) {
    UString out(text);
    for (auto& c : out) c = lowerChar(c);
    return out;
}

UString Trim(UStringView text) {
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    return UString(text.substr(b, e - b));
}

UString Replace(UStringView text, UStringView what, UStringView with) {
    // An empty pattern would be found at pos again and again without moving it, and the loop below
    // would not end.
    if (what.empty()) return UString(text);
    UString out;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(what, pos);
        if (hit == UStringView::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(with);
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: aa replaced by b in aaa gives ba.
        pos = hit + what.size();
    }
    out.append(text.substr(pos));
    return out;
}

int Find(UStringView text, UStringView what, int from) {
    if (from < 0) from = 0;
    // from may equal the length: an empty pattern is then found at the end, any other gives -1.
    if (size_t(from) > text.size()) return -1;
    size_t hit = text.find(what, size_t(from));
    return hit == UStringView::npos ? -1 : int(hit);
}

bool StartsWith(UStringView text, UStringView prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(UStringView text, UStringView suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

UString Left(UStringView text, int n) {
    // Tested before the cast, which would turn a negative n into a huge size.
    if (n <= 0) return UString();
    return UString(text.substr(0, std::min(size_t(n), text.size())));
}

UString Right(UStringView text, int n) {
    if (n <= 0) return UString();
    size_t k = std::min(size_t(n), text.size());
    return UString(text.substr(text.size() - k));
}

UString Mid(UStringView text, int from, int n) {
    long long start = from;
    long long count = n < 0 ? (long long)text.size() : n;
    if (start < 0) {  // the part before the text is simply missing
        // Five units from -2 leave three from the start, as two of them lie before the text. A
        // negative n means the whole rest and is not shortened.
        if (n >= 0) count += start;
        start = 0;
    }
    if (count <= 0 || size_t(start) >= text.size()) return UString();
    return UString(text.substr(size_t(start), size_t(count)));
}
