/*
 * Shows the game's days one page at a time and makes the record of a new day. mainLoop picks
 * today's page and runs the loop, in which react turns pages or opens a further window, update
 * settles the arrows and the photo under the pointer, and draw paints the pages over the in-game
 * screen. The page, aktDay, points at a record in the game's own list, and its place there is
 * looked up afresh for each turn, so the list may grow while the calendar is open. setup has to
 * run first, because gui is used without a check.
 */
#include "game/contests/TKalendarz.h"

#include <algorithm>

#include "game/contests/TAparat.h"
#include "game/contests/TDaneKonkursow.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TTekstManager.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TKalendarzPtr gKalendarz;

namespace {

const char16_t* const kGuiPath = u"data/gui_kalendarz.gui";
const int kThumbW = 40, kThumbH = 30;
const int kShadow = 3;
const int kPreviewOffset = 50;
const int kBandMiddle = 116;  // the title band's middle row

const std::vector<TDzienKalendarzaPtr>& days() {
    static const std::vector<TDzienKalendarzaPtr> none;
    return GAME ? GAME->dni : none;
}

void setActive(const TGui& gui, UStringView name, int active) {
    if (TGuiObjectPtr w = gui.getItem(name)) w->setState(1, active);
}

// StringWidth measures in the current font, so the font must be set before the call. Halves are
// whole: a width of 101 about 400 starts at 350.
int centredX(int centre, UStringView text) { return centre - StringWidth(text) / 2; }

}  // namespace

void TKalendarz::setup() {
    const TTxtFilePtr texts = loadTextFile(u"txt/kalendarz.txt");
    tytul = textLine(texts, 1);
    konkursyTxt = textLine(texts, 2);
    dniZycia = textLine(texts, 3);
    dzisiejszyKonkurs = textLine(texts, 5);
    fotyDzisiaj = textLine(texts, 7);
    const TTxtFilePtr time = loadTextFile(u"txt/time.txt");
    for (int i = 0; i < 4; ++i) dTxt[i] = textLine(time, 13 + i);
    gui = loadGui(kGuiPath);
    loadingStep();
}

void TKalendarz::reloadGui() { gui = loadGui(kGuiPath); }

// --- days ----------------------------------------------------------------------

TDzienKalendarzaPtr TKalendarz::createNewDay() {
    auto day = std::make_shared<TDzienKalendarza>();
    // Counted before the new day joins the list: with 4 days there, this one is number 5. The
    // caller must add it afterwards, or the next day gets the same number.
    day->nr = int(days().size()) + 1;
    przyporzadkujKonkurs(day);
    const bool first = days().empty();
    if (gTekstManager)
        day->txt = first ? gTekstManager->getKalendarzStartTxt() : gTekstManager->getKalendarzRandomTxt();
    // An open calendar turns to the new day at once. The first day leaves aktDay as it is; prepare
    // sets the page on opening.
    if (!first) aktDay = day;
    return day;
}

TDzienKalendarzaPtr TKalendarz::przyporzadkujKonkurs(const TDzienKalendarzaPtr& day) {
    if (gGameTime) gGameTime->takeTodaysContest();
    return day;
}

void TKalendarz::DEBUG_addDay() {
    if (GAME) GAME->dodajDzien();
}

int TKalendarz::aktIndex() const {
    const auto& all = days();
    const auto it = std::find(all.begin(), all.end(), aktDay);
    return it == all.end() ? -1 : int(it - all.begin());
}

void TKalendarz::nextDay() {
    const int i = aktIndex();
    // On the last page nothing moves: with 5 days and i at 4, 5 < 5 fails. An index of -1, a page
    // not in the list, is stopped by the first test.
    if (i >= 0 && i + 1 < int(days().size())) aktDay = days()[size_t(i + 1)];
}

void TKalendarz::prevDay() {
    const int i = aktIndex();
    if (i > 0) aktDay = days()[size_t(i - 1)];
}

// --- the screen ------------------------------------------------------------------

void TKalendarz::prepare() {
    aktDay = GAME ? GAME->dzien : nullptr;
    // The in-game screen is drawn behind, still; its tooltip would stay.
    if (inGame()) inGame()->clearTooltip();
    overFoto.reset();
    overAlpha = -1;
    // Keys hit in the screen behind (the arrows mean nothing there) must not
    // act here.
    ClearKeyboard();
    PrintLine(u"KALENDARZ");
}

int TKalendarz::mainLoop() {
    prepare();
    runLoop();
    overFoto.reset();
    return 0;
}

