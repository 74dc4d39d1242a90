#include "game/shell/TData.h"

#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"

UString TData::nazwyMiesiecy[12];
UString TData::skrotyMiesiecy[12];

int TData::addMinute() {
    ++m;
    int newDay = 0;
    // The full hour turns before its reminders: the clock behind them reads
    // the new hour, never minute 60.
    if (m >= 60) {
        m = 0;
        newDay = addHour();
    }
    if (m % 20 == 0 && gGameTime) gGameTime->remindNeeds();
    return newDay;
}

int TData::addHour() {
    ++h;
    if (h == 8 && GAME) GAME->dodajKase();
    if (h < 24) return 0;
    h = 0;
    if (gGameTime) gGameTime->resetCechy();
    addDay();
    return 1;
}

void TData::addDay() {
    if (GAME) GAME->dodajDzien();  // the calendar's new day takes today's contest
    ++day;
    if (gGameTime) gGameTime->bylKonkurs = 0;
}

float TData::getDarkness() const {
    const float t = float(h) + float(m) / 60.0f;
    if (h >= 7 && h <= 17) return 0;
    if (t >= 18 && t <= 20) return obliczh(t - 18);
    if (t > 20 || t < 4) return 0.7f;
    if (t <= 6) return obliczh(6 - t);
    return 0;
}

UString TData::time() const {
    auto two = [](int v) { return (v < 10 ? UString(u"0") : UString()) + IntToText(v); };
    return two(h) + u":" + two(m);
}
