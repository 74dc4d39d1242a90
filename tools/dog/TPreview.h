// Software previews of the generated dogs (orthographic, z-buffered, lit by
// one lamp): a side, front and three-quarter view of each breed and a
// contact sheet of its animations, for checking proportions and poses by eye.
#pragma once

#include <string>
#include <vector>

#include "tools/dog/TDataFiles.h"
#include "tools/dog/TDogFactory.h"

namespace dog {

void writePreviews(const TDogBuild& dog, const TImage& coat, const std::string& folder);
void writeSheet(const std::vector<TBreedOut>& breeds, const std::string& folder);

}  // namespace dog
