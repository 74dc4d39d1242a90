// The dog's body in the scene: the model's own copies of its breed's normal
// and trick meshes (one shown at a time), its placement, the animation being
// played and the motion that carries it to a target point. Tasks drive it;
// screens that show the dog elsewhere place it directly. Usable on its own:
// nothing here needs the simulated dog.
#pragma once

#include <functional>
#include <memory>
#include <set>

#include "game/dog/TDogAnimation.h"
#include "game/dog/TDogMesh.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TDogTask.h"
#include "platform/Text.h"

class TEntity;
class TMesh;

// Whole units per 60-Hz frame at full speed.
constexpr int DOG_SPEED = 9;

// Speed factor by remaining turn angle in whole degrees: 1.0 at 0, 1.49 at 1
// falling by 0.01 a degree to 0 at 150, 0 beyond.
extern float angleFactors[361];
void fillAngleFactors();

// Floor distance of an offset.
float vectorLength(float a, float b);

class TDogModel {
public:
    TDogModel() = default;
    TDogModel(const TDogModel&) = delete;
    TDogModel& operator=(const TDogModel&) = delete;

    TDogMeshPtr _dogMesh;
    TDogTaskPtr _task;
    TDogAnimationPtr aktAnim;
    float AnimTime = 0;
    TEntity* zaczep = nullptr;  // a carried toy posed with the dog's frame time
    TMesh* mesh = nullptr;      // normal_mesh or trick_mesh, whichever is shown
    TMesh* normal_mesh = nullptr;
    TMesh* trick_mesh = nullptr;
    TDogRasePtr _pomRase;
    bool _holdsRase = false;  // made by createDogModel: freeMeshes releases the breed
    float x = 0, y = 0, z = 0;
    float xr = 0, yr = 0, zr = 0;  // pitch, yaw (heading), roll
    float scale = 0.5f;
    float ms = 1;                  // the breed's scale
    float dx = 0, dy = 0, dz = 0;  // target point
    float dxr = 0, dyr = 0, dzr = 0;  // dyr: target yaw in 0..360
    int mn = 1;                    // turn direction
    TEntity* point = nullptr;      // debug marker at the target
    int _actualMoveSpeed = 0;
    int isClose = 0;
    float _pos[3] = {0, 0, 0};
    float _pomScale = 0;
    UString _pomId;
    int _switch = 0;
    float _factor = 1;  // the last `_updateModel` factor, kept by mesh swaps

    void setNormalModel();
    void setSztuczkiModel();
    void showModel();
    void hideModel();
    UString getMeshName() const;
    void setupModel();
    void moveAll(float d);
    // Aims at the task's target; without a task, at the model's own target.
    void setTaskData(const TDogTaskPtr& task);
    int _updateRotation(float f);
    int _updateModelMove(float f);
    int _updateModelMove2(float f);
    int _updateAnim(float speed);
    void startAnimation(UStringView name);
    void startAnimation(const TDogAnimationPtr& anim);
    void startSpecAnimation(UStringView name);
    void startSpecAnimation(const TDogAnimationPtr& anim);
    void setActTrickAnimTime();
    void _updateModel(float f);
    // The size factor of `_updateModel` in the house, the garden and on the
    // walks: the dog files are written small enough for the carousel's ring,
    // and this makes a medium breed a quarter to a third of the picture's
    // height at the centre of a room.
    static constexpr float kRoomFactor = 3.2f;
    // The shadow model's scale for a mesh of scale 1 (it fits the dog's
    // paws), and a copy of it under the mesh at that size, following its
    // place, turn and size; freeMeshes frees it with the mesh.
    static constexpr float kShadowPerMesh = 1.5f;
    void attachShadow(TEntity* shadowModel, float offsetY, float offsetZ);
    TEntity* ownShadow = nullptr;
    // The frame of a standing dog idling (breathing, now and then a wag)
    // `frames` 60-Hz frames after it began; frame 2 without the clips.
    static float idleFrame(const TDogMeshPtr& set, float frames);
    int _isClose() const { return isClose; }
    void switch_() {}

    // The per-frame playing of a task's animation, by name from the everyday
    // set: a missing name shows its message box (once a name: a task asks
    // for it every frame, and a box a frame stops the game); a name not playing yet starts ("stopChodzenia" keeps the frame
    // time) and reports 0; otherwise one step, 1 when it ended.
    int playTaskAnim(UStringView name, float speed);
    // The same for a space-separated sequence from the trick set: when a
    // word's animation ends the next one starts and `sequence` loses its
    // first word (a next word "DAJGLOS" barks: `bark` when given, else the
    // model's breed); 1 after the last word.
    int playTaskSpecAnim(UString& sequence, float speed, const std::function<void()>& bark = {});

    // The breed's bark, when the model has a breed.
    void bark() const;

    // Frees the model's own scene objects and lets go of its breed; a screen
    // that drops a model for good calls it (the scene keeps them and the
    // breed stays loaded otherwise). Children other than bones (an attached
    // toy) are detached first and survive.
    void freeMeshes();

private:
    int move(float f, float arrival);
    // Tells the missing animation `name` once; `message` is its box's text.
    void reportMissing(UStringView name, const UString& message);
    std::set<UString> reportedMissing_;  // upper-cased names already told
};
using TDogModelPtr = std::shared_ptr<TDogModel>;
