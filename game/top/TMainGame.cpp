#include "game/top/TMainGame.h"

#include <algorithm>
#include <initializer_list>

#include "engine/Commands.h"
#include "engine/TCamera.h"
#include "engine/TEntity.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "game/care/TKapiel.h"
#include "game/care/TPanelZabawek.h"
#include "game/care/TTrickBar.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogOnScreen.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TOptions.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPauza.h"
#include "game/shell/TPopUp.h"
#include "game/shell/globalSnd.h"
#include "game/top/TGameSave.h"
#include "game/top/TMainMenu.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/gui/TVexAnimation.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TMainGamePtr gMainGame;
TMainGame::THooks TMainGame::hooks;

void TMainGame::clearPlaceHovers() {
    equip.reset();
    element.reset();
}

void TMainGame::setHoveredTrick(std::shared_ptr<TSztuczka> trick) { overTrick = std::move(trick); }

void TMainGame::clearTooltip() { overedGUI = nullptr; }

namespace {

const int kHouseMusic = 2, kOutsideMusic = 1;
const int kMorningMoney = 50;
const int kStartFilm = 10, kStartTreats = 10, kStartMoney = 1000;
const int kPrepareTicks = 11;

// The toys button is not of them: it stands in the bottom row with the other
// actions, which stay whether the panels are shown or not.
const char16_t* const kPanelGroup[] = {u"panel", u"potrzeby", u"cechy", u"hide",
                                       u"foto", u"panelZegara", u"panelKasy"};

bool isOneOf(UStringView id, std::initializer_list<const char16_t*> ids) {
    // The candidates are written upper-case.
    for (const char16_t* candidate : ids)
        if (SameIgnoringCase(id, candidate)) return true;
    return false;
}

template <class T>
void freeIfAlive(T*& e) {
    if (TMainGame::entityAlive(e)) FreeEntity(e);
    e = nullptr;
}

void setWidget(const TGui& gui, UStringView name, int on) {
    if (TGuiObjectPtr w = gui.getItem(name)) w->setState(on, on);
}

void blackRect(float alpha, float x = 0, float y = 0, float w = 800, float h = 600) {
    SetColor(0, 0, 0);
    SetAlpha(alpha);
    DrawRect(x, y, w, h);
}

// The known tricks stand on a cream tray: over any room's picture (a window,
// the plates on a shelf) the bar reads as one control, not as icons on the art.
void drawTrickTray() {
    if (!GAME || !GAME->dog) return;
    float lo = 1e9f, hi = -1e9f;
    for (const std::shared_ptr<TSztuczka>& t : GAME->dog->znaneSztuczki)
        if (t) lo = std::min(lo, t->dDim.x), hi = std::max(hi, t->dDim.x);
    if (lo > hi) return;
    const float left = lo - 24, right = hi + 24, top = 14, h = 42;
    const auto capsule = [&](float grow) {
        const float d = h + 2 * grow;
        DrawRect(left - grow + d / 2, top - grow, right - left + 2 * grow - d, d);
        DrawOval(left - grow, top - grow, d, d);
        DrawOval(right + grow - d, top - grow, d, d);
    };
    SetAlpha(1);
    SetColor(palette::kBrownSoft.r, palette::kBrownSoft.g, palette::kBrownSoft.b);
    capsule(2);
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    capsule(0);
    SetColor(255, 255, 255);
}

}  // namespace

// Scene objects may have been freed by the engine (ClearWorld) since they
// were made; only a listed entity is touched.
bool TMainGame::entityAlive(const TEntity* e) {
    if (!e) return false;
    for (const TEntity* listed : TEntity::entity_list)
        if (listed == e) return true;
    return false;
}

int TMainGame::houseLocation(UStringView id) {
    return isOneOf(id, {u"SALON", u"KUCHNIA", u"LAZIENKA", u"SYPIALNIA", u"OGROD"}) ? 1 : 0;
}

