// The catalogues that describe the generated dogs to the game:
// data/rasy.dat, data/animacje.dat and each breed's text file.
#pragma once

#include <string>
#include <vector>

#include "tools/dog/TBreed.h"
#include "tools/dog/TClips.h"

namespace dog {

struct TBreedOut {
    const TBreed* breed = nullptr;
    std::string mesh;      // path of the normal mesh in the program folder
    std::string texture;   // path of its texture
    std::string txt;       // path of its text file
    float scale = 1;       // the breed scale written to rasy.dat
};

std::string rasyDat(const std::vector<TBreedOut>& breeds);
std::string animacjeDat(const TTrack& normal, const TTrack& tricks);
std::string breedText(const TBreed& breed);  // UTF-8 with a byte-order mark

// Writes text to a file, creating its folder; false on failure.
bool writeFile(const std::string& path, const std::string& text);

}  // namespace dog
