#include "game/contests/TPodium.h"

#include <cmath>

#include "engine/Commands.h"
#include "engine/TCamera.h"
#include "engine/TMesh.h"
#include "game/contests/ContestHelpers.h"
#include "game/contests/TOfiarowanieTrofeum.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"

TPodiumPtr gPodium;

namespace {

// Where the three dogs stand: on the top faces of the podium picture's
// steps as the in-game camera sees them, each turned to face the camera.
// `x` and `y` are where a dog stands before it is moved to its step's
// middle and onto its top face: `middle` is the step's middle in the
// picture, `paws` the line, a little inside the top face's front edge, that
// the dog's nearest paw is lowered or lifted to (the faces run from 330 to
// 368, 370 to 408 and 400 to 438). The side steps lie off the picture's
// middle, where the wide lens draws a dog larger: `size` keeps a breed as
// large on them as on the first.
struct TStep {
    float x, y, yr, middle, paws, size;
    const char16_t* anim;
};
constexpr float kStepZ = 300;
constexpr TStep kSteps[3] = {{0, -368, 270, 400, 362, 1, u"szczekaj"},
                             {-1030, -570, 308, 160, 402, 0.85f, u"oddychanie"},
                             {1175, -749, 228, 660, 432, 0.82f, u"oddychanie"}};
// The dogs a little under their rooms' size: three bernese side by side keep
// clear of each other and of the picture's edges.
constexpr float kDogSize = 0.9f;
// The podium shadow against the rooms' one: its width and length, and how
// far it moves toward the front paws (a share of its length).
constexpr float kShadowAcross = 1.3f, kShadowAlong = 0.35f, kShadowForward = 0.2f;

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
    // Three breeds: the same rival twice, or the player's own breed beside
    // it, reads as a copy.
    std::vector<UString> taken;
    for (const TDogModelPtr& m : model)
        if (m && m->_pomRase) taken.push_back(m->_pomRase->id);
    for (TDogModelPtr& m : model)
        if (!m) {
            m = createRandomDogModel(taken);
            if (m && m->_pomRase) taken.push_back(m->_pomRase->id);
        }
    for (int k = 0; k < 3; ++k) {
        TDogModel* m = model[k].get();
        if (!m) continue;
        placeOnStep(k);
        TScreenBox box;
        if (dogBox(k, box))
            PrintLine(u"PLACED DOG : PODIUM" + IntToText(k + 1) + u" " + m->_pomId + u" " + fromUtf8(describe(box)));
        m->startAnimation(kSteps[k].anim);
        castShadow(k);
    }
    if (gDogManager) HideEntity(gDogManager->cien);
}

void TPodium::placeOnStep(int k) {
    TDogModel& m = *model[k];
    const TStep& s = kSteps[k];
    const float factor = TDogStage::roomSized({s.x, s.y, kStepZ, 0, s.yr, 0, 1}, kDogSize * s.size).factor;
    m.x = s.x, m.y = s.y, m.z = kStepZ;
    m.xr = 0, m.yr = s.yr, m.zr = 0;
    m.scale = factor * 0.5f * m.ms;
    m._updateModel(factor);
    // Seen off the picture's middle, a dog's box leans outward the more the
    // larger it is, and a larger dog's front paws reach further toward the
    // camera, so lower in the picture: measured, each dog is moved to the
    // middle of its step and lifted onto its top face, not its front (each
    // move bends the other a little: twice lands within a pixel).
    for (int pass = 0; pass < 2; ++pass) {
        moveBoxTo(m, &TDogModel::x, [](const TScreenBox& b) { return (b.x0 + b.x1) / 2; }, s.middle);
        moveBoxTo(m, &TDogModel::y, [](const TScreenBox& b) { return b.y1; }, s.paws);
    }
    m.y += m._pos[k];
    m._updateModel(factor);
}

void TPodium::castShadow(int k) {
    TDogModel& m = *model[k];
    if (!gDogManager || !m._pomRase) return;
    m.attachShadow(gDogManager->cien, m._pomRase->dodajnikCieniaY, m._pomRase->dodajnikCieniaZ);
    if (!m.ownShadow) return;
    // A dog facing the camera hides the floor shadow's middle behind its
    // chest, and the step's top face is shallow in the picture: a streak
    // showed between the front paws while the far end of a large dog's
    // shadow lay on the background behind the step. Wider across, flatter
    // along the dog and moved toward the front paws, it is a soft pool on
    // the top face.
    const float s = TDogModel::kShadowPerMesh;
    const float forward = kShadowForward * MeshDepth(static_cast<TMesh*>(m.ownShadow)) * s;
    ScaleEntity(m.ownShadow, s * kShadowAcross, s, s * kShadowAlong);
    PositionEntity(m.ownShadow, 0, m._pomRase->dodajnikCieniaY * s, m._pomRase->dodajnikCieniaZ * s - forward);
}

void TPodium::moveBoxTo(TDogModel& m, float TDogModel::*axis, float (*edge)(const TScreenBox&), float target) {
    TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr;
    const float from = m.*axis, probe = 100;
    TScreenBox here, there;
    if (!camera || !dogScreenBox(camera, m.mesh, here)) return;
    m.*axis = from + probe;
    m._updateModel(m._factor);
    dogScreenBox(camera, m.mesh, there);
    const float perUnit = (edge(there) - edge(here)) / probe;
    m.*axis = perUnit != 0 ? from + (target - edge(here)) / perUnit : from;
    m._updateModel(m._factor);
}

bool TPodium::dogBox(int k, TScreenBox& box) const {
    TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr;
    return k >= 0 && k < 3 && model[k] && dogScreenBox(camera, model[k]->mesh, box);
}

UString TPodium::trophyFor(UStringView contest) {
    const UString c = UpperCase(contest);
    if (c == u"KONKURSPIEKNOSCI") return u"wstega";
    if (c == u"KONKURSPOSLUSZENSTWA") return u"kokarda";
    if (c == u"KONKURSAGILITY") return u"statuetka";
    return u"";
}

void TPodium::ofiaruj(UStringView name) {
    if (!gOfiarowanieTrofeum) return;
    // Behind the award the line asking for the click that opened it is done.
    awarding = true;
    gOfiarowanieTrofeum->mainloop(this, trophyFor(name), poziom);
    awarding = false;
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
        // Said before the award opens: a road can tell an ended ceremony
        // from one still waiting for its click, and whether an award follows.
        PrintLine(u"PODIUM KONIEC : " + IntToText(miejsce));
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
        m->_updateModel(m->_factor);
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
    if (miejsce < 1 || miejsce > 3 || awarding) return;
    const UString& text = txtMiejsce[miejsce - 1];
    SetCurrentFont(gFontAklatan24);
    const float w = float(StringWidth(text)), h = float(FontHeight());
    MyWindow::draw(2, std::trunc(380 - w / 2), 530, w + 40, h + 30, 1);  // cream paper
    SetColor(78, 52, 46);
    DrawString(text, std::trunc(400 - w / 2), std::trunc(545));
    SetColor(255, 255, 255);
}
