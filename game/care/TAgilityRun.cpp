/*
 * Supplies the steps from which a side-scrolling dog run is built; the deriving screens decide
 * when each is called. The scroll `sx` ties the picture together: ground and obstacles are drawn
 * from it, and the distance to the next obstacle is measured with it. `firstObst`, `blisko`,
 * `omijaj` and `_maPrzebycPrzeszkode` carry the state from one frame to the next: a click seen by
 * commandNext sets the last of these, and takeObstacle or runAround clears it. The ground must be
 * prepared before the trees and clouds, whose number and spread come from its width.
 */
#include "game/care/TAgilityRun.h"

#include <cmath>
#include <limits>

#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogMesh.h"
#include "game/dog/TDogModel.h"
#include "game/shell/TParticle.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

namespace {

// The command buttons and the obstacles they command.
struct TCommand {
    const char16_t* button;
    // Held in upper case, because ringButton raises the obstacle's id before comparing; an entry
    // in lower case would never match.
    const char16_t* obstacle;
};
constexpr TCommand kCommands[] = {{u"poprzeczka", u"POPRZECZKA1"},
                                  {u"rampa2", u"RAMPA2"},
                                  {u"obrecz", u"OBRECZ"},
                                  {u"tunel", u"TUNEL"}};

// The lanes lie 100 apart, so a crossing takes 34 steps at a frame factor of 1: 33 steps cover 99,
// and the next one passes the limit and is clamped.
constexpr float kRunAroundStep = 3;  // z and y per 60-Hz frame
constexpr float kParallaxTrees = 0.7f, kParallaxClouds = 0.5f;

// A missing model, mesh or animation reads as speed 0 instead of failing.
float animSpeed(const TDogModel* m, UStringView name) {
    if (!m || !m->_dogMesh) return 0;
    TDogAnimationPtr a = m->_dogMesh->getAnimByID(name);
    return a ? a->speed : 0;
}

}  // namespace

TDog* TAgilityRun::dog() { return TDogStage::dog(); }

// Fitness 0 gives 0.8, 50 gives 1.0 and 100 gives 1.2. The input is not clamped, so the range
// holds only for 0 .. 100.
float TAgilityRun::speedFactor(float fitness) { return 0.8f + fitness / 100.0f * 0.4f; }

UString TAgilityRun::ringButton(const TAgilityObject& obstacle) {
    const UString id = UpperCase(obstacle.id);
    for (const TCommand& c : kCommands)
        if (id == c.obstacle) return c.button;
    return UString();
}

void TAgilityRun::runVisit() {
    // The sparkles a screen before left flying (a state rising over the
    // needs panel) stay there, not on the course.
    clearParticles();
    prepare();
    runLoop();
    finish();
    clearParticles();
    ClearMouse();
    gMouse.clear();
}

// With `firstObst` null, nextDistance reports the largest float until a next obstacle is set. The
// ring is dropped at once, without fading, so one left from an earlier run cannot block a new one.
void TAgilityRun::startRun() {
    readAnimationSpeeds();
    punkty = przeszkody = przeszkodyOminiete = przeszkodyPrzeskoczone = czas = 0;
    omijaj = blisko = _maPrzebycPrzeszkode = 0;
    firstObst = nullptr;
    obwodka = nullptr;
}

void TAgilityRun::prepareLayersAndDog() {
    _prepareTrees();
    _prepareClouds();
    placeDog();
}

void TAgilityRun::_updateSpeed() {
    const TDog* d = dog();
    // Without a dog the fitness counts as 0, so a base speed of 4 becomes 3.2; full fitness makes
    // it 4.8.
    mnoznik = speedFactor(d ? d->cecha[TDog::SPRAWNOSC] : 0);
    runSpeed = baseSpeed * mnoznik;
}

// --- the dog -----------------------------------------------------------------

float TAgilityRun::dogFactor() { return TDogStage::roomSized({0, 0, kTrackZ, 0, 0, 0, 1}, 0.75f).factor; }

void TAgilityRun::placeDog() {
    TDogModel* m = TDogStage::model();
    if (!m) return;
    // Read before stage_.enter overwrites the model's fields. The kept `y` is used again as the
    // ground's height on the screen and as the height the dog returns to after a run-around.
    x = m->x, y = m->y, z = m->z;
    xr = m->xr, yr = m->yr, zr = m->zr;
    scale = m->scale;
    stage_.enter(TDogStage::TPose{0, y, kTrackZ, 0, 0, -30, dogFactor()}, u"nic");
    TDogStage::reportBox(u"TOR");
}

void TAgilityRun::readAnimationSpeeds() {
    const TDogModel* m = TDogStage::model();
    jumpSpeed = circleSpeed = animSpeed(m, u"skok");
    dogRunSpeed = walkOnPlankSpeed = animSpeed(m, u"bieg");
    walkOnPlank2Speed = animSpeed(m, u"rampa2");
}