void TMainGame::setup() {
    TTxtFilePtr t = loadTextFile(u"txt/main.txt");
    nieMaFilmuTxt = textLine(t, 1);
    piesUcieklTxt = textLine(t, 2);
    piesNajedzonyTxt = textLine(t, 3);
    piesNapojonyTxt = textLine(t, 4);
    piesNiespiacyTxt = textLine(t, 6);
    stopPlayingTxt = textLine(t, 7);
    piesNieChceSieBawicTxt = textLine(t, 8);
    piesZmeczonyTxt = textLine(t, 9);
    piesNieCwiczyBoChoryTxt = textLine(t, 10);
    lokacjaNiespacerowaTxt = textLine(t, 11);
    niemazabawekTxt = textLine(t, 12);
    txtDajKase = textLine(t, 27);
    txtNoPrices = textLine(t, 29);
    niewlasciwaPoraNaCwiczeniaTxt = textLine(t, 30);
    txtZaCiemno1 = textLine(t, 31);
    txtZaCiemno2 = textLine(t, 32);
    gdzieJedzenieTxt = textLine(t, 34);
    gdzieZabawkiTxt = textLine(t, 35);
    gdzieKosmetykiTxt = textLine(t, 36);

    guiUrl = u"data/gui_main.gui";
    gui = loadGui(guiUrl);
    // Read first, this file declares the fonts every later file names: an
    // empty or garbled one is told here, not as another file's missing font.
    for (const char16_t* needed : {u"main", u"panel"}) gui->requireItem(needed);
    if (TGuiObjectPtr p = gui->getItem(u"panel")) p->opis.clear();
    miskagfx = loadImageChecked(u"gfx/elementy/miska-gfx.png", IMG_DEFAULT);

    loadingStep();
    setup3D();
}

TDog* TMainGame::dogInPlay() { return GAME && GAME->dog ? GAME->dog.get() : nullptr; }

void TMainGame::_save() {
    if (!saveGameInPlay()) tellSaveFailed(this);
}

void TMainGame::tell(UStringView text) {
    if (gPopUp) gPopUp->mainLoop(text, this);
}

void TMainGame::freeScene() {
    freeIfAlive(camera);
    freeIfAlive(light);
    freeIfAlive(light2);
}

void TMainGame::setup3D() {
    for (TEntity* e : TEntity::entity_list) HideEntity(e);
    freeScene();
    // One hidden helper at the origin for the camera to look at, made once
    // (and again only if the engine has freed it).
    if (!entityAlive(cameraTarget)) {
        cameraTarget = CreateSphere(8);
        ScaleEntity(cameraTarget, 0, 0, 0);
    }
    HideEntity(cameraTarget);

    camera = CreateCamera();
    PositionEntity(camera, 0, 600, -1000);
    PointEntity(camera, cameraTarget);
    CameraRange(camera, 1, 8000);
    // Depth only: the location's picture drawn before the render stays.
    CameraClsMode(camera, 0, 1);

    AmbientLight(140, 140, 140);
    light = CreateLight(1);
    LightColor(light, 255, 255, 255);
    LightRange(light, 3000);
    RotateEntity(light, 60, -90, 0);
    light2 = CreateLight(1);
    LightColor(light2, 255, 255, 255);
    LightRange(light2, 6000);
    MoveEntity(light2, 0, -300, 1000);
    RotateEntity(light2, 0, 90, 0);
}

void TMainGame::restoreMusic() {
    if (!lokacja) return;
    globalSnd::playMusic(houseLocation(lokacja->id) ? kHouseMusic : kOutsideMusic);
}

void TMainGame::prepare() {
    Cls();
    update();
    draw();
    Flip(-1);
    // The first measured frame after loading is short.
    for (int i = 0; i < kPrepareTicks; ++i) frameTick();
    goExit = 0;
    _prepareFade();
    ClearMouse();
    ClearKeyboard();
}

int TMainGame::mainLoop(UStringView whereTo) {
    where = UpperCase(whereTo);
    prepare();
    while (goExit == 0) pass();
    task.reset();
    return 0;
}

void TMainGame::runMainMenu() {
    // Nothing of the last game's play may act in the next one.
    _resetPlay();
    whiteFade = dwhiteFade = 0;
    if (gMainMenu) gMainMenu->start();
    where.clear();
    // The music of the place the game goes on in: a game continued on a walk
    // is outside.
    restoreMusic();
}

void TMainGame::pauseMenu() {
    ClearKeyboard();
    if (!gPauza || gPauza->mainLoop(this) != 1) return;
    where = u"START";
    if (!saveGameInPlay()) tellSaveFailed(this);
}

