#include "game/contests/TPodium.h"

#include <cmath>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/contests/ContestHelpers.h"
#include "game/contests/TOfiarowanieTrofeum.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"

TPodiumPtr gPodium;

namespace {

// Where the three dogs stand: on the tops of the podium picture's steps as
// the in-game camera sees them (feet at (400, 340), (160, 378) and
// (660, 408) on the screen), each turned to face the camera; a breed's
// podium heights lift it from there.
struct TStep {
    float x, y, yr;
    const char16_t* anim;
};
constexpr float kStepZ = 300;
constexpr TStep kSteps[3] = {{0, -368, 270, u"szczekaj"}, {-1030, -570, 308, u"oddychanie"},
                             {1175, -749, 228, u"oddychanie"}};

TDogModel* gameDogModel() {
    return GAME && GAME->dog && GAME->dog->model ? GAME->dog->model.get() : nullptr;
}

}  // namespace

void TPodium::setup() {
    img = loadImageChecked(u"gfx/lokacje/podium.jpg");
    TTxtFilePtr t = loadTextFile(u"txt/podium.txt");
    for (int k = 0; k < 3; ++k) txtMiejsce[k] = textLine(t, k + 1);
    loadingStep();
}

int TPodium::mainLoop(int place, UStringView name, int level) {
    if (place < 1 || place > 3) return 0;
    miejsce = place;
    nazwa = UString(name);
    prepare(place, level);
    runLoop();
    finish();
    return 0;
}

void TPodium::prepare(int place, int level) {
    clearParticles();
    _prepareFade();
    // The game dog is set aside here only: the rebuild keys run _prepareDogs
    // again, and its pose from before the ceremony must stay kept.
    if (TDogModel* m = gameDogModel()) {
        stage.enter({500, m->y, -300, 25, 270, m->zr, 1}, u"");
        m->hideModel();
    }
    _prepareDogs(place);
    PrintLine(u"POZIOM : " + IntToText(level));
    poziom = level;
}

void TPodium::_freeModels() {
    const TDogModel* own = gameDogModel();
    for (TDogModelPtr& m : model) {
        if (m && m.get() != own) m->freeMeshes();
        m = nullptr;
    }
}

void TPodium::_prepareDogs(int place) {
    _freeModels();
    if (place >= 1 && place <= 3) model[place - 1] = createPlayerDogModel();
    for (TDogModelPtr& m : model)
        if (!m) m = createRandomDogModel();
    for (int k = 0; k < 3; ++k) {
        TDogModel* m = model[k].get();
        if (!m) continue;
        m->x = kSteps[k].x;
        m->y = kSteps[k].y + m->_pos[k];
        m->z = kStepZ;
        m->xr = 0;
        m->yr = kSteps[k].yr;
        m->scale = m->_pomScale;
        m->_updateModel(1);
        m->startAnimation(kSteps[k].anim);
    }
    if (gDogManager) HideEntity(gDogManager->cien);
}

UString TPodium::trophyFor(UStringView contest) {
    const UString c = UpperCase(contest);
    if (c == u"KONKURSPIEKNOSCI") return u"wstega";
    if (c == u"KONKURSPOSLUSZENSTWA") return u"kokarda";
    if (c == u"KONKURSAGILITY") return u"statuetka";
    return u"";
}

void TPodium::ofiaruj(UStringView name) {
    if (gOfiarowanieTrofeum) gOfiarowanieTrofeum->mainloop(this, trophyFor(name), poziom);
}

void TPodium::finish() {
    if (TDogModel* m = gameDogModel()) m->showModel();
    stage.leave();
    clearParticles();
    _freeModels();
    if (gDogManager) ShowEntity(gDogManager->cien);
}

bool TPodium::react() {
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    // Only the first click of the ceremony awards; the fade-out that
    // follows ignores the rest, and so does the fade-in: a click meant for
    // the contest before (its answers, its obstacles) must not end the
    // ceremony before the player has seen it.
    if ((escape || gMouse.leftPressed) && dFade == 0 && fade == 0) {
        if (miejsce == 1) ofiaruj(nazwa);
        dFade = 1;
    }
    _developerKeys();
    return false;
}

void TPodium::_developerKeys() {
    const struct {
        int up, down;
    } keys[3] = {{VK_UP, VK_DOWN}, {'E', 'D'}, {'Q', 'A'}};
    for (int k = 0; k < 3; ++k) {
        if (!model[k]) continue;
        if (KeyDown(keys[k].up)) model[k]->y += 1;
        if (KeyDown(keys[k].down)) model[k]->y -= 1;
    }
    if (KeyHitCount(VK_SPACE) > 0) {
        for (const TDogModelPtr& m : model)
            if (m) PrintLine(m->_pomId);
        for (int k = 0; k < 3; ++k)
            if (model[k])
                PrintLine(u"\t\tpozycja" + IntToText(k) + u" = " + FloatToText(model[k]->y - 100));
    }
    bool rebuild = false;
    for (int key : {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'P', 'O', 'I', 'U', 'Y'})
        if (KeyHitCount(key) > 0) rebuild = true;
    if (rebuild) _prepareDogs(1);
}

int TPodium::update() {
    _updateFade();
    _updateAnim();
    updateParticles();
    addConfetti(float(RandomDouble(-1, 1)), float(RandomDouble(1, 2)));
    return 0;
}

void TPodium::_updateAnim() {
    for (const TDogModelPtr& m : model) {
        if (!m) continue;
        if (m->_updateAnim(0)) m->startAnimation(u"oddychanie");
        m->_updateModel(2);
    }
}

int TPodium::draw() {
    resetDrawState();
    SetRotation(0);
    DrawImage(img, 0, 0);
    TDogStage::renderScene();
    drawDarkness();
    drawParticles();
    _drawInfo();
    _drawFade();
    return 0;
}

void TPodium::_drawInfo() {
    if (miejsce < 1 || miejsce > 3) return;
    const UString& text = txtMiejsce[miejsce - 1];
    SetCurrentFont(gFontAklatan24);
    const float w = float(StringWidth(text)), h = float(FontHeight());
    MyWindow::draw(2, std::trunc(380 - w / 2), 530, w + 40, h + 30, 1);  // cream paper
    SetColor(78, 52, 46);
    DrawString(text, std::trunc(400 - w / 2), std::trunc(545));
    SetColor(255, 255, 255);
}
