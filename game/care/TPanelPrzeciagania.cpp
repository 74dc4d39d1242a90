/*
 * Plays one endless animation on the dog with a copy of the rope hung on its mesh. The visit is
 * bracketed by prepare and finish: the first borrows the dog through stage_ and makes the copy,
 * the second frees the copy and gives the dog back. In between, update moves the dog's animation
 * on and then hands its time to the rope, so the two share one clock.
 */
#include "game/care/TPanelPrzeciagania.h"

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDog.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TZabawka.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TParticle.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"

TPanelPrzeciaganiaPtr gPanelPrzeciagania;

namespace {
// Near the player on the grass, pulling toward the right, as large as in
// the garden, and every breed 150 to 260 px high.
TDogStage::TPose tugPose() {
    return TDogStage::fitted(TDogStage::roomSized({42, 0, -400, 7, 303, -9, 1}), 150, 260);
}
}  // namespace

void TPanelPrzeciagania::setup() {
    img = loadImageChecked(u"gfx/gui/uczenie/trawa-nowa.jpg");
    gui = loadGui(u"data/gui_przeciaganie.gui");
    instrukcja = textLine(loadTextFile(u"txt/przeciaganie.txt"), 1);
}

int TPanelPrzeciagania::mainLoop() {
    prepare();
    runLoop();
    finish();
    return 0;
}

void TPanelPrzeciagania::prepare() {
    _prepareFade();
    stage_.enter(tugPose(), u"przeciaganie");
    TDogStage::reportBox(u"PRZECIAGANIE");
    TDogModel* m = TDogStage::model();
    const TZabawkaPtr rope = findToy(u"SZNOR");
    // Without a model, a mesh or the toy the rope stays null; the later steps test for that and
    // the dog pulls alone.
    sznor = m && m->mesh && rope && rope->model ? CopyEntity(rope->model, m->mesh) : nullptr;
    if (sznor) {
        ShowEntity(sznor);
        PositionEntity(sznor, sx, sy, sz);
        SetAnimTime(sznor, m->AnimTime);
    }
    if (TDog* d = TDogStage::dog()) {
        // Nothing queued may walk the dog away from the rope.
        d->clearTask();
        d->emptyTasks();
    }
}

void TPanelPrzeciagania::finish() {
    // The copy belongs to this visit and hangs on the dog's mesh, so it must go before the dog
    // returns to the room.
    if (sznor) FreeEntity(sznor);
    sznor = nullptr;
    stage_.leave();
    clearParticles();
}

int TPanelPrzeciagania::update() {
    _updateFade();
    if (gui) gui->update();
    TDog* d = TDogStage::dog();
    // Fade and buttons have already had their step, so the player can leave even when there is no
    // dog.
    if (!d) return 0;
    TDogStage::advance(stage_.pose().factor, [](TDogModel& m) {
        PrintLine(u"NEW ANIM");
        m.startAnimation(u"przeciaganie");
    });
    // Comes after advance, so the rope gets this frame's time and not the one before.
    if (const TDogModel* m = TDogStage::model(); m && sznor) {
        SetAnimTime(sznor, m->AnimTime);
        PrintLine(u"ANIM TIME : " + FloatToText(m->AnimTime));
    }
    d->_updateTasks(0);
    if (d->model) d->_updateShadow(d->model->scale);
    updateParticles();
    return 0;
}

int TPanelPrzeciagania::draw() {
    SetBlend(BLEND_SOLID);
    DrawImage(img, 0, 0);
    SetBlend(BLEND_ALPHA);
    TDogStage::renderScene();
    if (gui) gui->draw();
    TDogStage::drawInstruction(instrukcja);
    drawParticles();
    _drawFade();
    return 0;
}

bool TPanelPrzeciagania::react() {
    _debugControl();
    // Leaving only starts the fade; react itself returns false even then.
    if (KeyHitCount(VK_ESCAPE) > 0 || (gui && gui->clickedItem(u"exit"))) dFade = 1;
    return false;
}

// Developer keys: the rope's place on the dog's mesh.
void TPanelPrzeciagania::_debugControl() {
    if (KeyDown(VK_LEFT)) sx -= 1;
    if (KeyDown(VK_RIGHT)) sx += 1;
    if (KeyDown(VK_UP)) sy += 1;
    if (KeyDown(VK_DOWN)) sy -= 1;
    if (KeyDown('N')) sz -= 1;
    if (KeyDown('M')) sz += 1;
    if (sznor) PositionEntity(sznor, sx, sy, sz);
    PrintLine(u"SZNUR : " + FloatToText(sx) + u", " + FloatToText(sy) + u", " + FloatToText(sz));
}
