// One pending step of the dog's behaviour. The model reads only its target;
// the task kinds, their factories and the queue belong to the dog (TDog).
#pragma once

#include <memory>

#include "platform/Text.h"

class TStuff;
class TSztuczka;
class TWyposarzenie;

class TDogTask;
using TDogTaskPtr = std::shared_ptr<TDogTask>;

class TDogTask {
public:
    UString id;        // the task kind, upper case
    float dx = 0;      // target on the floor plane
    float dz = 0;
    float r = 0;       // target yaw (turn tasks)
    float adr = 0;
    UString txt;       // animation name or sequence, or an equipment id
    int switch_ = 0;   // phase or option flag, per kind
    int time = 0;      // end time in game units, or the "ANIM" option flag
    std::shared_ptr<TStuff> obj;           // the owned food or drink being consumed
    std::shared_ptr<TSztuczka> pomTrick;   // the trick performed ("PLAY_TRICK") or animated

    // Direction in degrees from (x, z) to the target, atan2 (-180..180].
    float obliczKat(float x, float z) const;

    // The task kinds. Times are game units from now (the clock's units).
    static TDogTaskPtr createEscapeTask();
    static TDogTaskPtr createAgilityTask(const std::shared_ptr<TWyposarzenie>& w);
    static TDogTaskPtr createRotateTask(float a);
    static TDogTaskPtr createPointTask(UStringView kind, float x, float z);  // GOTO, RUN, RUN2
    static TDogTaskPtr createSlowMoveTask(float x, float z, float a);
    static TDogTaskPtr createAnimTask(UStringView name, int flag);
    static TDogTaskPtr createSpecAnimTask(UStringView name);
    static TDogTaskPtr createWaitLayingTask(int n);
    static TDogTaskPtr createWaitHappyTask(int n);
    static TDogTaskPtr createSleepTask(int n);
    static TDogTaskPtr createRandomMoveTask(int n);
    static TDogTaskPtr createDoNothingTask();
    static TDogTaskPtr createEatTask(const std::shared_ptr<TStuff>& s);
    static TDogTaskPtr createDrinkTask(const std::shared_ptr<TStuff>& s);
    static TDogTaskPtr createGoToLearningTask();
    static TDogTaskPtr createSetRotationTask(float a);
    static TDogTaskPtr createPlayTrickTask(const std::shared_ptr<TSztuczka>& t, int flag);
    // A task of that id with nothing else set.
    static TDogTaskPtr createBareTask(UStringView id);
};
