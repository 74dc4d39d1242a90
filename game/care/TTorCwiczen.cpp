#include "game/care/TTorCwiczen.h"

#include <algorithm>
#include <cmath>

#include "game/care/TElementOgrodu.h"
#include "game/care/TKupnoAgility.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPauza.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"

TTorCwiczenPtr gTorCwiczen;

namespace {

constexpr float kHedgeY = 272;
constexpr float kShadowStep = 2;
constexpr TRGB kYellow = palette::kHoneyLight;
constexpr float kResultY = 480;  // the run's result, on the calm grass above "Go!"
constexpr float kHintY = 500;    // where the free slots are: above the line on how to stop

const std::vector<TTrackObjectPtr>& slots() {
    static const std::vector<TTrackObjectPtr> none;
    return GAME ? GAME->agility : none;
}

}  // namespace

void TTorCwiczen::setup() {
    TTxtFilePtr t = loadTextFile(u"txt/tor.txt");
    nieMaPrzeszkod = textLine(t, 1);
    stopConstructTxt = textLine(t, 2);
    zmeczonyPies = textLine(t, 3);
    wynikTxt = textLine(t, 4);
    wolneNaPrawoTxt = textLine(t, 5);
    wolneNaLewoTxt = textLine(t, 6);
    brakMiejscaTxt = textLine(t, 7);
    gui = loadGui(u"data/gui_tor.gui");
    // The ring is the contest's; a track set up on its own loads it too.
    if (!TObwodka::img) TObwodka::loadImage();
    loadingStep();
}

int TTorCwiczen::mainLoop() {
    runVisit();
    return 0;
}

void TTorCwiczen::prepare() {
    _prepareSelf();
    _prepareBackGround();
    prepareLayersAndDog();
    lock();
}

void TTorCwiczen::_prepareSelf() {
    _prepareFade();
    STATE_Begin();
    startRun();
    agObject = nullptr;
    closest = nullptr;
    trasa.clear();
    back2 = nullptr;
    _backAlpha = 0;
    wynik.clear();
    _updateSpeed();
}

void TTorCwiczen::_prepareBackGround() {
    const TElementDataPtr ground = findGardenElementData(kGroundPiece);
    prepareGround(ground ? ground->img : nullptr, kGroundPieces);
}

void TTorCwiczen::finish() {
    giveDogBack();
    obwodka = nullptr;
    back2 = nullptr;
    agObject = nullptr;
    gMouse.setCursor(u"normal");
}

void TTorCwiczen::save() {
    if (!saveGameInPlay()) tellSaveFailed(this);
}

// --- the strip ---------------------------------------------------------------------

float TTorCwiczen::scrollMap(float dx) {
    // A strip narrower than the screen does not scroll at all.
    const float lowest = w > 800 ? -(w - 800) : 0;
    const float to = std::clamp(sx + dx, lowest, 0.0f);
    dx = to - sx;
    if (dx == 0) return 0;
    scrollLayers(dx);
    if (!is(u"START"))
        if (TDogModel* m = TDogStage::model()) m->x += dx * kDogUnitsPerPixel;
    return dx;
}

void TTorCwiczen::centerOnDog() {
    scrollMap(-sx);
    if (TDogModel* m = TDogStage::model()) {
        m->x = 0;
        m->_updateModel(dogFactor());
    }
}

namespace {
TTrackObjectPtr closestSlot(float sx, bool occupied) {
    for (const TTrackObjectPtr& s : slots())
        if (s && bool(s->agilityO) == occupied && std::fabs(s->x + sx - float(gMouse.x)) < TTorCwiczen::kSlotReach &&
            std::fabs(s->y - float(gMouse.y)) < TTorCwiczen::kSlotReach)
            return s;
    return nullptr;
}
}  // namespace

TTrackObjectPtr TTorCwiczen::getClosestTO() const { return closestSlot(sx, false); }

TTrackObjectPtr TTorCwiczen::getClosestTO2() const { return closestSlot(sx, true); }

int TTorCwiczen::liczbaPrzeszkod() const {
    return int(std::count_if(slots().begin(), slots().end(),
                             [](const TTrackObjectPtr& s) { return s && s->agilityO; }));
}

UString TTorCwiczen::freeSlotHint() const {
    if (!agObject || !is(u"CONSTRUCT")) return {};
    bool left = false, right = false;
    for (const TTrackObjectPtr& s : slots()) {
        if (!s || s->agilityO) continue;
        const float at = s->x + sx;
        if (at >= 0 && at <= 800) return {};
        (at < 0 ? left : right) = true;
    }
    if (right) return wolneNaPrawoTxt;
    return left ? wolneNaLewoTxt : brakMiejscaTxt;
}

