/*
 * Parses brace-nested text into a tree of groups and entries and answers look-ups by path. Load
 * reads the file and hands its text to LoadFromText, which completes the ending, compares the
 * brace totals and only then builds the tree with readAll, where readEntry takes each finished
 * entry line. Look-ups start at _grupa: getFloat uses getString, which uses findEntry and
 * getGroup. Both loading functions return 0 whatever happens, so a null _grupa is the sign of a
 * failed load, and look-ups then find nothing.
 */
#include "toolkit/datafile/TKelFile.h"

#include <algorithm>

#include "platform/Console.h"
#include "platform/Files.h"
#include "toolkit/TextHelpers.h"

namespace {

bool startsNumber(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'-'; }

// A string value is written `, "text"`: two characters before the text and
// the closing quote after it are counted off by position.
UString cutStringValue(const UString& piece) {
    // A leading blank and "abc" in quotes make 6 characters, of which the 3 from position 2 are
    // kept; a blank and an empty pair of quotes make 3 and give nothing.
    return piece.size() > 3 ? piece.substr(2, piece.size() - 3) : UString();
}

}  // namespace

// ---------------------------------------------------------------- TKelEntry

UString TKelEntry::toTxt() const {
    // The blank after "=" and after each comma is counted off by cutStringValue when such a line
    // is read back, so it must stay.
    UString out = _id + u" = ";
    for (size_t i = 0; i < _value.size(); ++i) {
        if (i > 0) out += u", ";
        if (_type == ENTRY_STRING)
            out += u"\"" + _value[i] + u"\"";
        else
            out += _value[i].empty() ? UString(u"0") : _value[i];
    }
    return out;
}

// ---------------------------------------------------------------- TKelGroup

TKelGroup::~TKelGroup() {
    // Descendants are moved into one flat list, so each group is destroyed without children and
    // destructors nest only one level deep.
    std::vector<std::unique_ptr<TKelGroup>> pending = std::move(_listaGrup);
    while (!pending.empty()) {
        std::unique_ptr<TKelGroup> g = std::move(pending.back());
        pending.pop_back();
        for (auto& child : g->_listaGrup) pending.push_back(std::move(child));
        // The vector still holds the moved-from null pointers; left there, the destructor of g
        // would follow them.
        g->_listaGrup.clear();
    }
}

const TKelGroup* TKelGroup::getGroup(UStringView name) const {
    for (const auto& g : _listaGrup)
        if (SameIgnoringCase(g->_id, name)) return g.get();
    return nullptr;
}

const TKelEntry* TKelGroup::getEntry(UStringView name) const {
    for (const TKelEntry& e : _listaWpisow)
        if (SameIgnoringCase(e._id, name)) return &e;
    return nullptr;
}

namespace {

void printGroupHead(const TKelGroup& g, const UString& indent) {
    PrintLine(indent + g._id + u"{");
    if (g._listaWpisow.empty()) PrintLine(UString());
    for (const TKelEntry& e : g._listaWpisow) PrintLine(indent + u"\t" + e.toTxt());
}

}  // namespace

void TKelGroup::showGroup(UStringView indent) const {
    struct Level {
        const TKelGroup* group;
        UString indent;
        size_t nextChild;
    };
    std::vector<Level> stack;
    stack.push_back({this, UString(indent), 0});
    printGroupHead(*this, stack.back().indent);
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.nextChild < top.group->_listaGrup.size()) {
            const TKelGroup* child = top.group->_listaGrup[top.nextChild++].get();
            UString childIndent = top.indent + u"\t";
            printGroupHead(*child, childIndent);
            stack.push_back({child, std::move(childIndent), 0});
        } else {
            PrintLine(top.indent + u"}");
            stack.pop_back();
        }
    }
}

// ---------------------------------------------------------------- TKelFile

TKelFilePtr loadKelFile(UStringView path) {
    auto file = std::make_shared<TKelFile>();
    file->Load(path);
    return file;
}

void TKelFile::errorMsg(UStringView text) {
    UString line = u"Napotkano problem : ";
    line += text;
    PrintLine(line);
}

