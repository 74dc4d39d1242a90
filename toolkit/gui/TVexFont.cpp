/*
 * Loads declared fonts and finds them again by name. createFromList appends each finished font to
 * the static listaFontow, which shares ownership and so keeps it alive; requireFont searches that
 * list for widgets and treats a missing name as fatal.
 */
#include "toolkit/gui/TVexFont.h"

#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TGuiFatal.h"

std::vector<TVexFontPtr> TVexFont::listaFontow;

TVexFontPtr TVexFont::createFromList(UStringView name, const TEntryList& entries) {
    auto font = std::make_shared<TVexFont>();
    font->_id = UString(name);
    int size = 12;
    UString path;
    TFontFacePtr face;  // held until the size is made from it
    for (const TSimpleEntry& e : entries) {
        const UString key = entryKey(e);
        if (key == u"SIZE") {
            size = parseIntPrefix(e._value);
        } else if (key == u"URL") {
            face = LoadFontFace(e._value);
            if (!face) guiFatal(u"Nie moge znalezc czcionki : " + e._value);
            path = e._value;
        }
    }
    if (path.empty()) guiFatal(u"Nie podano scierzki do czcionki.");
    // Made after the loop because SIZE may follow URL; without SIZE it is 12.
    font->_font = LoadFont(path, size, 4);
    listaFontow.push_back(font);
    return font;
}

// Case is ignored, and of several fonts with one name the first declared wins.
TVexFontPtr TVexFont::getByID(UStringView id) {
    for (const TVexFontPtr& f : listaFontow)
        if (SameIgnoringCase(f->_id, id)) return f;
    return nullptr;
}

TFontPtr requireFont(UStringView id) {
    TVexFontPtr f = TVexFont::getByID(id);
    if (!f) guiFatal(u"Nie znaleziono czcionki : " + UString(id));
    return f->_font;
}
