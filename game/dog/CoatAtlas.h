// The coat texture of a generated dog is an atlas: every triangle of the skin
// has its own square island. Mip levels average neighbouring texels, so the
// islands are padded for the smallest level the game samples and the game
// builds no smaller one; the dog generator and the breed loader share these.
#pragma once

// The coat's side in texels (a power of two).
constexpr int kCoatSize = 1024;
// The last mip level of a coat: 128 x 128, where each island is 2 x 2 texels.
constexpr int kCoatMipmapLevels = 3;