bool TKalendarz::react() {
    if (KeyHitCount(VK_ESCAPE) > 0) return true;
    if (gui->clickedItem(u"ok")) return true;
    if (gui->clickedItem(u"next")) {
        nextDay();
        globalSnd::pageTurn();
    }
    if (gui->clickedItem(u"prev")) {
        prevDay();
        globalSnd::pageTurn();
    }
    if (gui->clickedItem(u"foto") && gAparat) gAparat->mainLoop(nullptr);
    // The window runs its own loop inside this call with the calendar as the screen behind it;
    // react goes on only after it has faded out.
    if (gui->clickedItem(u"konkursy") && gDaneKonkursow) gDaneKonkursow->mainLoop(this);
    if (KeyHitCount('L') > 0) reloadGui();
    if (KeyHitCount(VK_RIGHT) > 0) DEBUG_addDay();
    return false;
}

int TKalendarz::update() {
    _updateGui();
    _updateOver();
    return 0;
}

void TKalendarz::_updateGui() {
    const auto& all = days();
    // With no day or one day there is nowhere to turn. Otherwise both arrows are switched on first
    // and the one at an end of the list off again, so no state is left over from the last page.
    if (all.size() < 2) {
        setActive(*gui, u"prev", 0);
        setActive(*gui, u"next", 0);
    } else {
        setActive(*gui, u"prev", 1);
        setActive(*gui, u"next", 1);
        if (aktDay == all.front())
            setActive(*gui, u"prev", 0);
        else if (aktDay == all.back())
            setActive(*gui, u"next", 0);
    }
    gui->update();
}

void TKalendarz::_updateOver() {
    // overFoto and overAlpha keep their values here, but _drawAktualnyFoty stops on the same test,
    // so a day without photos gets no preview.
    if (!aktDay || aktDay->zdjecia.empty()) return;
    TFotoPtr hit;
    // Photos past kThumbs have no place on the page and cannot be pointed at. The places are 50
    // apart and kThumbW is 40, so the pointer is over one at most, and over none in the gaps.
    const int shown = std::min(int(aktDay->zdjecia.size()), kThumbs);
    for (int i = 0; i < shown; ++i)
        if (gMouse.inRect(int(thumbX(i)), int(kThumbY), kThumbW, kThumbH)) hit = aktDay->zdjecia[size_t(i)];
    if (!hit) {
        overFoto.reset();
        overAlpha = -1;
    } else if (hit == overFoto) {
        // From -1 at 0.02 a frame it takes 50 frames to reach 0, the wait before the preview
        // shows, and 50 more to reach full opacity. Moving to another thumbnail starts the wait
        // again.
        overAlpha += kPreviewStep * gFrameDelta;
    } else {
        overFoto = hit;
        overAlpha = -1;
    }
    SetScale(1, 1);
    SetAlpha(1);
    if (overFoto && gMouse.leftPressed) {
        const TFotoPtr photo = overFoto;
        if (gAparat) gAparat->showImage(photo, 1);
        // Empties the platform's and the toolkit's mouse records, so that a click made before this
        // point does not act on the calendar afterwards.
        ClearMouse();
        gMouse.clear();
    }
}

// The order is the stacking: the day's page comes last, because the enlarged preview it ends with
// spreads over its surroundings and must not be painted over.
int TKalendarz::draw() {
    _drawBack();
    _drawGui();
    _drawNajblizsze();
    _drawAktualny();
    return 0;
}

void TKalendarz::_drawBack() {
    if (TEkran* screen = inGameScreen()) screen->draw();
}

void TKalendarz::_drawGui() {
    gui->draw();
    SetScale(1, 1);
    SetAlpha(1);
    // On the band itself, which is the title's plate (rows 98 to 134), in
    // the ink of the info boxes' titles.
    SetCurrentFont(gFontAklatan24);
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    DrawString(tytul, float(centredX(400, tytul)), float(kBandMiddle - FontHeight() / 2));
    SetColor(255, 255, 255);
}

void TKalendarz::_drawNajblizsze() {
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    SetCurrentFont(gFontBlueHigh10c);
    DrawString(konkursyTxt, float(centredX(560, konkursyTxt)), 150);
    DrawLine(470, 175, 650, 175);
    if (!gGameTime) return;
    const auto& coming = gGameTime->najblizsze;
    // Four is the number of labels in dTxt, so a longer list is cut here. Rows are 60 apart: i = 2
    // puts the label at 300 and its box at 324.
    for (int i = 0; i < int(coming.size()) && i < 4; ++i) {
        const TDzienPtr& day = coming[size_t(i)];
        // The row comes from i, so a missing entry leaves its row blank and the later ones keep
        // their own labels.
        if (!day) continue;
        SetCurrentFont(gFontBlueHigh10b);
        SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
        DrawString(dTxt[i] + u":", 490, float(180 + 60 * i));
        SetColor(palette::kBrownSoft.r, palette::kBrownSoft.g, palette::kBrownSoft.b);
        const UString level = gPanelKonkursu ? gPanelKonkursu->levelName(day->rodzaj) : UString();
        const UString kind = gPanelKonkursu ? gPanelKonkursu->kindName(day->konkurs) : UString();
        drawTextBox(level + u" " + kind, 490, 204 + 60 * i, 150, u"CENTER", 0, nullptr, 0);
    }
    SetColor(255, 255, 255);
}

