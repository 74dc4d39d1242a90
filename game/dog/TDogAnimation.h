// One named frame range of a dog mesh's animation track, and the reader of
// the shared animation catalogue's records.
#pragma once

#include <memory>
#include <vector>

#include "platform/Text.h"

class TKelFile;

class TDogAnimation {
public:
    UString id;
    float startTime = 0;  // first frame
    float endTime = 0;    // last frame (below startTime for a backwards range)
    float speed = 0;      // frames per 60-Hz frame
};
using TDogAnimationPtr = std::shared_ptr<TDogAnimation>;

// The `count` records "group::prefixK" (K from 1, `count` read from
// "group::countKey"), each with id, start, `endKey` and speed.
std::vector<TDogAnimationPtr> readDogAnimations(const TKelFile& file, UStringView group,
                                                UStringView countKey, UStringView prefix,
                                                UStringView endKey);

// The first animation whose id equals `name` ignoring case, or null.
TDogAnimationPtr findDogAnimation(const std::vector<TDogAnimationPtr>& list, UStringView name);
