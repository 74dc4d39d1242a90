/*
 * Drives a game of clicking falling items, from the help panel to the prize, while the borrowed
 * dog stands in the ring. mainLoop prepares everything, hands over to runLoop, then settles podium
 * and prize by the place held in gWynikiKonkursuPieknosci. gameStart is the switch inside the
 * loop: at 0 the confetti flies, and once the "ok" click has called start the items move and are
 * drawn. An emptied items list opens the results window, with licznik as the click score. setup
 * has to run before mainLoop, since prepare uses the gui it loads.
 */
#include "game/contests/TKonkursPieknosci.h"

#include <algorithm>
#include <cmath>

#include "game/contests/ContestHelpers.h"
#include "game/contests/TPodium.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TKonkursPieknosciPtr gKonkursPieknosci;

namespace {

constexpr TRGB kCreamInk = palette::kCream;  // on the brown plates
constexpr TRGB kCyan = palette::kTealLight;

// Null unless the game, its dog and the dog's model all exist, so after a non-null result
// GAME->dog needs no further check.
TDogModel* dogModel() {
    return GAME && GAME->dog && GAME->dog->model ? GAME->dog->model.get() : nullptr;
}

// Standing in the middle of the ring, a little larger than in the garden
// (the ring is near), each breed at its own size.
TDogStage::TPose ringPose() { return TDogStage::roomSized({0, 0, -370, 4, 222, -8, 1}, 1.2f); }
// The factor the breeds' shadows for this view were measured at.
constexpr float kShadowFit = 6;

}  // namespace

// --- items ----------------------------------------------------------------------

int TItem::update() {
    rot += rotSpeed * gFrameDelta;
    dim.y += speed * gFrameDelta;
    const int w = ImageWidth(img), h = ImageHeight(img);
    // The hit box keeps the picture's plain size although a hovered item is drawn at 1.2, so the
    // enlarged rim takes no clicks. The half size is an integer division: a picture 65 wide at x
    // 100 is tested from 100 - 32 = 68.
    return gMouse.inRect(int(std::trunc(dim.x - float(w / 2))), int(std::trunc(dim.y - float(h / 2))),
                         w, h);
}

// Scale and rotation stay set afterwards, so the caller has to set its own before drawing anything
// else.
void TItem::draw(bool hovered) const {
    const float s = hovered ? 1.2f : 1.0f;
    SetScale(s, s);
    SetRotation(rot);
    DrawImage(img, dim.x, dim.y);
}

// --- the contest ------------------------------------------------------------------

int TKonkursPieknosci::TLevel::maxPoints() const {
    // The integer division drops the remainder first: 20 rows give 6 + 15 = 21, times 0.7 is 14.7,
    // so 14; 30 rows give 17. perRow plays no part, so level 2 gets the same 14 as level 0 with
    // twice the items.
    return int(std::trunc(float(rows / 3 + 15) * 0.7f));
}

TKonkursPieknosci::TLevel TKonkursPieknosci::levelTable(int level) {
    switch (level) {
        case 1: return {30, 1, 150};
        case 2: return {20, 2, 200};
        case 3: return {30, 2, 130};
        default: return {20, 1, 200};
    }
}

void TKonkursPieknosci::setup() {
    // Texts are picked by line number, so the lines of the file must keep their places.
    const TTxtFilePtr f = loadTextFile(u"txt/konkurspieknosci.txt");
    txtPrzedmioty = textLine(f, 1);
    txtTrafione = textLine(f, 2);
    txtStart = textLine(f, 3);
    txtHelp = textLine(f, 7);
    txtTytul = textLine(f, 11);
    itemsBase.clear();
    for (int i = 1; i <= 10; ++i) {
        TImagePtr img = loadImageChecked(u"gfx/konkursy/pieknosci/" + IntToText(i) + u".png",
                                         IMG_FILTERED | IMG_MIPMAPPED);
        // With the handle in the middle, dim is the picture's centre, which the hover boxes count
        // on and the rotation turns about.
        CenterImageHandle(img);
        itemsBase.push_back(img);
    }
    back = loadImageChecked(u"gfx/konkursy/pieknosci/_back.jpg");
    bar = loadImageChecked(u"gfx/gui/konkurspieknosci/bar.png");
    gui = loadGui(u"data/gui_konkurspieknosci.gui");
    loadingStep();
}

int TKonkursPieknosci::mainLoop() {
    prepare();
    // The results window runs inside this loop, called from _updateItems, so the place is read
    // only after it.
    runLoop();
    podiumGo();
    finish();
    return 0;
}

