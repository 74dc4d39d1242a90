// The game clock: 100-ms units while the in-game (or brushing) screen runs,
// ten of them a game minute; the reminders of neglected needs, the morning
// money, midnight's trait loss and change of day, and the queue of coming
// contest days from which each day's contest is taken.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/shell/TData.h"
#include "platform/Text.h"

class TGame;
class TEkran;
class TGameTime;
using TGameTimePtr = std::shared_ptr<TGameTime>;

// One coming contest day.
class TDzien {
public:
    int konkurs = 0;  // kind 0 beauty, 1 agility, 2 obedience
    int rodzaj = 0;   // level 0..3
    int n = 0;
};
using TDzienPtr = std::shared_ptr<TDzien>;

class TGameTime {
public:
    TDataPtr data;  // null until set-up or a new game
    int konkurs = 0, rodzaj = 0;  // today's contest kind and level
    int bylKonkurs = 0;           // today's contest has been entered
    std::vector<TDzienPtr> najblizsze;  // coming contest days, next first
    int units = 0;
    float wahadelko = 0;  // pendulum 0..1 for pulsing graphics
    float wsgn = 1.0f;
    uint32_t time = 0;  // clock reading after which the next unit comes
    int minelaMinuta = 0;
    UString dTxt[4];
    UString glodnyTxt, spragnionyTxt, kapielTxt;
    int bylSpacer = 0, bylTor = 0, byloGlaskanie = 0, bylaZabawa = 0;

    // Start-up: "txt/time.txt", an empty queue, day 1 at 12:00.
    void setup(UStringView path = u"txt/time.txt");
    // Once per frame of the screens the clock runs in.
    void update();
    void addUnit();
    void dodajMinute();
    // A coming day for `game` (null: GAME): a kind unlike the last queued
    // one, a level around the player's level in that kind.
    TDzienPtr _stworzPrzyszly(const TGame* game = nullptr);
    void _stworzNajblizsze();
    // Today's level and kind names, e.g. "Local Beauty show".
    UString dzisiejszyKonkurs() const;
    void startNewGame();
    // The calendar's new day takes today's contest: the first coming day
    // leaves the queue, the queue is filled up to four again, and its kind
    // and level become today's. Null when nothing was queued.
    TDzienPtr takeTodaysContest();
    // The clock a saved game is read into: counters, flags and queue as at
    // creation, the texts of this (set-up) clock carried over.
    TGameTimePtr replacementForLoad() const;
    UString TimeTXT() const;
    float GetDarkness() const;
    // The save file's time section.
    UString save() const;
    // Midnight: a trait drops for each skipped daily activity.
    void resetCechy();
    // The reminders of minute 20, 40 and 60, in the message window (gPopUp)
    // over the in-game screen.
    void remindNeeds();
    // Held while a screen other than the in-game one runs the clock (the
    // brushing and sleep screens): a reminder would open over the in-game
    // picture behind them. Such minutes pass without one.
    static int remindersHeld;

    // What the clock asks of the dog and of the contest panel, the wiring's.
    // Unset, there is no dog to remind of or to weaken and no names to give.
    struct THooks {
        std::function<float(int need)> dogNeed;  // the dog's need 0..7
        std::function<bool()> dogIsSleeping, dogEscaped;
        // The dog's ADD_cecha(trait, change, offset of the floating message).
        std::function<void(int trait, float change, float offset)> addTrait;
        std::function<UString(int level)> levelName;
        std::function<UString(int kind)> kindName;
    };
    static THooks hooks;
};
extern TGameTimePtr gGameTime;

// Holds the reminders back for its lifetime.
class THeldReminders {
public:
    THeldReminders() { ++TGameTime::remindersHeld; }
    ~THeldReminders() { --TGameTime::remindersHeld; }
    THeldReminders(const THeldReminders&) = delete;
    THeldReminders& operator=(const THeldReminders&) = delete;
};

// gGameTime->units: the dog's timers read it.
int gameUnits();
