/*
 * Ranks the player against randomly scored rivals, shows the result window of three contests and
 * pays the prizes. Each mainLoop() first runs prepare(), which collects the points and calls
 * rank(), and then showUntilOk(), so the rows have their values before the first draw. The shared
 * base draws the contest behind the window and leaves the rows to each contest's drawRows().
 * Paying is a separate step: prizeAndPodium() takes the finished place and goes through payPrize()
 * to the podium. The contest's kind and level come from gGameTime throughout.
 */
#include "game/contests/TWynikiKonkursu.h"

#include <algorithm>
#include <cmath>

#include "game/contests/ContestHelpers.h"
#include "game/contests/TKonkursPieknosci.h"
#include "game/contests/TKonkursPosluszenstwa.h"
#include "game/contests/TPodium.h"
#include "game/contests/TTekstManager.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"

TWynikiKonkursuPieknosciPtr gWynikiKonkursuPieknosci;
TWynikiKonkursuPosluszenstwaPtr gWynikiKonkursuPosluszenstwa;
TWynikiKonkursuAgilityPtr gWynikiKonkursuAgility;

namespace {

constexpr TRGB kYellow = palette::kHoneyLight;
constexpr TRGB kCyan = palette::kTealLight;
// The place shares its row with "ok" (x 460 to 590 of the .gui): centred in
// the room left of it.
constexpr float kPlaceCentreX = 330, kPlaceY = 430;

// Without a game time both helpers give 0, which is also a valid kind and level.
int todaysKind() { return gGameTime ? gGameTime->konkurs : 0; }
int todaysLevel() { return gGameTime ? gGameTime->rodzaj : 0; }

// "label: value"
UString row(const UString& label, long long value) { return label + u": " + IntToText(value); }

}  // namespace

// --- ranking, prizes, levels --------------------------------------------------

std::vector<TDim> TWynikiKonkursu::posortuj(const std::vector<TDim>& table) {
    // Selection sort, highest first, on a copy that shrinks as entries are taken. The result is as
    // long as the input: scores 3, 0, 5 come out as 5, 3, 0.
    std::vector<TDim> rest = table;
    std::vector<TDim> out;
    out.reserve(table.size());
    for (size_t pos = 0; pos < table.size(); ++pos) {
        TDim best;  // score 0, a rival
        size_t taken = rest.size();
        for (size_t i = 0; i < rest.size(); ++i) {
            // Strictly greater, so of equal scores the one earlier in the table comes first. An
            // entry of 0 or less is never picked; its position gets the default entry, which loses
            // the mark in y.
            if (rest[i].x > best.x) {
                best.x = rest[i].x;
                best.y = rest[i].y;
                taken = i;
            }
        }
        // When nothing was picked, taken still equals the size and there is nothing to erase.
        if (taken < rest.size()) rest.erase(rest.begin() + std::ptrdiff_t(taken));
        out.push_back(best);
    }
    return out;
}

// Calls rivalScore once for each rival, sets miejsce to the player's 1-based place and raises the
// stored level on a win. The player sits last in the table, so a rival with the same score is
// placed ahead.
void TWynikiKonkursu::rank(const std::function<int()>& rivalScore, int playerScore) {
    std::vector<TDim> table(kEntries);
    for (int i = 0; i < kEntries - 1; ++i) table[size_t(i)].x = float(rivalScore());
    TDim& player = table.back();
    // At least 1, because posortuj() drops the mark of an entry scoring 0 and the player could not
    // be found again.
    player.x = float(playerScore > 0 ? playerScore : 1);
    player.y = kPlayerMark;
    const std::vector<TDim> ranked = posortuj(table);
    miejsce = kEntries;
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i].y == kPlayerMark) {
            miejsce = int(i) + 1;
            break;
        }
    }
    if (miejsce == 1) promote(todaysKind(), todaysLevel());
}