void TKonkursPieknosci::prepare() {
    _prepareDog();
    _prepareFade();
    globalSnd::playMusic(3);
    _prepareItems();
    // start switches the button off, so it is switched on again here for a contest played a second
    // time.
    if (TGuiObjectPtr ok = gui->getItem(u"ok")) ok->setState(1, 1);
    clearParticles();
}

void TKonkursPieknosci::_prepareDog() {
    const TDogModel* m = dogModel();
    if (!m) return;
    stage.enter(ringPose(), u"nic");
}

TImagePtr TKonkursPieknosci::_prepareImg() const {
    if (itemsBase.empty()) return nullptr;
    // The draw runs from 1 to the size and is shifted to the index range 0 to size - 1.
    return itemsBase[size_t(RandomInt(1, int(itemsBase.size())) - 1)];
}

// Lays out the whole fall in advance, above the screen, and resets the score. With gameStart back
// at 0 the items wait there until start.
void TKonkursPieknosci::_prepareItems() {
    gameStart = 0;
    items.clear();
    over = nullptr;
    licznik = 0;
    const TLevel level = levelTable(gGameTime ? gGameTime->rodzaj : 0);
    for (int i = 1; i <= level.rows; ++i) {
        for (int k = 0; k < level.perRow; ++k) {
            auto item = std::make_shared<TItem>();
            item->dim.x = float(RandomInt(30, 500));
            // Each row has its own band of heights: with spacing 150, row 1 lies between -151 and
            // -300 and row 2 between -301 and -450. The first items therefore need a moment to
            // come into view.
            item->dim.y = std::trunc(float(-i * level.spacing - RandomInt(1, level.spacing)));
            item->speed = float(RandomDouble(2.0, 2.2));
            item->rotSpeed = float(RandomDouble(1, 8));
            item->img = _prepareImg();
            CenterImageHandle(item->img);
            items.push_back(item);
        }
    }
    // Handed over now, because the window's mainLoop later receives only the click count.
    if (gWynikiKonkursuPieknosci) gWynikiKonkursuPieknosci->maxPoints = level.maxPoints();
}

void TKonkursPieknosci::start() {
    if (TGuiObjectPtr ok = gui->getItem(u"ok")) ok->setState(0, 0);
    addTextParticle(txtStart, 400, 300, 0, -0.8f, 0.6f, 0, 0.005f, gFontAklatan36, palette::kBrown,
                    kCreamInk);
    gameStart = 1;
}

bool TKonkursPieknosci::react() {
    if (gui->clickedItem(u"ok")) start();
    return false;
}

void TKonkursPieknosci::podiumGo() {
    // Without a results window the place counts as 0, which skips the podium.
    const int place = gWynikiKonkursuPieknosci ? gWynikiKonkursuPieknosci->miejsce : 0;
    if (place >= 1 && place <= 3 && gPodium)
        gPodium->mainLoop(place, u"konkursPieknosci", gGameTime ? gGameTime->rodzaj : 0);
}

// Runs whatever the place: payPrize also gets places that never reached the podium.
void TKonkursPieknosci::finish() {
    stage.leave();
    clearParticles();
    if (gWynikiKonkursuPieknosci) payPrize(gWynikiKonkursuPieknosci->miejsce, 0, this);
}

// --- update -------------------------------------------------------------------------

int TKonkursPieknosci::update() {
    _updateFade();
    updateParticles();
    _updateAnim();
    if (gameStart == 1)
        _updateItems();
    else
        _updatePreGame();
    gui->update();
    return 0;
}

void TKonkursPieknosci::_updateAnim() {
    TDogModel* m = dogModel();
    if (!m) return;
    // When the animation step reports nonzero, "ogon" starts again; that also brings the dog back
    // from the bark started in destroy.
    if (m->_updateAnim(0)) m->startAnimation(u"ogon");
    const float factor = ringPose().factor;
    m->_updateModel(factor);
    // The shadow scales with the dog: a breed drawn at factor 4.8 gets its shadow at 4.8 / 6 =
    // 0.8.
    GAME->dog->_updateShadowKonkursPieknosci(factor / kShadowFit);
    _shadowKeys();
}

// Developer keys: the breed's shadow offsets for this view.
void TKonkursPieknosci::_shadowKeys() {
    // GAME->dog is used unchecked here because _updateAnim calls this only after dogModel() has
    // succeeded.
    TDogRase* r = GAME->dog->rase.get();
    if (!r) return;
    shadowDeveloperKeys(r->cienKonkursuPieknosciX, r->cienKonkursuPieknosciY,
                        r->cienKonkursuPieknosciZ, r->cienKonkursuPieknosciS);
    PrintLine(u"CIEN X : " + FloatToText(r->cienKonkursuPieknosciX) + u", " +
              FloatToText(r->cienKonkursuPieknosciY) + u", " +
              FloatToText(r->cienKonkursuPieknosciZ) + u", " +
              FloatToText(r->cienKonkursuPieknosciS));
}

