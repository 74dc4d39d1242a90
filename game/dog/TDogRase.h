// One breed of the breed catalogue: its texts, mesh set, coat textures,
// innate trait ranges, shadow placements per screen and bark sounds. The
// catalogue is read at start-up; the meshes and textures are loaded only
// while the breed is held (a model of it shown somewhere).
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TDogMesh.h"
#include "platform/Text.h"

class TMesh;
class TTexture;
class TDogSoundTheme;

class TDogRase {
public:
    float _pos[3] = {0, 0, 0};  // pozycja0..2 (podium)
    TDogMeshPtr _dogMesh;
    UString name;  // title
    UString opis;  // description
    UString id;
    TMesh* mesh = nullptr;          // the mesh set's two meshes, null while not held
    TMesh* sztuczkiMesh = nullptr;
    std::vector<UString> texturePaths;  // empty for a file missing at start-up
    std::vector<TTexture*> textures;    // while held; a missing file stays as a null entry
    float scale = 0;
    int cecha[5][2] = {};  // innate trait ranges: min, max per trait
    float ms = 0;
    float dodajnikCieniaY = 0, dodajnikCieniaZ = 0;
    float cienKapieliX = 0, cienKapieliY = 0, cienKapieliZ = 0, cienKapieliS = 0;
    float cienSzczotkowaniaX = 0, cienSzczotkowaniaY = 0, cienSzczotkowaniaZ = 0,
          cienSzczotkowaniaS = 0;
    float cienToruX = 0, cienToruY = 0, cienToruZ = 0, cienToruS = 0;
    float cienKonkursuPosluszenstwaX = 0, cienKonkursuPosluszenstwaY = 0,
          cienKonkursuPosluszenstwaZ = 0, cienKonkursuPosluszenstwaS = 0;
    float cienKonkursuPieknosciX = 0, cienKonkursuPieknosciY = 0, cienKonkursuPieknosciZ = 0,
          cienKonkursuPieknosciS = 0;
    std::shared_ptr<TDogSoundTheme> soundTheme;

    // The n-th texture counted from 0, or null.
    TTexture* getTexture(int n) const;

    // Each hold is paired with one release. The first hold loads the mesh
    // set (shared with breeds of the same file) and the textures; the
    // release of the last frees them. Without `tricks` the trick mesh is
    // left unloaded (see TDogMesh::hold).
    void hold(bool tricks = true);
    void release();
    // The held normal mesh handed over (see TDogMesh::takeMesh); `mesh` is
    // null after it, and the next hold loads it again.
    TMesh* takeMesh();

private:
    int holders_ = 0;
    std::vector<std::shared_ptr<TTexture>> held_;  // alive even if the world is cleared
    bool texturesListed() const;
    void loadTextures();
    void freeTextures();
};
using TDogRasePtr = std::shared_ptr<TDogRase>;