int TWynikiKonkursu::nagroda(int place, int level) {
    static const int kPrizes[3][kLevels] = {
        {250, 400, 700, 1500}, {180, 300, 500, 1000}, {120, 250, 400, 700}};
    // Guards both indexes; anything outside the table is worth 0. Place 2 at level 1 gives
    // kPrizes[1][1] = 300.
    if (place < 1 || place > 3 || level < 0 || level >= kLevels) return 0;
    return kPrizes[place - 1][level];
}

void TWynikiKonkursu::promote(int kind, int level) {
    if (!GAME || kind < 0 || kind >= kKinds) return;
    int& poziom = GAME->poziomKonkursu[kind];
    // Winning at level 1 stores 2. The maximum keeps a win at a lower level from reducing what was
    // already reached.
    poziom = std::max(poziom, level + 1);
}

bool payPrize(int miejsce, int kind, TEkran* behind) {
    // The false return also tells prizeAndPodium() to skip the podium.
    if (miejsce < 1 || miejsce > 3) return false;
    // Read once, so the prize, the message's condition and the stored level all rest on the same
    // value.
    const int level = todaysLevel();
    const int prize = TWynikiKonkursu::nagroda(miejsce, level);
    if (gCashManager) gCashManager->addCash(prize);
    addTextParticle(u"+" + IntToText(prize) + u"$", 400, 300, 0, -0.8f, 0.6f, 0, 0.005f,
                    gFontAklatan24, palette::kBrown, kYellow);
    // A first place needs no level change here, since rank() has already called promote(). Level 0
    // is left out because there is no level below it.
    if (miejsce >= 2 && level > 0) {
        if (gPopUp && gTekstManager) gPopUp->mainLoop(gTekstManager->getPopUpText(3), behind);
        if (GAME && kind >= 0 && kind < TWynikiKonkursu::kKinds)
            GAME->poziomKonkursu[kind] = level - 1;
    }
    return true;
}

// --- drawing ------------------------------------------------------------------

void TWynikiKonkursu::drawTextR(UStringView text, float x, float y, TRGB colour) {
    drawPlatedText(text, x, y, colour);
}

void TWynikiKonkursu::drawRow(UStringView text, float y, TRGB colour) {
    // Centred on x = 400, the middle of the frame from 200 to 600: a text 120 wide starts at 340.
    // The width is that of the current font, so the caller must set the font first.
    drawTextR(text, 400 - float(StringWidth(text)) / 2, y, colour);
}

void TWynikiKonkursu::drawPlace(UStringView text) {
    // Sets its own font before measuring and leaves it set, so rows drawn afterwards would need
    // theirs set again.
    SetCurrentFont(gFontAklatan24);
    drawTextR(text, kPlaceCentreX - float(StringWidth(text)) / 2, kPlaceY, kCyan);
}

void TWynikiKonkursu::drawFrame() const {
    resetDrawState();
    SetRotation(0);
    // Down to y = 530: the "ok" under the rows sits inside the frame.
    MyWindow::draw(1, 200, 200, 400, 330, 1);
    if (gui) gui->draw();
    // The gui may have changed the drawing state; the rows are drawn next and start from a clean
    // one.
    resetDrawState();
}

int TWynikiKonkursu::update() {
    updateContest();
    gui->update();
    return 0;
}

void TWynikiKonkursu::updateContest() {
    // The contest goes on updating behind the window; a contest whose update could reopen the
    // results must be stopped in prepare().
    if (TEkran* contest = contestScreen()) contest->update();
}

int TWynikiKonkursu::draw() {
    // Back to front: contest, frame with its buttons, then the rows on top.
    if (TEkran* contest = contestScreen()) contest->draw();
    drawFrame();
    drawRows();
    return 0;
}

void TWynikiKonkursu::finish() {
    if (TEkran* contest = contestScreen()) contest->dFade = 1;
}

int TWynikiKonkursu::showUntilOk() {
    globalSnd::oklaski();
    runLoop();
    clearDialogInput(false);
    // Comes after the loop, so the contest's dFade is untouched while the results are on show.
    finish();
    return 0;
}

