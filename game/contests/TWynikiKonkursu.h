// The results windows of the three contests: the player's score ranked
// against nineteen rivals, the promotion of a win, and what every contest's
// finish step shares once its screen has faded out (the prize, the level
// fall after a second or third place).
//
// Kinds: 0 beauty, 1 agility, 2 obedience. Today's kind and level are
// gGameTime->konkurs and gGameTime->rodzaj; the player's level per kind is
// GAME->poziomKonkursu[kind] (0..4).
//
// Opened by direct calls within game/contests from the beauty and obedience
// contests; the agility results by their entry gScreens.agilityResults, which
// the agility contest's tests stand in for.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TPalette.h"

class TWynikiKonkursu : public TScreenLoop {
public:
    static constexpr int kEntries = 20;       // nineteen rivals and the player
    static constexpr int kPlayerMark = 514;   // y of the player's entry
    static constexpr int kKinds = 3, kLevels = 4;

    TGuiPtr gui;  // "data/gui_wyniki.gui", the "ok" button
    int miejsce = 0;  // the player's place, 1..20

    virtual void setup() = 0;
    // The ranking: repeated maximum, a strictly greater score taking the
    // candidate's place, so among equal scores the earlier entry ranks
    // first. Entries of score 0 are never taken; the positions they would
    // fill get rival entries of score 0.
    static std::vector<TDim> posortuj(const std::vector<TDim>& table);
    // Builds the table (rivals from rivalScore, the player's score last, 0
    // entered as 1), ranks it and sets miejsce; a win promotes.
    void rank(const std::function<int()>& rivalScore, int playerScore);
    // Text in the colour on a warm-brown plate.
    static void drawTextR(UStringView text, float x, float y, TRGB colour = palette::kCream);
    // drawTextR centred on x = 400.
    static void drawRow(UStringView text, float y, TRGB colour = palette::kCream);
    // The place, centred in the room left of "ok" on the same row.
    static void drawPlace(UStringView text);

    // Behind the window the contest goes on; "ok" asks it to fade out.
    int update() override;
    int draw() override;
    void finish();

    // The prize of a place at a contest level; 0 for place 4 or worse.
    static int nagroda(int place, int level);
    // A win of a level-L contest lifts the player's level in that kind to
    // L + 1; it never lowers a higher level.
    static void promote(int kind, int level);

protected:
    // The contest screen drawn behind, whose fade finish sets.
    virtual TEkran* contestScreen() const = 0;
    // The contest's step behind the window: its whole update by default.
    virtual void updateContest();
    // The frame of every results window and its widgets.
    void drawFrame() const;
    // The window's own lines, over its frame and widgets.
    virtual void drawRows() = 0;
    // The applause, the window until "ok" (that click spent), then finish.
    int showUntilOk();
    bool react() override { return gui && gui->clickedItem(u"ok"); }
    void loadGui();
};

class TKonkursPieknosci;
class TKonkursPosluszenstwa;

class TWynikiKonkursuPieknosci : public TWynikiKonkursu {
public:
    int licznik = 0;  // items clicked
    UString txtPunkty1, txtPunkty2, txtPunkty3, txtTytul, txtSuma, txtMiejsce;
    int punkty1 = 0, punkty2 = 0, punkty3 = 0, suma = 0;
    int maxPoints = 0;  // the rivals' best, set by the contest before each run

    void setup() override;  // "txt/konkurspieknosci.txt" 4, 5, 6, 8, 9, 10
    // The score from the dog's coat, cleanliness and condition and the
    // clicks, the ranking; the contest's items stop falling.
    void prepare(int clicks);
    int mainLoop(int clicks);
    // The three parts of the beauty score (needs 0-based: 5 coat,
    // 6 cleanliness, 7 condition).
    static void score(const float* potrzeba, int clicks, int& p1, int& p2, int& p3);

protected:
    TEkran* contestScreen() const override;
    void drawRows() override;
};

class TWynikiKonkursuPosluszenstwa : public TWynikiKonkursu {
public:
    UString txtTrafione, txtNieTrafione, txtPunkty, txtTytul, txtMiejsce;

    void setup() override;  // "txt/konkursposluszenstwa.txt" 9, 10, 16, 11, 12
    void prepare();
    int mainLoop();

protected:
    TEkran* contestScreen() const override;
    void drawRows() override;
};

// The agility contest's numbers as the results window copies them.
struct TAgilityScore {
    int przeszkody = 0, przeszkodyPrzebyte = 0, przeszkodyOminiete = 0, punkty = 0;
    int maxPoints = 0;  // the rivals' scores are drawn up to 80 % of it
};

class TWynikiKonkursuAgility : public TWynikiKonkursu {
public:
    UString txtPrzeszkody, txtPrzebyte, txtOminiete, txtCzas, txtTytul, txtPunkty, txtMiejsce;
    int przeszkody = 0, przeszkodyPrzebyte = 0, przeszkodyOminiete = 0, punkty = 0;

    // The agility contest plugs itself in when it is set up: its screen
    // (drawn behind, asked to fade out by finish), its dog's animation step,
    // its numbers and its time text.
    struct TContest {
        TEkran* screen = nullptr;
        std::function<void()> updateAnim;
        std::function<TAgilityScore()> score;
        std::function<UString()> obliczCzas;
    };
    TContest konkurs;

    void setup() override;  // "txt/konkursAgility.txt" 4, 5, 6, 11, 8, 9, 10
    void prepare();
    int mainLoop();

protected:
    TEkran* contestScreen() const override { return konkurs.screen; }
    void updateContest() override;
    void drawRows() override;
};

// Steps 2 to 4 of a contest's finish step, after its screen has faded out:
// nothing for place 4 or worse (false: no podium either); else the prize
// of today's level with its rising text, and after a second or third place
// above level 0 the level-fall message over `behind` and the player's level
// in `kind` set to today's level - 1.
bool payPrize(int miejsce, int kind, TEkran* behind);
// The finish's road to the podium: payPrize, then for a prize the podium of
// the contest screen `podium` ("konkursPosluszenstwa", "konkursAgility") at
// today's level.
void prizeAndPodium(int miejsce, int kind, UStringView podium, TEkran* behind);

using TWynikiKonkursuPieknosciPtr = std::shared_ptr<TWynikiKonkursuPieknosci>;
using TWynikiKonkursuPosluszenstwaPtr = std::shared_ptr<TWynikiKonkursuPosluszenstwa>;
using TWynikiKonkursuAgilityPtr = std::shared_ptr<TWynikiKonkursuAgility>;

extern TWynikiKonkursuPieknosciPtr gWynikiKonkursuPieknosci;
extern TWynikiKonkursuPosluszenstwaPtr gWynikiKonkursuPosluszenstwa;
extern TWynikiKonkursuAgilityPtr gWynikiKonkursuAgility;