void TKalendarz::_drawAktualny() {
    _drawDzisiejszy();
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    DrawLine(190, 337, 428, 337);
    if (aktDay) {
        SetCurrentFont(gFontBlueHigh10c);
        const UString number = dayTitle(aktDay->nr);
        DrawString(number, float(centredX(310, number)), 150);
        SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);  // the day's words, the page's main text
        SetCurrentFont(gFontBlueHigh10b);
        drawTextBox(przetworz(aktDay->txt), 200, 180, 230, u"LEFT", 0, nullptr, 0);
        _drawAktualnyFoty();
    }
    SetColor(255, 255, 255);
}

void TKalendarz::_drawDzisiejszy() {
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    SetCurrentFont(gFontBlueHigh10b);
    const UString today = gGameTime ? gGameTime->dzisiejszyKonkurs() : UString();
    drawTextBox(dzisiejszyKonkurs + today, 190, 340, 240, u"CENTER", 0, nullptr, 0);
}

UString TKalendarz::dayTitle(int nr) const {
    // "#" in the text stands for the number ("Day #"); without one the
    // number goes first.
    const size_t mark = dniZycia.find(u'#');
    if (mark == UString::npos) return IntToText(nr) + u" " + dniZycia;
    // Only the first mark is replaced. In "Day #" it stands at 4, so day 7 gives "Day " + "7" + an
    // empty rest.
    return dniZycia.substr(0, mark) + IntToText(nr) + dniZycia.substr(mark + 1);
}

UString TKalendarz::przetworz(UStringView text) const {
    return gTekstManager ? gTekstManager->przetworzTekst2(text) : UString(text);
}

void TKalendarz::_drawAktualnyFoty() {
    if (!aktDay || aktDay->zdjecia.empty()) return;
    // Dark on the page: a white caption with an outline reads poorly on cream.
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    SetCurrentFont(gFontBlueHigh10a);
    drawTextBox(fotyDzisiaj, 200, 285, 240, u"CENTER", 0, nullptr, 0);

    SetScale(kThumbScale, kThumbScale);
    float overX = 0, overY = 0;
    const int shown = std::min(int(aktDay->zdjecia.size()), kThumbs);
    for (int i = 0; i < shown; ++i) {
        const TFotoPtr& photo = aktDay->zdjecia[size_t(i)];
        if (!photo) continue;
        const float x = thumbX(i), y = kThumbY;
        SetColor(0, 0, 0);
        SetAlpha(0.4f);
        DrawImage(photo->image(), x + kShadow, y + kShadow);
        SetAlpha(1);
        if (photo == overFoto) {
            SetColor(200, 200, 200);
            // Remembered here and used after the loop, so that the preview also covers the
            // thumbnails drawn after its own.
            overX = x + kShadow;
            overY = y + kShadow;
        } else {
            SetColor(255, 255, 255);
        }
        DrawImage(photo->image(), x, y);
    }
    SetColor(255, 255, 255);
    _drawOverFoto(overX, overY);
    SetScale(1, 1);
    SetAlpha(1);
}

void TKalendarz::_drawOverFoto(float x, float y) {
    if (overAlpha <= 0 || !overFoto) return;
    const float left = x - kPreviewOffset, top = y - kPreviewOffset;
    // overAlpha goes on growing while the pointer rests on the photo, hence the cap.
    SetAlpha(std::min(overAlpha, 1.0f));
    SetScale(kPreviewScale, kPreviewScale);
    DrawImage(overFoto->image(), left, top);
    SetScale(1, 1);
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    // Cut to whole pixels. The first thumbnail passes x = 213, so left is 163, and a photo 800
    // wide at 0.3 ends at 403.
    const float right = float(int(left + overFoto->width() * kPreviewScale));
    const float bottom = float(int(top + overFoto->height() * kPreviewScale));
    DrawLine(left, top, right, top);
    DrawLine(right, top, right, bottom);
    DrawLine(right, bottom, left, bottom);
    DrawLine(left, bottom, left, top);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(kThumbScale, kThumbScale);
}
