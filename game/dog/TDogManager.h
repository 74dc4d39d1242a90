// The breed manager (gDogManager): the breed catalogue "data/rasy.dat" with
// the shared animation catalogue "data/animacje.dat", one mesh set per
// distinct dog mesh file, the breeds' sounds, the floor shadow, and the
// factories of dog models. A breed's meshes and textures are loaded by its
// first model and freed with its last (TDogRase::hold/release).
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TDogMesh.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "platform/Text.h"
#include "toolkit/datafile/TKelFile.h"

class TMesh;

class TDogManager {
public:
    std::vector<TDogMeshPtr> meshes;  // one per distinct mesh file
    std::vector<TDogRasePtr> dogs;    // in catalogue order
    TMesh* cien = nullptr;            // the floor shadow, hidden until placed
    TKelFilePtr animFile;

    // The catalogues and the angle table of the motion, then the shadow; one
    // loading-screen step each for the breeds and for the rest. Start-up
    // runs the dog's own set-up (TDog::Setup) right after.
    void setup();
    void loadDogsData();

    // The loaded mesh set whose path equals `path` ignoring case, or null.
    TDogMeshPtr getMesh(UStringView path);
    // The mesh set of `path` for breed N of `breedFile`, its meshes not yet
    // loaded; a missing file shows a message box (and will load as a cube).
    TDogMeshPtr AddMesh(UStringView path, const TKelFile& breedFile, int n);
    // Breed N's texture files; a missing one shows a message box and stays
    // in the list as an empty path.
    std::vector<UString> getTexturePaths(const TKelFile& breedFile, int n);

    // Ignoring case; a miss shows a message box and gives null.
    TDogRasePtr getRaseById(UStringView id);
    TDogRasePtr getRaseByNr(int n);  // from 0; null outside
    TDogRasePtr getRandomRase();     // null when there are no breeds
    // A breed chosen alike among those whose id (ignoring case) is not in
    // `taken`; any breed when every one is.
    TDogRasePtr getRandomRase(const std::vector<UString>& taken);
    // A new hidden sphere of scale 0 at the origin, for a camera to aim at.
    TMesh* meshPomocniczy();
};
using TDogManagerPtr = std::shared_ptr<TDogManager>;

extern TDogManagerPtr gDogManager;

// A new model of the breed with its own textured mesh copies, the normal
// one shown; null (after getRaseById's message) for an unknown breed. The
// model holds its breed until freeMeshes. Without `tricks` it has no trick
// mesh (trick_mesh null): a model only ever shown standing needs none.
TDogModelPtr createDogModel(UStringView id, bool tricks = true);
// A model only ever shown standing (the carousel's ring): no trick mesh, and
// it draws the breed's loaded mesh itself rather than a copy, so a breed on
// the ring is in memory once (the breed's next model loads the file again).
TDogModelPtr createStandingDogModel(UStringView id);
TDogModelPtr createRandomDogModel();
// A model of a random breed other than those in `taken` while another is left.
TDogModelPtr createRandomDogModel(const std::vector<UString>& taken);
// A model of the breed of the dog in play; null without one.
TDogModelPtr createPlayerDogModel();