void TWynikiKonkursu::loadGui() {
    // The leading :: is needed, because this method's own name hides the global loader.
    gui = ::loadGui(u"data/gui_wyniki.gui");
    loadingStep();
}

// --- beauty -------------------------------------------------------------------

void TWynikiKonkursuPieknosci::setup() {
    const TTxtFilePtr f = loadTextFile(u"txt/konkurspieknosci.txt");
    txtPunkty1 = textLine(f, 4);
    txtPunkty2 = textLine(f, 5);
    txtPunkty3 = textLine(f, 6);
    txtTytul = textLine(f, 8);
    txtSuma = textLine(f, 9);
    txtMiejsce = textLine(f, 10);
    loadGui();
}

void TWynikiKonkursuPieknosci::score(const float* p, int clicks, int& p1, int& p2, int& p3) {
    // Fractions are dropped at each step. Condition 87.5 gives 8; coat 75 and cleanliness 68 give
    // (7 + 6) / 2 = 6; 20 clicks give 6.
    p1 = int(std::trunc(p[TDog::KONDYCJA] / 10.0));
    p2 = (int(std::trunc(p[TDog::SIERSC])) / 10 + int(std::trunc(p[TDog::CZYSTOSC])) / 10) / 2;
    p3 = clicks / 3;
}

void TWynikiKonkursuPieknosci::prepare(int clicks) {
    licznik = clicks;
    // The contest's update runs behind this window: with its items still
    // falling it would open the results again.
    if (gKonkursPieknosci) gKonkursPieknosci->gameStart = 0;
    PrintLine(u"MAX POINTS : " + IntToText(maxPoints));
    punkty1 = punkty2 = 0;
    // Set before the dog is looked at, so without a dog the clicks still count and the other two
    // stay 0.
    punkty3 = clicks / 3;
    if (GAME && GAME->dog) score(GAME->dog->potrzeba, clicks, punkty1, punkty2, punkty3);
    suma = punkty1 + punkty2 + punkty3;
    // Must follow the sum, which is the player's score in the ranking. Rivals draw from 2 to
    // maxPoints.
    rank([this] { return RandomInt(2, maxPoints); }, suma);
    PrintLine(u"MIEJSCE : " + IntToText(miejsce));
}

int TWynikiKonkursuPieknosci::mainLoop(int clicks) {
    prepare(clicks);
    return showUntilOk();
}

TEkran* TWynikiKonkursuPieknosci::contestScreen() const { return gKonkursPieknosci.get(); }

void TWynikiKonkursuPieknosci::drawRows() {
    SetCurrentFont(gFontAklatan24);
    drawRow(txtTytul, 210, kYellow);
    SetCurrentFont(gFontAklatan18);
    drawRow(row(txtPunkty1, punkty1), 265);
    drawRow(row(txtPunkty2, punkty2), 300);
    drawRow(row(txtPunkty3, punkty3), 335);
    drawRow(row(txtSuma, suma), 380);
    drawPlace(row(txtMiejsce, miejsce));
}

// --- obedience ----------------------------------------------------------------

void TWynikiKonkursuPosluszenstwa::setup() {
    const TTxtFilePtr f = loadTextFile(u"txt/konkursposluszenstwa.txt");
    txtTrafione = textLine(f, 9);
    txtNieTrafione = textLine(f, 10);
    txtPunkty = textLine(f, 16);
    txtTytul = textLine(f, 11);
    txtMiejsce = textLine(f, 12);
    loadGui();
}

void TWynikiKonkursuPosluszenstwa::prepare() {
    // Without the contest object both values are 0, and rank() then enters the player with 1.
    const int maxscore = gKonkursPosluszenstwa ? gKonkursPosluszenstwa->maxscore : 0;
    const int punkty = gKonkursPosluszenstwa ? gKonkursPosluszenstwa->punkty : 0;
    rank([maxscore] { return RandomInt(0, maxscore); }, punkty);
    PrintLine(u"MIEJSCE : " + IntToText(miejsce));
}

