#include "game/dog/TDogMesh.h"

#include "engine/Commands.h"
#include "engine/TMesh.h"

TDogAnimationPtr TDogMesh::getAnimByID(UStringView name) const {
    return findDogAnimation(animations, name);
}

TDogAnimationPtr TDogMesh::getSztuczkaAnimByID(UStringView name) const {
    return findDogAnimation(sztuczkiAnim, name);
}

void TDogMesh::textureMyMesh(TTexture* t) { EntityTexture(mesh, t); }

UString trickMeshPath(UStringView meshPath) {
    return Left(meshPath, int(meshPath.size()) - 4) + u"_sztuczki.b3d";
}
