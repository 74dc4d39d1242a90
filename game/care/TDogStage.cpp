/*
 * Borrows the game's one dog model for a screen: enter saves its placement and poses it, advance
 * steps it, renderScene draws it between 2D passes, and leave puts the saved placement back. The
 * dog, model and camera are looked up on each call and may be null, in which case most steps do
 * nothing. roomSized and fitted work out a pose's size beforehand, so they come before enter. The
 * rest are helpers for screens, covering cursor, needs panel, instruction line and messages.
 */
#include "game/care/TDogStage.h"

#include <cmath>

#include "engine/Commands.h"
#include "engine/TCamera.h"
#include "engine/TMesh.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TEkran.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TOptions.h"
#include "game/shell/TPopUp.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/gui/TMouse.h"

namespace {
const char16_t* const kIdle[] = {u"lebwdol", u"ruchglowa", u"ruchglowa2", u"nieCzaje"};
}  // namespace

// The pointer is borrowed: GAME keeps ownership, so look it up again instead of storing it.
TDog* TDogStage::dog() { return GAME && GAME->dog ? GAME->dog.get() : nullptr; }

TDogModel* TDogStage::model() {
    TDog* d = dog();
    return d && d->model ? d->model.get() : nullptr;
}

TDogStage::TPose TDogStage::roomSized(TPose pose, float k) {
    // The in-game camera's place, looking at the rooms' centre (the origin).
    float cx = 0, cy = 600, cz = -1000;
    if (TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr) {
        cx = EntityX(camera, 1), cy = EntityY(camera, 1), cz = EntityZ(camera, 1);
    }
    const float centre = std::hypot(cx, cy, cz);
    const float here = std::hypot(pose.x - cx, pose.y - cy, pose.z - cz);
    // Apparent size falls with distance, so the factor grows with it and the dog looks equally
    // large anywhere. With the default camera the centre is about 1166 away and a pose at z -200
    // exactly 1000, a ratio of about 0.857. A camera at the origin would divide by zero, hence the
    // 1.
    pose.factor = TDogModel::kRoomFactor * k * (centre > 0 ? here / centre : 1);
    return pose;
}

TDogStage::TPose TDogStage::fitted(TPose pose, float lo, float hi) {
    TDogModel* m = model();
    TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr;
    // Without a model or camera nothing can be measured, and the pose keeps the factor it came
    // with.
    if (!m || !camera) return pose;
    // Measured where the pose puts it; `enter` keeps the placement it had.
    const float at[6] = {m->x, m->y, m->z, m->xr, m->yr, m->zr};
    const float was = m->_factor;
    m->x = pose.x, m->y = pose.y, m->z = pose.z;
    m->xr = pose.xr, m->yr = pose.yr, m->zr = pose.zr;
    pose.factor = fitDogHeight(camera, *m, pose.factor, lo, hi);
    m->x = at[0], m->y = at[1], m->z = at[2];
    m->xr = at[3], m->yr = at[4], m->zr = at[5];
    // After the fields are back, the model is posed again with its earlier factor, so the trial
    // leaves no trace for enter to save.
    m->_updateModel(was);
    return pose;
}

void TDogStage::enter(const TPose& pose, UStringView animation) {
    pose_ = pose;
    TDogModel* m = model();
    if (!m) return;
    // Must come before the changes below, or leave would bring back the staged placement instead
    // of the earlier one.
    kept_.keep(*m);
    m->setNormalModel();
    m->x = pose.x, m->y = pose.y, m->z = pose.z;
    m->xr = pose.xr, m->yr = pose.yr, m->zr = pose.zr;
    m->scale = pose.factor * 0.5f * m->ms;
    m->startAnimation(animation);
    m->_updateModel(pose.factor);
}

void TDogStage::leave() {
    TDogModel* m = model();
    // When there is nothing to restore, the model is left as it is.
    if (!m || !kept_.restore(*m)) return;
    m->_updateModel(1);
    ScaleEntity(m->mesh, m->scale, m->scale, m->scale);
}

void TDogStage::advance(float f, const std::function<void(TDogModel&)>& next) {
    TDogModel* m = model();
    if (!m) return;
    // `next` runs only when the step reports the animation's end, and before the model is updated,
    // so an animation it starts shows in the same frame.
    if (m->_updateAnim(0) && next) next(*m);
    m->_updateModel(f);
}

