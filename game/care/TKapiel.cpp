/*
 * Runs the bath: the player works on the dog with water, soap or perfume at the mouse, and the
 * stages completed choose the instruction shown. mainLoop prepares the visit, repeats runPass and
 * finishes. Within a pass, update steps the model and works out the tool's place and angle, react
 * turns clicks and a held button into a tool's work, and draw renders the scene and picks the
 * entity under the pointer, which the soap relies on. The tools share one progress count, which
 * checkInfo clears when a stage ends. Soap and perfume are charged in finish, from flags set
 * during the bath.
 */
#include "game/care/TKapiel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/Commands.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TStuff.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TKapielPtr gKapiel;

namespace {

constexpr float kDeg = float(std::numbers::pi / 180.0);
float cosDeg(float a) { return std::cos(a * kDeg); }
float sinDeg(float a) { return std::sin(a * kDeg); }
float atan2Deg(float y, float x) { return float(std::atan2(double(y), double(x)) * 180.0 / std::numbers::pi); }

// Standing in the middle of the tub, turned a little toward the player, a
// little larger than in the bathroom (the tub is nearer), and every breed
// 150 to 260 px high: a small one large enough to wash.
TDogStage::TPose bathPose() {
    return TDogStage::fitted(TDogStage::roomSized({30, -307, -49, 4, 200, -8, 1}, 1.1f), 150, 260);
}
// The factor the breeds' bath shadows were measured at.
constexpr float kShadowFit = 1.7f;
constexpr float kStageEnd = 100;
// The tub picture's rim and middle, and how much of the dog's height its
// front hides: the legs, so that every breed's head and back show over the
// rim (at 0.4 a chihuahua's tall ears took so much of its height that only
// they and its head did).
constexpr float kTubRim = 2, kTubMiddle = 180, kLegsShare = 0.3f;
constexpr int kSprayParticles = 5;
constexpr int kWaterImage = 5, kBubbleImage = 6, kPerfumeImage = 1;

// The soap buttons and the catalogue ids of their soaps.
struct TSoap {
    const char16_t* button;
    const char16_t* id;
};
// The order matters: _controlGui and useUpSoap pair these entries by index with their own lists of
// the three used flags.
constexpr TSoap kSoaps[] = {{u"mydlo1", u"ZWYKLEMYDLO"},
                            {u"mydlo2", u"MYDLOZAPACHOWE"},
                            {u"mydlo3", u"MYDLOLUKSUSOWE"}};
constexpr const char16_t* kPerfumeId = u"PSIEPERFUMY";

// Upper-cased so that ids can be compared directly with the constants above, however the catalogue
// writes them.
UString ownedId(const TStuffPtr& s) { return s && s->_si ? UpperCase(s->_si->id) : UString(); }

bool ownsItem(UStringView id) {
    if (!GAME) return false;
    return std::any_of(GAME->stuff.begin(), GAME->stuff.end(),
                       [&](const TStuffPtr& s) { return ownedId(s) == id; });
}

TRGB waterColour() {
    switch (RandomInt(1, 5)) {
        case 1: return {0, 0, RandomInt(150, 200)};
        case 2: return {100, 100, 230};
        case 3: return {210, 210, 210};
        case 4: return {220, 220, 250};
        default: return {60, 60, 200};
    }
}

void needUp(int need, float x) {
    if (TDog* d = TDogStage::dog()) d->SET_need(need, x);
}

float need(int k) {
    const TDog* d = TDogStage::dog();
    return d ? d->potrzeba[k] : 0;
}

}  // namespace

// --- set-up and entry ---------------------------------------------------------

