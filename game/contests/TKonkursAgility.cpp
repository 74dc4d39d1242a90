/*
 * Runs the dog's agility race as a chain of states held in a string: begin shows the help, prepare
 * counts down, start is the race, end lets the dog run on until its animation is over, wyniki
 * opens the results, and NIC matches no step. The course scrolls past the dog, so an obstacle
 * stands on the screen at its x plus sx. In the race _updateRace has the next obstacle, firstObst,
 * either taken by przeszkoda or passed by omin. One field, raceTime, times both the countdown and
 * the race clock.
 */
#include "game/contests/TKonkursAgility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/contests/TWynikiKonkursu.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/globalSnd.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TKonkursAgilityPtr gKonkursAgility;

namespace {

constexpr TRGB kShoutOutline = palette::kBrown;
constexpr int kNearer = 200;       // the button may be clicked within minOd + this
constexpr float kLastBehind = 600;  // the last taken obstacle is this far behind at the end

UString twoDigits(int n) { return (n < 10 ? u"0" : u"") + IntToText(n); }

}  // namespace

void TKonkursAgility::setup() {
    gui = loadGui(u"data/gui_agility.gui");
    gui1 = loadGui(u"data/gui_konkurspieknosci.gui");
    TObwodka::loadImage();
    TTxtFilePtr t = loadTextFile(u"txt/konkursAgility.txt");
    for (int k = 0; k < 3; ++k) txtSwietnie[k] = textLine(t, 12 + k);
    txtPunkty = textLine(t, 15);
    txtHelp = textLine(t, 7);
    for (int k = 0; k < 4; ++k) txtStart[k] = textLine(t, 16 + k);
    txtNoGround = textLine(t, 20);
    txtNoTrees = textLine(t, 21);
    txtNoClouds = textLine(t, 22);
    loadingStep();
}

void TKonkursAgility::connectResults(TWynikiKonkursuAgility& window) {
    window.konkurs.screen = this;
    window.konkurs.updateAnim = [this] { _updateAnim(); };
    // The counters are read when the window asks, not when it is connected. These functions hold
    // this screen's bare pointer, so it must outlive their use.
    window.konkurs.score = [this] {
        return TAgilityScore{przeszkody, przeszkodyPrzeskoczone, przeszkodyOminiete, punkty, maxPoints};
    };
    window.konkurs.obliczCzas = [this] { return obliczCzas(); };
}

UString TKonkursAgility::sceneryProblem() const {
    if (!findAgilityBgElement(kGroundPiece) || ImageWidth(findAgilityBgElement(kGroundPiece)->img) <= 0)
        return txtNoGround;
    if (!randomAgilityBgElement(u"drzewko")) return txtNoTrees;
    if (!randomAgilityBgElement(u"chmurka")) return txtNoClouds;
    return UString();
}

int TKonkursAgility::mainLoop() {
    if (const UString why = sceneryProblem(); !why.empty()) {
        PrintLine(u"AGILITY : " + why);
        stage_.message(why, inGameScreen());
        return 0;
    }
    runVisit();
    return 0;
}

// --- preparation -------------------------------------------------------------------

void TKonkursAgility::prepare() {
    _prepareSelf();
    _prepareBackGround();
    prepareLayersAndDog();
    _prepareGui();
    // The course is laid out along w, so whatever settles w has to run before this.
    _prepareTrack();
}

void TKonkursAgility::_prepareSelf() {
    _prepareFade();
    STATE_Begin();
    startRun();
    // A new course's points, not the sum over every contest run so far.
    maxPoints = 0;
    aktPrzeszkoda = nullptr;
    obstn = -1;
    licz = 0;
    setne = 0;
    _updateSpeed();
    globalSnd::playMusic(5);
}

int TKonkursAgility::_prepareSize(int level) {
    switch (level) {
        case 1: return 28;
        case 2: return 36;
        case 3: return 44;
        default: return 16;
    }
}

void TKonkursAgility::_prepareBackGround() {
    const TElementTlaPtr ground = findAgilityBgElement(kGroundPiece);
    prepareGround(ground ? ground->img : nullptr, _prepareSize(gGameTime ? gGameTime->rodzaj : 0));
}

void TKonkursAgility::_prepareGui() {
    if (TGuiObjectPtr ok = gui1 ? gui1->getItem(u"ok") : nullptr) ok->setState(1, 1);
}

