// An owned item: a catalogue item with what is left of it (portions, uses or
// pieces), and the operations the shop, the belongings screen and the dog
// carry out on the list of owned items.
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TItemCatalogue.h"

class TStuff {
public:
    std::shared_ptr<TStuffItem> _si;
    int _howMany = 0;

    TStuff(std::shared_ptr<TStuffItem> si, int howMany) : _si(std::move(si)), _howMany(howMany) {}
    virtual ~TStuff() = default;

    // The save line's value: class, id and count, separated by blanks.
    virtual UString save() const;
};
using TStuffPtr = std::shared_ptr<TStuff>;
using TStuffList = std::vector<TStuffPtr>;

// Owned items as bought; null for a null catalogue item (an id a save file
// names but the catalogue lacks).
TStuffPtr stuffFromFood(const TZywnoscPtr& f);          // porcje
TStuffPtr stuffFromCosmetic(const TKosmetykPtr& k);     // trunc zywotnosc
TStuffPtr stuffFromToy(const TZabawkaPtr& t);           // zywotnosc
// What buying a catalogue item gives: an owned item for food, water,
// cosmetics and toys; null for other goods and equipment (they are not kept).
TStuffPtr stuffFromItem(const TStuffItemPtr& item);
// A save line's class, id and count: FOOD/WATER, KOSMETYK or ZABAWKA,
// compared exactly; null for any other class or an unknown id.
TStuffPtr stuffFromSave(UStringView cls, UStringView id, int count);

// One portion or use is gone; at 0 the item leaves the list. True when it left.
bool useStuff(TStuffList& list, const TStuffPtr& stuff);
// Takes the item out whole; false when the list does not hold it.
bool removeStuff(TStuffList& list, const TStuffPtr& stuff);

// The belongings filter: "ALL", "ALL-FOOD" (food and water) or one class,
// upper-cased; in list order.
TStuffList filterStuff(const TStuffList& list, UStringView cls);
// Counts (1) for food, water and other goods; uses and pieces are not shown.
int checkPorcje(UStringView cls);
// What an owned item sells for: 30 % of its price, at least 1.
int sellPrice(const TStuffItem& item);

// Entries (not portions) of a kind; "FOOD" counts food and water too.
int countStuff(const std::vector<TStuffItemPtr>& basket, UStringView kind);
int countOwnedStuff(const TStuffList* owned, UStringView kind);

// The storage capacities of the kitchen (food and water), the bathroom
// (cosmetics) and the living room (toys).
struct TStorage {
    int food = 0, cosmetics = 0, toys = 0;
};
// The first kind whose basket and owned entries exceed its storage, in the
// order food, cosmetics, toys: "FOOD", "KOSMETYKI", "ZABAWKI"; else "".
// A count equal to the capacity fits.
UString checkIlosc(const TStorage& storage, const std::vector<TStuffItemPtr>& basket,
                   const TStuffList* owned);
