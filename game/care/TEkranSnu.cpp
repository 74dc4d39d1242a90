#include "game/care/TEkranSnu.h"

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TEkranSnuPtr gEkranSnu;

namespace {

constexpr int kZImage = 4;       // gfx/particles/z.png
constexpr float kZEvery = 48;    // frames between two Zs

// Lying on the middle of the cushion, seen from the side, as large as in
// the bedroom, and every breed 150 to 240 px high (its standing box).
TDogStage::TPose basketPose() {
    return TDogStage::fitted(TDogStage::roomSized({0, -163, -237, 0, 0, 0, 1}), 150, 240);
}

// Where the sleeping dog's head is drawn; false without a dog or its bone.
bool headOnScreen(float& x, float& y) {
    const TDogModel* m = TDogStage::model();
    TCamera* camera = inGame() ? inGame()->sceneCamera() : nullptr;
    TEntity* head = m && camera ? FindChild(m->mesh, u"head") : nullptr;
    if (!head) return false;
    CameraProject(camera, EntityX(head, 1), EntityY(head, 1), EntityZ(head, 1));
    x = ProjectedX(), y = ProjectedY();
    return true;
}

void hideShadow() {
    if (gDogManager && gDogManager->cien) HideEntity(gDogManager->cien);
}

// Cream on a warm-brown plate, centred on x.
void outlinedCentre(const UString& text, float x, float y) {
    const float left = float(int(x - float(StringWidth(text)) / 2));
    drawTextPlate(left, y, float(StringWidth(text)), float(FontHeight()));
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(text, left, y);
    SetColor(255, 255, 255);
}

}  // namespace

void TEkranSnu::setup() {
    img[0] = loadImageChecked(u"gfx/lokacje/spanie.jpg");
    img[1] = loadImageChecked(u"gfx/lokacje/spanie1.jpg");
    img[2] = loadImageChecked(u"gfx/lokacje/spanie2.jpg");
    TTxtFilePtr t = loadTextFile(u"txt/main.txt");
    txtWyjscie = textLine(t, 28);
    txtGodzina = textLine(t, 33);
}

int TEkranSnu::basketPicture() {
    const TLokacjaPtr bedroom = locationById(u"sypialnia");
    const UString basket = bedroom ? UpperCase(bedroom->getPosiadaneByType(u"sypialnia-koszyk")) : UString();
    if (basket == u"KOSZYK1") return 1;
    if (basket == u"KOSZYK2") return 2;
    return 0;
}

int TEkranSnu::mainLoop() {
    prepare();
    // The night's minutes remind of nothing: the player sees the dog sleep.
    const THeldReminders held;
    runLoop();
    finish();
    ClearMouse();
    gMouse.clear();
    ClearKeyboard();
    return 0;
}

void TEkranSnu::prepare() {
    _prepareFade();
    bylJuzZlodziej = 0;
    stage_.enter(basketPose(), u"spij");
    TDogStage::reportBox(u"KOSZYK");
    hideShadow();
    clearParticles();
    zFrames = kZEvery - 12;  // the first soon after the dog lies down
    time = (gGameTime ? gGameTime->units : 0) + kUnitsPerHour * RandomInt(7, 10);
    n = basketPicture();
}

void TEkranSnu::finish() {
    clearParticles();
    stage_.leave();
}

// A Z now and then rises from just above the dog's head, wherever the dog
// lies, and fades as it grows.
void TEkranSnu::_updateZs(const TDog& d) {
    updateParticles();
    if (!d.__dogIsSleeping() || fade > 0.5f) return;
    zFrames += gFrameDelta;
    if (zFrames < kZEvery) return;
    zFrames = 0;
    float x = 0, y = 0;
    if (!headOnScreen(x, y)) return;
    y -= 20;
    addParticle(kZImage, x, y, 2600, 0.35f, -0.7f, 1, 0, 0.5f, 1.1f, 0.007f, 0.005f);
}

void TEkranSnu::obudzPsa() {
    dFade = 1;
    TDog* d = TDogStage::dog();
    if (!d) return;
    d->emptyTasks();
    d->TASK_wakeUp();
    if (d->__willDogEscape()) d->TASK_escape(1);
}

int TEkranSnu::update() {
    _updateFade();
    if (gGameTime)
        for (int k = 0; k < kUnitsPerFrame; ++k) gGameTime->addUnit();
    TDog* d = TDogStage::dog();
    if (!d) return 0;
    d->_updateSleep();
    _updateZs(*d);
    if (gGameTime && time < gGameTime->units) obudzPsa();
    d->_updateTasks(1);
    const float factor = stage_.pose().factor;
    if (d->model) d->_updateShadow(factor * d->model->ms);
    if (d->__dogIsSleeping()) {
        // Breathing on in its sleep until it is woken.
        TDogStage::advance(factor, [](TDogModel& m) { m.startAnimation(u"spij"); });
    } else if (d->model) {
        // Awake, its tasks step the animation (getting up).
        d->model->_updateModel(factor);
    }
    return 0;
}

bool TEkranSnu::react() {
    if (KeyHitCount(VK_ESCAPE) > 0 || gMouse.leftPressed || gMouse.rightPressed) obudzPsa();
    moveKeys();
    return false;
}

// Developer keys: the dog's rotation and place on the picture.
void TEkranSnu::moveKeys() {
    TDogModel* m = TDogStage::model();
    if (!m) return;
    const struct {
        int key;
        float* value;
        float step;
    } keys[] = {{VK_LEFT, &m->xr, -1}, {VK_RIGHT, &m->xr, 1}, {VK_UP, &m->yr, 1}, {VK_DOWN, &m->yr, -1},
                {'A', &m->zr, 1},      {'Z', &m->zr, -1},     {'Y', &m->x, 1},   {'B', &m->x, -1},
                {'G', &m->y, 1},       {'H', &m->y, -1},      {'U', &m->z, 1},   {'N', &m->z, -1}};
    for (const auto& k : keys)
        if (KeyDown(k.key)) *k.value += k.step;
    PrintLine(u"ROT : " + FloatToText(m->xr) + u", " + FloatToText(m->yr) + u", " + FloatToText(m->zr) +
              u" POS: " + FloatToText(m->x) + u", " + FloatToText(m->y) + u", " + FloatToText(m->z));
}

int TEkranSnu::draw() {
    SetBlend(BLEND_SOLID);
    DrawImage(img[n], 0, 0);
    SetBlend(BLEND_ALPHA);
    _drawClock();
    _drawDog();
    _drawFade();
    return 0;
}

void TEkranSnu::_drawClock() {
    // The frame is centred on the time it holds.
    MyWindow::draw(1, 250, 70, 300, 60, 1);
    resetDrawState();
    SetCurrentFont(gFontAklatan36);
    const UString clock = gGameTime ? gGameTime->TimeTXT() : UString();
    outlinedCentre(txtGodzina + u" " + clock, 400, float(100 - FontHeight() / 2));
}

void TEkranSnu::_drawDog() {
    hideShadow();
    TDogStage::renderScene();
    drawParticles();
    resetDrawState();
    SetCurrentFont(gFontAklatan18);
    outlinedCentre(txtWyjscie, 400, 530);
}
