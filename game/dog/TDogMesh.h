// One dog mesh file as shared by every breed that names it: the animation
// ranges from the shared animation catalogue, read at start-up, and the
// normal and the trick mesh (kept hidden; models copy them), loaded only
// while some breed of this file is held.
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TDogAnimation.h"
#include "platform/Text.h"

class TEntity;
class TMesh;
class TTexture;

class TDogMesh {
public:
    std::vector<TDogAnimationPtr> animations;    // everyday set
    std::vector<TDogAnimationPtr> sztuczkiAnim;  // trick set
    TMesh* mesh = nullptr;                       // both null while not held
    TMesh* mesh_sztuczki = nullptr;              // also null while held without tricks
    UString id;            // the mesh file path it is loaded from
    int dodajnikKata = 0;  // yaw offset added to every model (and shadow) rotation
    float scale = 0;
    float _podiumAdd = 0;
    int holders = 0;

    TDogAnimationPtr getAnimByID(UStringView name) const;
    TDogAnimationPtr getSztuczkaAnimByID(UStringView name) const;
    void textureMyMesh(TTexture* t);

    // The first hold loads both meshes (the normal one alone without
    // `tricks`, as the carousel's ring shows no trick); a later hold loads
    // what it needs and is missing (never loaded, or freed under it by a
    // cleared world). The release of the last frees them.
    void hold(bool tricks = true);
    void release();
    // The loaded normal mesh handed over to a holder that draws it itself
    // (and frees it), so the file's mesh is not kept twice; null when none
    // is loaded. Models made before have copies of their own; the next hold
    // loads the file again.
    TMesh* takeMesh();
};
using TDogMeshPtr = std::shared_ptr<TDogMesh>;

// Where a mesh file keeps its trick mesh: "dog.b3d" -> "dog_sztuczki.b3d".
UString trickMeshPath(UStringView meshPath);

// Whether `e` is still in the scene: screens and the engine (ClearWorld) may
// have freed it since it was made.
bool inScene(const TEntity* e);
