#include "game/care/TSzczotkowanie.h"

#include <cmath>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TStuff.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "platform/Input.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TPalette.h"

TSzczotkowaniePtr gSzczotkowanie;

namespace {

// On the grooming table, its side to the player, seen close up: a labrador
// kCloseUp times its rooms' size, and every breed 160 to 250 px high, so
// that a chihuahua's coat is big enough to brush and a bernese stays whole
// on the table.
constexpr float kCloseUp = 1.3f;
TDogStage::TPose tablePose() {
    return TDogStage::fitted(TDogStage::roomSized({60, -307, -174, 3, 200, 0, 1}, kCloseUp), 160, 250);
}
// The factor the breeds' brushing shadows were measured at, and the share
// of that shadow kept on the table: whole, it spread far past the paws.
constexpr float kShadowFit = 1.6f;
constexpr float kShadowOnTable = 0.6f;
constexpr const char16_t* kBrushButtons[] = {u"szczotka1", u"szczotka2", u"szczotka3",
                                             u"szczotka4", u"szczotka5", u"szczotka6"};

UString ownedId(const TStuffPtr& s) { return s && s->_si ? UpperCase(s->_si->id) : UString(); }

bool isBrushId(const UString& upperId) { return upperId.rfind(u"SZCZOTKA", 0) == 0; }

}  // namespace

void TSzczotkowanie::setup() {
    TTxtFilePtr t = loadTextFile(u"txt/szczotkowanie.txt");
    poradatxt = textLine(t, 1);
    niemaSzczotkitxt = textLine(t, 2);
    piesWyszczotkowanyTxt = textLine(t, 3);
    piesKoniecTxt = textLine(t, 4);
    nieWybranoTxt = textLine(t, 5);
    txtTwoje = textLine(t, 6);
    gui = loadGui(u"data/gui_szczotkowanie.gui");
    pomGui = loadGui(u"data/gui_szczotkowaniePom.gui");
    szczotka = LoadAnimMesh(u"gfx/3d/szczota.b3d");
    HideEntity(szczotka);
    img = loadImageChecked(u"gfx/lokacje/dywanik.jpg");
    panel = loadImageChecked(u"gfx/gui/main/potrzeby_small.png");
    stage_.messageTop = kMessageTop;
    loadingStep();
}

int TSzczotkowanie::mainLoop() {
    prepare();
    // The clock runs here, but its reminders belong to the in-game screen.
    const THeldReminders held;
    do {
        stage_.toolMessages(*this, mozna != 0, sprawdzanie, bylaPorada, niemaSzczotkitxt, poradatxt);
    } while (!runPass());
    finish();
    return 0;
}

void TSzczotkowanie::prepare() {
    _prepareFade();
    mozna = _nieMaSzczotki() ? 0 : 1;
    clearParticles();
    ClearMouse();
    gMouse.clear();
    gMouse.setCursor(u"normal");
    // The chosen brush is drawn in the cursor's place.
    gMouse.hide();
    sprawdzanie = 0;
    wyszczotkowany = 0;
    zaawansowanie = 0;
    wybrana = nullptr;
    rot = 0;
    pick = nullptr;
    stage_.enter(tablePose(), u"nic");
    TDogStage::reportBox(u"DYWANIK");
    _prepareGui();
    HideEntity(szczotka);
}

int TSzczotkowanie::_nieMaSzczotki() const {
    if (!GAME) return 1;
    for (const TStuffPtr& s : GAME->stuff) {
        auto k = s ? std::dynamic_pointer_cast<TKosmetyk>(s->_si) : nullptr;
        if (k && UpperCase(k->typ) == u"SZCZOTKA") return 0;
    }
    return 1;
}

void TSzczotkowanie::_prepareGui() {
    if (!gui) return;
    for (const TGuiObjectPtr& w : gui->_listaObiektow) w->setState(0, 0);
    if (GAME)
        for (const TStuffPtr& s : GAME->stuff) {
            const UString id = ownedId(s);
            if (!isBrushId(id)) continue;
            if (TGuiObjectPtr w = gui->getItem(id)) w->setState(1, 1);
        }
    if (TGuiObjectPtr exit = gui->getItem(u"Exit")) exit->setState(1, 1);
}

void TSzczotkowanie::finish() {
    stage_.leave();
    HideEntity(szczotka);
    clearParticles();
    gMouse.show();
}

void TSzczotkowanie::message(const UString& text) { stage_.message(text, this); }

// --- the frame ------------------------------------------------------------------

int TSzczotkowanie::update() {
    if (gui) gui->update();
    if (pomGui) pomGui->update();
    _updateFade();
    _updateAnim();
    HideEntity(szczotka);
    updateParticles();
    if (gGameTime) gGameTime->update();
    return 0;
}

