// The other models: the floor shadow, the grooming brush, the toys and the
// tug rope. Toys that the dog carries follow its mouth on the normal track.
#pragma once

#include <string>
#include <vector>

#include "tools/b3d/B3DWriter.h"
#include "tools/dog/TClips.h"
#include "tools/dog/TCoatPainter.h"

namespace dog {

struct TToy {
    std::string id;     // item id for data/zabawki.dat
    std::string file;   // path in the program folder
    std::string note;
};

// The in-game screen scales the shadow alike for every breed, so the model
// fits a dog of this breed scale; the other screens' shadow scales in
// data/rasy.dat make up the difference.
constexpr float kShadowBreedScale = 0.8f;

b3d::Model shadowModel(float length, float width);
TImage shadowImage(int size);
b3d::Model brushModel();
TImage ballImage(int size);

// The toys, keyed to follow `mouth` (model-space mouth transforms of the
// reference dog, one per normal-track frame).
std::vector<std::pair<TToy, b3d::Model>> toyModels(const std::vector<Xf>& mouth);

}  // namespace dog
