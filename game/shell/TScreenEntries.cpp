#include "game/shell/TScreenEntries.h"

#include "platform/Console.h"

TScreenEntries gScreens;

bool TScreenEntries::open(const std::function<void()>& entry, UStringView name) {
    if (!entry) {
        PrintLine(u"Screen not in the game yet: " + UString(name));
        return false;
    }
    entry();
    return true;
}