int TKelFile::Load(UStringView path) {
    _path = UString(path);
    // The old tree and text go first, so a failed reload cannot answer with earlier data.
    _grupa.reset();
    _txt.clear();
    UString text;
    if (FileKind(path) == 0 || !ReadTextFile(path, text)) {
        errorMsg(u"Nie znaleziono pliku : " + _path);
        return 0;
    }
    return LoadFromText(text, path);
}

int TKelFile::LoadFromText(UStringView text, UStringView path) {
    _path = UString(path);
    _grupa.reset();
    _txt = UString(text);
    checkTxt();
    if (!checkGroups()) return 0;
    _grupa = readAll(_txt, u"MAINGROUP");
    if (_path == u"data/charakters.dat") printAll();
    return 0;
}

void TKelFile::checkTxt() {
    // readAll stops a group one character short of its parent's end, so a brace that is the very
    // last character would never be seen by the group it closes.
    if (!_txt.empty() && _txt.back() == u'}') _txt += u'\n';
}

bool TKelFile::checkGroups() {
    bool quoted = false;
    long long opening = 0, closing = 0;
    for (char16_t c : _txt) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'{')
            ++opening;
        else if (!quoted && c == u'}')
            ++closing;
    }
    if (opening == closing) return true;
    errorMsg(u"Blad nawiasow klamrowych! \"{\" - " + IntToText(opening) + u" \"}\" - " +
             IntToText(closing));
    return false;
}

// Each group reads the text after its "{" up to, not including, the last
// character of its parent's text, and ends at its "}". The levels are kept
// on an explicit stack so that nesting depth costs no call stack, and the
// walk visits every character once.
std::unique_ptr<TKelGroup> TKelFile::readAll(UStringView text, UStringView name) {
    struct Level {
        TKelGroup* group;
        size_t start;  // first character of this group's text
        size_t end;    // one past its last character
        UString buffer;
        bool pending;  // an "=" has been seen since the buffer was emptied
    };
    auto root = std::make_unique<TKelGroup>();
    root->_id = UString(name);
    std::vector<Level> stack;
    stack.push_back({root.get(), 0, text.size(), UString(), false});

    auto closeLevel = [&stack]() {
        stack.pop_back();
        if (stack.empty()) return;
        // The buffer still holds the name of the group just closed, which would otherwise run into
        // the parent's next key.
        stack.back().buffer.clear();
        stack.back().pending = false;
    };

    size_t i = 0;
    while (!stack.empty()) {
        Level& top = stack.back();
        if (i >= top.end) {
            // Text ended before "}": possible only through braces inside
            // quoted values. The parent goes on after this group's text.
            top.group->_pos = 0;
            closeLevel();
            continue;
        }
        const char16_t c = text[i];
        if (c == u'{') {
            auto child = std::make_unique<TKelGroup>();
            child->_id = Trim(top.buffer);
            TKelGroup* raw = child.get();
            top.group->_listaGrup.push_back(std::move(child));
            // In a{b{}} plus a line feed, 7 characters, a ends at 6 and b at 5, which still covers
            // their closing braces at positions 5 and 4.
            const size_t childEnd = top.end > 0 ? top.end - 1 : 0;
            stack.push_back({raw, i + 1, childEnd, UString(), false});
        } else if (c == u'}') {
            top.group->_pos = int(i + 1 - top.start);
            closeLevel();
        } else if (c == u'\n') {
            // A line without "=" stays in the buffer, so a group's name may stand on the line
            // above its "{".
            if (top.pending) {
                // Trimming drops a carriage return, which would otherwise be cut from the last
                // string value in place of its closing quote.
                top.group->_listaWpisow.push_back(readEntry(Trim(top.buffer)));
                top.buffer.clear();
                top.pending = false;
            }
        } else {
            top.buffer += c;
            if (c == u'=') top.pending = true;
        }
        ++i;
    }
    return root;
}

