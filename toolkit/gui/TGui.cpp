/*
 * Turns declaration text into a list of widgets and runs that list for a screen. Load reads a file
 * and passes its text on; tokenize splits it, stworzListyTokenow groups the tokens by declaration,
 * readEntries forms key and value pairs, and dodajObiekt creates the widget. Afterwards update
 * refreshes the widgets and records the ids that were clicked and hovered, which clickedItem then
 * reads, so update has to run first.
 */
#include "toolkit/gui/TGui.h"

#include "platform/Files.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TGuiFatal.h"
#include "toolkit/gui/TText.h"
#include "toolkit/gui/TVexAnimation.h"
#include "toolkit/gui/TVexFont.h"

namespace {
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Key = value triples after the kind, the name and the "{".
TEntryList readEntries(const std::vector<UString>& tokens) {
    TEntryList entries;
    // Tokens 0 to 2 are the kind, the name and "{", so in "BUTTON ok { TYP = TEXT_BUTTON" the
    // first triple starts at 3.
    for (size_t i = 3; i < tokens.size(); i += 3) {
        // A declaration that stops inside a triple lacks the token it needs.
        const bool complete = i + 2 < tokens.size();
        const UString found = i + 1 < tokens.size() ? tokens[i + 1] : UString();
        if (found != u"=") guiFatal(u"Nieprawidlowy wpis :" + found);
        if (!complete) guiFatal(u"Nieprawidlowy wpis :");
        entries.push_back(_createSimpleEntry(tokens[i], tokens[i + 2]));
    }
    return entries;
}
}  // namespace

void TGui::clear() {
    _listaObiektow.clear();
    _clicked.clear();
    _over.clear();
    _path.clear();
}

// Quotes are dropped and only switch blank splitting off and on. Runs of blanks yield empty
// tokens, which stworzListyTokenow skips.
std::vector<UString> TGui::tokenize(UStringView text) {
    std::vector<UString> tokens;
    UString token;
    bool quoted = false;
    for (char16_t c : text) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && isBlank(c)) {
            tokens.push_back(Trim(token));
            token.clear();
        } else {
            token.push_back(c);
        }
    }
    // Text that does not end in a blank still has its last token pending here.
    if (!Trim(token).empty()) tokens.push_back(token);
    return tokens;
}

std::vector<std::vector<UString>> TGui::stworzListyTokenow(UStringView text) {
    std::vector<std::vector<UString>> declarations;
    std::vector<UString> current;
    int depth = 0;
    for (UString& token : tokenize(text)) {
        if (token.empty()) continue;
        const UString trimmed = Trim(token);
        if (trimmed == u"{") {
            ++depth;
        } else if (trimmed == u"}") {
            // Only the brace that closes the outer level ends a declaration, and it is not stored.
            // Other braces stay in the list as ordinary tokens.
            if (depth == 1) {
                declarations.push_back(std::move(current));
                current.clear();
                depth = 0;
                continue;
            }
            --depth;
        }
        current.push_back(std::move(token));
    }
    // A declaration that was never closed is passed on as well, and readEntries judges its
    // triples.
    if (!current.empty()) declarations.push_back(std::move(current));
    return declarations;
}

void TGui::dodajObiekt(UStringView kind, UStringView name, const TEntryList& entries) {
    const UString k = UpperCase(kind);
    if (k == u"BUTTON") {
        // An unknown TYP gives null, which must not enter the list because update and draw use
        // every entry unchecked.
        if (TButtonPtr b = TButton::CreateFromList(name, entries)) addItem(b);
    } else if (k == u"TEXT") {
        addItem(TText::createFromList(name, entries));
    } else if (k == u"ANIM") {
        addItem(TVexAnimation::createFromList(name, entries));
    } else if (k == u"FONT") {
        TVexFont::createFromList(name, entries);
    }
}

void TGui::LoadFromText(UStringView text) {
    for (const std::vector<UString>& tokens : stworzListyTokenow(text)) {
        const UString name = tokens.size() > 1 ? tokens[1] : UString();
        // A declaration list is never stored empty, so the first token exists.
        dodajObiekt(tokens[0], name, readEntries(tokens));
    }
    packButtonPictures();
}

// A screen draws its buttons one after another: in one texture they cost
// the driver one state instead of one each.
void TGui::packButtonPictures() {
    std::vector<TImagePtr> pictures;
    for (const TGuiObjectPtr& w : _listaObiektow)
        if (auto button = std::dynamic_pointer_cast<TButton>(w); button && button->_image)
            pictures.push_back(button->_image);
    PackImages(pictures);
}

void TGui::Load(UStringView path) {
    UString text;
    if (!ReadTextFile(path, text)) guiFatal(u"Plik : " + UString(path) + u" nie istenieje!");
    // Set before parsing so that a fatal message raised there can name the file.
    TGuiFileScope reading(path);
    LoadFromText(text);
    // Stored only once everything has loaded; from then on requireItem treats undeclared names as
    // fatal.
    _path = UString(path);
}

TGuiObjectPtr TGui::getItem(UStringView name) const {
    for (const TGuiObjectPtr& w : _listaObiektow)
        if (SameIgnoringCase(w->_id, name)) return w;
    return nullptr;
}

TGuiObjectPtr TGui::getOvered() const {
    for (const TGuiObjectPtr& w : _listaObiektow)
        if (w->_over) return w;
    return nullptr;
}

void TGui::requireItem(UStringView name) const {
    if (!_path.empty() && !getItem(name))
        guiFatal(_path + u": the screen needs the widget \"" + UString(name) +
                 u"\", which the file does not declare");
}

int TGui::clickedItem(UStringView name) const {
    requireItem(name);
    return !_clicked.empty() && SameIgnoringCase(_clicked, name);
}

void TGui::update() {
    _clicked.clear();
    _over.clear();
    for (const TGuiObjectPtr& w : _listaObiektow) {
        w->update(0, 0);
        // Later widgets overwrite earlier ones, so with two under the mouse _over names the last
        // in the list, whereas getOvered returns the first.
        if (w->_clicked) _clicked = w->_id;
        if (w->_over) _over = w->_id;
    }
}

void TGui::draw() {
    for (const TGuiObjectPtr& w : _listaObiektow)
        if (w->_v) w->draw(0, 0);
}

TGuiPtr loadGui(UStringView path) {
    if (FileKind(path) != 1) guiFatal(u"Plik : " + UString(path) + u" nie istenieje!");
    auto gui = std::make_shared<TGui>();
    gui->Load(path);
    return gui;
}

TGuiPtr loadGuiFromText(UStringView text) {
    auto gui = std::make_shared<TGui>();
    gui->LoadFromText(text);
    return gui;
}