void TMainGame::controls() {
    // In the loop's order; the first that shows a message ends them.
    if (_controlStates() || _controlDog() || _controlLocationChange()) return;
    if (_controlEquip() || _controlElements() || _controlGUI()) return;
    if (!TTrickBar::_controlTricksGui()) _controlThrow();
}

void TMainGame::pass() {
    if (where == u"START") runMainMenu();
    Cls();
    frameTick();
    if (TMouse* mouse = getActiveMouse()) {
        mouse->update();
        // A dog that holds the screen leaves the pause button working.
        holdBackEarlyPresses(*mouse, fade != 0 || (locked == 0 && !shownTold()));
    }
    update();
    if (gGameTime) gGameTime->update();
    draw();
    if (czyRysowacMysz()) gMouse.draw();
    Flip(-1);
    // A place reads its pictures for its first picture; the buffers they
    // were decoded in, freed since, go back to the system.
    if (lokacja.get() != memoryReturnedFor_) {
        memoryReturnedFor_ = lokacja.get();
        ReturnFreedMemory();
    }
    PrintLine(u"LOKACJA : " + (lokacja ? lokacja->id : UString()));
    // Every fade in (a new place, the way back from a screen) ends with the
    // screen taking input again, and says so.
    if (fade != 0) forgetShown();
    else if (locked == 0) tellShown();

    // Read every pass: a key pressed while the screen fades is dropped, not
    // kept for the first clear pass.
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    if (fade != 0) return;
    // The pause menu answers whatever the dog does: a dog that holds the
    // screen (running off, passing an obstacle) never locks the game.
    if (gui->clickedItem(u"main") || escape) pauseMenu();
    if (locked != 0) return;
    controls();
}

// --- update ------------------------------------------------------------------

int TMainGame::update() {
    _updateTask();
    if (where == u"START") return 0;
    _updateStandard();
    _updateGui();
    _updateDog();
    equip.reset();
    _updateEquipOver();
    _updateElementsOver();
    _updateZabawka();
    _updateLocation();
    updateParticles();
    _updateFade();
    _updateWhiteFade();
    TTrickBar::_updateCheckSztuczki();
    // A widget in front of the scene takes the pointer.
    if (gui->getOvered()) {
        equip.reset();
        element.reset();
    }
    return 0;
}

void TMainGame::_updateStandard() {
    if (_dajKase != 1 || fade != 0) return;
    _dajKase = 0;
    tell(txtDajKase);
    if (gCashManager) gCashManager->addCash(kMorningMoney);
}

void TMainGame::_checkPanel() {
    for (const char16_t* name : kPanelGroup) setWidget(*gui, name, _panelVisible);
    setWidget(*gui, u"show", _panelVisible ? 0 : 1);
}

void TMainGame::_checkZabawka() { setWidget(*gui, u"kosc", _givePrice ? 1 : 0); }

void TMainGame::_updateGui() {
    _checkPanel();
    gui->update();
    _checkZabawka();
    TGuiObjectPtr over = gui->getOvered();
    overedGUI = over && over->isOveredLong() ? over : nullptr;
}

void TMainGame::_updateElementsOver() {
    // Cleared every pass, also while equipment is hovered: a stale element
    // would keep its name shown and block petting.
    element.reset();
    if (equip || toyInPlay() || !lokacja) return;
    for (const TObElementPtr& e : lokacja->elementy) {
        if (e && e->isOver()) {
            element = e;
            return;
        }
    }
}

void TMainGame::_updateZabawka() {
    if (!toyInPlay()) {
        for (const TGuiObjectPtr& w : gui->_listaObiektow) w->setState(1, 1);
        _checkZabawka();
        _checkPanel();
        return;
    }
    TPanelZabawek::updateToy();
    for (const TGuiObjectPtr& w : gui->_listaObiektow)
        if (!SameIgnoringCase(w->_id, u"KOSC")) w->setState(0, 0);
    _checkZabawka();
}

void TMainGame::_updateLocation() {
    if (!lokacja) return;
    // The location sets the exit buttons among this screen's widgets.
    lokacja->update(gui.get(), toyInPlay());
    if (GAME) GAME->lokacja = lokacja;
}

void TMainGame::_updateWhiteFade() {
    approachValue(whiteFade, dwhiteFade, kWhiteFadeStep * gFrameDelta);
}

