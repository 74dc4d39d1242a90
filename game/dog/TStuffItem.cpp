/*
 * Builds an item's save text and answers kind queries, where FOOD also accepts WATER but WATER
 * matches only itself.
 */
#include "game/dog/TStuffItem.h"

UString TStuffItem::save() const { return class_ + u" " + id; }

bool TStuffItem::isOfKind(UStringView kind) const {
    const UString want = UpperCase(kind);
    const UString cls = UpperCase(class_);
    if (want == u"FOOD") return cls == u"FOOD" || cls == u"WATER";
    return cls == want;
}
