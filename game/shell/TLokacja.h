// Locations: the rooms, the garden, the walks and the doorways to activity
// screens, read once at start-up from "data/lokacje.dat" into gListaLokacji.
// Each has a background of one or more parts, the area the dog moves in,
// exits, elements and placed house equipment.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/shell/TElement.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"

class TGui;
class TEnvSoundTheme;
class TElementOgrodu;  // a garden decoration, drawn with the background

// One exit. Only `whereTo`, `name`, `newPos` and `txt` act in the game; the
// area, arrow and label are kept as read.
class TLocOut {
public:
    int box[4] = {0, 0, 0, 0};  // x, y, width, height
    int BoxMem[4] = {0, 0, 0, 0};
    UString whereTo;  // the target location's id
    UString name;     // the in-game widget leading through it: "left", "right", "up"
    float newPos[3] = {0, 0, 0};  // the dog's x, z and yaw on arrival
    int kierunek = 0;
    int kier = 0;  // arrow direction 0-3
    int tx = 0, ty = 0, tAlign = 0;
    UString txt;  // the label, also the widget's tooltip
};
using TLocOutPtr = std::shared_ptr<TLocOut>;

// A background: parts drawn left to right, each as wide as the first. Its
// pictures are decoded when it is first drawn and freed when another
// background is drawn in its place (the player left its location).
class TTlo {
public:
    std::vector<TImagePtr> img;  // a part that failed to load stays null
    std::vector<std::shared_ptr<TElementOgrodu>> elementy;

    TTlo() = default;
    TTlo(const TTlo&) = default;
    TTlo& operator=(const TTlo&) = default;
    ~TTlo();

    int getWidth() const;
    void draw(int x, int y) const;
    void update() {}
    // Whether any part's pixels are held (decoded or in video memory).
    bool resident() const;
    // Frees the parts' pixels; the next draw decodes them again.
    void release() const;

    // Draws one decoration at the background's offset (the wiring's).
    static std::function<void(TElementOgrodu&, int x, int y)> drawDecoration;
};

// What the house-equipment catalogue answers for the placed pieces. A piece
// is nothing but its catalogue entry, so a location keeps the entries' ids;
// the catalogue sets these when it is in the build. Unset, pieces draw
// nothing and have no type.
struct TEquipmentHooks {
    std::function<bool(UStringView id)> known;      // an entry of that id exists
    std::function<UString(UStringView id)> typeOf;  // the entry's `typ`
    std::function<void(UStringView id, int x, int y)> draw, draw2;
    // pos3DX = pos3DXMem for the entry numbered nr; false when none has nr.
    std::function<bool(int nr)> restoreSpot;
};

class TLokacja {
public:
    UString id;  // compared upper-cased (the bedroom's "Sypialnia" is kept as written)
    UString tytul, opis;
    TTlo tlo;
    std::shared_ptr<TEnvSoundTheme> soundTheme;  // null: silence
    float x = 0, y = 0;                          // the background's left top corner
    int cx = 0, cy = 0;                          // floor point walked to after an exit
    float moveBox[4] = {0, 0, 0, 0};             // x1, y1, x2, y2
    float moveBoxMem[4] = {0, 0, 0, 0};
    std::vector<TLocOutPtr> outs;
    std::vector<TObElementPtr> elementy;
    std::vector<UString> wyposarzenie;     // catalogue ids of the placed equipment, in order
    std::vector<UString> wyposarzenieMem;  // as read from the catalogue file

    virtual ~TLokacja() = default;

    // Scenery the dog can walk behind (the garden's kennel): a cut-out of the
    // background at (x, y) on it, drawn again over the dog while its feet
    // are above `foot` on the screen. No picture: none.
    struct TFront {
        TImagePtr img;
        float x = 0, y = 0, foot = 0;
    };
    TFront front;

    virtual void _drawBackground();
    // After the dog (its feet at dogScreenY on the screen): the tub's front
    // again when the dog stands behind it, and the front cut-out.
    virtual void _drawAgain(int dogScreenY);
    virtual void _drawElements();
    virtual void _drawWyposarzenie();
    virtual void _drawWyposarzenie2();
    virtual void draw();
    // Each in-game pass, given the in-game screen's widgets and whether a toy
    // is in play: exit widgets, the daily walk flag, the sound theme.
    void update(TGui* gameGui, bool toyInPlay);
    virtual int _isNormal() const;
    virtual int spacer() const;
    // Whether a placed piece has the type, respectively the id, of the
    // catalogue entry `itemId` (compared upper-cased).
    virtual int _haveEquipType(UStringView itemId) const;
    virtual int _haveEquip(UStringView itemId) const;
    virtual void wyjustujDoLewej() {}  // an exit keeps the view where it is
    virtual void wysrodkuj();          // centres the view (after the chooser)
    virtual TObElementPtr _getMiskaJedzenie() const;
    virtual TObElementPtr _getMiskaPicie() const;
    // The id of the first piece whose type is `typ`, or "".
    virtual UString getPosiadaneByType(UStringView typ) const;

    // The first element of that type id, or null.
    TObElementPtr elementOfType(UStringView typeId) const;
    // The element under the pointer: of overlapping ones the earlier in the list.
    TObElementPtr elementUnderPointer() const;
    // Back to the state of the catalogue file: its equipment, empty bowls,
    // the move area (a new game must not inherit the last one's house).
    void restoreInitial();

    static TEquipmentHooks equipment;
};
using TLokacjaPtr = std::shared_ptr<TLokacja>;

extern std::vector<TLokacjaPtr> gListaLokacji;

// Start-up: every location of the file in file order, then the chooser's
// tiles (data/locs.dat). Exits to a location the file does not hold, and
// elements and equipment the catalogues do not hold, are reported once and
// left out.
void loadLocations(UStringView path = u"data/lokacje.dat",
                   UStringView tilesPath = u"data/locs.dat");
// Ignoring case; writes "OK" to standard output when found.
TLokacjaPtr findLocation(UStringView id);
// The same without the output line, for the game's own checks.
TLokacjaPtr locationById(UStringView id);
// Every location back to the catalogue file's state (a new game).
void restoreLocations();
// Forgets which missing look-ups were already reported (tests).
void resetLocationReports();
