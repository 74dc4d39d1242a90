#include "game/top/TPanelNowejGry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Commands.h"
#include "engine/TCamera.h"
#include "engine/TMesh.h"
#include "engine/TTexture.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/Globals.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TMainGame.h"
#include "game/top/TPanelEdycjiPsa.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Memory.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TText.h"

TPanelNowejGryPtr gPanelNowejGry;

std::function<UString()> TPanelNowejGry::nameDog = [] {
    return gPanelEdycjiPsa ? gPanelEdycjiPsa->mainLoop() : UString();
};

namespace {

constexpr float kPi = 3.14159265f;

// The front dog, however small or large its breed, is 135 to 200 px high
// (the ring behind it at its breeds' sizes), and turns from the ring's
// three-quarter view to face the player.
constexpr float kFrontLow = 135, kFrontHigh = 200;
constexpr float kRingYaw = 30, kFrontYaw = 10;

// The stage's valance (the picture's top rows, with the screen's title)
// hangs in front of the dogs: no dog on the ring covers the title.
constexpr float kValanceHeight = 46;

// The ring's coats are loaded at a quarter of their size on each side (a
// sixteenth of the memory: the carousel holds every breed at once, and even
// the front dog shows its coat at less than that size); the breed chosen
// gets its whole coat back for the naming screen and the game.
constexpr int kRingCoatHalvings = 2;

struct TRingCoats {
    TRingCoats() { TTexture::loadHalvings() = kRingCoatHalvings; }
    ~TRingCoats() { TTexture::loadHalvings() = 0; }
};

void restoreWholeCoats(const TDogRase& rase) {
    for (TTexture* coat : rase.textures)
        if (coat && coat->halvings > 0) coat->ReloadHalved(0);
}

// The breed's name heads the card, centred on x 400.
void drawBreedName(UStringView text, float alpha) {
    SetAlpha(alpha);
    SetColor(0x4E, 0x34, 0x2E);
    drawTextBox(text, 0, 380, 800, u"CENTER", 0, gFontAklatan24, 0);
    SetColor(255, 255, 255);
    SetAlpha(1);
}

void setDescription(const TGuiPtr& gui, UStringView id, const TDogRasePtr& rase, float alpha) {
    if (!gui) return;
    if (auto text = gui->getItemAs<TText>(id)) {
        text->_txt = rase ? rase->opis : UString();
        text->_alpha = text->_dAlpha = alpha;
    }
}

}  // namespace

// The stage's picture is read as the screen opens and let go as it closes:
// the rest of the game has no use for it.
void TPanelNowejGry::setup() { gui = loadGui(u"data/gui_nowaGra.gui"); }

void TPanelNowejGry::buildRing(const std::vector<TDogRasePtr>& breeds, bool withModels) {
    finish();
    jeden = 24;
    add = 0;
    dodajnik = 0;
    int b = 0;
    for (const TDogRasePtr& rase : breeds) {
        auto entry = std::make_shared<TPanelPsa>();
        entry->rase = rase;
        entry->pozycja = ++b;
        entry->ms = rase ? rase->ms : 0;
        dogs.push_back(entry);
    }
    if (withModels)
        while (loadNextModel()) {
        }
    oldDog = nullptr;
    actDog = getActDog(0);
}

bool TPanelNowejGry::loadNextModel() {
    const auto fromFront = [](const TPanelPsa& e) {
        const int d = std::abs(e.pozycja - kFrontSlot) % kSlots;
        return std::min(d, kSlots - d);
    };
    TPanelPsa* next = nullptr;
    for (const TPanelPsaPtr& entry : dogs)
        if (entry->rase && !entry->modelTried && (!next || fromFront(*entry) < fromFront(*next)))
            next = entry.get();
    if (!next) return false;
    next->modelTried = true;
    const TDogRasePtr& rase = next->rase;
    {
        const TRingCoats smallCoats;
        // The ring never plays a trick: the chosen breed's trick mesh is
        // loaded when its dog is made. A ring dog draws its breed's mesh
        // itself, so fifteen breeds are not held twice.
        next->model = createStandingDogModel(rase->id);
    }
    if (next->model && next->model->mesh) {
        RotateEntity(next->model->mesh, 0, kRingYaw, 0);
        next->model->showModel();
        // Its shadow on the stage, under its paws.
        if (gDogManager) next->model->attachShadow(gDogManager->cien, rase->dodajnikCieniaY, rase->dodajnikCieniaZ);
    }
    // The breed's own meshes stay out of the picture.
    if (rase->mesh) HideEntity(rase->mesh);
    if (rase->sztuczkiMesh) HideEntity(rase->sztuczkiMesh);
    return true;
}

