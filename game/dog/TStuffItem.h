// The catalogue items the player can buy and own: food and water, other
// goods (film, treats), shop equipment and cosmetics. Toys are TZabawka.
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TWyposarzenie;

class TStuffItem {
public:
    UString class_;  // upper case: FOOD, WATER, INNE, WYPOSARZENIE, KOSMETYK, ZABAWKA
    UString id;
    int nr = 0;
    TImagePtr img;      // handle centred; null when its file is missing
    TImagePtr animImg;  // food only: the pouring can
    UString name, opis;
    int cena = 0;

    explicit TStuffItem(UString cls) : class_(std::move(cls)) {}
    virtual ~TStuffItem() = default;

    // The item's part of a save line: class, a blank, catalogue id.
    virtual UString save() const;
    // The class compared upper-cased; "FOOD" also stands for "WATER".
    bool isOfKind(UStringView kind) const;
};
using TStuffItemPtr = std::shared_ptr<TStuffItem>;

class TZywnosc : public TStuffItem {
public:
    TZywnosc() : TStuffItem(u"FOOD") {}
    int zmianaGlod = 0;        // added to hunger when eaten
    int zmianaPragnienie = 0;  // added to thirst
    int porcje = 0;            // portions per purchase
    int klasa = 0;             // quality; 1 and 2 may poison
};
using TZywnoscPtr = std::shared_ptr<TZywnosc>;

class TInne : public TStuffItem {
public:
    TInne() : TStuffItem(u"INNE") {}
    int ilosc = 0;  // film frames or treats per purchase
    UString typ;    // "FILM", "KOSCI" or anything else
};
using TInnePtr = std::shared_ptr<TInne>;

class TSprzet : public TStuffItem {
public:
    TSprzet() : TStuffItem(u"WYPOSARZENIE") {}
    int pojemnosc = 0;  // never read from the file: the entry's own capacity counts
    std::shared_ptr<TWyposarzenie> equip;  // null when the house catalogue lacks the id
    UString typ;
};
using TSprzetPtr = std::shared_ptr<TSprzet>;

class TKosmetyk : public TStuffItem {
public:
    TKosmetyk() : TStuffItem(u"KOSMETYK") {}
    float zywotnosc = 0;  // uses; kept fractional, owned items take the whole part
    UString typ;
};
using TKosmetykPtr = std::shared_ptr<TKosmetyk>;
