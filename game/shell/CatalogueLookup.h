// Look-ups in the content catalogues, and telling the player once about a
// reference the catalogues cannot resolve.
#pragma once

#include <set>

#include "platform/Console.h"
#include "platform/Text.h"

// The first entry whose id matches, ignoring case (the content files spell
// ids freely); null when none does.
template <class List>
typename List::value_type findById(const List& list, UStringView id) {
    for (const auto& entry : list)
        if (SameIgnoringCase(entry->id, id)) return entry;
    return nullptr;
}

// The first entry with that number; null when none has it.
template <class List>
typename List::value_type findByNr(const List& list, int nr) {
    for (const auto& entry : list)
        if (entry->nr == nr) return entry;
    return nullptr;
}

// A broken reference in the content is told once per key, not on every frame
// or visit that meets it.
class TReportOnce {
public:
    void operator()(const UString& key, const UString& text) {
        if (seen_.insert(key).second) ShowMessageBox(AppTitle(), text);
    }
    void reset() { seen_.clear(); }

private:
    std::set<UString> seen_;
};
