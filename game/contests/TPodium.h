// The podium ceremony (gPodium) after a contest won in the first three: the
// player's breed on the step of its place, random breeds on the other two,
// confetti falling. A click ends it; after a win the trophy is awarded
// first.
//
// Opened by direct calls within game/contests: the contests' results.
#pragma once

#include <memory>

#include "game/care/TDogStage.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"

class TPodium : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;
    TPodium() : TEkran(kFadeStep) {}

    TImagePtr img;  // "gfx/lokacje/podium.jpg"
    int poziom = 0;  // the contest's level: the trophy's
    int miejsce = 0;
    UString nazwa;        // "konkursPieknosci", "konkursPosluszenstwa", "konkursAgility"
    TDogModelPtr model[3];  // the dogs on the first, second and third step
    TDogStage stage;  // the game dog, set aside and hidden for the ceremony
    // What the ceremony means and that a click goes on, one line per place.
    UString txtMiejsce[3];
    bool awarding = false;  // the award window is open over the ceremony

    void setup();
    // The ceremony; returns at once for a place above 3.
    int mainLoop(int place, UStringView name, int level);
    void prepare(int place, int level);
    // The three dogs on their steps, the player's breed on `place`.
    void _prepareDogs(int place);
    // The dog of step k (0: first, 1: second, 2: third) at its rooms' size
    // on its step's top face, its nearest paw on the face's line.
    void placeOnStep(int k);
    // The soft shadow of the dog of step k on its step's top face.
    void castShadow(int k);
    // Where the dog of step k is drawn; false without it or a camera.
    bool dogBox(int k, TScreenBox& box) const;
    // The trophy of the contest at `poziom`, through the award window.
    void ofiaruj(UStringView name);
    void finish();
    // The trophy id a contest awards ("" for an unknown contest).
    static UString trophyFor(UStringView contest);

    int update() override;
    int draw() override;
    void _updateAnim();
    // The line of the player's place on a panel at the bottom.
    void _drawInfo();

protected:
    bool react() override;

private:
    // Frees the podium models' meshes (never the game dog's) and empties
    // the slots, so that nothing is freed twice.
    void _freeModels();
    void _developerKeys();
    // Moves the dog along `axis` (x or y in the world) until `edge` of its
    // box in the picture is at `target`, measured through the in-game camera
    // (left as it is without one).
    static void moveBoxTo(TDogModel& m, float TDogModel::*axis, float (*edge)(const TScreenBox&), float target);
};
using TPodiumPtr = std::shared_ptr<TPodium>;

extern TPodiumPtr gPodium;
