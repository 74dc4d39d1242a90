/*
 * Turns real time into game time: update adds units, every tenth unit adds a minute, and a minute
 * for which addMinute returns true also updates the money history. The same object keeps today's
 * contest, a queue of four coming ones and the flags of what the dog did today, and writes them
 * out as text. What it needs to know of the dog and of contest names comes through hooks, each
 * tested before it is called.
 */
#include "game/shell/TGameTime.h"

#include <algorithm>

#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TEkran.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/TPopUp.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"

TGameTimePtr gGameTime;
TGameTime::THooks TGameTime::hooks;
int TGameTime::remindersHeld = 0;

namespace {

// Ten units make a game minute, so one lasts at least a second of real time.
constexpr uint32_t kUnitMs = 100;
constexpr float kPendulumStep = 0.05f;
constexpr float kNeedReminderBelow = 10;

UString tabs(int n) { return UString(size_t(n), u'\t'); }

UString line(int depth, const UString& text) { return tabs(depth) + text + u"\n"; }

// Joins the values with commas: {1, 0, 10} gives "1, 0, 10".
UString ints(std::initializer_list<int> values) {
    UString out;
    for (int v : values) {
        if (!out.empty()) out += u", ";
        out += IntToText(v);
    }
    return out;
}

}  // namespace

int gameUnits() { return gGameTime ? gGameTime->units : 0; }

// Reads the texts by fixed line number: 1 to 12 are the months, 13 to 16 fill dTxt, and 18 to 20
// are the three reminders. Moving a line in the file therefore changes what is shown.
void TGameTime::setup(UStringView path) {
    TTxtFilePtr txt = loadTextFile(path);
    for (int k = 0; k < 12; ++k) {
        TData::nazwyMiesiecy[k] = textLine(txt, k + 1);
        TData::skrotyMiesiecy[k] = Left(TData::nazwyMiesiecy[k], 3);
    }
    for (int k = 0; k < 4; ++k) dTxt[k] = textLine(txt, 13 + k);
    glodnyTxt = textLine(txt, 18);
    spragnionyTxt = textLine(txt, 19);
    kapielTxt = textLine(txt, 20);
    najblizsze.clear();
    data = std::make_shared<TData>();
    if (gLoading) gLoading->addField();
}

void TGameTime::update() {
    // Cleared at the start of each update and set again by dodajMinute, so it stays 1 only until
    // the next update.
    minelaMinuta = 0;
    // Swings between 0 and 1. Both ends are clamped before the direction turns, so a long frame
    // cannot carry it outside the range.
    wahadelko += wsgn * kPendulumStep * gFrameDelta;
    if (wsgn > 0 && wahadelko > 1) {
        wahadelko = 1;
        wsgn = -1;
    } else if (wsgn < 0 && wahadelko < 0) {
        wahadelko = 0;
        wsgn = 1;
    }
    // Wrap-safe "the clock is beyond time".
    if (int32_t(ClockMillis() - time) > 0) addUnit();
}

// The next deadline counts from now, not from the missed one: after a stall of five seconds one
// unit is added, not fifty.
void TGameTime::addUnit() {
    ++units;
    time = ClockMillis() + kUnitMs;
    if (units % 10 == 0) dodajMinute();
}

void TGameTime::dodajMinute() {
    if (!data) data = std::make_shared<TData>();
    // The money history records the balance after the calendar's new day.
    if (data->addMinute() && gCashManager) gCashManager->update();
    minelaMinuta = 1;
}

void TGameTime::remindNeeds() {
    if (!hooks.dogNeed) return;  // no dog in the build
    if (remindersHeld > 0) return;
    if (hooks.dogIsSleeping && hooks.dogIsSleeping()) return;
    if (hooks.dogEscaped && hooks.dogEscaped()) return;
    // The in-game screen's fade gates the reminders.
    TEkran* screen = inGameScreen();
    // Only a fade of exactly 0 lets reminders through; without a screen this test is passed over.
    if (screen && screen->fade != 0) return;
    const std::pair<int, const UString*> reminders[] = {
        {0, &glodnyTxt}, {1, &spragnionyTxt}, {6, &kapielTxt}};
    for (const auto& [need, text] : reminders) {
        // A need of 9.9 brings its message, one of exactly 10 does not. Each need is judged by
        // itself, so one call can show several messages.
        if (hooks.dogNeed(need) >= kNeedReminderBelow) continue;
        if (gPopUp) gPopUp->mainLoop(*text, screen);
    }
}

