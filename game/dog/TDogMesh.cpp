/*
 * Keeps a dog file's meshes loaded while its holder count is above zero. A pointer may outlive its
 * entity, so hold, release and takeMesh check inScene before relying on one.
 */
#include "game/dog/TDogMesh.h"

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "platform/Clock.h"
#include "platform/Console.h"

namespace {

UString millisSince(uint32_t start) { return IntToText(ClockMillis() - start); }

void freeIfInScene(TMesh*& m) {
    if (inScene(m)) FreeEntity(m);
    m = nullptr;
}

}  // namespace

TDogAnimationPtr TDogMesh::getAnimByID(UStringView name) const {
    return findDogAnimation(animations, name);
}

TDogAnimationPtr TDogMesh::getSztuczkaAnimByID(UStringView name) const {
    return findDogAnimation(sztuczkiAnim, name);
}

void TDogMesh::textureMyMesh(TTexture* t) { EntityTexture(mesh, t); }

void TDogMesh::hold(bool tricks) {
    ++holders;
    const bool haveMesh = inScene(mesh), haveTricks = inScene(mesh_sztuczki);
    // A stale pointer is cleared here because a hold without tricks would otherwise leave it in
    // place.
    if (!haveTricks) mesh_sztuczki = nullptr;
    if (haveMesh && (haveTricks || !tricks)) return;
    const uint32_t start = ClockMillis();
    if (!haveMesh) mesh = LoadAnimMesh(id);
    if (tricks && !haveTricks) mesh_sztuczki = LoadAnimMesh(trickMeshPath(id));
    PrintLine(u"LOADING MESH... time = " + millisSince(start));
    HideEntity(mesh);
    HideEntity(mesh_sztuczki);
    PrintLine(u"FULL MESH LOAD TIME : " + millisSince(start));
}

void TDogMesh::release() {
    // A release too many is ignored, so the count cannot go below zero.
    if (holders == 0 || --holders > 0) return;
    freeIfInScene(mesh);
    freeIfInScene(mesh_sztuczki);
}

TMesh* TDogMesh::takeMesh() {
    if (!inScene(mesh)) return nullptr;
    TMesh* taken = mesh;
    // The holder count stays as it is: the taker still owes its release.
    mesh = nullptr;
    return taken;
}

UString trickMeshPath(UStringView meshPath) {
    // Cuts exactly four characters, so the path must end in an extension as long as ".b3d".
    return Left(meshPath, int(meshPath.size()) - 4) + u"_sztuczki.b3d";
}

bool inScene(const TEntity* e) {
    if (!e) return false;
    // Compares addresses only and never reads through `e`, which may already be freed.
    for (const TEntity* listed : TEntity::entity_list)
        if (listed == e) return true;
    return false;
}
