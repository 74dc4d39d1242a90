/*
 * Turns each broken rule in a screen, data or text file into one line of text, so a single run can
 * report many faults. A screen file passes through parseGui, which makes tokens, groups them by
 * braces and yields declarations; lintGui then checks those in file order. Most checks append to a
 * shared problem list, while the schema counters fill a single string that the caller tests before
 * it uses the cell count. The font list belongs to the caller and grows with each call, so screen
 * files must be passed in load order.
 */
#include "ContentLint.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "toolkit/TTxtFile.h"

// A picture that gives no pixmap or an empty one comes back as 0x0, for which ok() is false.
TImageSize imageSize(const std::string& path) {
    TPixmapPtr p = LoadPixmap(fromUtf8(path));
    if (!p || p->empty()) return {};
    return {p->width(), p->height()};
}

bool contentExists(const std::string& path) { return FileKind(fromUtf8(path)) == 1; }

// Empty lines are dropped, and a file that cannot be opened gives an empty list rather than an
// error, so callers that need entries must check the size.
std::vector<std::string> readListFile(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// Only the stored keys are put in upper case, so `key` must already be upper case or nothing
// matches. The loop runs to the end on purpose: a later entry replaces an earlier one.
std::string TDeclaration::get(const std::string& key) const {
    std::string v;
    for (auto& [k, val] : entries)
        if (toUtf8(UpperCase(fromUtf8(k))) == key) v = val;
    return v;
}

bool TDeclaration::has(const std::string& key) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](auto& e) { return toUtf8(UpperCase(fromUtf8(e.first))) == key; });
}

std::vector<TDeclaration> parseGui(const std::string& text, std::vector<std::string>& problems) {
    std::vector<std::string> tokens;
    std::string cur;
    bool quoted = false;
    // Ends the current token. Blank ones are dropped, so runs of separators and empty quotes leave
    // no token behind.
    auto flush = [&] {
        std::string t = toUtf8(Trim(fromUtf8(cur)));
        if (!t.empty()) tokens.push_back(t);
        cur.clear();
    };
    for (char c : text) {
        // The quote itself is dropped and only switches the mode; inside quotes blanks, tabs and
        // line ends become part of the token, so "10 10" stays one value.
        if (c == '"') { quoted = !quoted; continue; }
        if (!quoted && (c == ' ' || c == '\t' || c == '\n')) flush();
        else cur += c;
    }
    flush();
    if (quoted) problems.push_back("unbalanced quote");

    // One group per declaration, opened in advance. The "}" that brings the depth back from 1 to 0
    // is not stored but starts the next group, while deeper braces stay inside their group as
    // tokens.
    std::vector<std::vector<std::string>> groups(1);
    int depth = 0;
    for (auto& t : tokens) {
        if (t == "{") ++depth;
        if (t == "}" && depth == 1) {
            depth = 0;
            groups.emplace_back();
            continue;
        }
        if (t == "}") --depth;
        groups.back().push_back(t);
    }
    // After a closed declaration the last group is the empty one just opened. If it holds tokens,
    // its "}" never came; either way it is removed and yields no declaration.
    if (!groups.back().empty()) problems.push_back("declaration not closed: " + groups.back()[0]);
    groups.pop_back();

    std::vector<TDeclaration> out;
    for (auto& g : groups) {
        if (g.size() < 3 || g[2] != "{") {
            problems.push_back("declaration without \"{\" after its name");
            continue;
        }
        TDeclaration d{toUtf8(UpperCase(fromUtf8(g[0]))), g[1], {}};
        // Tokens 0 to 2 are kind, name and "{", so triples of key, "=" and value start at 3. For
        // `TXT = Nowa gra TYP = TEXT_BUTTON` the second triple starts at "gra" and finds "TYP"
        // where "=" belongs. Reading stops there, as later triples would be shifted too, but the
        // entries read so far are kept.
        for (size_t i = 3; i < g.size(); i += 3) {
            if (i + 2 >= g.size() || g[i + 1] != "=") {
                problems.push_back(d.name + ": key " + g[i] + " not followed by \"=\" and a value");
                break;
            }
            d.entries.emplace_back(g[i], g[i + 2]);
        }
        out.push_back(std::move(d));
    }
    return out;
}