void TAgilityRun::_updateAnim() {
    TDogModel* m = TDogStage::model();
    if (!m) return;
    // One factor serves both the model and its shadow, so the two stay matched in size.
    const float factor = dogFactor();
    m->_updateModel(factor);
    if (TDog* d = dog()) d->_updateShadowTor(factor);
}

UString TAgilityRun::animationId() const {
    const TDogModel* m = TDogStage::model();
    return m && m->aktAnim ? UpperCase(m->aktAnim->id) : UString();
}

int TAgilityRun::stepAnimation() {
    const UString id = animationId();
    float speed = 0;  // any other animation: its own speed
    if (id == u"BIEG" || id == u"TUNEL") speed = dogRunSpeed;
    else if (id == u"SKOK") speed = jumpSpeed;
    else if (id == u"RAMPA2") speed = walkOnPlank2Speed;
    else if (id == u"OBRECZ") speed = circleSpeed;
    // The fitness factor that sets the scroll speed also scales the animation, so the legs keep
    // pace with the ground.
    return stepAnimation(speed * mnoznik);
}

int TAgilityRun::stepAnimation(float speed) {
    TDogModel* m = TDogStage::model();
    // No model counts as an ended animation, so a caller waiting for the end is not held up.
    return m ? m->_updateAnim(speed) : 1;
}

// --- scenery -------------------------------------------------------------------

void TAgilityRun::prepareGround(const TImagePtr& tile, int count) {
    // A negative count must become 0 first: cast straight to size_t it would be an enormous size.
    teren.assign(size_t(std::max(count, 0)), tile);
    w = 0;
    for (const TImagePtr& t : teren) w += float(ImageWidth(t));
    sx = sy = 0;
    wind = RandomInt(1, 2) == 1 ? -1.0f : 1.0f;
}

namespace {
// `count` pieces of a kind at random x over the strip and beyond its ends.
void scatter(std::vector<TOBElementTlaPtr>& into, UStringView kind, int count, float w,
             bool cloud, float treeY = 0) {
    into.clear();
    for (int i = 0; i < count; ++i) {
        TElementTlaPtr e = randomAgilityBgElement(kind);
        // A kind the catalogue cannot supply ends the scattering and leaves the layer with what it
        // has so far, possibly nothing.
        if (!e) return;
        auto placed = std::make_shared<TOBElementTla>();
        placed->element = e;
        const int pw = ImageWidth(e->img);
        // Six picture widths past either end: a picture 100 wide on a strip of 2000 lands between
        // -600 and 2600.
        placed->x = float(RandomInt(-6 * pw, int(std::trunc(w + 6.0f * float(pw)))));
        if (cloud) {
            placed->y = float(RandomInt(10, 140));
            placed->speed = float(RandomDouble(0.1, 0.3));
        } else {
            placed->y = treeY;
        }
        into.push_back(placed);
    }
}
}  // namespace

void TAgilityRun::_prepareTrees() {
    // Rounded down: a strip of 1950 gets 9 trees here and 19 clouds below.
    scatter(layer[0], u"drzewko", int(std::trunc(w / 200)), w, false, treeY);
}

void TAgilityRun::_prepareClouds() { scatter(layer[1], u"chmurka", int(std::trunc(w / 100)), w, true); }

void TAgilityRun::_updateClouds() {
    for (const TOBElementTlaPtr& c : layer[1]) {
        const float pw = float(c->width());
        c->x += wind * c->speed;
        // Only the downwind edge is tested. With w 2000 and a picture 120 wide, a cloud drifting
        // left past -120 reappears at 2120, out of sight beyond the strip's other end.
        if (wind < 0 && c->x < -pw) c->x = w + pw;
        else if (wind > 0 && c->x > w + pw) c->x = -pw;
    }
}

// A negative `d` moves the scenery left: -10 shifts the ground by 10, the trees by 7 and the
// clouds by 5, which makes the slower layers look farther away.
void TAgilityRun::scrollLayers(float d) {
    sx += d;
    for (const TOBElementTlaPtr& t : layer[0]) t->x += d * kParallaxTrees;
    for (const TOBElementTlaPtr& c : layer[1]) c->x += d * kParallaxClouds;
}

void TAgilityRun::drawScenery() const {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
    // Whole pixels, and the widths added below are whole too, so neighbouring pieces meet without
    // a seam.
    float tx = std::trunc(sx);
    const float ty = std::trunc(y);
    for (const TImagePtr& t : teren) {
        const float tw = float(ImageWidth(t));
        if (tx + tw > 0 && tx < 800) DrawImage(t, tx, ty);
        // Advances for skipped pieces too, as each position depends on all the widths before it.
        // With sx -1000 and pieces 512 wide, the first ends at -488 and is skipped; the second
        // ends at 24 and is drawn.
        tx += tw;
    }
    for (const TOBElementTlaPtr& c : layer[1]) c->draw();
    for (const TOBElementTlaPtr& t : layer[0]) t->draw();
}