void TKapiel::setup() {
    TTxtFilePtr t = loadTextFile(u"txt/kapiel.txt");
    poradatxt = textLine(t, 1);
    nieMaMydlatxt = textLine(t, 2);
    piesCzystyTxt = textLine(t, 3);
    piesWykapanyTxt = textLine(t, 4);
    mydloZurzyteTxt = textLine(t, 5);
    perfumyZurzyteTxt = textLine(t, 6);
    for (int k = 0; k < 5; ++k) Instrukcja[k] = textLine(t, 7 + k);
    txtPiesWyperfumowany = textLine(t, 12);
    txtTwoje = textLine(t, 13);
    gui = loadGui(u"data/gui_kapiel.gui");
    pomGui = loadGui(u"data/gui_kapielPom.gui");
    img[0] = loadImageChecked(u"gfx/gui/kapiel/main.jpg");
    img[1] = loadImageChecked(u"gfx/gui/kapiel/main1.jpg");
    tub[0] = loadImageChecked(u"gfx/gui/kapiel/wanna.png");
    tub[1] = loadImageChecked(u"gfx/gui/kapiel/wanna1.png");
    panel = loadImageChecked(u"gfx/gui/main/potrzeby_small.png");
    sluchawka = loadImageChecked(u"gfx/gui/kapiel/prysznic.png");
    perfum = loadImageChecked(u"gfx/kursory/kursor_perfum.png");
    mydloImg = loadImageChecked(u"gfx/gui/kapiel/wsk-mydla.png");
    // The tools are turned and placed by their middle, which is the point (xs, ys) that _updateXY
    // works out.
    for (const TImagePtr& tool : {sluchawka, perfum, mydloImg}) CenterImageHandle(tool);
    loadingStep();
}

int TKapiel::dogScreenY() {
    const TDog* d = TDogStage::dog();
    return d ? int(std::trunc(d->screeny)) : INT_MAX;
}

int TKapiel::mainLoop() {
    prepare();
    // No soap: the bath is refused.
    do {
        // Called before every pass, not once, because it waits for the screen to have faded in.
        // sprawdzanie and bylaPorada carry what has been shown from one pass to the next.
        stage_.toolMessages(*this, mozna != 0, sprawdzanie, bylaPorada, nieMaMydlatxt, poradatxt);
    } while (!runPass());
    finish();
    return 0;
}

void TKapiel::prepare() {
    _prepareSelf();
    _prepareDog();
    _prepareGui();
    _prepareWanna();
}

void TKapiel::_prepareSelf() {
    // Decided once on entry, from the soap owned at that moment; perfume alone does not permit a
    // bath.
    mozna = _nieMaMydla() ? 0 : 1;
    _prepareFade();
    tryb = TRYB_WODA;
    clearParticles();
    // The middle of the picture, until the first _updateXY places the tool.
    xs = 400, ys = 300;
    ClearMouse();
    gMouse.clear();
    // The tool is drawn in the cursor's place.
    gMouse.hide();
    // Cleared on each visit so that the refusal can appear again. bylaPorada is left alone here,
    // which keeps the advice to once per run.
    sprawdzanie = 0;
    zaawansowanie = 0;
    _pomProg = 0;
    _stanPomocniczy = ETAP_NAMOCZENIE;
    _byloZwykleMydlo = _byloMydloZapachowe = _byloMydloLuksusowe = 0;
    _byloPerfumowanie = 0;
    nrInstrukcji = ETAP_NAMOCZENIE;
    namoczenie = namydlenie = zmycie = poperfumowanie = 0;
    pick = nullptr;
}

void TKapiel::_prepareDog() {
    stage_.enter(bathPose(), u"nic");
    TDogStage::reportBox(u"WANNA");
    // Makes the first _drawTub place the tub anew for this dog and breed.
    tubPlaced = false;
}

// Once the dog stands on its stage: the tub under it, its rim across the
// dog's legs, wherever and however large the stage draws the dog.
void TKapiel::placeTub() {
    if (tubPlaced) return;
    // Placed once per visit, so the tub stays still while the dog's box changes with its
    // animation.
    tubPlaced = true;
    // These values serve when there is no dog or its box has no height: the tub then goes to (190,
    // 298) and the aim point keeps its former value.
    float middle = 370, rim = 300;
    TScreenBox box;
    if (TDogStage::screenBox(box) && box.y1 > box.y0) {
        middle = std::clamp((box.x0 + box.x1) / 2, 250.0f, 550.0f);
        // A box from y 200 to 400 gives 400 - 0.3 x 200 = 340, so the tub picture starts at 338.
        // The clamp keeps the rim between 230 and 400 for very small, large or oddly placed boxes.
        rim = std::clamp(box.y1 - kLegsShare * (box.y1 - box.y0), 230.0f, 400.0f);
        // The shower sprays at the dog, not at where a dog once stood.
        aimX = (box.x0 + box.x1) / 2, aimY = (box.y0 + box.y1) / 2;
    }
    tubX = std::trunc(middle - kTubMiddle);
    tubY = std::trunc(rim - kTubRim);
}