TKelEntry TKelFile::readEntry(UStringView line) {
    TKelEntry entry;
    const std::vector<UString> pieces = splitOutsideBrackets(line, u"=");
    if (!pieces.empty()) entry._id = Trim(pieces[0]);
    const UString valueText = pieces.size() > 1 ? pieces[1] : UString();
    const UString trimmed = Trim(valueText);
    // The first character decides for the whole entry: "-5, 3" is a number, "+5" a string.
    entry._type = !trimmed.empty() && startsNumber(trimmed[0]) ? ENTRY_NUMBER : ENTRY_STRING;
    // The untrimmed text is split, because cutStringValue counts on the leading blank.
    entry._value = splitOutsideQuotes(valueText, u",");
    // "key =" with nothing after it still holds one (empty) value.
    if (entry._value.empty()) entry._value.emplace_back();
    if (entry._type == ENTRY_STRING)
        for (UString& v : entry._value) v = cutStringValue(v);
    return entry;
}

const TKelGroup* TKelFile::getGroup(const std::vector<UString>& parts) const {
    const TKelGroup* g = _grupa.get();
    // A path of one part takes no step and stays at the root group. For "dogs::dog1::name" the
    // walk goes through dogs and dog1, and findEntry then looks up name.
    for (size_t i = 0; g && i + 1 < parts.size(); ++i) g = g->getGroup(parts[i]);
    return g;
}

const TKelEntry* TKelFile::findEntry(UStringView path) const {
    if (!_grupa) return nullptr;
    const std::vector<UString> parts = splitOutsideBrackets(path, u"::");
    if (parts.empty()) return nullptr;
    const TKelGroup* g = getGroup(parts);
    return g ? g->getEntry(parts.back()) : nullptr;
}

namespace {

// K when `id` is `prefix` followed by the digits of K (1..limit), else 0.
int listedNumber(UStringView id, UStringView upperPrefix, int limit) {
    // The id must be longer than the prefix, so at least one character is left to read as a digit.
    // With prefix DOG and limit 20, dog12 gives 12 and dog07 gives 7, while dog0, dog21 and dogs
    // give 0.
    if (id.size() <= upperPrefix.size() || !SameIgnoringCase(id.substr(0, upperPrefix.size()), upperPrefix))
        return 0;
    long long k = 0;
    for (char16_t c : id.substr(upperPrefix.size())) {
        if (c < u'0' || c > u'9') return 0;
        k = k * 10 + (c - u'0');
        // Stopping at the limit also keeps k from overflowing on a long run of digits.
        if (k > limit) return 0;
    }
    return int(k);
}

}  // namespace

std::vector<int> TKelFile::listedNumbers(UStringView countPath, UStringView itemPath) const {
    const float stored = getFloat(countPath);
    if (!(stored >= 1)) return {};
    // Truncated as a count always was; beyond any int no file lists more.
    const int count = stored >= 2e9f ? 2000000000 : int(stored);
    const std::vector<UString> parts = splitOutsideBrackets(itemPath, u"::");
    if (parts.empty()) return {};
    const TKelGroup* g = getGroup(parts);
    if (!g) return {};
    const UString prefix = UpperCase(parts.back());
    std::vector<int> found;
    for (const auto& child : g->_listaGrup)
        if (const int k = listedNumber(child->_id, prefix, count)) found.push_back(k);
    for (const TKelEntry& e : g->_listaWpisow)
        if (const int k = listedNumber(e._id, prefix, count)) found.push_back(k);
    std::sort(found.begin(), found.end());
    // unique removes only neighbouring duplicates, hence the sort first. They arise when a group
    // and an entry share a number, or from dog7 beside dog07.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

int TKelFile::countListed(UStringView countPath, UStringView itemPath) const {
    const std::vector<int> present = listedNumbers(countPath, itemPath);
    // The list ascends, so its last element is the highest: a stored count of 5 with items 1, 2, 4
    // and 6 gives 4.
    return present.empty() ? 0 : present.back();
}

UString TKelFile::getString(UStringView path, int index) const {
    const TKelEntry* e = findEntry(path);
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (!e || index < 0 || size_t(index) >= e->_value.size()) return UString();
    return e->_value[size_t(index)];
}

float TKelFile::getFloat(UStringView path, int index) const {
    return parseFloatPrefix(getString(path, index));
}

void TKelFile::printAll() const {
    if (_grupa) _grupa->showGroup(u"");
}