// --- building and demolishing ------------------------------------------------------------

void TTorCwiczen::kupno() {
    wynik.clear();
    gMouse.setCursor(u"normal");
    TAgilityObjectPtr bought = gKupnoAgility ? gKupnoAgility->mainLoop() : nullptr;
    if (!bought) return;
    agObject = bought;
    state = u"CONSTRUCT";
    unLock();
}

void TTorCwiczen::wyburzanie() {
    wynik.clear();
    agObject = std::make_shared<TAgilityObject>();
    agObject->id = u"DEMOLISH";
    gMouse.setCursor(u"buld");
    state = u"DEMOLISH";
    unLock();
}

void TTorCwiczen::stopHolding() {
    agObject = nullptr;
    closest = nullptr;
    STATE_Begin();
    lock();
    gMouse.setCursor(u"normal");
}

void TTorCwiczen::priceParticle(const TTrackObject& slot, const UString& text, TRGB colour) {
    addTextParticle(text, slot.x + sx, slot.y, 0, -1, 1, 0, 0.03f, gFontAklatan24, kYellow, colour);
}

void TTorCwiczen::placeObject() {
    const int price = agObject->cena;
    closest->agilityO = agObject;
    priceParticle(*closest, u"-" + IntToText(price) + u"$", palette::kBerryLight);
    if (gCashManager) gCashManager->addCash(-price);
    // Out of money for another: the obstacle is put away, building goes on.
    if (!gCashManager || gCashManager->kasa < price) agObject = nullptr;
    closest = nullptr;
    save();
}

void TTorCwiczen::deleteObject() {
    const int price = closest->agilityO ? closest->agilityO->cena : 0;
    closest->agilityO = nullptr;
    priceParticle(*closest, IntToText(price) + u"$", palette::kGrassLight);
    if (gCashManager) gCashManager->addCash(price);
    closest = nullptr;
    save();
}

// --- the run ---------------------------------------------------------------------------

bool TTorCwiczen::is(UStringView name) const { return UpperCase(state) == name; }

void TTorCwiczen::STATE_Begin() { state = u"begin"; }

void TTorCwiczen::STATE_Start() {
    if (liczbaPrzeszkod() == 0) {
        stage_.message(nieMaPrzeszkod, this);
        return;
    }
    centerOnDog();
    trasa = slots();
    state = u"start";
    wynik.clear();
    takenBefore_ = przeszkodyPrzeskoczone;
    obwodka = nullptr;
    getNextObstacle();
    if (TDogModel* m = TDogStage::model()) m->startAnimation(u"BIEG");
    omijaj = blisko = _maPrzebycPrzeszkode = 0;
    raceTime = ClockMillis() + 1000;
    // The run ends past the last obstacle (a tunnel: once the dog is out).
    TTrackObjectPtr last;
    for (const TTrackObjectPtr& s : slots())
        if (s && s->agilityO && (!last || s->x > last->x)) last = s;
    endX = int(std::trunc(last->x));
    if (UpperCase(last->agilityO->id) == u"TUNEL")
        endX += ImageWidth(last->agilityO->img[1]) + int(kTunnelRunOut);
}

void TTorCwiczen::STATE_End() {
    state = u"end";
    if (gGameTime) gGameTime->bylTor = 1;
    // The run's fitness, energy and overtraining are kept.
    save();
}

void TTorCwiczen::getNextObstacle() {
    firstObst = nullptr;
    while (!trasa.empty()) {
        TTrackObjectPtr s = trasa.front();
        trasa.erase(trasa.begin());
        if (s && s->agilityO) {
            firstObst = s;
            return;
        }
    }
}

void TTorCwiczen::obslugaPrzeszkody() {
    if (!firstObst->agilityO) {
        firstObst = nullptr;  // demolished meanwhile
        return;
    }
    const float d = nextDistance();
    const int minOd = firstObst->agilityO->minOd;
    if (d < float(minOd + 200)) blisko = 1;
    if (d < float(minOd)) {
        if (_maPrzebycPrzeszkode) przeszkoda();
        else omin();
    }
}

void TTorCwiczen::przeszkoda() {
    takeObstacle();
    getNextObstacle();
    if (RandomInt(1, 3) == 1)
        if (TDog* d = dog()) d->ADD_cecha(TDog::SPRAWNOSC, 1);
}

void TTorCwiczen::omin() { runAround(); }

bool TTorCwiczen::endOfTrack() const {
    const bool stripEnds = w <= 800 || sx <= -(w - 800);
    return float(endX) + sx < kDogScreenX || stripEnds;
}

