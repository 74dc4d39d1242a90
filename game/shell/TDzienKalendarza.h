// One game day of the calendar: its text, its number and the photos taken on
// it. The calendar screen makes days (its createNewDay); the game state keeps
// them in GAME.dni, oldest first, with the last one as GAME.dzien.
#pragma once

#include <memory>
#include <vector>

#include "game/shell/TFoto.h"
#include "platform/Text.h"

class TDzienKalendarza {
public:
    UString txt;  // may hold "#RASA#" and "#IMIE#"
    int nr = 0;   // 1 for the first day of the game
    std::vector<TFotoPtr> zdjecia;
};
using TDzienKalendarzaPtr = std::shared_ptr<TDzienKalendarza>;
