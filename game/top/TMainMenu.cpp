/*
 * Shows the main menu and leads from it into a game, to other screens or out of the program.
 * setup() loads the pictures and widgets and must run before start(), which resets the menu, runs
 * its loop and returns wynik. update() advances the intro and the paw trail, draw() paints from
 * the values they leave, and react() turns clicks into actions and reports through goExit that the
 * menu is done.
 */
#include "game/top/TMainMenu.h"

#include <algorithm>

#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/shell/Globals.h"
#include "game/shell/TGame.h"
#include "game/shell/TLapa.h"
#include "game/shell/TLoading.h"
#include "game/shell/TOptions.h"
#include "game/shell/TPauza.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/TYesOrNo.h"
#include "game/shell/globalSnd.h"
#include "game/top/TAutorzy.h"
#include "game/top/TGameSave.h"
#include "game/top/TMainGame.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"

TMainMenuPtr gMainMenu;

namespace {
const int kMenuMusic = 0;
const float kPlateX = 280, kPlateY = 233, kShadowOffset = 5, kShadowAlpha = 0.4f;
const float kLogoX = 400, kLogoY = 90;
}  // namespace

void TMainMenu::setup() {
    const TDecodeAhead ahead;  // the pictures decode side by side for the draw below
    // The largest picture first: it decodes while the rest are read.
    img = LoadImageFile(u"gfx/gui/mainmenu/back.jpg", IMG_DEFAULT);
    gui = loadGui(u"data/gui_mainMenu.gui");
    tytul = LoadImageFile(u"gfx/gui/mainmenu/logo.png", IMG_DEFAULT);
    back = LoadImageFile(u"gfx/gui/mainmenu/pod_logo.png", IMG_DEFAULT);
    podklad = LoadImageFile(u"gfx/gui/mainmenu/podklad.png", IMG_DEFAULT);
    // With a centred handle, the logo turns and grows about its own middle in _drawAnim instead of
    // swinging round a corner.
    CenterImageHandle(tytul);
    CenterImageHandle(back);
    txtPytanie = textLine(loadTextFile(u"txt/mainMenu.txt"), 1);
    TLapa::lapaImg = LoadImageFile(u"gfx/gui/mainmenu/lapa.png", IMG_FILTERED | IMG_MIPMAPPED);
    CenterImageHandle(TLapa::lapaImg);
    loadingStep();
    draw();
}

// prepare() hides the mesh and start() shows it again after the loop. GAME is read at each call,
// so the dog shown is the one in play by then.
void TMainMenu::showDogMesh(bool shown) {
    if (!GAME || !GAME->isPlayable() || !GAME->dog) return;
    if (TDogModel* model = GAME->dog->model.get()) shown ? model->showModel() : model->hideModel();
}

void TMainMenu::prepare() {
    globalSnd::stopMusic();
    globalSnd::playMusic(kMenuMusic);
    // The last visit left this at 1, which would end the new one at its first react().
    goExit = 0;
    alpha = 0;
    alpha2 = 0;
    speed = 0.01f;
    y = minY;
    state = u"START";
    wynik = u"NIC";
    _prepareFade();
    showDogMesh(false);
}

int TMainMenu::Psy() const { return TGame::listaPlikowPsow.empty() ? 0 : 1; }

void TMainMenu::_updateGUI() { gui->update(); }

// The stages run START, ALPHA, ALPHA2, OK, each starting when the one before reaches 1. At a dt of
// 1, per climbs from 0 to 1 in 37 steps because speed itself grows; alpha2 then takes about 50 and
// alpha about 20.
void TMainMenu::_updateState() {
    const float dt = gFrameDelta;
    const UString s = UpperCase(state);
    if (s == u"START") {
        per = std::min(1.0f, per + speed * dt);
        speed += 0.001f * dt;
        y = minY * (1.0f - per);
        if (per >= 1) state = u"alpha";
    } else if (s == u"ALPHA") {
        alpha2 = std::min(1.0f, alpha2 + 0.02f * dt);
        if (alpha2 >= 1) state = u"ALPHA2";
    } else if (s == u"ALPHA2") {
        alpha = std::min(1.0f, alpha + 0.05f * dt);
        if (alpha >= 1) state = u"OK";
    }
}