void TKonkursAgility::_prepareTrack() {
    track.clear();
    maxPoints = 0;
    // An estimate that takes 200 as an obstacle's width, while p moves by the real widths. With w
    // at 8000 and a gap of 600 it gives 6400 / 800 = 8, so at most 7 obstacles, the seventh an
    // "obrecz". Wider ones may reach w - 800 sooner and end the course without it.
    const int n = int(std::trunc((w - 1600) / float(ODSTEP_PRZESZKOD + 200)));
    float p = kCourseStart;
    for (int i = 1; i <= n - 1; ++i) {
        const TAgilityObjectPtr type =
            i == n - 1 ? findAgilityObject(u"obrecz") : randomAgilityObject(gAgilityObjects);
        if (p >= w - 800) break;
        if (!type) continue;  // an obstacle the catalogue lacks is left out
        auto slot = std::make_shared<TTrackObject>();
        slot->agilityO = type;
        slot->x = p;
        slot->y = kObstacleY;
        // Numbered by what is already placed, not by i, so a left-out obstacle makes no gap in the
        // numbers.
        slot->nr = int(track.size()) + 1;
        track.push_back(slot);
        maxPoints += type->punkty;
        p += float(type->width + ODSTEP_PRZESZKOD);
    }
    przeszkody = int(track.size());
}

// --- states ---------------------------------------------------------------------------

bool TKonkursAgility::is(UStringView name) const { return UpperCase(state) == name; }

void TKonkursAgility::STATE_Begin() { state = u"begin"; }

void TKonkursAgility::STATE_Prepare() {
    state = u"prepare";
    raceTime = ClockMillis() + 300;
    licz = 0;
    if (TGuiObjectPtr ok = gui1 ? gui1->getItem(u"ok") : nullptr) ok->setState(0, 0);
}

void TKonkursAgility::STATE_Start() {
    state = u"start";
    obstn = -1;
    getNextObstacle();
    if (TDogModel* m = TDogStage::model()) m->startAnimation(u"BIEG");
    omijaj = blisko = _maPrzebycPrzeszkode = 0;
    raceTime = ClockMillis() + 1000;
}

void TKonkursAgility::STATE_End() {
    // Must come before the state changes: the running hundredths count only while the state is
    // still "start".
    setne = is(u"START") ? runningHundredths() : setne;
    state = u"end";
}

void TKonkursAgility::STATE_Wyniki() { state = u"wyniki"; }

void TKonkursAgility::getNextObstacle() {
    ++obstn;
    // Past the last obstacle firstObst becomes empty, which is how the rest of the race knows that
    // none is left.
    firstObst = obstn >= 0 && obstn < int(track.size()) ? track[size_t(obstn)] : nullptr;
}

void TKonkursAgility::przeszkoda() {
    // Kept before getNextObstacle moves firstObst on; ostatniaPrzeszkoda later measures how far
    // behind the dog this obstacle is.
    aktPrzeszkoda = firstObst;
    takeObstacle();
    getNextObstacle();
    addTextParticle(txtSwietnie[RandomInt(0, 2)], 400, kShoutY, 0, -0.5f, 1, 0, 0.01f, gFontAklatan36,
                    kShoutOutline, palette::kHoneyLight);
}

void TKonkursAgility::omin() {
    runAround();
    // With none taken last, ostatniaPrzeszkoda has no distance to wait for. firstObst moves on
    // only when stepRunAround reports the end of the detour.
    aktPrzeszkoda = nullptr;
}

int TKonkursAgility::ostatniaPrzeszkoda() {
    if (firstObst) {
        PrintLine(u"NIE OSTATNIA PRZESZKODA");
        return 0;
    }
    PrintLine(u"OSTATNIA PRZESZKODA");
    if (!aktPrzeszkoda) {
        PrintLine(u"AKT PRZESZKODA FALSE");
        return 1;
    }
    const float behind = std::fabs(aktPrzeszkoda->x + sx - kDogScreenX);
    // Keeps the race going until the last obstacle is well past. If it stands at x 5000 and
    // kDogScreenX were 300, this holds once sx falls below -5300.
    if (behind > kLastBehind) {
        PrintLine(u"AKT PRZESZKODA I ABS OK");
        return 1;
    }
    PrintLine(u"ABS : " + FloatToText(behind));
    return 0;
}

void TKonkursAgility::scrollMap(float d) {
    scrollLayers(d);
    PrintLine(u"SX : " + FloatToText(sx) + u" ADX : " + FloatToText(d));
}

int TKonkursAgility::runningHundredths() const {
    // raceTime is the next second's reading: the hundredths are those gone
    // of the running second, 0..99 even in a frame that reads the clock a
    // little past raceTime.
    const int64_t left = int64_t(raceTime) - int64_t(ClockMillis());
    // With 700 ms left this is 100 - 70 = 30. Exactly at raceTime it would be 100, and 20 ms late
    // 102; both are held at 99.
    return int(std::clamp<int64_t>(100 - left / 10, 0, 99));
}

UString TKonkursAgility::obliczCzas() const {
    // Before the race the time reads zero; after it, where the race stopped.
    const int h = is(u"START") ? runningHundredths() : setne;
    // 75 seconds and 4 hundredths read "01:15:04". Minutes do not roll over into hours: 3725
    // seconds start with "62:05".
    return twoDigits(czas / 60) + u":" + twoDigits(czas % 60) + u":" + twoDigits(h);
}

// --- the frame ------------------------------------------------------------------------

