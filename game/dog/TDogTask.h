// One pending step of the dog's behaviour. The model reads only its target;
// the task kinds, their factories and the queue belong to the dog (TDog).
#pragma once

#include <memory>

#include "platform/Text.h"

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

    // Direction in degrees from (x, z) to the target, atan2 (-180..180].
    float obliczKat(float x, float z) const;
};
using TDogTaskPtr = std::shared_ptr<TDogTask>;
