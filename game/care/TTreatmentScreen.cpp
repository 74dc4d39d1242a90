#include "game/care/TTreatmentScreen.h"

#include <algorithm>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TOptions.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

namespace {
// The shadow model fits a dog of this breed scale at factor 1 (as in the rooms).
constexpr float kShadowFitScale = 0.8f;
// The dog's size on the mat before it is fitted: a labrador about 160 px
// high, so that only the smallest breeds are raised to the fit's 150.
constexpr float kMatFactor = 2.6f;

const TRGB kCostColour = palette::kTealLight;
const int kTitleRoom = 272;  // the band's width inside its rounded ends
const TRGB kDescColour{78, 52, 46};  // warm brown on the cream panel
const TRGB kPaidColour{160, 40, 64};  // a deep berry: money going out, clear on cream

TDogModel* dogModel() { return GAME && GAME->dog ? GAME->dog->model.get() : nullptr; }

}  // namespace

// --- one treatment ----------------------------------------------------------

void TTreatment::read(const TKelFile& file, const UString& entry, const TTxtFilePtr& txt) {
    id = UpperCase(file.getString(entry + u"::id"));
    cena = int(file.getFloat(entry + u"::cena"));
    tytul = textLine(txt, int(file.getFloat(entry + u"::tytul")));
    opis = textLine(txt, int(file.getFloat(entry + u"::opis")));
}

void TTreatment::drawMyData(bool above) const {
    if (!button) return;
    SetCurrentFont(gFontAklatan14);
    // Never over the icon itself, nor over its neighbours.
    const float width = float(StringWidth(tytul) + 20), height = float(FontHeight() + 6);
    const float left = above ? button->dim.x - width / 2 : float(button->dim.x2 + 6);
    const float top = above ? float(button->dim.y1) - height - 4 : button->dim.y - 12;
    SetScale(1, 1);
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    DrawRect(left, top, width, height);
    SetAlpha(1);
    drawPlatedText(tytul, int(left) + 10, int(top) + 3, 400, u"LEFT", nullptr);
}

// --- the screen ---------------------------------------------------------------

TTxtFilePtr TTreatmentScreen::readItems(
    UStringView path, UStringView group, UStringView entry,
    const std::function<TTreatmentPtr(const TKelFile&, const UString& key)>& make) {
    TKelFilePtr file = loadKelFile(path);
    const UString g = UString(group) + u"::";
    TTxtFilePtr txt = loadTextFileNamedIn(*file, g + u"txtFile");
    items.clear();
    const int n = int(file->getFloat(g + u"i"));
    for (int i = 1; i <= n; ++i) {
        const UString key = g + UString(entry) + IntToText(i);
        TTreatmentPtr item = make(*file, key);
        item->read(*file, key, txt);
        items.push_back(item);
    }
    return txt;
}

void TTreatmentScreen::loadWidgets(UStringView path) {
    guiPath = UString(path);
    gui = loadGui(path);
    for (const TTreatmentPtr& item : items) item->button = gui->getItem(item->id);
}

void TTreatmentScreen::readTexts(const TTxtFilePtr& txt, int kosztLine, int nieStacLine,
                                 int hintLine) {
    kosztTxt = textLine(txt, kosztLine);
    nieStacTxt = textLine(txt, nieStacLine);
    podpowiedzTytul = textLine(txt, hintLine);
    podpowiedzTxt = textLine(txt, hintLine + 1);
}

TTreatmentPtr TTreatmentScreen::itemOfButton(UStringView name) const {
    const UString up = UpperCase(name);
    for (const TTreatmentPtr& item : items)
        if (item->button && UpperCase(item->button->_id) == up) return item;
    return nullptr;
}

int TTreatmentScreen::mozna(int which) const {
    const TTreatmentPtr& item = which ? overed : picked;
    return item && gCashManager && gCashManager->kasa >= item->cena ? 1 : 0;
}

int TTreatmentScreen::mainLoop() {
    prepare();
    runLoop();
    finish();
    return 0;
}

void TTreatmentScreen::prepare() {
    PrintLine(u"ZABIEGI : " + guiPath);
    _prepareFade();
    if (TDogModel* m = dogModel()) {
        kept_.keep(*m);
        m->x = 500;
        m->z = -300;
        m->xr = 25;
        m->yr = 200;
        m->startAnimation(u"ogon");
        TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr;
        factor_ = camera ? fitDogHeight(camera, *m, kMatFactor, 150, 260) : kMatFactor;
        m->scale = factor_ * 0.5f * m->ms;
        m->_updateModel(factor_);
        TScreenBox box;
        if (camera && dogScreenBox(camera, m->mesh, box))
            PrintLine(u"PLACED DOG : " + placeName() + u" " + fromUtf8(describe(box)));
    }
    _placeShadow();
}

// The screen by its widgets' file: "data/gui_weterynarz.gui" is WETERYNARZ.
UString TTreatmentScreen::placeName() const {
    const size_t from = guiPath.find(u"gui_"), to = guiPath.rfind(u'.');
    if (from == UString::npos || to == UString::npos || to < from + 4) return UpperCase(guiPath);
    return UpperCase(guiPath.substr(from + 4, to - from - 4));
}