int TKonkursAgility::update() {
    _updateSpeed();
    _updateClouds();
    _updateFade();
    _updateAnim();
    _updateState();
    updateParticles();
    if (gui) gui->update();
    updateRing();
    if (gui1) gui1->update();
    // Comes after _updateState, so a race that ends in this frame gets no further second, and czas
    // and setne stay a matching pair.
    _updateTimeCounter();
    return 0;
}

void TKonkursAgility::_updateState() {
    if (is(u"BEGIN")) {
        if (gui1 && gui1->clickedItem(u"ok")) STATE_Prepare();
    } else if (is(u"PREPARE")) {
        if (!timePassed(ClockMillis(), raceTime)) return;
        raceTime = ClockMillis() + 1000;
        // The first tick falls 300 ms after the button and the next ones a second apart: ticks 1
        // to 3 shout txtStart 0 to 2, and the fourth, at about 3.3 seconds, starts the race.
        ++licz;
        if (licz <= 3)
            addTextParticle(txtStart[licz - 1], 400, kShoutY, 0, -0.5f, 1, 0, 0.03f, gFontAklatan42, kShoutOutline,
                            palette::kBerryLight);
        else
            STATE_Start();
    } else if (is(u"START")) {
        _updateRace();
    } else if (is(u"END")) {
        scrollMap(-runSpeed * gFrameDelta);
        if (stepAnimation(dogRunSpeed * mnoznik)) {
            if (TDogModel* m = TDogStage::model()) m->startAnimation(u"nic");
            STATE_Wyniki();
        }
    } else if (is(u"WYNIKI")) {
        gScreens.agilityResults();
        dFade = 1;
        // No branch above matches this state, so the results open once for a run while the fade
        // goes on.
        state = u"NIC";
    }
}

void TKonkursAgility::_updateRace() {
    scrollMap(-runSpeed * gFrameDelta);
    blisko = 0;
    if (firstObst && firstObst->agilityO) {
        const float d = nextDistance();
        const int minOd = firstObst->agilityO->minOd;
        // With a minOd of 100, blisko is on from a distance below 300. Below 100 the choice falls:
        // a jump if _maPrzebycPrzeszkode is 1 by then, otherwise the way round.
        if (d < float(minOd + kNearer)) blisko = 1;
        if (d < float(minOd)) {
            if (_maPrzebycPrzeszkode == 1) {
                przeszkoda();
            } else {
                omin();
            }
        }
    }
    if (stepRunAround()) getNextObstacle();
    const int ended = stepAnimation();
    if (ended)
        if (TDogModel* m = TDogStage::model()) m->startAnimation(u"BIEG");
    // Waits for the end of an animation too, so the race does not stop in the middle of a
    // movement.
    if (ostatniaPrzeszkoda() && ended) STATE_End();
}

void TKonkursAgility::_updateTimeCounter() {
    if (!is(u"START") || !timePassed(ClockMillis(), raceTime)) return;
    // Set together with czas, because runningHundredths counts back from raceTime: the hundredths
    // return to 0 as the second is added.
    raceTime = ClockMillis() + 1000;
    ++czas;
}

bool TKonkursAgility::react() {
    commandNext();
    return false;
}

// --- drawing ----------------------------------------------------------------------

int TKonkursAgility::draw() {
    drawScenery();
    _drawTrackFirst(track);
    // Drawn between the two passes over the track, so the dog covers what the first painted and is
    // covered by the second.
    _drawDog();
    _drawTrackSecond(track);
    if (gui) gui->draw();
    _drawRing();
    _drawHelp();
    drawParticles();
    _drawInfo();
    _drawFade(true);
    return 0;
}

void TKonkursAgility::_drawHelp() {
    TGuiObjectPtr ok = gui1 ? gui1->getItem(u"ok") : nullptr;
    if (!ok || !ok->_v) return;
    // Centred over its "ok" (x 400), in the beauty show's help style.
    MyWindow::draw(1, 200, 180, 400, 300, 1);
    gui1->draw();
    // Cream on the window's brown.
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    // The window is 400 wide from x 200; 24 left free on each side gives a start at 224 and a
    // width of 352.
    drawTextBox(txtHelp, 224, 204, 352, u"JUSTIFY", 0, gFontAklatan18, 0);
    SetColor(255, 255, 255);
}

void TKonkursAgility::_drawInfo() {
    SetCurrentFont(gFontAklatan36);
    const UString text = obliczCzas();
    // Measured in the font set above and cut to a whole pixel: a width of 101 gives 349.5, so the
    // text starts at 349.
    const float t = std::trunc(400 - float(StringWidth(text)) / 2);
    drawTextPlate(t, 10, float(StringWidth(text)), float(FontHeight()));
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(text, t, 10);
    SetColor(255, 255, 255);
}

void TKonkursAgility::finish() {
    // The dog goes back before the hook runs, so the hook already finds it returned. An unset hook
    // is skipped.
    giveDogBack();
    if (hooks.afterFinish) hooks.afterFinish();
}
