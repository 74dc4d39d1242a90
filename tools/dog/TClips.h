// The dog's animations: every clip the game plays, laid out on the normal
// track (everyday motions) and the trick track. The layout is the same for
// every breed, so one data/animacje.dat serves all meshes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/dog/TPoser.h"

namespace dog {

struct TClip {
    std::string id;
    int frames = 0;     // length in key frames (start .. start + frames)
    float speed = 1;    // frames per 60-Hz frame
    std::function<Frame(const TPoser&, float t)> pose;  // t in 0..1
};

struct TPlaced {
    const TClip* clip = nullptr;
    int start = 0, end = 0;
};

struct TTrack {
    std::vector<TClip> clips;
    std::vector<TPlaced> placed;
    int lastFrame = 0;  // the ANIM frame count: frames 0..lastFrame
    // The clip covering a frame and the local time there.
    void at(int frame, const TClip*& clip, float& t) const;
};

const TTrack& normalTrack();
const TTrack& trickTrack();

}  // namespace dog
