// The new game's first screen (gPanelNowejGry): every breed as a 3D dog on a
// ring seen from the front; "next" and "prev" turn the ring by one slot and
// "ok" takes the breed in front on to the naming screen.
//
// Opened by its entry gScreens.newGame (the main menu's "play"), an entry
// within game/top that the main menu's tests stand in for.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

// One breed on the ring.
class TPanelPsa {
public:
    TDogRasePtr rase;
    TDogModelPtr model;  // the ring's own copy; null when it could not be made
    float kat = 0;
    float x = 0, y = 0, z = 0;
    int pozycja = 0;  // slot on the ring; slot 10 faces the player
    float ms = 0;
    float frontFit = 1;  // its size in front times this: every breed there kFrontLow to kFrontHigh px high
    bool frontFitted = false;
    bool modelTried = false;  // the model was made (or could not be)
};
using TPanelPsaPtr = std::shared_ptr<TPanelPsa>;

// Where a ring slot puts its dog.
struct TRingPlace {
    float x = 0, y = 0, z = 0;
    float scale = 0;
    float front = 0;  // 1 in the front slot, 0 outside the front's window
};

class TPanelNowejGry : public TEkran {
public:
    static constexpr int kFrontSlot = 10, kSlots = 15;

    TGuiPtr gui;   // "data/gui_nowaGra.gui"
    TImagePtr img;  // drawn over the menu; held while the screen is open
    float alpha = 0, dAlpha = 0;
    std::vector<TPanelPsaPtr> dogs;
    TEkran* ekran = nullptr;  // drawn behind
    UString wynik;            // "GAME" once a game was created
    int goExit = 0;
    float kl = 2.0f;  // the pose every ring dog shows once the arrows moved it
    float idle = 0;   // 60-Hz frames the ring dogs have idled
    bool frontMoved = false;  // report the front dog after the next render
    // The ring lies on the stage of the screen's picture: seen from the
    // camera its floor is the stage's top and the ring runs inside its rim,
    // so every dog's paws (and shadow) are on it.
    float cx = -620, cy = -630, cz = 80;
    float ww = 760, hh = 100;
    // The front sector's dog stands no higher than the rest (its paws stay
    // on the stage); off it the dogs are kBackRow of their breed's size, a
    // row behind the one in front, which grows to kFront of it.
    float lift = 0;
    static constexpr float kBackRow = 0.55f, kFront = 1.15f;
    float jeden = 24;    // degrees per slot
    float add = 0;       // turning offset, degrees
    float dodajnik = 0;  // turning direction: -1, 0, +1
    TDogRasePtr actDog;  // in front, or arriving there
    TDogRasePtr oldDog;  // leaving the front

    TPanelNowejGry() : TEkran(0) {}

    void setup();
    // "GAME" when a game was created, else empty.
    UString mainLoop(TEkran* screen);
    void prepare(TEkran* screen);
    // Builds the ring from the breed catalogue, slots from 1 in its order;
    // withModels makes every model at once.
    void buildRing(const std::vector<TDogRasePtr>& breeds, bool withModels);
    // Makes the model of the ring dog nearest the front that has none yet:
    // the screen opens with the front dog and the rest arrive one a pass.
    // False once every model is made.
    bool loadNextModel();
    // Lets go of every ring dog's model and its breed; the ring makes them
    // again one a pass (loadNextModel) while it is shown.
    void freeModels();

    void rotate(float dir);
    TDogRasePtr getActDog(float x) const;
    void goNext();
    void goBack();
    void hideAll();
    void showAll();
    void finish();

    TRingPlace ringPlace(int pozycja, float breedScale) const;
    // The entry's frontFit, from its box in the front slot (through the
    // projection of a frame drawn with the ring's camera); the mesh is left
    // there for `_updateDogs` to put back.
    void fitFront(TPanelPsa& entry) const;
    // fitFront for each dog made since the last frame; true when there were any.
    bool fitNewDogs();
    // Places every ring dog, then turns the ring by `frames` 60-Hz frames.
    void _updateDogs(float frames);
    void _drawInfo();
    // Prints where the front dog is on the screen (for the checks).
    void reportFront() const;

    int update() override;
    int draw() override;
    // The menu behind and this screen's picture, without the 3D render: the
    // naming screen draws it under its own (one render a frame, or the
    // second one covers the picture).
    void drawBackground();

    // The naming screen's result for the new GAME.dog: "" when cancelled.
    // Start-up leaves it to gPanelEdycjiPsa; tests put their own step here.
    static std::function<UString()> nameDog;

protected:
    bool react() override;
    bool appearing() const override { return alpha < 1; }  // the ring appears over the menu
};
using TPanelNowejGryPtr = std::shared_ptr<TPanelNowejGry>;

extern TPanelNowejGryPtr gPanelNowejGry;
