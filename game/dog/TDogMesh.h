// One dog mesh file as loaded once for every breed that names it: the
// normal and the trick mesh (kept hidden; models copy them) with their
// animation ranges from the shared animation catalogue.
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TDogAnimation.h"
#include "platform/Text.h"

class TMesh;
class TTexture;

class TDogMesh {
public:
    std::vector<TDogAnimationPtr> animations;    // everyday set
    std::vector<TDogAnimationPtr> sztuczkiAnim;  // trick set
    TMesh* mesh = nullptr;
    TMesh* mesh_sztuczki = nullptr;
    UString id;            // the mesh file path it was loaded from
    int dodajnikKata = 0;  // yaw offset added to every model (and shadow) rotation
    float scale = 0;
    float _podiumAdd = 0;

    TDogAnimationPtr getAnimByID(UStringView name) const;
    TDogAnimationPtr getSztuczkaAnimByID(UStringView name) const;
    void textureMyMesh(TTexture* t);
};
using TDogMeshPtr = std::shared_ptr<TDogMesh>;

// Where a mesh file keeps its trick mesh: "dog.b3d" -> "dog_sztuczki.b3d".
UString trickMeshPath(UStringView meshPath);
