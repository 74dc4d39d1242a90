/*
 * Keeps a vector of entity pointers sorted by list_key and searched by halving, so a key must not
 * change while its entity is listed.
 */
#include "engine/TFrameList.h"

#include <algorithm>

#include "engine/TEntity.h"

namespace {
bool before(const TEntity* a, uint64_t key) { return a->list_key < key; }
}  // namespace

TFrameList::Items::iterator TFrameList::Find(const TEntity* e) {
    return std::lower_bound(items_.begin(), items_.end(), e->list_key, before);
}

void TFrameList::Insert(TEntity* e) {
    auto it = Find(e);
    // The search stops at the first key not below e's, so a repeated insertion meets e itself.
    if (it == items_.end() || *it != e) items_.insert(it, e);
}

void TFrameList::Erase(TEntity* e) {
    auto it = Find(e);
    if (it != items_.end() && *it == e) items_.erase(it);
}

bool TFrameList::Contains(const TEntity* e) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), e->list_key, before);
    return it != items_.end() && *it == e;
}