int TMainMenu::update() {
    _updateGUI();
    _updateState();
    spawnPawTrail();
    updatePawTrail();
    _updateFade();
    return 0;
}

void TMainMenu::_drawBack() {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    SetRotation(0);
    SetBlend(BLEND_SOLID);
    SetBlend(BLEND_ALPHA);
    DrawImage(img, 0, 0);
}

void TMainMenu::_drawGui() {
    // The widgets fade in with the logo, while the plate beneath them is opaque from the first
    // picture.
    for (const TGuiObjectPtr& w : gui->_listaObiektow) {
        w->_alpha = alpha2;
        w->_dAlpha = alpha2;
    }
    SetColor(0, 0, 0);
    SetAlpha(kShadowAlpha);
    DrawImage(podklad, kPlateX + kShadowOffset, kPlateY + kShadowOffset);
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawImage(podklad, kPlateX, kPlateY);
    gui->draw();
}

void TMainMenu::_drawAnim() {
    SetColor(255, 255, 255);
    SetAlpha(alpha2);
    // At alpha2 = 0.5 the logo is half size, half transparent and turned by 180 degrees; at 1 it
    // stands upright after one full turn.
    SetRotation(alpha2 * 360.0f);
    SetScale(alpha2, alpha2);
    DrawImage(tytul, kLogoX, kLogoY);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
}

int TMainMenu::draw() {
    _drawBack();
    drawPawTrail();
    _drawGui();
    _drawAnim();
    _drawFade(true);
    return 0;
}

bool TMainMenu::react() {
    // Read every pass, so that a key pressed during the fade-in is dropped
    // rather than acting once the fade has cleared.
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    if (fade == 0) {
        if (escape) EndProgram(0);
        if (gui->clickedItem(u"opcje")) gOptions->mainLoop(this);
        if (gui->clickedItem(u"play")) play();
        if (gui->clickedItem(u"autorzy")) gAutorzy->mainLoop();
        if (gui->clickedItem(u"exit")) wyjscie();
    }
    // Full black ends the menu only while dFade is still driving towards it.
    if (fade >= 1 && dFade >= 1) goExit = 1;
    return goExit == 1;
}

UString TMainMenu::start() {
    prepare();
    runLoop();
    showDogMesh(true);
    return wynik;
}

void TMainMenu::startNewGameFrom(UStringView result) {
    wynik = UString(result);
    // An empty result means no new game: goExit stays as it was and the menu remains open.
    if (wynik.empty()) return;
    fade = 0;
    dFade = 1;
    if (gMainGame) gMainGame->startNewGame();
    goExit = 1;
}

void TMainMenu::play() {
    if (!Psy()) {
        if (gScreens.newGame) startNewGameFrom(gScreens.newGame(this));
        return;
    }
    if (!gScreens.savedDogs) return;
    const int chosen = gScreens.savedDogs();
    // 1 leaves the menu without starting a new game, 2 goes through the new-game screen, and any
    // other value keeps the menu open.
    if (chosen == 1) {
        fade = 0;
        dFade = 1;
        goExit = 1;
    } else if (chosen == 2 && gScreens.newGame) {
        startNewGameFrom(gScreens.newGame(this));
    }
}

void TMainMenu::wyjscie() {
    if (gYesOrNo->mainLoop(txtPytanie, this, gFontAklatan24, u"CENTER") == 1) endGame();
}

void TMainMenu::endGame() {
    // Quitting after a failed save would lose the game without a word.
    if (!saveGameInPlay()) {
        tellSaveFailed(this);
        return;
    }
    EndProgram(0);
}
