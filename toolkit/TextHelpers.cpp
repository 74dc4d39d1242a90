/*
 * Splits, strips and shortens text, turns it into numbers and lays it out in lines. The two public
 * splitters share splitText and differ only in whether quotes protect separators; tag extraction
 * and tag removal are two outputs of walkTags. Text box layout splits the text into words and
 * feeds them to a TTextBoxBuilder, which returns positioned runs without drawing. Widths come from
 * the caller's measuring function, and no state outlives a call. A malformed tag ends the program
 * through fatalError.
 */
#include "toolkit/TextHelpers.h"

#include <climits>

#include "platform/Console.h"

void fatalError(UStringView text) {
    UString line = u" >> BLAD! << : ";
    line += text;
    PrintLine(line);
    // A player who started the game from a launcher sees no terminal.
    ShowMessageBox(AppTitle(), text);
    // A broken declaration is a failure, so the status says so.
    EndProgram(1);
}

UString stripQuotes(UStringView text) {
    UString out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (c != u'"') out += c;
    return out;
}

namespace {

// Quotes stay in the pieces, while the brackets that open and close a section are left out.
// Brackets do not nest: a second opening one inside a section is kept as text, and the first
// closing one ends it. "a,(b,c),d" split at "," with "(" and ")" gives "a", "b,c" and "d".
std::vector<UString> splitText(UStringView text, UStringView separator, UStringView open,
                               UStringView close, bool quotesProtect) {
    std::vector<UString> pieces;
    UString piece;
    const bool brackets = !open.empty();
    const bool pairInUse = !open.empty() && !close.empty();
    bool inside = false;
    bool quoted = false;
    const size_t n = text.size();
    const size_t sepLen = separator.size();
    size_t i = 0;
    while (i < n) {
        const char16_t c = text[i];
        if (quotesProtect && c == u'"') quoted = !quoted;
        // An empty separator would match without advancing: it never splits.
        const bool match = sepLen > 0 && !quoted && i + sepLen <= n &&
                           text.substr(i, sepLen) == separator && (!inside || !pairInUse);
        if (match) {
            pieces.push_back(std::move(piece));
            // A moved-from string has an unspecified value, so it is cleared before the next piece
            // is built.
            piece.clear();
            i += sepLen;
            continue;
        }
        if (brackets && !inside && c == open[0]) {
            inside = true;
        } else if (brackets && !close.empty() && c == close[0]) {
            inside = false;
        } else {
            piece += c;
        }
        ++i;
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

[[noreturn]] void tagError(UStringView text) {
    UString msg = u"BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :";
    msg += text;
    fatalError(msg);
}

// One walk serves both tag helpers: collects the tagged parts and keeps the rest.
void walkTags(UStringView text, char16_t open, char16_t close, int quoteMode,
              std::vector<UString>* tagged, UString* rest) {
    // With quoteMode 1 a tag character inside quotes goes to neither output. Open and close must
    // differ, because the opening one is tested first and an equal closing one would count as a
    // nested tag.
    bool quoted = false;
    bool inTag = false;
    UString collected;
    for (char16_t c : text) {
        if (quoteMode == 1 && c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (c == open || c == close) {
            if (quoted) continue;
            if (c == open) {
                if (inTag) tagError(text);
                inTag = true;
                collected.clear();
            } else {
                if (!inTag) tagError(text);
                if (tagged) tagged->push_back(collected);
                inTag = false;
            }
            continue;
        }
        if (inTag)
            collected += c;
        else if (rest)
            *rest += c;
    }
}

bool isBlank(char16_t c) { return c <= 32; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::vector<UString> splitOutsideBrackets(UStringView text, UStringView separator,
                                          UStringView open, UStringView close) {
    return splitText(text, separator, open, close, false);
}

std::vector<UString> splitOutsideQuotes(UStringView text, UStringView separator,
                                        UStringView open, UStringView close) {
    return splitText(text, separator, open, close, true);
}

int isAllDigits(UStringView text) {
    for (char16_t c : text)
        if (!isDigit(c)) return 0;
    return 1;
}

std::vector<UString> extractTagged(UStringView text, char16_t open, char16_t close,
                                   int quoteMode) {
    std::vector<UString> tagged;
    walkTags(text, open, close, quoteMode, &tagged, nullptr);
    return tagged;
}

UString removeTagged(UStringView text, char16_t open, char16_t close, int quoteMode) {
    UString rest;
    walkTags(text, open, close, quoteMode, nullptr, &rest);
    return rest;
}

std::vector<UString> dropBlank(const std::vector<UString>& items) {
    std::vector<UString> kept;
    for (const UString& s : items)
        if (!Trim(s).empty()) kept.push_back(s);
    return kept;
}

float parseFloatPrefix(UStringView text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    const size_t start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "-" and "." give 0.
    size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0f;
    size_t end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is scanned with its own index and joins the number only when a digit
        // follows: "2e3x" reads as 2000, "2e+" as 2.
        size_t j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+')) ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) ++j;
            end = j;
        }
    }
    return float(TextToFloat(text.substr(start, end - start)));
}

int parseIntPrefix(UStringView text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long value = 0;
    // The clamp runs after each digit, so value is at most 2147483648 before the next
    // multiplication and cannot overflow. "-99999999999" ends at INT_MIN, the same without the
    // minus at INT_MAX.
    for (; i < n && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > INT_MAX) value = INT_MAX + 1LL;  // saturate, keeps INT_MIN reachable
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return int(value);
}

UString textTail(UStringView text, float width, const TTextMeasure& measure) {
    // The first candidate is the whole text and each round drops one more leading character, so
    // even a text that would fit gets the dots. At 10 pixels a character and a width of 50,
    // "abcdef" gives "..def".
    for (size_t start = 0; start < text.size(); ++start) {
        UString candidate = u"..";
        candidate += text.substr(start);
        if (measure(candidate) <= width) return candidate;
    }
    return UString();
}

TTextAlign parseTextAlign(UStringView align) {
    // As Trim, without a copy: every text box of every frame asks.
    size_t b = 0, e = align.size();
    while (b < e && align[b] <= 32) ++b;
    while (e > b && align[e - 1] <= 32) --e;
    const UStringView a = align.substr(b, e - b);
    if (SameIgnoringCase(a, u"RIGHT")) return ALIGN_RIGHT;
    if (SameIgnoringCase(a, u"CENTER")) return ALIGN_CENTER;
    if (SameIgnoringCase(a, u"JUSTIFY")) return ALIGN_JUSTIFY;
    return ALIGN_LEFT;
}

namespace {

// Fills lines greedily, one word at a time. An object serves one layout: run once, then take,
// which moves the result out. The word list and the measuring function are not copied, so both
// must outlive run.
class TTextBoxBuilder {
public:
    TTextBoxBuilder(int x, int y, float width, TTextAlign align, int lineHeight,
                    const TTextMeasure& measure)
        : x_(x), y_(y), width_(width), align_(align), lineHeight_(lineHeight),
          measure_(measure) {}

    void run(const std::vector<UString>& words) {
        words_ = &words;
        size_t k = 0;
        while (k < words.size()) {
            const UString& word = words[k];
            // line_ is the text as shown; joined_ holds the same words without blanks, which
            // justifying needs to find the space left over.
            UString trial = line_ + u" " + word;
            // A word that does not fit even an empty line takes a line of its
            // own instead of being retried for ever.
            if (measure_(trial) <= width_ || lineEmpty()) {
                line_ = lineEmpty() ? word : trial;
                joined_ += word;
                lastWord_ = k;
                ++k;
                continue;
            }
            // k stays put here, so the word that did not fit is tried again on the new, empty
            // line. The finished line is drawn before lines_ and firstWord_ change, since both
            // place it.
            drawLine(Trim(line_), align_);
            ++lines_;
            line_.clear();
            joined_.clear();
            firstWord_ = k;
        }
        // The last line is not stretched. It is not counted in lines_ either, hence the + 1 in the
        // height.
        drawLine(line_, align_ == ALIGN_JUSTIFY ? ALIGN_LEFT : align_);
        layout_.height = lineHeight_ * (lines_ + 1);
    }

    TTextBoxLayout take() { return std::move(layout_); }

private:
    // The line holds no word yet (empty words leave it empty too).
    bool lineEmpty() const { return line_.empty(); }

    void emit(UString text, float x, float y) {
        if (!text.empty()) layout_.runs.push_back({std::move(text), x, y});
    }

    void drawLine(const UString& text, TTextAlign align) {
        const float ry = float(y_ + lineHeight_ * lines_);
        switch (align) {
        case ALIGN_RIGHT:
            emit(text, x_ + width_ - measure_(text), ry);
            break;
        case ALIGN_CENTER:
            emit(text, x_ + width_ / 2 - measure_(text) / 2, ry);
            break;
        case ALIGN_JUSTIFY:
            drawJustified(ry);
            break;
        default:
            emit(text, float(x_), ry);
        }
    }

    void drawJustified(float ry) {
        const std::vector<UString>& words = *words_;
        const size_t f = firstWord_, l = lastWord_;
        if (l < f) return;  // the line took no word
        // The width left by the bare words is shared among the gaps: a width of 200 and three
        // words of 140 together give 30 each. A single word would divide by zero; its 8 is
        // multiplied by 0 and moves nothing.
        const float gap = l == f ? 8.0f : (width_ - measure_(joined_)) / float(l - f);
        UString before;
        for (size_t k = f; k <= l; ++k) {
            emit(words[k], x_ + gap * float(k - f) + measure_(before), ry);
            before += words[k];
        }
    }

    int x_, y_;
    float width_;
    TTextAlign align_;
    int lineHeight_;
    const TTextMeasure& measure_;
    const std::vector<UString>* words_ = nullptr;
    UString line_, joined_;
    size_t firstWord_ = 0;
    size_t lastWord_ = 0;
    int lines_ = 0;
    TTextBoxLayout layout_;
};

}  // namespace

TTextBoxLayout layoutTextBox(UStringView text, int x, int y, float width, TTextAlign align,
                             int lineHeight, const TTextMeasure& measure) {
    UString padded(text);
    // The splitter drops an empty last piece, so "a b" still gives two words, while an empty text
    // becomes one empty word and lays out as no runs and one line of height.
    padded += u' ';
    // Only blanks separate words; a line feed stays inside one.
    const std::vector<UString> words = splitOutsideBrackets(padded, u" ");
    TTextBoxBuilder builder(x, y, width, align, lineHeight, measure);
    builder.run(words);
    return builder.take();
}