// --- draw --------------------------------------------------------------------

int TMainGame::draw() {
    if (where == u"START") return 0;
    _drawLocation();
    _drawDog();
    // The scenery drawn again over the dog is part of the scene: it darkens
    // with the rest of it.
    _drawAfter();
    _drawDayAndNight();
    _drawOutElement();
    _drawGui();
    drawParticles();
    if (equip && lokacja) equip->_drawData(int(lokacja->x), int(lokacja->y));
    _drawZabawka();
    _drawWhiteFade();
    _drawFade(true);
    return 0;
}

void TMainGame::_drawLocation() {
    Begin2D();
    if (lokacja) lokacja->draw();
}

void TMainGame::_drawDog() {
    End2D();
    AntiAlias(gOptions ? gOptions->aa : 0);
    RenderWorld();
    _reportDogBox();
    if (TDog* dog = dogInPlay()) {
        dog->SET_screenPosition();
        // Where its paws meet the floor: the scenery it can walk behind asks.
        if (dog->model && camera) {
            CameraProject(camera, dog->model->x, dog->model->y, dog->model->z);
            dog->screenx = ProjectedX(), dog->screeny = ProjectedY();
        }
    }
    Begin2D();
    SetBlend(BLEND_SOLID);
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    if (TDog* dog = dogInPlay()) dog->_drawEquipment();
}

void TMainGame::_reportDogBox() {
    TDog* dog = dogInPlay();
    if (!dog || !dog->model || !lokacja || fade != 0) {
        if (fade != 0) _dogBoxReportedIn = nullptr;
        return;
    }
    // Once a place and dog: a new game's dog in the same place says it again.
    if (_dogBoxReportedIn == lokacja.get() && _dogBoxReportedDog == dog) return;
    _dogBoxReportedIn = lokacja.get();
    _dogBoxReportedDog = dog;
    TScreenBox box;
    if (dogScreenBox(camera, dog->model->mesh, box))
        PrintLine(u"PLACED DOG : " + lokacja->id + u" " + fromUtf8(describe(box)));
}

void TMainGame::_drawDayAndNight() {
    if (!lokacja || !gGameTime) return;
    if (!isOneOf(lokacja->id, {u"OGROD", u"LAKA", u"PARK", u"JEZIORO"})) return;
    // By day the cover is clear: blending it over the whole picture would
    // cost a full-screen pass for nothing.
    const float darkness = gGameTime->GetDarkness();
    if (darkness <= 0) return;
    blackRect(darkness);
    SetAlpha(1);
    SetColor(255, 255, 255);
}

void TMainGame::_drawAfter() {
    if (!lokacja) return;
    // Without a dog nothing stands behind the scenery.
    lokacja->_drawAgain(TKapiel::dogScreenY());
    lokacja->_drawWyposarzenie2();
}

void TMainGame::_drawOutElement() {
    if (element) element->drawName();
}

int TMainGame::drawUnder(float x, float y, float w, float h) {
    cover_ = TCover{x, y, w, h};
    draw();
    cover_.reset();
    return 0;
}

bool TMainGame::covered(float x, float y, float w, float h) const {
    return cover_ && x < cover_->x + cover_->w && cover_->x < x + w && y < cover_->y + cover_->h &&
           cover_->y < y + h;
}

bool TMainGame::covered(const TGuiObject& widget) const {
    const TDim& d = widget.dim;
    if (d.hasArea()) return covered(float(d.x1), float(d.y1), float(d.x2 - d.x1), float(d.y2 - d.y1));
    // A picture (the panels' backs) has no box of its own: its cells' one.
    const auto* anim = dynamic_cast<const TVexAnimation*>(&widget);
    if (!anim || !anim->gfx) return false;
    const int cells = std::max(1, anim->allFrames);
    return covered(d.x, d.y, float(ImageWidth(anim->gfx) / cells), float(ImageHeight(anim->gfx)));
}

