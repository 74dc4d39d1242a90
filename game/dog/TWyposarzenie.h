// The house equipment catalogue (fridge, cabinets, baskets, the agility
// obstacles standing in the garden ...) and the pieces placed in locations.
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TAgilityObject.h"
#include "game/dog/TStuff.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TLokacja;

class TWyposarzenie {
public:
    UString id;  // compared upper-cased
    int nr = 0;
    UString typ;    // room id, "-", kind of piece ("kuchnia-lodowka")
    TImagePtr img;  // null for agility pieces
    TDim dim;       // drawing position
    TDim txtXY;     // name label offset
    int pojemnosc = 0;  // owned entries the piece can store
    UString name, opis;
    int cena = 0;
    TAgilityObjectPtr agilityO;  // garden obstacles only
    float pos3DX = 0, pos3DY = 0;
    float pos3DXMem = 0, pos3DYMem = 0;

    virtual ~TWyposarzenie() = default;
    // A pictured piece stands at its own place (the location offset does not
    // move it); an obstacle draws its back (draw) or front (draw2) picture at
    // its place plus the offset.
    virtual void draw(int x, int y) const;
    virtual void draw2(int x, int y) const;
    virtual void update() {}
};
using TWyposarzeniePtr = std::shared_ptr<TWyposarzenie>;

class TObWyposarzenie {
public:
    explicit TObWyposarzenie(TWyposarzeniePtr entry) : wyp(std::move(entry)) {}
    virtual ~TObWyposarzenie() = default;
    TWyposarzeniePtr wyp;  // createObWyposarzenie never makes one without

    virtual void draw(int x, int y) const {
        if (wyp) wyp->draw(x, y);
    }
    virtual void draw2(int x, int y) const {
        if (wyp && wyp->agilityO) wyp->draw2(x, y);
    }
    // The name label: black outline one pixel on the diagonals, then white.
    virtual void _drawData(int x, int y) const;
};
using TObWyposarzeniePtr = std::shared_ptr<TObWyposarzenie>;

extern std::vector<TWyposarzeniePtr> gListaWyposarzenia;

// Start-up, after the agility obstacles (the locations reach this catalogue
// through the wiring).
void loadEquipment(UStringView path = u"data/wyposarzenie.dat");
// The first entry of that id (upper-cased both); a miss is told in a message
// box and gives null.
TWyposarzeniePtr findEquipment(UStringView id);
TWyposarzeniePtr findEquipmentByNr(int nr);
// The same look-ups without the message (the game's own checks).
TWyposarzeniePtr equipmentById(UStringView id);
TWyposarzeniePtr equipmentByNr(int nr);
// A placed piece of that entry; null for an unknown id (reported by
// findEquipment), so no piece without an entry is ever placed.
TObWyposarzeniePtr createObWyposarzenie(UStringView id);

// The capacity of the piece of type `typ` standing in the location `locationId`
// (the shop's storage check); 0, without a message, when the room holds none
// or the location does not exist.
int storageCapacity(UStringView locationId, UStringView typ);
// The fridge of "kuchnia", the cabinets of "lazienka" and "salon".
TStorage houseStorage();
// A bought piece: the first placed piece of the same type (upper-cased)
// makes room for it, and it is appended to the location's pieces.
void placeEquipment(TLokacja& loc, const TWyposarzenie& piece);