// Takes one point from the traits tied to each thing not done, then clears the flags for the next
// day, even when no trait hook is set. The offset moves by 30 only when a trait drops, so the
// drops are evenly spaced.
void TGameTime::resetCechy() {
    if (hooks.addTrait) {
        float offset = 0;
        auto drop = [&](int trait) {
            hooks.addTrait(trait, -1.0f, offset);
            offset -= 30;
        };
        if (!bylSpacer) drop(4);
        // Costs two traits. With neither a walk nor the track done, traits 4, 3 and 2 drop at
        // offsets 0, -30 and -60.
        if (!bylTor) drop(3), drop(2);
        if (!byloGlaskanie) drop(0);
        if (!bylaZabawa) drop(1);
    }
    bylSpacer = bylTor = byloGlaskanie = bylaZabawa = 0;
}

// Draws a contest whose kind differs from the last one queued, redrawing until it does, so
// neighbours in the queue are never alike. Without a game passed in it uses GAME, and with none
// there either the level counts as 0.
TDzienPtr TGameTime::_stworzPrzyszly(const TGame* game) {
    if (!game) game = GAME.get();
    int kind = RandomInt(0, 2);
    while (!najblizsze.empty() && najblizsze.back()->konkurs == kind) kind = RandomInt(0, 2);
    const int p = game ? game->poziomKonkursu[kind] : 0;
    auto day = std::make_shared<TDzien>();
    day->konkurs = kind;
    // Within one of the level reached, held to 0 to 3: at level 0 a draw of -1 becomes 0, at level
    // 3 a draw of 4 becomes 3.
    day->rodzaj = std::clamp(RandomInt(p - 1, p + 1), 0, 3);
    return day;
}

// Adds one at a time, because each draw compares itself with the entry pushed just before it. A
// queue that already has four is left alone.
void TGameTime::_stworzNajblizsze() {
    while (najblizsze.size() < 4) {
        PrintLine(u"DODAJE");
        najblizsze.push_back(_stworzPrzyszly());
    }
}

UString TGameTime::dzisiejszyKonkurs() const {
    if (!hooks.levelName || !hooks.kindName) return UString();  // no contest names to give
    return hooks.levelName(rodzaj) + u" " + hooks.kindName(konkurs);
}

void TGameTime::startNewGame() {
    time = 0;
    units = 0;
    // Emptied first, since the refill only tops up to four and would otherwise keep the last
    // game's contests.
    najblizsze.clear();
    _stworzNajblizsze();
    const TDzienPtr today = _stworzPrzyszly();
    rodzaj = today->rodzaj;
    konkurs = today->konkurs;
    data = std::make_shared<TData>();
    data->day = 1;
    data->m = 0;
    data->h = 10;
    // A new dog has done nothing today: flags left from the last game would
    // spare it the first midnight's trait loss.
    bylSpacer = bylTor = byloGlaskanie = bylaZabawa = 0;
}

// Moves the front of the queue into today's contest and tops the queue up again. With an empty
// queue it returns null and leaves konkurs and rodzaj as they were.
TDzienPtr TGameTime::takeTodaysContest() {
    if (najblizsze.empty()) return nullptr;
    const TDzienPtr today = najblizsze.front();
    najblizsze.erase(najblizsze.begin());
    _stworzNajblizsze();
    konkurs = today->konkurs;
    rodzaj = today->rodzaj;
    return today;
}

// Carries over only the texts that setup read from file, so a load need not read them again. The
// month names are static in TData and need no copy; the queue, date and flags are not copied.
TGameTimePtr TGameTime::replacementForLoad() const {
    auto clock = std::make_shared<TGameTime>();
    for (int k = 0; k < 4; ++k) clock->dTxt[k] = dTxt[k];
    clock->glodnyTxt = glodnyTxt;
    clock->spragnionyTxt = spragnionyTxt;
    clock->kapielTxt = kapielTxt;
    return clock;
}

UString TGameTime::TimeTXT() const { return data ? data->time() : UString(); }

float TGameTime::GetDarkness() const { return data ? data->getDarkness() : 0.0f; }

UString TGameTime::save() const {
    // Without a date the defaults of TData are written, so the block keeps its form.
    const TData d = data ? *data : TData();
    UString out = line(1, u"time {");
    out += line(2, u"data = " + ints({d.day, d.m, d.h}));
    out += line(2, u"konkurs = " + ints({konkurs, rodzaj, bylKonkurs}));
    out += line(2, u"units = " + IntToText(units));
    out += line(2, u"bylSpacer = " + IntToText(bylSpacer));
    out += line(2, u"bylTor = " + IntToText(bylTor));
    out += line(2, u"byloGlaskanie = " + IntToText(byloGlaskanie));
    out += line(2, u"bylaZabawa = " + IntToText(bylaZabawa));
    // Queued contests are numbered from 1 in queue order, the soonest as "dzien1".
    for (size_t k = 0; k < najblizsze.size(); ++k) {
        const TDzien& day = *najblizsze[k];
        out += line(3, u"dzien" + IntToText(long(k + 1)) + u" = " +
                           ints({day.konkurs, day.rodzaj, day.n}));
    }
    out += line(1, u"}");
    return out;
}