bool TTorCwiczen::dogTired() const {
    const TDog* d = dog();
    return d && d->_isTired();
}

bool TTorCwiczen::commandClicked(const TAgilityObject& obstacle) const {
    if (TAgilityRun::commandClicked(obstacle)) return true;
    // The bar has a second button on some layouts (ours has one).
    return gui && UpperCase(obstacle.id) == u"POPRZECZKA1" && gui->getItem(u"poprzeczka1") &&
           gui->clickedItem(u"poprzeczka1");
}

// --- the frame ---------------------------------------------------------------------------

int TTorCwiczen::update() {
    _updateSpeed();
    _updateClouds();
    _updateFade();
    _updateAnim();
    _updateState();
    updateParticles();
    _updateGui();
    _updatePicked();
    _updateTimeCounter();
    return 0;
}

void TTorCwiczen::_updateState() {
    if (is(u"START")) {
        _updateRun();
    } else if (is(u"END")) {
        _updateEnd();
    } else if (is(u"BACK")) {
        stepAnimation(0);
        _backAlpha -= 0.02f * gFrameDelta;
        if (_backAlpha <= 0) {
            back2 = nullptr;
            _backAlpha = 0;
            STATE_Begin();
        }
    } else if (stepAnimation(0)) {
        // Idle between runs and while building.
        if (TDogModel* m = TDogStage::model()) m->startAnimation(RandomInt(1, 2) == 1 ? u"szczekaj" : u"ruchnudy1");
    }
}

void TTorCwiczen::_updateRun() {
    scrollMap(-runSpeed * gFrameDelta);
    blisko = firstObst && firstObst->agilityO && nextDistance() < float(firstObst->agilityO->minOd + 200) ? 1 : 0;
    const int ended = stepAnimation();
    const UString anim = animationId();
    // A dog without a run animation still ends its run.
    if (endOfTrack() && (anim == u"BIEG" || anim.empty()) && omijaj == 0) {
        if (TDogModel* m = TDogStage::model()) m->startAnimation(u"szczekaj");
        wynik = Replace(Replace(wynikTxt, u"#ZALICZONE#", IntToText(przeszkodyPrzeskoczone - takenBefore_)),
                        u"#WSZYSTKIE#", IntToText(liczbaPrzeszkod()));
        PrintLine(u"TOR : " + wynik);
        STATE_End();
        return;
    }
    if (ended)
        if (TDogModel* m = TDogStage::model()) m->startAnimation(u"bieg");
    if (stepRunAround()) getNextObstacle();
    if (!firstObst) getNextObstacle();
    else obslugaPrzeszkody();
    if (TDog* d = dog()) d->_updateExcercise();
}

void TTorCwiczen::_updateEnd() {
    if (!stepAnimation(0)) return;
    // The strip glides back to its start under a fading picture of its end.
    Cls();
    draw();
    back2 = CreateImageFromPixmap(GrabBackBuffer());
    _backAlpha = 1;
    state = u"BACK";
    centerOnDog();
    if (TDogModel* m = TDogStage::model()) m->startAnimation(u"nic");
}

void TTorCwiczen::_updateGui() {
    for (const TGuiObjectPtr& widget : gui ? gui->_listaObiektow : std::vector<TGuiObjectPtr>{})
        widget->setState(1, agObject ? 0 : 1);
    if (gui) gui->update();
    updateRing();
}

void TTorCwiczen::_updatePicked() {
    if (agObject && is(u"CONSTRUCT")) closest = getClosestTO();
    else if (agObject && is(u"DEMOLISH")) closest = getClosestTO2();
    else closest = nullptr;
}

void TTorCwiczen::_updateTimeCounter() {
    if (!is(u"START") || !timePassed(ClockMillis(), raceTime)) return;
    raceTime = ClockMillis() + 1000;
    ++czas;
}

// --- controls ------------------------------------------------------------------------------

bool TTorCwiczen::react() {
    if (dogTired() && dFade == 0) {
        stage_.message(zmeczonyPies, this);
        dFade = 1;
        STATE_End();
    }
    if (fade == 0 && _backAlpha == 0) {
        _controlScroll();
        _controlMove();
        _controlConstruct();
        _controlDemolish();
        _controlGUI();
        if (KeyHitCount(VK_ESCAPE) > 0) dFade = 1;
    }
    if (TDog* d = dog(); d && d->rase) {
        TDogRase& r = *d->rase;
        TDogStage::shadowKeys(r.cienToruX, r.cienToruY, r.cienToruZ, r.cienToruS, kShadowStep);
    }
    return false;
}