void TMainGame::_drawGui() {
    if (lokacja) setWidget(*gui, u"przywolaj", lokacja->spacer() && !toyInPlay() ? 1 : 0);
    // What a window over this picture overlaps is left out for this draw.
    std::vector<TGuiObjectPtr> hidden;
    for (const TGuiObjectPtr& w : gui->_listaObiektow)
        if (w->_v && covered(*w)) w->_v = 0, hidden.push_back(w);
    gui->draw();
    for (const TGuiObjectPtr& w : hidden) w->_v = 1;
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    _drawPanel(true, true);
    TGuiObjectPtr kosc = gui->getItem(u"kosc");
    if (kosc && kosc->_v && GAME) {
        drawPlatedText(IntToText(GAME->Prices), 140, 500, 100, u"LEFT", gFontAklatan24);
    }
    // The trick bar's band, at the top.
    if (!covered(0, 12, 800, 46)) {
        drawTrickTray();
        if (TDog* dog = dogInPlay()) dog->_drawTricks();
    }
    if (overState) overState->_drawInfo();
    _drawOvered();
}

void TMainGame::_drawPanel(bool states, bool info) {
    if (toyInPlay()) return;
    if (_panelVisible) {
        const TGuiObjectPtr back = gui ? gui->getItem(u"panel") : nullptr;
        if (!(back && covered(*back))) {
            if (panel == 0 && hooks.drawNeeds) hooks.drawNeeds(635, 525);
            if (panel == 1 && hooks.drawStats) hooks.drawStats(635, 515);
        }
        if (info) _drawPanelInfo();
    }
    if (states && hooks.drawStates) hooks.drawStates();
}

void TMainGame::_drawPanelInfo() {
    constexpr float kPlateH = 30;  // a plate's height with its margin
    if (hooks.filmCount && !covered(470, 460, 100, kPlateH)) {
        // Beside the camera button, left of it: the panel starts right of it.
        drawPlatedText(IntToText(hooks.filmCount()), 470, 460, 100, u"RIGHT", gFontAklatan20);
    }
    if (gCashManager && !covered(508, 567, 100, kPlateH)) {
        drawPlatedText(IntToText(gCashManager->kasa) + u"$", 508, 567, 100, u"RIGHT", gFontAklatan18,
                       palette::kHoneyLight);
    }
    if (gGameTime && gGameTime->data && !covered(555, 509, 60, kPlateH)) {
        drawPlatedText(gGameTime->data->time(), 555, 509, 60, u"CENTER", gFontAklatan20);
    }
    SetColor(255, 255, 255);
}

void TMainGame::tooltipCorner(float px, float py, int w, int h, int& x, int& y) {
    ::tooltipCorner(px, py, w, h, x, y);
}

void TMainGame::_drawOvered() {
    // One label at a time: a state icon's own label wins over a widget's.
    if (!overedGUI || toyInPlay() || overState) return;
    drawPointerTooltip(overedGUI->opis);
}

void TMainGame::_drawZabawka() {
    if (!toyInPlay()) return;
    SetCurrentFont(gFontAklatan24);
    const int w = StringWidth(stopPlayingTxt), h = StringHeight(stopPlayingTxt);
    const int x = 400 - w / 2;
    SetAlpha(1);
    // The hint on a plate in the warning's colour.
    drawTextPlate(float(x), 540, float(w), float(h));
    SetColor(palette::kBerryLight.r, palette::kBerryLight.g, palette::kBerryLight.b);
    DrawString(stopPlayingTxt, float(x), 540);
    SetColor(255, 255, 255);
}

void TMainGame::_drawWhiteFade() {
    if (whiteFade == 0) return;
    SetScale(1, 1);
    SetColor(255, 255, 255);
    SetAlpha(whiteFade);
    DrawRect(0, 0, 800, 600);
    SetAlpha(1);
}

// --- a new game ----------------------------------------------------------------

void TMainGame::startNewGame() {
    lokacja = GAME ? GAME->lokacja : nullptr;
    staraLokacja = locationById(u"salon");
    task.reset();
    if (hooks.setFilm) hooks.setFilm(kStartFilm);
    if (GAME) GAME->Prices = kStartTreats;
    if (gCashManager) gCashManager->kasa = kStartMoney;
    if (gGameTime) gGameTime->startNewGame();
    unlock();
    _prepareFade();
    _panelVisible = 1;
    _givePrice = 0;
    if (TGame::resetTrainingAdvice) TGame::resetTrainingAdvice();
    // The new-game screen wrote its first save before the starting stock
    // and the clock were set: what is on disk is the game now in play.
    saveGameInPlay();
}
