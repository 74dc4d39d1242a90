// A toy: a catalogue item with two copies of its 3D model (one thrown into
// the scene, one the in-game screen attaches to the dog's mouth).
#pragma once

#include <functional>
#include <memory>

#include "game/dog/TStuffItem.h"

class TEntity;

class TZabawka : public TStuffItem {
public:
    TZabawka() : TStuffItem(u"ZABAWKA") {}

    UString typ;
    int zywotnosc = 0;              // pieces or uses of an owned toy
    TEntity* model = nullptr;       // scene objects: owned by the engine's lists
    TEntity* modelBase = nullptr;
    float y = 0, x = 0, z = 0;
    float adx = 0, ady = 0, adz = 0;
    float z1 = 0, y1 = 0, z2 = 0, y2 = 0, mz = 0, my = 0;  // throw curve
    float per = 0;                  // throw progress 0..1
    UString state;                  // HOLD, THROW, FLY, LIE1, LIE or empty
    float smallScale = 1;           // while held or flying
    float holdY = 0;

    // The frame step of the current toy, by state (HOLD follows the pointer,
    // FLY follows the throw curve, LIE goes back to the player's hand).
    void update();
    // The player takes the toy: the dog is called to play.
    void holdMe();
    // Thrown from the pointer: the higher the pointer, the farther it lands.
    void throwMe();
    // Put down by the dog at (x, the dog's height, z).
    void lie(float x, float z);

    // Loads both models from `path`: halved unless the rope, the rubber ball
    // textured, both hidden. A missing model file gives the engine's cube.
    void loadModels(UStringView path);
    void setSmall();
    void setNormal();
    // Frees both models (a new dog gets fresh toys).
    void freeModels();

    // Hides both models of every catalogue toy.
    static void hideAll();

    // The dog's side of play and the in-game screen's treat, the wiring's.
    // Unset, the toy moves alone and the dog stands at height 0.
    struct THooks {
        std::function<float()> dogY;                     // the dog model's y
        std::function<void()> goToPlay;                  // the dog comes to play
        std::function<void(float x, float z)> goAfterToy;  // runs to the landing point
        std::function<void()> clearReward;               // the in-game _givePrice flag
    };
    static THooks hooks;

    // The quadratic Bezier of the throw at t (0..1).
    static float bezier(float p0, float p1, float p2, float t);
};
using TZabawkaPtr = std::shared_ptr<TZabawka>;