void TKonkursPieknosci::_updateItems() {
    over = nullptr;
    // Missed items leave after the walk, so that every item moves this frame.
    std::vector<TItem*> missed;
    // The last hovered item wins. Drawing walks the list in the same order, so among overlapping
    // pictures that is the one on top. A hovered item is not tested for having fallen out and
    // stays clickable.
    for (const TItemPtr& item : items) {
        if (item->update())
            over = item;
        else if (item->fellOut())
            missed.push_back(item.get());
    }
    std::erase_if(items, [&](const TItemPtr& item) {
        return std::find(missed.begin(), missed.end(), item.get()) != missed.end();
    });
    // The click comes before the test for an empty list, so taking the last item opens the results
    // in the same frame.
    if (over && gMouse.leftPressed) destroy(over);
    if (items.empty() && gWynikiKonkursuPieknosci) gWynikiKonkursuPieknosci->mainLoop(licznik);
}

// item may be over itself but must not refer to an element of items, since std::erase shifts the
// elements while it compares them with it.
void TKonkursPieknosci::destroy(const TItemPtr& item) {
    if (!item) return;
    for (int i = 0; i < 10; ++i)
        addParticle(3, item->dim.x, item->dim.y, 5000, float(RandomDouble(-1, 1)),
                    float(RandomDouble(-1, 1)), 1, 0, 0.5f, 2, 0.02f, 0.02f, randomColour());
    std::erase(items, item);
    // If item refers to over, this clears item as well, so nothing below may use it.
    if (over == item) over = nullptr;
    ++licznik;
    if (TDogModel* m = dogModel()) m->startAnimation(u"szczekaj");
}

void TKonkursPieknosci::_updatePreGame() {
    addConfetti(0, float(RandomDouble(1, 3)));
}

// --- draw ---------------------------------------------------------------------------

int TKonkursPieknosci::draw() {
    // Painted from back to front: the items pass in front of the dog, and the fade covers
    // everything.
    _drawBack();
    TDogStage::renderScene();
    if (gameStart == 1) _drawItems();
    drawParticles();
    _drawBar();
    _drawGui();
    _drawFade();
    return 0;
}

void TKonkursPieknosci::_drawBack() {
    SetRotation(0);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    DrawImage(back, 0, 0);
}

void TKonkursPieknosci::_drawItems() {
    SetColor(255, 255, 255);
    SetAlpha(1);
    for (const TItemPtr& item : items) {
        const int w = ImageWidth(item->img), h = ImageHeight(item->img);
        // Tested for each item separately, so several overlapping ones can grow at once although a
        // click takes only over.
        const bool hovered =
            gMouse.inRect(int(std::trunc(item->dim.x - float(w / 2))),
                          int(std::trunc(item->dim.y - float(h / 2))), w, h);
        item->draw(hovered);
    }
    SetScale(1, 1);
    SetRotation(1);
}

void TKonkursPieknosci::_drawBar() {
    SetRotation(0);
    MyWindow::draw(2, -10, -10, 820, 60, 1);
    SetCurrentFont(gFontAklatan20);
    // The counters' plates (round ends half the font's height out) clear of
    // the screen's edges.
    const float end = float(FontHeight()) / 2 + 8;
    // The text is built first because its width sets its place: with end 20 and a width of 150 it
    // starts at 800 - 20 - 150 = 630.
    const UString caught = txtTrafione + u": " + IntToText(licznik);
    drawPlatedText(txtPrzedmioty + u": " + IntToText(long(items.size())), end, 10, kCreamInk);
    drawPlatedText(caught, 800 - end - float(StringWidth(caught)), 10, kCreamInk);
    SetCurrentFont(gFontAklatan30);
    const float t = 400 - float(StringWidth(txtTytul)) / 2;
    drawPlatedText(txtTytul, t, 5, kCyan);
}

void TKonkursPieknosci::_drawGui() {
    const TGuiObjectPtr ok = gui->getItem(u"ok");
    // The help panel shows only while the button's _v is set, and is drawn first so that the
    // button lies on top of it.
    if (ok && ok->_v) {
        MyWindow::draw(1, 200, 200, 400, 300, 1);
        SetColor(kCreamInk.r, kCreamInk.g, kCreamInk.b);
        drawTextBox(txtHelp, 224, 222, 352, u"JUSTIFY", 0, gFontAklatan18, 0);  // inside the frame
        SetColor(255, 255, 255);
    }
    gui->draw();
    resetDrawState();
}
