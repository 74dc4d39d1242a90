#include "game/dog/TDogRase.h"

TTexture* TDogRase::getTexture(int n) const {
    if (n < 0 || n >= int(textures.size())) return nullptr;
    return textures[size_t(n)];
}