// Standing on the mat, its shadow under its paws at its size there, flat
// on the floor: tilted with the dog toward the camera it was seen edge on.
void TTreatmentScreen::_placeShadow() const {
    TDog* d = GAME && GAME->dog ? GAME->dog.get() : nullptr;
    if (!d || !d->model || !gDogManager || !gDogManager->cien) return;
    const TDogModel& m = *d->model;
    d->_updateShadow(factor_ * 0.5f * m.ms / kShadowFitScale);
    RotateEntity(gDogManager->cien, 0, m.yr + float(m._dogMesh ? m._dogMesh->dodajnikKata : 0), 0);
}

void TTreatmentScreen::finish() {
    TDogModel* m = dogModel();
    if (m && kept_.restore(*m)) m->_updateModel(1);
    // Not left on the mat: the in-game screen places it again where it shows the dog.
    if (gDogManager && gDogManager->cien) HideEntity(gDogManager->cien);
    std::erase_if(gParticles, [&](const TParticlePtr& p) {
        return std::find(paid_.begin(), paid_.end(), p) != paid_.end();
    });
    paid_.clear();
}

void TTreatmentScreen::pay(int price, const TPickedLayout& at) {
    if (!gCashManager) return;
    gCashManager->addCash(-price);
    SetCurrentFont(gFontAklatan24);
    // Beside the price, which stays shown while the treatment stays picked.
    paid_.push_back(addTextParticle(u"-" + IntToText(price) + u"$", float(at.priceX + 80),
                                    float(at.priceY + FontHeight() / 2), 0, -0.6f, 1, 0, 0.008f,
                                    gFontAklatan24, TRGB{255, 244, 224}, kPaidColour));
    PrintLine(u"PAID : " + IntToText(price) + u" LEFT : " + IntToText(gCashManager->kasa));
}

bool TTreatmentScreen::react() {
    if (buttonsAct() && gui->clickedItem(u"wyjscie")) dFade = 1;
    if (buttonsAct() && gui->clickedItem(u"kup")) buy();
    if (KeyHitCount(VK_SPACE) > 0) loadWidgets(guiPath);  // developer: reread the declarations
    return KeyHitCount(VK_ESCAPE) > 0;
}

void TTreatmentScreen::tell(UStringView text) {
    if (gPopUp) gPopUp->mainLoop(text, this);
}

// --- update -------------------------------------------------------------------

int TTreatmentScreen::update() {
    _updateGui();
    _updateFade();
    _updateAnim();
    updateParticles();
    return 0;
}

void TTreatmentScreen::_updateGui() {
    gui->update();
    // The treatment under the pointer now: the one last drawn may be left
    // already, and a click on "leave" must not buy it again.
    overed = hoveredItem();
    if (gMouse.leftPressed && overed) {
        if (overed == picked) {
            buy();
        } else {
            picked = overed;
            PrintLine(u"WYBRANO : " + picked->id);
        }
    }
    if (TGuiObjectPtr kup = gui->getItem(u"kup")) {
        if (!picked)
            kup->setState(0, 0);
        else if (mozna(0))
            kup->setState(1, 1);
    }
}

void TTreatmentScreen::_updateAnim() {
    TDogModel* m = dogModel();
    if (!m) return;
    if (m->_updateAnim(0)) m->startAnimation(u"ogon");
    m->_updateModel(factor_);
    _placeShadow();
}

// --- draw ---------------------------------------------------------------------

int TTreatmentScreen::draw() {
    _drawGui();
    _drawDog();
    _drawPicked();
    drawParticles();
    _drawFade();
    return 0;
}

TTreatmentPtr TTreatmentScreen::hoveredItem() const {
    const TGuiObjectPtr hovered = gui->getOvered();
    if (!hovered) return nullptr;
    const UString name = UpperCase(hovered->_id);
    if (name == u"KUP" || name == u"WYJSCIE") return nullptr;
    return itemOfButton(name);
}

void TTreatmentScreen::_drawGui() {
    gui->draw();
    overed = hoveredItem();
    if (overed) overed->drawMyData(labelsAbove);
}

void TTreatmentScreen::_drawDog() {
    End2D();
    AntiAlias(gOptions ? gOptions->aa : 0);
    RenderWorld();
    Begin2D();
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
}

void TTreatmentScreen::drawPickedAt(const TPickedLayout& at) const {
    SetScale(1, 1);
    SetAlpha(1);
    // The title on the band itself, in the ink that reads on its light
    // accent: the band is the title's plate.
    const UString& title = picked ? picked->tytul : podpowiedzTytul;
    SetCurrentFont(gFontAklatan24);
    if (StringWidth(title) > kTitleRoom) SetCurrentFont(gFontAklatan20);
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    drawTextBox(title, at.titleCx - kTitleRoom / 2, at.titleCy - FontHeight() / 2, float(kTitleRoom),
                u"CENTER", 0, nullptr, 0);
    SetColor(kDescColour.r, kDescColour.g, kDescColour.b);
    drawTextBox(picked ? picked->opis : podpowiedzTxt, at.descX, at.descY, float(at.descWidth), u"LEFT",
                0, gFontBlueHigh12b, 0);
    SetColor(255, 255, 255);
    if (!picked) return;
    SetCurrentFont(gFontAklatan24);
    drawPlatedText(kosztTxt, at.costX, at.costY, 200, u"CENTER", nullptr, kCostColour);
    const UString price = IntToText(picked->cena) + u"$";
    SetColor(kDescColour.r, kDescColour.g, kDescColour.b);
    DrawString(price, float(at.priceX - StringWidth(price) / 2), float(at.priceY));
    SetColor(255, 255, 255);
}