int TWynikiKonkursuPosluszenstwa::mainLoop() {
    prepare();
    return showUntilOk();
}

TEkran* TWynikiKonkursuPosluszenstwa::contestScreen() const { return gKonkursPosluszenstwa.get(); }

void TWynikiKonkursuPosluszenstwa::drawRows() {
    const TKonkursPosluszenstwa* k = gKonkursPosluszenstwa.get();
    const int trafione = k ? k->trafione : 0;
    // The number of tasks; the missed ones are this minus the hits.
    const int zadania = k ? int(k->zadania.size()) : 0;
    SetCurrentFont(gFontAklatan24);
    drawRow(txtTytul, 210, kYellow);
    // Joined without row(), so no colon is added and the number follows the label's text directly.
    drawRow(txtPunkty + IntToText(k ? k->punkty : 0), 270);
    SetCurrentFont(gFontAklatan18);
    drawRow(row(txtTrafione, trafione), 315);
    drawRow(row(txtNieTrafione, zadania - trafione), 350);
    drawPlace(row(txtMiejsce, miejsce));
}

// --- agility ------------------------------------------------------------------

void TWynikiKonkursuAgility::setup() {
    const TTxtFilePtr f = loadTextFile(u"txt/konkursAgility.txt");
    txtPrzeszkody = textLine(f, 4);
    txtPrzebyte = textLine(f, 5);
    txtOminiete = textLine(f, 6);
    txtCzas = textLine(f, 11);
    txtTytul = textLine(f, 8);
    txtPunkty = textLine(f, 9);
    txtMiejsce = textLine(f, 10);
    loadGui();
}

void TWynikiKonkursuAgility::prepare() {
    // A missing score callback gives a default score, so the window can still be prepared.
    const TAgilityScore s = konkurs.score ? konkurs.score() : TAgilityScore{};
    przeszkody = s.przeszkody;
    przeszkodyPrzebyte = s.przeszkodyPrzebyte;
    przeszkodyOminiete = s.przeszkodyOminiete;
    punkty = s.punkty;
    // Rivals reach at most 80 percent of the maximum, rounded down: a maximum of 32 gives 25, so a
    // player with 26 or more is sure to win.
    const int top = int(std::trunc(float(s.maxPoints) * 0.8f));
    rank([top] { return RandomInt(2, top); }, punkty);
}

int TWynikiKonkursuAgility::mainLoop() {
    prepare();
    return showUntilOk();
}

void TWynikiKonkursuAgility::updateContest() {
    // Replaces the base version, so only the animation callback runs behind this window, not the
    // update of the contest screen.
    if (konkurs.updateAnim) konkurs.updateAnim();
}

void TWynikiKonkursuAgility::drawRows() {
    SetCurrentFont(gFontAklatan24);
    drawRow(txtTytul, 210, kYellow);
    SetCurrentFont(gFontAklatan18);
    drawRow(row(txtPrzeszkody, przeszkody), 250);
    drawRow(row(txtPrzebyte, przeszkodyPrzebyte), 280);
    drawRow(row(txtOminiete, przeszkodyOminiete), 310);
    // Asked for at each draw rather than stored by prepare() like the counts; without the callback
    // the label stands alone.
    drawRow(txtCzas + u": " + (konkurs.obliczCzas ? konkurs.obliczCzas() : UString()), 340);
    drawRow(row(txtPunkty, punkty), 370);
    drawPlace(row(txtMiejsce, miejsce));
}

void prizeAndPodium(int miejsce, int kind, UStringView podium, TEkran* behind) {
    // payPrize() stands first in the condition, so the money is paid even when there is no podium
    // object. The podium opens only for places 1 to 3.
    if (payPrize(miejsce, kind, behind) && gPodium)
        gPodium->mainLoop(miejsce, podium, gGameTime ? gGameTime->rodzaj : 0);
}
