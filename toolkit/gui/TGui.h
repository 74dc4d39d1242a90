// One screen's widget set, read from a .gui declaration file.
//
// The file is a list of declarations `KIND name { KEY = value ... }` of
// four kinds: BUTTON, TEXT, ANIM and FONT. Every token stands apart
// (blanks, tabs or line ends around "{", "}" and "="); a value holding
// blanks is quoted. Faults end the program with " >> BLAD! << : ".
#pragma once

#include <memory>
#include <vector>

#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TSimpleEntry.h"

class TGui;
using TGuiPtr = std::shared_ptr<TGui>;

class TGui {
public:
    TGui() { clear(); }

    std::vector<TGuiObjectPtr> _listaObiektow;  // declaration = update = draw order
    UString _clicked;  // id of the widget clicked in the last update
    UString _over;     // id of the widget under the mouse in the last update
    UString _path;     // the file Load read last; "" for a set made from text

    // Reads the file and appends its widgets.
    void Load(UStringView path);
    // The same for a declaration text already in memory.
    void LoadFromText(UStringView text);
    void clear();
    void addItem(const TGuiObjectPtr& widget) { _listaObiektow.push_back(widget); }

    // First widget named `name` ignoring case, or null.
    TGuiObjectPtr getItem(UStringView name) const;
    template <class T>
    std::shared_ptr<T> getItemAs(UStringView name) const {
        return std::dynamic_pointer_cast<T>(getItem(name));
    }
    // First widget in list order under the mouse, or null.
    TGuiObjectPtr getOvered() const;
    // 1 when `name` (ignoring case) was clicked in the last update. Asking
    // for a widget that a loaded file does not declare is fatal: a screen
    // whose file lacks the button its code waits for could not be used.
    int clickedItem(UStringView name) const;
    // The same fault at once, for a widget the screen needs before any click.
    void requireItem(UStringView name) const;

    void update();
    void draw();

    // Steps of loading, usable on their own.
    static std::vector<UString> tokenize(UStringView text);
    static std::vector<std::vector<UString>> stworzListyTokenow(UStringView text);
    void dodajObiekt(UStringView kind, UStringView name, const TEntryList& entries);

private:
    void packButtonPictures();
};

// A new set with the file loaded; a path that is not a file is fatal.
TGuiPtr loadGui(UStringView path);
// A new set from declaration text (tests, tools, the fuzzer).
TGuiPtr loadGuiFromText(UStringView text);
