// Text primitives. The whole program keeps text as 16-bit code units
// (UString); conversion to UTF-8 happens only at the platform boundary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using UString = std::u16string;
using UStringView = std::u16string_view;

// Boundary conversions.
std::string toUtf8(UStringView text);
UString fromUtf8(std::string_view utf8);
// One byte per character, as the text reader does for files without a BOM.
UString fromLatin1(std::string_view bytes);

// Numbers to text: integers in plain decimal; floats with 9 significant
// digits, the point and trailing zeros kept, "." always (1.5 -> "1.50000000").
UString IntToText(long long value);
UString FloatToText(double value);
// Text to numbers: leading/trailing blanks ignored, exponents accepted;
// text that is not a number gives 0 (the reader's behaviour for bad values).
int TextToInt(UStringView text);
double TextToFloat(UStringView text);

// Case mapping that covers the Polish letters (and the rest of Latin-1).
UString UpperCase(UStringView text);
UString LowerCase(UStringView text);
char16_t UpperChar(char16_t c);
// As UpperCase(a) == UpperCase(b), without making either: for lookups that
// run every frame or by the thousand.
bool SameIgnoringCase(UStringView a, UStringView b);

UString Trim(UStringView text);  // removes characters <= 32 at both ends
UString Replace(UStringView text, UStringView what, UStringView with);
// Position of `what` at or after `from`, or -1 (0-based).
int Find(UStringView text, UStringView what, int from = 0);
bool StartsWith(UStringView text, UStringView prefix);
bool EndsWith(UStringView text, UStringView suffix);
// Clamped slices, like the original containers' text slicing.
UString Left(UStringView text, int n);
UString Right(UStringView text, int n);
UString Mid(UStringView text, int from, int n = -1);  // from is 0-based

// Convenience for literals in ASCII: U8("abc") == u"abc".
inline UString U8(const char* s) { return fromUtf8(s); }
