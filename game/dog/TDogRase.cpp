/*
 * Keeps a breed's coat textures loaded while its holder count is above zero, and passes each
 * counted hold and release on to the mesh set when there is one. The public mesh pointers are
 * copies of the set's own, refreshed by hold and nulled at the last release.
 */
#include "game/dog/TDogRase.h"

#include <algorithm>

#include "engine/Commands.h"
#include "engine/TTexture.h"
#include "game/dog/CoatAtlas.h"

TTexture* TDogRase::getTexture(int n) const {
    if (n < 0 || n >= int(textures.size())) return nullptr;
    return textures[size_t(n)];
}

void TDogRase::hold(bool tricks) {
    // A world cleared under a held breed took its textures: load them again.
    if (holders_++ == 0 || !texturesListed()) {
        // Both lists are emptied first because loadTextures appends: otherwise getTexture(0) would
        // still return the old pointer.
        freeTextures();
        loadTextures();
    }
    if (!_dogMesh) return;
    _dogMesh->hold(tricks);
    mesh = _dogMesh->mesh;
    sztuczkiMesh = _dogMesh->mesh_sztuczki;
    _dogMesh->textureMyMesh(getTexture(0));
}

void TDogRase::release() {
    if (holders_ == 0) return;
    if (--holders_ == 0) {
        freeTextures();
        mesh = sztuczkiMesh = nullptr;
    }
    if (_dogMesh) _dogMesh->release();
}

TMesh* TDogRase::takeMesh() {
    if (holders_ == 0 || !_dogMesh) return nullptr;
    mesh = nullptr;
    return _dogMesh->takeMesh();
}

bool TDogRase::texturesListed() const {
    const auto& list = TTexture::texture_list;
    return std::ranges::all_of(held_, [&](const std::shared_ptr<TTexture>& t) {
        return !t || std::ranges::find(list, t) != list.end();
    });
}

void TDogRase::loadTextures() {
    for (const UString& path : texturePaths) {
        // A coat's islands are padded for its own smallest mip level only.
        auto coat = std::make_shared<TTexture>();
        coat->mipmap_limit = kCoatMipmapLevels;
        TTexture* t = path.empty() ? nullptr : TTexture::LoadTexture(path, 1, coat.get());
        // Pushed even when null, so indices match texturePaths: with the second path empty,
        // getTexture(2) is still the third coat.
        textures.push_back(t);
        held_.push_back(t ? t->shared_from_this() : nullptr);
    }
}

void TDogRase::freeTextures() {
    for (const std::shared_ptr<TTexture>& t : held_)
        if (t) t->FreeTexture();
    held_.clear();
    textures.clear();
}