// --- obstacles and the dog on the screen ------------------------------------------

void TAgilityRun::_drawTrackFirst(const std::vector<TTrackObjectPtr>& list) const {
    for (const TTrackObjectPtr& o : list) {
        if (!o) continue;
        drawTrackObject(*o, sx, 0, 0);
        if (omijaj != 0) drawTrackObject(*o, sx, 0, 1);
    }
}

void TAgilityRun::_drawTrackSecond(const std::vector<TTrackObjectPtr>& list) const {
    if (omijaj != 0) return;
    for (const TTrackObjectPtr& o : list)
        if (o) drawTrackObject(*o, sx, 0, 1);
}

void TAgilityRun::_drawDog() {
    TDogStage::renderScene();
    if (TDog* d = dog()) d->SET_screenPosition();
}

void TAgilityRun::_drawRing() const {
    if (obwodka) obwodka->draw();
}

// --- the run ---------------------------------------------------------------------

float TAgilityRun::nextDistance() const {
    if (!firstObst || !firstObst->agilityO) return std::numeric_limits<float>::max();
    // Obstacle at 1400 with sx -700: |1400 - 700 - 400| = 300. Being absolute, the distance grows
    // again once the obstacle is behind the dog.
    return std::fabs(firstObst->x + sx - kDogScreenX);
}

// Phase 1 moves the dog toward the viewer, 2 holds the lane until the obstacle is behind, 3 moves
// it back. The phases advance only here; runAround starts them.
bool TAgilityRun::stepRunAround() {
    TDogModel* m = TDogStage::model();
    if (!m || omijaj == 0) return false;
    const float step = kRunAroundStep * gFrameDelta;
    if (omijaj == 1) {
        m->z -= step;
        // Unlike z, y is not clamped at the lane. The overshoot does not build up, because phase 3
        // ends by setting y from the kept value.
        m->y -= step;
        if (m->z < kAroundZ) {
            m->z = kAroundZ;
            omijaj = 2;
        }
    } else if (omijaj == 2) {
        // Past the obstacle's far side.
        const float width = firstObst && firstObst->agilityO ? float(firstObst->agilityO->width) : 0;
        // An obstacle at 1000 and 100 wide is passed once sx drops below -750. With no next
        // obstacle the phase ends at once.
        if (!firstObst || firstObst->x + sx + width + 50 < kDogScreenX) omijaj = 3;
    } else if (omijaj == 3) {
        m->z += step;
        m->y += step;
        if (m->z > kTrackZ) {
            m->z = kTrackZ;
            m->y = y;
            omijaj = 0;
            return true;
        }
    }
    return false;
}

void TAgilityRun::fadeRing() {
    // The ring stays in `obwodka` until updateRing finds it gone, and until then no new ring can
    // be made.
    if (obwodka) obwodka->da = 0;
}

void TAgilityRun::takeObstacle() {
    fadeRing();
    // Needs a next obstacle with its `agilityO` set; neither is tested here.
    const TAgilityObject& o = *firstObst->agilityO;
    punkty += o.punkty;
    if (TDogModel* m = TDogStage::model()) m->startAnimation(o.animacja);
    // Cleared so that the command does not carry over to the following obstacle.
    _maPrzebycPrzeszkode = 0;
    ++przeszkodyPrzeskoczone;
}

void TAgilityRun::runAround() {
    fadeRing();
    // Repeated calls during one run-around neither restart phase 1 nor count the obstacle again.
    if (omijaj == 0) {
        omijaj = 1;
        ++przeszkodyOminiete;
    }
    _maPrzebycPrzeszkode = 0;
}

bool TAgilityRun::commandClicked(const TAgilityObject& obstacle) const {
    const UString button = ringButton(obstacle);
    return gui && !button.empty() && gui->clickedItem(button);
}

void TAgilityRun::commandNext() {
    // A click made before the obstacle is near, or after the run-around has begun, is ignored and
    // not remembered.
    if (blisko == 1 && omijaj == 0 && firstObst && firstObst->agilityO &&
        commandClicked(*firstObst->agilityO))
        _maPrzebycPrzeszkode = 1;
}

void TAgilityRun::createFrame(const TGuiObjectPtr& widget) {
    obwodka = std::make_shared<TObwodka>();
    obwodka->x = int(std::trunc(widget->dim.x));
    obwodka->y = int(std::trunc(widget->dim.y));
    obwodka->a = 0;
    obwodka->da = 1;
}

void TAgilityRun::updateRing() {
    if (blisko == 1 && firstObst && firstObst->agilityO && !obwodka && omijaj == 0 && gui) {
        const UString button = ringButton(*firstObst->agilityO);
        // An obstacle without a button, or a button this gui lacks, gets no ring.
        if (TGuiObjectPtr widget = button.empty() ? nullptr : gui->getItem(button)) createFrame(widget);
    }
    if (!obwodka) return;
    obwodka->update();
    if (obwodka->gone()) obwodka = nullptr;
}
