/*
 * Creates, counts, filters and removes owned items. The stuffFrom functions pair a catalogue item
 * with a starting count, useStuff wears that count down and removeStuff takes the item out. The
 * lists hold shared pointers, so a filtered list refers to the very items of the full one, and an
 * item found in it can be passed on for use or removal.
 */
#include "game/dog/TStuff.h"

#include <algorithm>

UString TStuff::save() const {
    return (_si ? _si->save() : UString(u" ")) + u" " + IntToText(_howMany);
}

TStuffPtr stuffFromFood(const TZywnoscPtr& f) {
    return f ? std::make_shared<TStuff>(f, f->porcje) : nullptr;
}

TStuffPtr stuffFromCosmetic(const TKosmetykPtr& k) {
    return k ? std::make_shared<TStuff>(k, int(k->zywotnosc)) : nullptr;
}

TStuffPtr stuffFromToy(const TZabawkaPtr& t) {
    return t ? std::make_shared<TStuff>(t, t->zywotnosc) : nullptr;
}

TStuffPtr stuffFromItem(const TStuffItemPtr& item) {
    // The item's real type decides, not its class_; a null item fails all three casts and ends as
    // null.
    if (auto f = std::dynamic_pointer_cast<TZywnosc>(item)) return stuffFromFood(f);
    if (auto k = std::dynamic_pointer_cast<TKosmetyk>(item)) return stuffFromCosmetic(k);
    if (auto t = std::dynamic_pointer_cast<TZabawka>(item)) return stuffFromToy(t);
    return nullptr;
}

TStuffPtr stuffFromSave(UStringView cls, UStringView id, int count) {
    TStuffPtr s;
    if (cls == u"FOOD" || cls == u"WATER") s = stuffFromFood(findFood(id));
    else if (cls == u"KOSMETYK") s = stuffFromCosmetic(findCosmetic(id));
    else if (cls == u"ZABAWKA") s = stuffFromToy(findToy(id));
    // Replaces the full count of a new item with the saved one.
    if (s) s->_howMany = count;
    return s;
}

bool removeStuff(TStuffList& list, const TStuffPtr& stuff) {
    // Compares pointers, not contents, so of two equal meals exactly the one passed in goes.
    auto it = std::find(list.begin(), list.end(), stuff);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool useStuff(TStuffList& list, const TStuffPtr& stuff) {
    if (!stuff) return false;
    // From 2 the count drops to 1 and the item stays; from 1 it drops to 0 and the item goes.
    if (--stuff->_howMany > 0) return false;
    return removeStuff(list, stuff);
}

TStuffList filterStuff(const TStuffList& list, UStringView cls) {
    const UString want = UpperCase(cls);
    TStuffList out;
    for (const TStuffPtr& s : list) {
        if (!s || !s->_si) continue;
        const UString& cls = s->_si->class_;
        // "ALL-FOOD" takes the two classes as written; one class is upper-cased.
        const bool take = want == u"ALL" ||
                          (want == u"ALL-FOOD" ? (cls == u"FOOD" || cls == u"WATER")
                                               : UpperCase(cls) == want);
        if (take) out.push_back(s);
    }
    return out;
}

int checkPorcje(UStringView cls) {
    const UString up = UpperCase(cls);
    return up == u"ZABAWKA" || up == u"KOSMETYK" ? 0 : 1;
}

// Integer arithmetic: trunc(price x 0.3) without float rounding.
int sellPrice(const TStuffItem& item) { return std::max(1, item.cena * 3 / 10); }

int countStuff(const std::vector<TStuffItemPtr>& basket, UStringView kind) {
    int n = 0;
    for (const TStuffItemPtr& item : basket)
        if (item && item->isOfKind(kind)) ++n;
    return n;
}

int countOwnedStuff(const TStuffList* owned, UStringView kind) {
    // A null list counts as owning nothing, so checkIlosc can test the basket alone.
    if (!owned) return 0;
    int n = 0;
    for (const TStuffPtr& s : *owned)
        if (s && s->_si && s->_si->isOfKind(kind)) ++n;
    return n;
}

UString checkIlosc(const TStorage& storage, const std::vector<TStuffItemPtr>& basket,
                   const TStuffList* owned) {
    struct Kind {
        int capacity;
        const char16_t* cls;
        const char16_t* result;
    };
    const Kind kinds[] = {{storage.food, u"FOOD", u"FOOD"},
                          {storage.cosmetics, u"KOSMETYK", u"KOSMETYKI"},
                          {storage.toys, u"ZABAWKA", u"ZABAWKI"}};
    // With room for 10, a basket of 3 and 7 owned fit, as 10 < 10 is false; 8 owned make 11 and
    // end the search with that kind.
    for (const Kind& k : kinds)
        if (k.capacity < countStuff(basket, k.cls) + countOwnedStuff(owned, k.cls))
            return k.result;
    return UString();
}