void TDogStage::renderScene() {
    // Expects an open 2D pass and leaves a new one open. The 3D scene has to be drawn outside it,
    // and the draw state is reset for whatever 2D drawing follows.
    End2D();
    AntiAlias(gOptions ? gOptions->aa : 0);
    RenderWorld();
    Begin2D();
    resetDrawState();
}

bool TDogStage::screenBox(TScreenBox& box) {
    const TDogModel* m = model();
    return m && inGame() && dogScreenBox(inGame()->sceneCamera(), m->mesh, box);
}

void TDogStage::reportBox(UStringView place) {
    TScreenBox box;
    if (screenBox(box)) PrintLine(u"PLACED DOG : " + UString(place) + u" " + fromUtf8(describe(box)));
}

TEntity* TDogStage::pickUnderPointer() {
    TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr;
    return camera ? CameraPick(camera, float(gMouse.x), float(gMouse.y)) : nullptr;
}

int TDogStage::nextIdle(int last) {
    for (;;) {
        const int n = RandomInt(1, 4);
        // Draws again until the number differs, so no idle plays twice running. A `last` outside 1
        // .. 4, such as 0, allows any of them.
        if (n != last) return n;
    }
}

// Numbers start at 1, as nextIdle gives them: 1 is "lebwdol", 4 is "nieCzaje". Anything outside
// falls back to the first.
const char16_t* TDogStage::idleName(int n) { return n >= 1 && n <= 4 ? kIdle[n - 1] : kIdle[0]; }

void TDogStage::drawOrdinaryCursor() {
    const int was = gMouse._v;
    gMouse.setCursor(u"normal");
    gMouse.show();
    gMouse.draw();
    gMouse._v = was;
}

void TDogStage::drawNeedsPanel(const TImagePtr& back) {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    DrawImage(back, 615, 460);
    if (const TDog* d = dog()) d->_drawNeeds(635, 525);
}

void TDogStage::shadowKeys(float& x, float& y, float& z, float& s, float step) {
    // Fixed, whatever `step` is. Both apply per call and are not scaled by the frame time.
    const float scaleStep = 0.01f;
    if (KeyDown(VK_LEFT)) x -= step;
    if (KeyDown(VK_RIGHT)) x += step;
    if (KeyDown(VK_UP)) z += step;
    if (KeyDown(VK_DOWN)) z -= step;
    if (KeyDown(VK_PRIOR)) y += step;
    if (KeyDown(VK_NEXT)) y -= step;
    if (KeyDown('Q')) s += scaleStep;
    if (KeyDown('A')) s -= scaleStep;
    PrintLine(u"CIEN X : " + FloatToText(x) + u", " + FloatToText(y) + u", " + FloatToText(z) + u", " +
              FloatToText(s));
}

void TDogStage::drawInstruction(const UString& text) {
    if (text.empty()) return;
    // Set before measuring, since the width and height depend on the current font.
    SetCurrentFont(gFontAklatan14);
    SetScale(1, 1);
    const int w = StringWidth(text), h = FontHeight();
    // Centred on x 400 and cut to a whole pixel: a text 301 wide starts at 249.
    const float left = std::trunc(400 - float(w) / 2);
    // Cream on a warm-brown plate: it reads over the sky and the trees.
    SetAlpha(1);
    drawTextPlate(left, 10, float(w), float(h));
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(text, left, 10);
    SetColor(255, 255, 255);
}

void TDogStage::message(const UString& text, TEkran* behind) {
    if (!gPopUp) return;
    const int shown = gMouse._v;
    gMouse.show();
    messageUp = 1;
    gPopUp->top = messageTop;
    gPopUp->mainLoop(text, behind);
    // The popup is shared, so its usual place is put back for the other screens that use it.
    gPopUp->top = TPopUp::kTop;
    messageUp = 0;
    gMouse._v = shown;
}

void TDogStage::toolMessages(TEkran& screen, bool owned, int& refused, int& adviceShown,
                             const UString& refusal, const UString& advice) {
    // Nothing is shown until the screen has finished fading.
    if (screen.fade != 0) return;
    // The flags belong to the caller and make each message appear once; they must be 0 again for a
    // new visit.
    if (!owned && !refused) {
        refused = 1;
        message(refusal, &screen);
        screen.dFade = 1;
    }
    // Reads `refused` after the step above may have set it, so a refused visit never gets the
    // advice as well.
    if (!adviceShown && !refused && owned) {
        message(advice, &screen);
        adviceShown = 1;
    }
}