void TKapiel::showButton(UStringView name) {
    if (TGuiObjectPtr w = gui ? gui->getItem(name) : nullptr) w->setState(1, 1);
}

void TKapiel::_prepareGui() {
    if (!gui) return;
    // Everything is switched off before the usable buttons are switched on, so the method can be
    // called again during the bath and still match the belongings.
    for (const TGuiObjectPtr& w : gui->_listaObiektow) w->setState(0, 0);
    showButton(u"woda");
    if (GAME)
        for (const TStuffPtr& s : GAME->stuff) {
            const UString id = ownedId(s);
            for (const TSoap& soap : kSoaps)
                if (id == soap.id) showButton(soap.button);
            if (id == kPerfumeId) showButton(u"perfumy");
        }
    showButton(u"Exit");
}

// One index serves both the room picture and the tub picture, so the two sets must stay in the
// same order.
void TKapiel::_prepareWanna() { wanna = GAME && GAME->_numerWanny() == 1 ? 1 : 0; }

int TKapiel::_nieMaMydla() const {
    if (!GAME) return 1;
    for (const TStuffPtr& s : GAME->stuff) {
        // Tests the kind of cosmetic, not the three ids of kSoaps. The cast gives null for other
        // kinds of goods and for an empty entry, and both are passed over.
        auto k = s ? std::dynamic_pointer_cast<TKosmetyk>(s->_si) : nullptr;
        if (k && UpperCase(k->typ) == u"MYDLO") return 0;
    }
    return 1;
}

int TKapiel::_saPerfumy() const { return ownsItem(kPerfumeId) ? 1 : 0; }

// --- leaving ------------------------------------------------------------------

void TKapiel::finish() {
    stage_.leave();
    // Whatever way the bath ends, the shower is not heard in the house.
    globalSnd::showerOff();
    // Charging here and not while washing means that repeated clicks or long spraying cost no more
    // than one use of an entry per visit.
    if (_byloPerfumowanie) useUpPerfume();
    if (_byloZwykleMydlo || _byloMydloZapachowe || _byloMydloLuksusowe) useUpSoap();
    clearParticles();
    gMouse.show();
}

// One use of each entry visited, in list order, until one runs out: that
// one leaves the belongings with its message and the visit stops.
void TKapiel::useUpPerfume() {
    if (!GAME) return;
    // Walks a copy because useStuff is given the real list and may take the entry out of it, which
    // would upset a loop over that list. The copy's shared pointers also keep the entry alive.
    for (const TStuffPtr& s : std::vector<TStuffPtr>(GAME->stuff)) {
        if (ownedId(s) != kPerfumeId || !useStuff(GAME->stuff, s)) continue;
        message(perfumyZurzyteTxt);
        return;
    }
}

void TKapiel::useUpSoap() {
    if (!GAME) return;
    // Same order as kSoaps, so used[k] and kSoaps[k] speak of the same soap.
    const int used[] = {_byloZwykleMydlo, _byloMydloZapachowe, _byloMydloLuksusowe};
    for (const TStuffPtr& s : std::vector<TStuffPtr>(GAME->stuff)) {
        const UString id = ownedId(s);
        bool clicked = false;
        for (int k = 0; k < 3; ++k) clicked = clicked || (used[k] && id == kSoaps[k].id);
        if (!clicked || !useStuff(GAME->stuff, s)) continue;
        message(mydloZurzyteTxt);
        return;
    }
}

void TKapiel::message(const UString& text) { stage_.message(text, this); }

// --- the frame ------------------------------------------------------------------

int TKapiel::update() {
    if (gui) gui->update();
    if (pomGui) pomGui->update();
    _updateFade();
    // Silences the shower during both fades, when _controlWash no longer gets as far as the tools.
    if (fade != 0) globalSnd::showerOff();
    _updateAnim();
    _updateXY();
    updateParticles();
    return 0;
}

float TKapiel::distance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// Measured from the pointer itself, not from (xs, ys), which _updateXY may have pushed away from
// it.
float TKapiel::distanceFromDog() const { return distance(float(gMouse.x), float(gMouse.y), xc, yc); }

bool TKapiel::overLeftPanel() { return gMouse.inRect(0, 100, 99, 399); }

