// The game's time of day: day number, hour and minute, and what follows
// from a passing minute (reminders, the morning money, midnight).
#pragma once

#include <memory>

#include "platform/Text.h"

class TData {
public:
    int day = 1;  // from 1
    int m = 0;    // 0..59
    int h = 12;   // 0..23

    static UString nazwyMiesiecy[12];
    static UString skrotyMiesiecy[12];

    // One game minute; 1 when it began a new day.
    int addMinute();
    // 1 when it began a new day.
    int addHour();
    void addDay();
    // The night cover's alpha: 0 by day, up to 0.7 at night.
    float getDarkness() const;
    static float obliczh(float x) { return 0.35f * x; }
    // "HH:MM".
    UString time() const;
};
using TDataPtr = std::shared_ptr<TData>;