void TTorCwiczen::_controlScroll() {
    if (is(u"START")) return;
    if (gMouse.x < kScrollEdge) scrollMap(kScrollStep);
    else if (gMouse.x > 800 - kScrollEdge) scrollMap(-kScrollStep);
}

void TTorCwiczen::_controlMove() {
    if (is(u"START")) commandNext();
}

void TTorCwiczen::_controlConstruct() {
    if (!is(u"CONSTRUCT")) return;
    if (gMouse.rightPressed) stopHolding();
    else if (gMouse.leftPressed && agObject && closest) placeObject();
}

void TTorCwiczen::_controlDemolish() {
    if (!is(u"DEMOLISH")) return;
    if (gMouse.rightPressed) stopHolding();
    else if (gMouse.leftPressed && closest) deleteObject();
}

void TTorCwiczen::_controlGUI() {
    if (!gui || is(u"START")) return;
    if (gui->clickedItem(u"zakupy")) kupno();
    if (gui->clickedItem(u"buld")) wyburzanie();
    if (gui->clickedItem(u"exit")) {
        dFade = 1;
        gMouse.setCursor(u"normal");
    }
    if (gui->clickedItem(u"go")) STATE_Start();
}

// --- drawing ---------------------------------------------------------------------------------

int TTorCwiczen::draw() {
    _drawBack();
    _drawTrackFirst(slots());
    _drawDog();
    _drawTrackSecond(slots());
    _drawPicked();
    if (gui) gui->draw();
    _drawRing();
    _drawTooltip();
    drawParticles();
    if (_backAlpha > 0 && back2) {
        SetColor(255, 255, 255);
        SetAlpha(_backAlpha);
        DrawImage(back2, 0, 0);
        SetAlpha(1);
    }
    _drawFade(true);
    return 0;
}

void TTorCwiczen::_drawBack() {
    drawScenery();
    const TElementDataPtr hedge = findGardenElementData(kHedgePiece);
    if (!hedge) return;
    float tx = std::trunc(sx);
    for (const TImagePtr& t : teren) {
        const float tw = float(ImageWidth(t));
        if (tx + tw > 0 && tx < 800) hedge->draw(tx, std::trunc(y) + kHedgeY);
        tx += tw;
    }
}

void TTorCwiczen::_drawPicked() {
    if (agObject && is(u"CONSTRUCT")) {
        // Where it may go: a faint copy on every free slot in view.
        SetAlpha(0.25f);
        for (const TTrackObjectPtr& s : slots())
            if (s && !s->agilityO && s != closest && std::fabs(s->x + sx - 400) < 600)
                for (int k = 0; k < 2; ++k) agObject->draw(s->x + sx, s->y, k);
        SetAlpha(1);
        if (closest) SetColor(255, 255, 255);
        else SetColor(255, 0, 0);
        for (int k = 0; k < 2; ++k) agObject->draw(float(gMouse.x), float(gMouse.y), k);
        if (closest) {
            SetColor(255, 255, 255);
            SetAlpha(0.5f);
            for (int k = 0; k < 2; ++k) agObject->draw(closest->x + sx, closest->y, k);
        }
    } else if (agObject && is(u"DEMOLISH") && closest) {
        SetColor(255, 0, 0);
        SetAlpha(0.5f);
        for (int k = 0; k < 2; ++k) drawTrackObject(*closest, sx, 0, k);
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
    if (agObject) {
        _drawStopText();
        const UString hint = freeSlotHint();
        if (!hint.empty()) _drawLine(hint, palette::kCream, kHintY);
    } else if (!wynik.empty() && !is(u"START")) _drawLine(wynik, palette::kCream, kResultY);
}

// The hovered button's description, as the in-game bar shows its own.
void TTorCwiczen::_drawTooltip() const {
    const TGuiObjectPtr over = gui ? gui->getOvered() : nullptr;
    if (over && over->_v && !over->opis.empty()) drawPointerTooltip(over->opis);
    resetDrawState();
}

void TTorCwiczen::_drawStopText() { _drawLine(stopConstructTxt, palette::kBerryLight, 540); }

void TTorCwiczen::_drawLine(const UString& text, TRGB colour, float y) {
    SetCurrentFont(gFontAklatan24);
    const float tw = float(StringWidth(text));
    const float left = std::trunc(400 - tw / 2);
    // The line on a plate, in its role's colour.
    drawTextPlate(left, y, tw, float(FontHeight()));
    SetColor(colour.r, colour.g, colour.b);
    DrawString(text, left, y);
    SetColor(255, 255, 255);
}