// Wider than overLeftPanel, which is what stops water and perfume; here the result decides whether
// the ordinary cursor replaces the tool.
bool TKapiel::overPanels() { return overLeftPanel() || gMouse.inRect(100, 450, 699, 149); }

bool TKapiel::canAnimate() const {
    // Soap needs the pointer on something in the scene, as picked by the last draw; water and
    // perfume need it within reach of (xc, yc).
    if (tryb == TRYB_MYDLO) return pick != nullptr;
    return distanceFromDog() <= kShowerReach;
}

void TKapiel::_updateAnim() {
    TDog* d = TDogStage::dog();
    if (!d) return;
    const float factor = stage_.pose().factor;
    TDogStage::advance(factor, [this](TDogModel& m) {
        // Asked when no animation is running on, so pressing the button does not cut an idle one
        // short: the washing animation follows when that one ends, and repeats while the button is
        // held in reach.
        if (gMouse.leftHolded && canAnimate()) {
            m.startAnimation(u"kapiel");
            return;
        }
        _lastAnim = TDogStage::nextIdle(_lastAnim);
        m.startAnimation(TDogStage::idleName(_lastAnim));
    });
    // The breeds' offsets hold at factor 1.7, so they are passed the ratio to it: a pose with
    // factor 3.4 gives 2.
    d->_updateShadowKapiel(factor / kShadowFit);
    // Developer keys: the breed's bath shadow.
    if (TDogRase* r = d->rase.get())
        TDogStage::shadowKeys(r->cienKapieliX, r->cienKapieliY, r->cienKapieliZ, r->cienKapieliS);
}

void TKapiel::_updateXY() {
    const float px = float(gMouse.x), py = float(gMouse.y);
    // This first angle serves to push the tool outward below. atan2Deg gives -180 to 180, so
    // adding 360 keeps the angle positive, between 180 and 540.
    kat = atan2Deg(py - yc, px - xc) + 360;
    xs = px, ys = py;
    // The shower head keeps 100 px away from (xc, yc), the other tools 1 px. With water, a pointer
    // 30 px to the right of that point puts the head 100 px to the right of it; a pointer exactly
    // on it counts as angle 0 and does the same.
    const float r = tryb == TRYB_WODA ? 100.0f : 1.0f;
    if (distance(px, py, xc, yc) < r) {
        xs = std::trunc(xc + r * cosDeg(kat));
        ys = std::trunc(yc + r * sinDeg(kat));
    }
    // Measured again from the aim point, the middle of the dog's box, so that spray and tool
    // picture are turned toward the dog as it is drawn.
    kat = atan2Deg(ys - aimY, xs - aimX) + 360;
}

// --- reactions ----------------------------------------------------------------

bool TKapiel::react() {
    _controlGui();
    _controlWash();
    return false;
}

void TKapiel::_controlGui() {
    if (!gui) return;
    if (gui->clickedItem(u"woda")) tryb = TRYB_WODA;
    int* soapUsed[] = {&_byloZwykleMydlo, &_byloMydloZapachowe, &_byloMydloLuksusowe};
    for (int k = 0; k < 3; ++k) {
        if (!gui->clickedItem(kSoaps[k].button)) continue;
        tryb = TRYB_MYDLO;
        *soapUsed[k] = 1;  // a click alone counts the soap as used
    }
    if (gui->clickedItem(u"perfumy")) {
        // The count starts again at 0 for the perfume; its former value is kept in _pomProg.
        _stanPomocniczy = stan;
        _pomProg = zaawansowanie;
        tryb = TRYB_PERFUMY;
        zaawansowanie = 0;
        _prepareGui();
        showButton(u"perfumy");
    }
    // Starts the fade-out; the visit's costs and the dog's return wait for finish.
    if (gui->clickedItem(u"exit")) dFade = 1;
}

void TKapiel::_controlWash() {
    // A button held over a widget belongs to the widget and must not wash the dog as well.
    if ((gui && gui->getOvered()) || (pomGui && pomGui->getOvered())) return;
    if (!gMouse.leftHolded) {
        globalSnd::showerOff();
        return;
    }
    if (fade != 0) return;
    PrintLine(u"TRYB : " + IntToText(tryb));
    if (tryb == TRYB_WODA) {
        if (distanceFromDog() <= kShowerReach)
            woda();
        else
            globalSnd::showerOff();
    } else if (tryb == TRYB_PERFUMY) {
        globalSnd::showerOff();
        perfumowanie();
    } else {
        globalSnd::showerOff();
        mydlo();
    }
}