void TSzczotkowanie::_updateAnim() {
    TDog* d = TDogStage::dog();
    if (!d) return;
    const float factor = stage_.pose().factor;
    TDogStage::advance(factor, [this](TDogModel& m) {
        if (gMouse.leftHolded && wybrana && pick) {
            m.startAnimation(u"szczotkowanie");
            return;
        }
        _lastAnim = TDogStage::nextIdle(_lastAnim);
        m.startAnimation(TDogStage::idleName(_lastAnim));
    });
    d->_updateShadowSzczotkowanie(factor * kShadowOnTable / kShadowFit);
    if (TDogRase* r = d->rase.get())
        TDogStage::shadowKeys(r->cienSzczotkowaniaX, r->cienSzczotkowaniaY, r->cienSzczotkowaniaZ,
                              r->cienSzczotkowaniaS);
}

bool TSzczotkowanie::overWidget() const {
    return (gui && gui->getOvered()) || (pomGui && pomGui->getOvered());
}

// --- reactions ----------------------------------------------------------------

bool TSzczotkowanie::react() {
    _controlGui();
    _controlBrush();
    return KeyHitCount(VK_ESCAPE) > 0;
}

void TSzczotkowanie::_controlGui() {
    if (!gui) return;
    for (const char16_t* name : kBrushButtons)
        if (gui->clickedItem(name)) wybierzSzczotke(name);
    if (gui->clickedItem(u"exit")) dFade = 1;
}

void TSzczotkowanie::wybierzSzczotke(UStringView id) {
    if (!GAME) return;
    const UString wanted = UpperCase(id);
    for (const TStuffPtr& s : GAME->stuff)
        if (ownedId(s) == wanted) {
            wybrana = s;
            wyszczotkowany = 0;
            return;
        }
}

void TSzczotkowanie::_controlBrush() {
    if (!gMouse.leftHolded) {
        rot = 0;
        return;
    }
    // Without a brush the screen has said so and is leaving: asking for a
    // choice among none would contradict it.
    if (!mozna) return;
    if (wybrana) {
        if (pick) szczotkuj();
    } else if (!overWidget() && !wyszczotkowany) {
        // Once the coat is perfect the brush is put down under the held
        // button: a refusal then would cover the success text.
        gMouse.clear();
        message(nieWybranoTxt);
    }
}

void TSzczotkowanie::szczotkuj() {
    rot += kier * 3 * gFrameDelta;
    if (kier > 0 && rot > kSwing) {
        kier = -1;
        rot = kSwing;
    } else if (kier < 0 && rot < -kSwing) {
        kier = 1;
        rot = -kSwing;
    }
    TDog* d = TDogStage::dog();
    if (!d) return;
    d->SET_need(TDog::SIERSC, 0.05f * gFrameDelta);
    if (d->potrzeba[TDog::SIERSC] != 100) return;
    // The message rises and fades out like every floating text.
    addTextParticle(piesKoniecTxt, 300, 300, 0, -0.6f, 1, 0, 0.01f, gFontAklatan36, palette::kBrown,
                    palette::kGrassLight);
    wybrana = nullptr;
    wyszczotkowany = 1;
    gMouse.clear();
}

// --- drawing ----------------------------------------------------------------------

int TSzczotkowanie::draw() {
    SetBlend(BLEND_SOLID);
    DrawImage(img, 0, 0);
    SetBlend(BLEND_ALPHA);
    if (gui) gui->draw();
    if (pomGui) pomGui->draw();
    TDogStage::renderScene();
    _drawInstruction();
    _drawSzczotka();
    drawParticles();
    TDogStage::drawNeedsPanel(panel);
    _drawFade();
    if ((!wybrana || overWidget()) && !stage_.messageUp) TDogStage::drawOrdinaryCursor();
    return 0;
}

// What to do, on a plate at the top like the bath's steps: pick a brush,
// then brush; nothing once the coat is done.
void TSzczotkowanie::_drawInstruction() const {
    if (!mozna || wyszczotkowany || stage_.messageUp) return;
    const UString& text = wybrana ? poradatxt : nieWybranoTxt;
    TDogStage::drawInstruction(text);
}

void TSzczotkowanie::_drawSzczotka() {
    if (!wybrana) return;
    pick = TDogStage::pickUnderPointer();
    if (overWidget() || stage_.messageUp || !wybrana->_si) return;
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(rot);
    // Centred on the pointer: the shop's picture keeps its own origin.
    const TImagePtr& brush = wybrana->_si->img;
    const float hx = brush ? brush->handleX : 0, hy = brush ? brush->handleY : 0;
    CenterImageHandle(brush);
    DrawImage(brush, float(gMouse.x), float(gMouse.y));
    if (brush) SetImageHandle(brush, hx, hy);
    SetRotation(0);
}
