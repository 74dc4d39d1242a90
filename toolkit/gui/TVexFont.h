// Fonts declared in screen files, registered for the whole run by id.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "toolkit/gui/TSimpleEntry.h"

class TVexFont;
using TVexFontPtr = std::shared_ptr<TVexFont>;

class TVexFont {
public:
    TFontPtr _font;
    UString _id;

    // Every font registered so far, in order; never cleared.
    static std::vector<TVexFontPtr> listaFontow;

    // A FONT declaration: URL (required, checked by opening the font file)
    // and SIZE (12 when absent). Faults are fatal.
    static TVexFontPtr createFromList(UStringView name, const TEntryList& entries);
    // First registration whose id matches ignoring case, or null.
    static TVexFontPtr getByID(UStringView id);
};

// The font a widget declaration names: fatal when it is not registered.
TFontPtr requireFont(UStringView id);