// --- the tools --------------------------------------------------------------------

void TKapiel::woda() {
    const float px = float(gMouse.x), py = float(gMouse.y);
    // A second limit besides the caller's: the pointer must also lie within kToolReach of the
    // picture's middle and off the left panel.
    if (overLeftPanel() || distance(px, py, 400, 300) > kToolReach) return;
    // kat runs from the aim point out to the tool, so half a turn reverses it. With the tool to
    // the right, kat is 360 and g is 540, which is 180: the drops fly left, spread by 10 degrees
    // to each side.
    const float g = kat + 180;  // back from the head toward the dog
    for (int k = 0; k < kSprayParticles; ++k) {
        const float a = RandomFloat(g - 10, g + 10);
        const TRGB colour = waterColour();
        addParticle(kWaterImage, xs + float(RandomInt(-10, 10)), ys + float(RandomInt(-10, 10)), 35000,
                    cosDeg(a) * 5, sinDeg(a) * 5, 1, 0, 1, 0.02f, 0.5f, 0.1f, colour)
            ->blend = 0;
    }
    // At 0.2 per 60-Hz frame a stage takes just over 500 frames, a little more than eight seconds
    // of spraying. Releasing the button keeps the progress.
    zaawansowanie += 0.2f * gFrameDelta;
    if (zaawansowanie > kStageEnd) {
        // The shower soaks first and rinses next, whether or not the soap
        // came in between.
        if (!namoczenie)
            setNamoczenieOK();
        else if (!zmycie)
            setZmycieOK();
    } else if (need(TDog::CZYSTOSC) < 60) {
        // Water raises cleanliness while it is below 60; the soap has no such limit here and works
        // at twice the rate.
        needUp(TDog::CZYSTOSC, 0.05f * gFrameDelta);
    }
    globalSnd::showerOn();
}

void TKapiel::mydlo() {
    // pick comes from the last draw, so soap works where the pointer touches the scene's models
    // and not merely near the dog.
    if (distance(float(gMouse.x), float(gMouse.y), 400, 300) > kToolReach || !pick) return;
    banki();
    needUp(TDog::CZYSTOSC, 0.1f * gFrameDelta);
    // Faster than water: 100 is reached after about 334 frames at 60 Hz, some five and a half
    // seconds.
    zaawansowanie += 0.3f * gFrameDelta;
    if (zaawansowanie >= kStageEnd) setNamydlenieOK();
}

void TKapiel::banki() {
    const float alpha = RandomFloat(0.4f, 0.8f);
    // Bubbles start up to 25 px from the pointer on each axis and rise, as their vertical speed is
    // negative.
    addParticle(kBubbleImage, float(gMouse.x + RandomInt(-25, 25)), float(gMouse.y - RandomInt(-25, 25)),
                RandomInt(1000, 2000), 0, RandomFloat(-2, -1), alpha, alpha, RandomFloat(0.3f, 1), 1,
                0.02f, 0.1f)
        ->blend = 0;
}

void TKapiel::perfumowanie() {
    const float px = float(gMouse.x), py = float(gMouse.y);
    if (overLeftPanel() || distance(px, py, 400, 300) > kToolReach) return;
    // Set when perfume is really sprayed, so choosing its button alone costs nothing, unlike a
    // soap's.
    _byloPerfumowanie = 1;
    const float f = atan2Deg(py - 400, px - 300) + 540;
    for (int k = 0; k < kSprayParticles; ++k) {
        const float h = RandomFloat(f - 25, f + 25);
        const int l = RandomInt(100, 230);
        const float m = RandomFloat(1, 3);
        addParticle(kPerfumeImage, xs + 20 * cosDeg(h), ys + 20 * sinDeg(h), 35000, cosDeg(h) * 2, -m, 1, 0,
                    1, 0.02f, 0.5f, 0.1f, TRGB{l, 0, l});
        // Inside the loop, so one frame passes 5 x 0.05 = 0.25 times gFrameDelta to the need in
        // all.
        needUp(TDog::KONDYCJA, 0.05f * gFrameDelta);
    }
    zaawansowanie += 0.2f * gFrameDelta;  // the perfume stage never completes
}