namespace {
// Compared with TYP exactly as written, so "Fstep_Button" is not in the set.
const std::set<std::string> kButtonTypes = {"ANIM_BUTTON", "SIMPLE_BUTTON", "FSTEP_BUTTON",
                                           "TEXT_BUTTON", "TEXT_SPEC_BUTTON1", "BLEND_BUTTON"};

std::vector<std::string> splitBlanks(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Used as the guard before std::stoi, which throws on text that does not start with a number;
// signs and the empty string are refused.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Button schema: the strip holds as many cells as the highest frame number.
int buttonSchemaCells(const std::string& schema, std::string& problem) {
    // Brackets are removed and a name is cut at "(", so "[NORMAL] 1 [OVER] 2 3" gives 3. A later
    // problem overwrites an earlier one, which leaves the caller one message per schema.
    int highest = 0;
    bool named = false, normal = false;
    for (auto& part : splitBlanks(schema)) {
        std::string p = part;
        p.erase(std::remove(p.begin(), p.end(), '['), p.end());
        p.erase(std::remove(p.begin(), p.end(), ']'), p.end());
        if (allDigits(p)) {
            if (!named) problem = "frame before any animation name";
            if (std::stoi(p) == 0) problem = "frame 0 (button frames count from 1)";
            highest = std::max(highest, std::stoi(p));
        } else {
            named = true;
            std::string name = p.substr(0, p.find('('));
            if (toUtf8(UpperCase(fromUtf8(name))) == "NORMAL") normal = true;
        }
    }
    if (!normal) problem = "no NORMAL animation";
    return highest;
}

// Sprite schema: cells are the distinct cell texts; names and LOOP sit in "[...]".
int spriteSchemaCells(const std::string& schema, std::string& problem) {
    // Counts distinct texts, not entries: "[NORMAL] 0 1 2 1" needs three cells. Names are read
    // between "[" and "]", cells from "]" up to the next "[".
    std::string s = toUtf8(Trim(fromUtf8(schema)));
    if (s.empty() || s[0] != '[') {
        problem = "sprite schema must begin with \"[\"";
        return 0;
    }
    if (s.find("  ") != std::string::npos) problem = "two blanks in a row in the schema";
    std::set<std::string> cells;
    bool normal = false;
    size_t i = 0;
    while (i < s.size()) {
        size_t open = s.find('[', i), close = s.find(']', open);
        if (open == std::string::npos || close == std::string::npos) break;
        for (auto& w : splitBlanks(s.substr(open + 1, close - open - 1)))
            if (toUtf8(UpperCase(fromUtf8(w))) == "NORMAL") normal = true;
        size_t next = s.find('[', close);
        for (auto& c : splitBlanks(s.substr(close + 1, next == std::string::npos ? std::string::npos : next - close - 1)))
            cells.insert(c);
        i = next == std::string::npos ? s.size() : next;
    }
    if (!normal) problem = "no NORMAL sequence";
    // With n distinct cells the numbers must be exactly 0 to n-1. "[NORMAL] 1 2 3" has three
    // cells, so 3 is outside 0..2.
    for (auto& c : cells)
        if (!allDigits(c) || std::stoi(c) >= int(cells.size())) problem = "cell " + c + " outside 0.." + std::to_string(cells.size() - 1);
    return int(cells.size());
}

// Values that are not text references pass unchecked. For the others the first and last characters
// are cut off, leaving file, "|" and a line number that counts from 1; the file is tested for
// existence before it is loaded.
void lintTextReference(const std::string& where, const std::string& value, std::vector<std::string>& problems) {
    if (!isTextReference(fromUtf8(value))) return;
    std::string inner = value.substr(1, value.size() - 2);
    size_t bar = inner.find('|');
    if (bar == std::string::npos) {
        problems.push_back(where + ": text reference without \"|\": " + value);
        return;
    }
    std::string file = inner.substr(0, bar);
    if (!contentExists(file)) {
        problems.push_back(where + ": text file missing: " + file);
        return;
    }
    int n = TextToInt(fromUtf8(inner.substr(bar + 1)));
    TTxtFilePtr t = loadTextFile(fromUtf8(file));
    if (n < 1 || n > t->lines()) problems.push_back(where + ": " + value + " names no line of the file");
}

void lintPicture(const std::string& where, const TDeclaration& d, int cellsAcross, int cellsDown,
                 std::vector<std::string>& problems) {
    std::string gfx = d.get("GFX");
    if (gfx.empty()) {
        problems.push_back(where + ": no GFX");
        return;
    }
    TImageSize sz = imageSize(gfx);
    if (!sz.ok()) {
        problems.push_back(where + ": picture missing or unreadable: " + gfx);
        return;
    }
    // A remainder means the cells would not be whole pixels: 402 wide cut into 4 leaves 2.
    if (sz.w % cellsAcross || sz.h % cellsDown)
        problems.push_back(where + ": " + gfx + " (" + std::to_string(sz.w) + "x" + std::to_string(sz.h) +
                           ") does not divide into " + std::to_string(cellsAcross) + "x" +
                           std::to_string(cellsDown) + " cells");
}
}  // namespace

std::vector<std::string> lintGui(const std::string& path, std::vector<std::string>& fonts) {
    std::vector<std::string> problems;
    UString text;
    if (!ReadTextFile(fromUtf8(path), text)) return {path + ": missing"};
    auto decls = parseGui(toUtf8(text), problems);
    auto fontKnown = [&](const std::string& id) {
        std::string up = toUtf8(UpperCase(fromUtf8(id)));
        return std::find(fonts.begin(), fonts.end(), up) != fonts.end();
    };
    for (const TDeclaration& d : decls) {
        std::string where = path + " " + d.kind + " " + d.name;
        if (d.kind == "FONT") {
            std::string url = d.get("URL");
            if (url.empty() || !contentExists(url)) problems.push_back(where + ": font file missing: " + url);
            // The font is registered even when its file is missing, so one fault does not repeat
            // at each text that uses it.
            fonts.push_back(toUtf8(UpperCase(fromUtf8(d.name))));
            continue;
        }
        if (d.has("FONT") && !fontKnown(d.get("FONT")))
            problems.push_back(where + ": font " + d.get("FONT") + " is not declared before use");
        lintTextReference(where, d.get("TXT"), problems);
        lintTextReference(where, d.get("DESCRIPTION"), problems);
        if (d.kind == "BUTTON") {
            std::string typ = d.get("TYP");
            if (!kButtonTypes.count(typ)) {
                problems.push_back(where + ": TYP \"" + typ + "\" makes no widget");
                continue;
            }
            // Cells lie side by side when DIR is "H" or absent, and below each other for other
            // values. A BLEND_BUTTON is thus cut 2x1 or 1x2.
            bool across = d.get("DIR") == "H" || !d.has("DIR");
            if (typ == "SIMPLE_BUTTON") lintPicture(where, d, 1, 1, problems);
            if (typ == "FSTEP_BUTTON") lintPicture(where, d, 4, 1, problems);
            if (typ == "BLEND_BUTTON") lintPicture(where, d, across ? 2 : 1, across ? 1 : 2, problems);
            if (typ == "ANIM_BUTTON") {
                std::string problem;
                int n = buttonSchemaCells(d.get("SCHEMAT"), problem);
                if (!problem.empty()) problems.push_back(where + ": " + problem);
                else lintPicture(where, d, across ? n : 1, across ? 1 : n, problems);
            }
            if ((typ == "TEXT_BUTTON" || typ == "TEXT_SPEC_BUTTON1") && !d.has("FONT"))
                problems.push_back(where + ": a text button needs a FONT");
        } else if (d.kind == "ANIM") {
            std::string problem;
            int n = spriteSchemaCells(d.get("SCHEMAT"), problem);
            if (!problem.empty()) problems.push_back(where + ": " + problem);
            else lintPicture(where, d, n, 1, problems);
        } else if (d.kind == "TEXT") {
            // "10 10" splits into two parts and is reported for these three alignments; a third
            // part is the width. Other alignments pass without one.
            std::string align = toUtf8(UpperCase(fromUtf8(d.get("ALIGN"))));
            if ((align == "CENTER" || align == "RIGHT" || align == "JUSTIFY") &&
                splitBlanks(d.get("POSITION")).size() < 3)
                problems.push_back(where + ": an aligned text needs a width in its POSITION");
        }
    }
    return problems;
}

std::vector<std::string> lintText(const std::string& path, int minLines) {
    std::vector<std::string> problems;
    UString text;
    if (!ReadTextFile(fromUtf8(path), text)) return {path + ": missing"};
    if (text.find(u'\r') != UString::npos) problems.push_back(path + ": holds a CR (the game draws it)");
    int lines = loadTextFile(fromUtf8(path))->lines();
    if (lines < minLines)
        problems.push_back(path + ": " + std::to_string(lines) + " lines, the game reads " + std::to_string(minLines));
    return problems;
}

std::vector<std::string> lintDat(const std::string& path) {
    std::vector<std::string> problems;
    UString wide;
    if (!ReadTextFile(fromUtf8(path), wide)) return {path + ": missing"};
    std::string text = toUtf8(wide);
    if (!text.empty() && text.back() != '\n') problems.push_back(path + ": no line feed at the end");
    // A value is one blank, then quoted strings separated by a comma and a blank. Quotes, braces
    // and "=" are barred inside a string, so "x=y" fails although its quotes are in order.
    static const std::regex strings(R"(^ "[^"{}=]*"(, "[^"{}=]*")*$)");
    // Numbers also need the one blank in front, but the blank after a comma is optional: both "
    // 1.5, -2" and " 1.5,-2" match.
    static const std::regex numbers(R"(^ -?[0-9][0-9.]*(, ?-?[0-9][0-9.]*)*$)");
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        size_t eq = line.find('=');
        // Lines without "=" are group names, braces or blank lines and hold no value to check.
        if (eq == std::string::npos) continue;
        std::string where = path + ":" + std::to_string(n) + ": ";
        if (line.find('}') != std::string::npos || line.find('{') != std::string::npos)
            problems.push_back(where + "an entry shares its line with a brace");
        std::string value = line.substr(eq + 1);
        if (!std::regex_match(value, strings) && !std::regex_match(value, numbers))
            problems.push_back(where + "value is neither ` \"text\"` nor a bare number:" + value);
    }
    return problems;
}