void TPanelNowejGry::prepare(TEkran* screen) {
    ekran = screen;
    fade = dFade = 0;
    alpha = 0;
    dAlpha = 1;
    goExit = 0;
    wynik.clear();
    // Loading all the breeds before the first picture kept the player
    // waiting seconds at a blank screen.
    buildRing(gDogManager ? gDogManager->dogs : std::vector<TDogRasePtr>{}, false);
    if (!img) img = LoadImageFile(u"gfx/gui/mainMenu/nowaGra.png");
    loadNextModel();
    if (gMainGame && gMainGame->camera)
        PositionEntity(gMainGame->camera, cx, 0, -1000);
    idle = 0;
    _updateDogs(0);
    frontMoved = true;
}

void TPanelNowejGry::fitFront(TPanelPsa& entry) const {
    TMesh* mesh = entry.model ? entry.model->mesh : nullptr;
    if (!mesh || !gMainGame || !gMainGame->camera) return;
    // Measured in the front slot, wherever the ring has it now.
    const TRingPlace p = ringPlace(kFrontSlot, entry.rase ? entry.rase->scale : 0);
    ScaleEntity(mesh, p.scale, p.scale, p.scale);
    PositionEntity(mesh, p.x, p.y, p.z);
    RotateEntity(mesh, 0, kFrontYaw, 0);
    TScreenBox box;
    if (!dogScreenBox(gMainGame->camera, mesh, box) || box.y1 <= box.y0) return;
    const float h = box.y1 - box.y0;
    entry.frontFit = std::clamp(h, kFrontLow, kFrontHigh) / h;
}

bool TPanelNowejGry::fitNewDogs() {
    bool any = false;
    for (const TPanelPsaPtr& entry : dogs)
        if (entry->model && !entry->frontFitted) {
            fitFront(*entry);
            entry->frontFitted = any = true;
        }
    return any;
}

TRingPlace TPanelNowejGry::ringPlace(int pozycja, float breedScale) const {
    const float angle = 30 + float(pozycja) * jeden + add;
    TRingPlace p;
    p.x = cx + std::cos(angle * kPi / 180) * ww;
    p.z = cz + std::sin(angle * kPi / 180) * hh;
    p.scale = breedScale * kBackRow;
    p.y = cy;
    if (angle > 230 && angle < 310) {
        const float f = std::fabs(angle - 270) / 40;
        p.scale = (breedScale + 0.3f - 0.3f * f) * (kBackRow + (kFront - kBackRow) * (1 - f));
        p.y = cy + lift - lift * f;
        p.front = 1 - f;
    }
    return p;
}

void TPanelNowejGry::_updateDogs(float frames) {
    for (const TPanelPsaPtr& entry : dogs) {
        const TRingPlace p = ringPlace(entry->pozycja, entry->rase ? entry->rase->scale : 0);
        entry->x = p.x;
        entry->y = p.y;
        entry->z = p.z;
        TEntity* mesh = entry->model ? entry->model->mesh : nullptr;
        if (!mesh) continue;
        const float s = p.scale * (1 + (entry->frontFit - 1) * p.front);
        ScaleEntity(mesh, s, s, s);
        PositionEntity(mesh, p.x, p.y, p.z);
        RotateEntity(mesh, 0, kRingYaw + (kFrontYaw - kRingYaw) * p.front, 0);
        // Idling, each out of step with its neighbours, until the arrows
        // choose a pose for all of them.
        SetAnimTime(mesh, kl != 2.0f ? kl
                                     : TDogModel::idleFrame(entry->model->_dogMesh, idle + 53.f * float(entry->pozycja)));
    }
    idle += frames;
    add += dodajnik * frames;
    if (std::fabs(add) < jeden) return;
    add = 0;
    const int step = int(dodajnik);
    for (const TPanelPsaPtr& entry : dogs) {
        entry->pozycja += step;
        if (entry->pozycja < 0) entry->pozycja += kSlots;
        if (entry->pozycja > kSlots) entry->pozycja -= kSlots;
    }
    dodajnik = 0;
    _updateDogs(0);
    frontMoved = true;
}

void TPanelNowejGry::reportFront() const {
    for (const TPanelPsaPtr& entry : dogs) {
        if (entry->pozycja != kFrontSlot || !entry->model || !entry->rase) continue;
        TScreenBox box;
        if (gMainGame && dogScreenBox(gMainGame->camera, entry->model->mesh, box))
            PrintLine(u"FRONT DOG : " + entry->rase->id + u" " + fromUtf8(describe(box)));
    }
}

void TPanelNowejGry::rotate(float dir) {
    oldDog = actDog;
    actDog = getActDog(dir);
    dodajnik = dir > 0 ? 1.f : dir < 0 ? -1.f : 0.f;
}

TDogRasePtr TPanelNowejGry::getActDog(float x) const {
    for (const TPanelPsaPtr& entry : dogs)
        if (float(entry->pozycja) + x == float(kFrontSlot)) return entry->rase;
    return nullptr;
}