void TKapiel::setNamoczenieOK() {
    namoczenie = 1;
    checkInfo();
}

void TKapiel::setNamydlenieOK() {
    namydlenie = 1;
    checkInfo();
}

void TKapiel::setZmycieOK() {
    zmycie = 1;
    checkInfo();
}

// Shows the first stage not yet done, in the fixed order soak, soap, rinse, whatever order they
// were completed in. A dog soaked and rinsed without soap is still told to soap; once that is
// done, the instruction goes straight to perfume, or to the end if none is owned.
void TKapiel::checkInfo() {
    zaawansowanie = 0;
    if (!namoczenie)
        nrInstrukcji = ETAP_NAMOCZENIE;
    else if (!namydlenie)
        nrInstrukcji = ETAP_NAMYDLENIE;
    else if (!zmycie)
        nrInstrukcji = ETAP_ZMYCIE;
    else
        nrInstrukcji = _saPerfumy() ? ETAP_PERFUMOWANIE : ETAP_KONIEC;
}

// --- drawing ----------------------------------------------------------------------

int TKapiel::draw() {
    _drawBack();
    _drawGui();
    TDogStage::renderScene();
    // Must follow renderScene, since the pick is made on the scene just rendered.
    pick = TDogStage::pickUnderPointer();
    // Drawn after the dog so that the tub's front covers its legs, and before the particles so
    // that drops and foam show over the tub.
    _drawTub();
    drawParticles();
    _drawTryb();
    _drawPanel();
    _drawFade();
    return 0;
}

void TKapiel::_drawBack() {
    // The room picture fills the screen and needs no blending; alpha is set again for the widgets
    // that follow.
    SetBlend(BLEND_SOLID);
    DrawImage(img[wanna], 0, 0);
    SetBlend(BLEND_ALPHA);
}

void TKapiel::_drawTub() {
    // Placed here and not in prepare, because the dog's box can be measured once the scene has
    // been drawn with the dog in its pose.
    placeTub();
    resetDrawState();
    DrawImage(tub[wanna], tubX, tubY);
}

void TKapiel::_drawGui() {
    if (gui) gui->draw();
    if (pomGui) pomGui->draw();
    _drawInstruction();
}

void TKapiel::_drawInstruction() {
    // Guards the index: Instrukcja was filled for 0 to 4.
    if (nrInstrukcji < 0 || nrInstrukcji > 4) return;
    const UString& text = Instrukcja[nrInstrukcji];
    TDogStage::drawInstruction(text);
}

void TKapiel::_drawTryb() {
    // No tool is drawn after a refusal, under a message window, which shows the ordinary cursor
    // itself, or during a fade.
    if (sprawdzanie || stage_.messageUp || fade != 0) return;
    PrintLine(u"RYSUJE");
    if (overPanels()) {
        TDogStage::drawOrdinaryCursor();
        return;
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    if (tryb == TRYB_WODA) {
        // The picture is upright for a head straight below the aim point: kat is then 450, and 450
        // + 270 = 720, two full turns. The perfume's kat - 90 is the same direction.
        SetRotation(kat + 270);
        DrawImage(sluchawka, xs, ys);
    } else if (tryb == TRYB_PERFUMY) {
        SetRotation(kat - 90);
        DrawImage(perfum, xs, ys);
    } else {
        SetRotation(0);
        // A rosette of foam around the pointer.
        const struct {
            // Points times step is 360 in each ring (15 x 24, 10 x 36, 5 x 72), so all three close
            // evenly. Starting from kat, the foam turns as the pointer moves round the dog.
            int points;
            float radius, step;
        } rings[] = {{15, 25, 24}, {10, 15, 36}, {5, 5, 72}};
        for (const auto& ring : rings)
            for (int i = 1; i <= ring.points; ++i) {
                const float a = kat + ring.step * float(i);
                DrawImage(mydloImg, xs + ring.radius * cosDeg(a), ys + ring.radius * sinDeg(a));
            }
    }
    // The needs panel and the fade come next and must not inherit the tool's angle.
    SetRotation(0);
}

void TKapiel::_drawPanel() { TDogStage::drawNeedsPanel(panel); }