void TPanelNowejGry::goNext() {
    // An empty slot in front (fewer breeds than slots) has no dog to name.
    if (!actDog) return;
    if (GAME) GAME->DeleteMe();
    GAME = std::make_shared<TGame>();
    // Furniture of an earlier game in this run must not carry over.
    restoreLocations();
    GAME->lokacja = locationById(u"ogrod");
    if (gMainGame) gMainGame->lokacja = GAME->lokacja;
    if (gGameTime) gGameTime->startNewGame();
    // The naming screen shows the chosen dog alone: the ring's breeds are
    // let go of before it is made (with them held the chosen breed's whole
    // coat and trick mesh came on top of all fifteen), and are made again,
    // front first, if the naming is cancelled.
    freeModels();
    restoreWholeCoats(*actDog);
    GAME->dog = TDog::createDog(actDog->id);
    if (!GAME->dog) {
        GAME = nullptr;
        return;
    }
    GAME->dog->znaneSztuczki.clear();
    if (GAME->dog->model) GAME->dog->model->setupModel();
    if (!nameDog().empty()) {
        goExit = 1;
        wynik = u"GAME";
        if (gMainGame) gMainGame->setup3D();
        if (GAME->dog->model) GAME->dog->model->showModel();
        GAME->dodajDzien();
        GAME->save();
    } else {
        if (GAME->dog->model) GAME->dog->model->freeMeshes();
        GAME = nullptr;
    }
}

void TPanelNowejGry::goBack() {
    wynik.clear();
    alpha = dAlpha = 0;
}

void TPanelNowejGry::hideAll() {
    for (const TPanelPsaPtr& entry : dogs)
        if (entry->model) entry->model->hideModel();
}

void TPanelNowejGry::showAll() {
    for (const TPanelPsaPtr& entry : dogs)
        if (entry->model) entry->model->showModel();
}

void TPanelNowejGry::freeModels() {
    for (const TPanelPsaPtr& entry : dogs) {
        if (entry->model) entry->model->freeMeshes();
        entry->model = nullptr;
        entry->modelTried = false;
    }
    // The breeds just let go of (all but the one in play) were most of the
    // heap: give their pages back rather than keep them for nothing.
    ReturnFreedMemory();
}

void TPanelNowejGry::finish() {
    img = nullptr;
    if (dogs.empty()) return;
    freeModels();
    dogs.clear();
}

void TPanelNowejGry::_drawInfo() {
    const float f = dodajnik != 0 ? std::fabs(add / jeden) : 1.f;
    // The old card's words are gone before the new ones come (the two
    // crossed on the card as a smudge), and the words fade in with the card.
    const float out = std::max(0.f, 1 - 2 * f) * alpha, in = std::max(0.f, 2 * f - 1) * alpha;
    if (oldDog) drawBreedName(oldDog->name, out);
    if (actDog) drawBreedName(actDog->name, in);
    setDescription(gui, u"opis1", oldDog, out);
    setDescription(gui, u"opis2", actDog, in);
}

int TPanelNowejGry::update() {
    if (gui) gui->update();
    approachValue(fade, dFade, 0.02f * gFrameDelta);
    approachValue(alpha, dAlpha, 0.02f * gFrameDelta);
    loadNextModel();
    _updateDogs(gFrameDelta);
    return 0;
}

void TPanelNowejGry::drawBackground() {
    drawScreenBehind(ekran);
    SetAlpha(alpha);
    DrawImage(img, 0, 0);
    SetAlpha(1);
}

int TPanelNowejGry::draw() {
    drawBackground();
    End2D();
    RenderWorld();
    if (fitNewDogs()) _updateDogs(0);
    Begin2D();
    SetAlpha(alpha);
    DrawSubImageRect(img, 0, 0, 800, kValanceHeight, 0, 0, 800, kValanceHeight);
    SetAlpha(1);
    if (frontMoved) reportFront();
    frontMoved = false;
    _drawInfo();
    if (gui) gui->draw();
    return 0;
}

bool TPanelNowejGry::react() {
    if (KeyHitCount(VK_ESCAPE) > 0) goBack();
    if (KeyDown(VK_LEFT)) kl -= 0.05f;
    if (KeyDown(VK_RIGHT)) kl += 0.05f;
    if (gui) {
        if (gui->clickedItem(u"next")) rotate(-1);
        if (gui->clickedItem(u"prev")) rotate(1);
        if (gui->clickedItem(u"ok")) goNext();
        if (gui->clickedItem(u"anuluj")) goBack();
    }
    if (KeyHitCount('L') > 0) {
        gui = loadGui(u"data/gui_nowaGra.gui");
    }
    if ((fade >= 1 && dFade >= 1) || (alpha <= 0 && dAlpha <= 0)) goExit = 1;
    return goExit == 1;
}

UString TPanelNowejGry::mainLoop(TEkran* screen) {
    prepare(screen);
    runLoop();
    finish();
    gMouse.clear();
    ekran = nullptr;
    return wynik;
}
