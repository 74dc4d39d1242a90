/*
 * Offers the engine's classes as a flat set of plain functions that pass their arguments on and
 * keep no state themselves. Where a function tests its handle, a null one gives 0, a null pointer,
 * an empty string or an empty brush instead of a call. Where a method's own result is not passed
 * on, the form (call, 0) supplies the int that the command returns. Results with several parts,
 * such as a transformed point, a projection or a pick, are read back from static members of the
 * classes, so the reader functions report shared state and belong right after the command whose
 * result is wanted.
 */
#include "engine/Commands.h"

#include "engine/TBrush.h"
#include "engine/TCamera.h"
#include "engine/TCollisionPair.h"
#include "engine/TEntity.h"
#include "engine/TFlint2D.h"
#include "engine/TGlobal.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"
#include "engine/TSprite.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"
#include "engine/TVector.h"

namespace {
// Texturing and painting commands act on meshes (sprites included) only.
bool MeshOnly(TEntity* e) { return dynamic_cast<TMesh*>(e) != nullptr; }
}  // namespace

// The test has to stand before the call, because calling a method through a null pointer is
// undefined. The 0 for a null entity looks the same as a 0 from the method, so a caller who must
// tell them apart has to test the entity first.
int Animate(TEntity* e, int mode, float speed, int seq, int trans) {
    return e ? e->Animate(mode, speed, seq, trans) : 0;
}
int Animating(TEntity* e) { return e ? e->Animating() : 0; }
int AnimLength(TEntity* e) { return e ? e->AnimLength() : 0; }
int AnimSeq(TEntity* e) { return e ? e->AnimSeq() : 0; }
float AnimTime(TEntity* e) { return e ? e->AnimTime() : 0; }
// Only the entity is tested in this group. The index i goes on as it is, so its valid range is
// settled by TEntity and not here.
float CollisionX(TEntity* e, int i) { return e ? e->CollisionX(i) : 0; }
float CollisionY(TEntity* e, int i) { return e ? e->CollisionY(i) : 0; }
float CollisionZ(TEntity* e, int i) { return e ? e->CollisionZ(i) : 0; }
float CollisionNX(TEntity* e, int i) { return e ? e->CollisionNX(i) : 0; }
float CollisionNY(TEntity* e, int i) { return e ? e->CollisionNY(i) : 0; }
float CollisionNZ(TEntity* e, int i) { return e ? e->CollisionNZ(i) : 0; }
float CollisionTime(TEntity* e, int i) { return e ? e->CollisionTime(i) : 0; }
// Pointer answers use nullptr, which lets commands be chained: with a null e,
// EntityName(CollisionEntity(e, 1)) passes the null along and ends as an empty string.
TEntity* CollisionEntity(TEntity* e, int i) { return e ? e->CollisionEntity(i) : nullptr; }
TSurface* CollisionSurface(TEntity* e, int i) { return e ? e->CollisionSurface(i) : nullptr; }
int CollisionTriangle(TEntity* e, int i) { return e ? e->CollisionTriangle(i) : 0; }
// A null parent is not an error at this level; it is handed to the method like any other value.
TEntity* CopyEntity(TEntity* e, TEntity* parent) { return e ? e->CopyEntity(parent) : nullptr; }
int CountChildren(TEntity* e) { return e ? e->CountChildren() : 0; }
int CountCollisions(TEntity* e) { return e ? e->CountCollisions() : 0; }
// The second entity is not tested here or in DeltaYaw and EntityDistance; only a null e is
// answered without a call.
float DeltaPitch(TEntity* e, TEntity* other) { return e ? e->DeltaPitch(other) : 0; }
float DeltaYaw(TEntity* e, TEntity* other) { return e ? e->DeltaYaw(other) : 0; }
int EntityAlpha(TEntity* e, float alpha) { return e ? e->EntityAlpha(alpha) : 0; }
int EntityAutoFade(TEntity* e, float fadeNear, float fadeFar) {
    return e ? e->EntityAutoFade(fadeNear, fadeFar) : 0;
}
int EntityBlend(TEntity* e, int blend) { return e ? e->EntityBlend(blend) : 0; }
int EntityBox(TEntity* e, float x, float y, float z, float w, float h, float d) {
    return e ? e->EntityBox(x, y, z, w, h, d) : 0;
}
// A string has no 0 to fall back on, so a null entity answers with a default-built UString.
UString EntityClass(TEntity* e) { return e ? e->EntityClass() : UString(); }
TEntity* EntityCollided(TEntity* e, int type) { return e ? e->EntityCollided(type) : nullptr; }
int EntityColor(TEntity* e, float r, float g, float b) { return e ? e->EntityColor(r, g, b) : 0; }
float EntityDistance(TEntity* e, TEntity* other) { return e ? e->EntityDistance(other) : 0; }
int EntityFX(TEntity* e, int fx) { return e ? e->EntityFX(fx) : 0; }
UString EntityName(TEntity* e) { return e ? e->EntityName() : UString(); }
int EntityOrder(TEntity* e, int order) { return e ? e->EntityOrder(order) : 0; }
// Only e decides whether the call is made; parent may be null and reaches the method in that form,
// together with glob.
int EntityParent(TEntity* e, TEntity* parent, int glob) {
    return e ? e->EntityParent(parent, glob) : 0;
}
int EntityPickMode(TEntity* e, int mode, int obscurer) {
    return e ? e->EntityPickMode(mode, obscurer) : 0;
}
float EntityPitch(TEntity* e, int glob) { return e ? e->EntityPitch(glob) : 0; }
int EntityRadius(TEntity* e, float rx, float ry) { return e ? e->EntityRadius(rx, ry) : 0; }
float EntityRoll(TEntity* e, int glob) { return e ? e->EntityRoll(glob) : 0; }
float EntityScaleX(TEntity* e, int glob) { return e ? e->EntityScaleX(glob) : 0; }
float EntityScaleY(TEntity* e, int glob) { return e ? e->EntityScaleY(glob) : 0; }
float EntityScaleZ(TEntity* e, int glob) { return e ? e->EntityScaleZ(glob) : 0; }
int EntityShininess(TEntity* e, float shine) { return e ? e->EntityShininess(shine) : 0; }
// MeshOnly replaces the plain null test. Its dynamic_cast gives null both for a null entity and
// for one that is not a TMesh, such as a plain pivot, so either case returns 0 without a call. The
// texture is not tested.
int EntityTexture(TEntity* e, TTexture* texture, int frame, int index) {
    return MeshOnly(e) ? e->EntityTexture(texture, frame, index) : 0;
}
int EntityType(TEntity* e, int type, int recursive) {
    return e ? e->EntityType(type, recursive) : 0;
}
float EntityX(TEntity* e, int glob) { return e ? e->EntityX(glob) : 0; }
float EntityY(TEntity* e, int glob) { return e ? e->EntityY(glob) : 0; }
float EntityZ(TEntity* e, int glob) { return e ? e->EntityZ(glob) : 0; }
float EntityYaw(TEntity* e, int glob) { return e ? e->EntityYaw(glob) : 0; }
int ExtractAnimSeq(TEntity* e, int first, int last, int seq) {
    return e ? e->ExtractAnimSeq(first, last, seq) : 0;
}
TEntity* FindChild(TEntity* e, const UString& name) { return e ? e->FindChild(name) : nullptr; }
// Both branches give 0, so the result does not tell whether anything was there to free. The
// pointer arrives by value, so the caller's own variable keeps its old address and has to be
// cleared by the caller.
int FreeEntity(TEntity* e) { return e ? (e->FreeEntity(), 0) : 0; }
TEntity* GetChild(TEntity* e, int n) { return e ? e->GetChild(n) : nullptr; }
int GetEntityType(TEntity* e) { return e ? e->GetEntityType() : 0; }
float GetMatElement(TEntity* e, int row, int column) {
    return e ? e->GetMatElement(row, column) : 0;
}
TEntity* GetParent(TEntity* e) { return e ? e->GetParent() : nullptr; }
int HideEntity(TEntity* e) { return e ? e->HideEntity() : 0; }
int MeshCullRadius(TEntity* e, float radius) { return e ? e->MeshCullRadius(radius) : 0; }
int MoveEntity(TEntity* e, float x, float y, float z) { return e ? e->MoveEntity(x, y, z) : 0; }
int NameEntity(TEntity* e, const UString& name) { return e ? e->NameEntity(name) : 0; }
// Limited to meshes in the same way as EntityTexture. get() lends the raw pointer without a share
// of ownership; the caller's shared_ptr keeps the brush alive during the call, and an empty one
// arrives as null.
int PaintEntity(TEntity* e, const std::shared_ptr<TBrush>& brush) {
    return MeshOnly(e) ? e->PaintEntity(brush.get()) : 0;
}
// The target is passed on untested, unlike e.
int PointEntity(TEntity* e, TEntity* target, float roll) {
    return e ? e->PointEntity(target, roll) : 0;
}
int PositionEntity(TEntity* e, float x, float y, float z, int glob) {
    return e ? e->PositionEntity(x, y, z, glob) : 0;
}
int ResetEntity(TEntity* e) { return e ? e->ResetEntity() : 0; }
int RotateEntity(TEntity* e, float pitch, float yaw, float roll, int glob) {
    return e ? e->RotateEntity(pitch, yaw, roll, glob) : 0;
}
int ScaleEntity(TEntity* e, float x, float y, float z, int glob) {
    return e ? e->ScaleEntity(x, y, z, glob) : 0;
}
int SetAnimTime(TEntity* e, float time, int seq) { return e ? e->SetAnimTime(time, seq) : 0; }
int ShowEntity(TEntity* e) { return e ? e->ShowEntity() : 0; }
int TranslateEntity(TEntity* e, float x, float y, float z, int glob) {
    return e ? e->TranslateEntity(x, y, z, glob) : 0;
}
int TurnEntity(TEntity* e, float pitch, float yaw, float roll, int glob) {
    return e ? e->TurnEntity(pitch, yaw, roll, glob) : 0;
}
// The three transform commands call static methods, so there is no object to test; source and dest
// go on as they are, null included.
int TFormPoint(float x, float y, float z, TEntity* source, TEntity* dest) {
    return TEntity::TFormPoint(x, y, z, source, dest);
}
int TFormVector(float x, float y, float z, TEntity* source, TEntity* dest) {
    return TEntity::TFormVector(x, y, z, source, dest);
}
int TFormNormal(float x, float y, float z, TEntity* source, TEntity* dest) {
    return TEntity::TFormNormal(x, y, z, source, dest);
}
// Takes no entity because the value belongs to the class as a whole. Read all three parts before
// starting another transform if they are to be used together.
float TFormedX() { return TEntity::TFormedX(); }
float TFormedY() { return TEntity::TFormedY(); }
float TFormedZ() { return TEntity::TFormedZ(); }
// The camera goes to TPick without a test here, whereas EntityPick below answers a null entity
// itself.
TEntity* CameraPick(TCamera* camera, float x, float y) { return TPick::CameraPick(camera, x, y); }
bool CameraLineMeetsBounds(TCamera* camera, float x, float y, TMesh* mesh) {
    return TPick::CameraLineMeetsBounds(camera, x, y, mesh);
}
TEntity* EntityPick(TEntity* e, float range) { return e ? TPick::EntityPick(e, range) : nullptr; }
TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}
// Both ends are needed, so a null on either side counts as not visible and TPick is not asked.
int EntityVisible(TEntity* source, TEntity* target) {
    return source && target ? TPick::EntityVisible(source, target) : 0;
}
// The readers from here to PickedTriangle take no handle, so they cannot say which of the pick
// commands their values came from; the caller has to keep track of that.
float PickedX() { return TPick::PickedX(); }
float PickedY() { return TPick::PickedY(); }
float PickedZ() { return TPick::PickedZ(); }
float PickedNX() { return TPick::PickedNX(); }
float PickedNY() { return TPick::PickedNY(); }
float PickedNZ() { return TPick::PickedNZ(); }
float PickedTime() { return TPick::PickedTime(); }
TEntity* PickedEntity() { return TPick::PickedEntity(); }
TSurface* PickedSurface() { return TPick::PickedSurface(); }
int PickedTriangle() { return TPick::PickedTriangle(); }
// The camera commands take a TCamera, so the compiler already refuses other entity types and only
// null is left to test.
int CameraClsColor(TCamera* c, float r, float g, float b) {
    return c ? c->CameraClsColor(r, g, b) : 0;
}
int CameraClsMode(TCamera* c, int color, int zbuffer) {
    return c ? c->CameraClsMode(color, zbuffer) : 0;
}
int CameraFogColor(TCamera* c, float r, float g, float b) {
    return c ? c->CameraFogColor(r, g, b) : 0;
}
int CameraFogMode(TCamera* c, int mode) { return c ? c->CameraFogMode(mode) : 0; }
int CameraFogRange(TCamera* c, float fogNear, float fogFar) {
    return c ? c->CameraFogRange(fogNear, fogFar) : 0;
}
int CameraProject(TCamera* c, float x, float y, float z) {
    return c ? c->CameraProject(x, y, z) : 0;
}
int CameraProjMode(TCamera* c, int mode) { return c ? c->CameraProjMode(mode) : 0; }
int CameraRange(TCamera* c, float rangeNear, float rangeFar) {
    return c ? c->CameraRange(rangeNear, rangeFar) : 0;
}
int CameraViewport(TCamera* c, int x, int y, int width, int height) {
    return c ? c->CameraViewport(x, y, width, height) : 0;
}
int CameraZoom(TCamera* c, float zoom) { return c ? c->CameraZoom(zoom) : 0; }
// The inner choice belongs to the first one: a null entity or a null camera gives 0. The entity
// comes first in the command, but the method is the camera's, so the two swap roles in the call.
int EntityInView(TEntity* e, TCamera* camera) {
    return e ? camera ? int(camera->EntityInView(e)) : 0 : 0;
}
TCamera* CreateCamera(TEntity* parent) { return TCamera::CreateCamera(parent); }
// Reads a static data member directly, without a method. It is one value for all cameras, so
// projecting through two cameras needs the first result copied before the second call.
float ProjectedX() { return TCamera::projected_x; }
float ProjectedY() { return TCamera::projected_y; }
float ProjectedZ() { return TCamera::projected_z; }
int LightColor(TLight* l, float r, float g, float b) { return l ? l->LightColor(r, g, b) : 0; }
int LightConeAngles(TLight* l, float inner, float outer) {
    return l ? l->LightConeAngles(inner, outer) : 0;
}
int LightRange(TLight* l, float range) { return l ? l->LightRange(range) : 0; }
// The creating commands have no object to test yet; type and parent go straight to the static
// method, and its result is returned unchanged.
TLight* CreateLight(int type, TEntity* parent) { return TLight::CreateLight(type, parent); }
TPivot* CreatePivot(TEntity* parent) { return TPivot::CreatePivot(parent); }
// The mesh being added is the object and the mesh receiving it is the argument, so swapping them
// changes the meaning. Only source is tested, and a null one makes the call do nothing without a
// sign to the caller.
void AddMesh(TMesh* source, TMesh* target) {
    if (source) source->AddMesh(target);
}
TMesh* CopyMesh(TMesh* m, TEntity* parent) { return m ? m->CopyMesh(parent) : nullptr; }
int CountSurfaces(TMesh* m) { return m ? m->CountSurfaces() : 0; }
// A null answer can come from a null mesh here, without the brush being looked at. An empty brush
// handle is no obstacle: get() turns it into a null pointer that the mesh receives.
TSurface* CreateSurface(TMesh* m, const std::shared_ptr<TBrush>& brush) {
    return m ? m->CreateSurface(brush.get()) : nullptr;
}
TSurface* FindSurface(TMesh* m, const std::shared_ptr<TBrush>& brush) {
    return m ? m->FindSurface(brush.get()) : nullptr;
}
int FitMesh(TMesh* m, float x, float y, float z, float w, float h, float d, int uniform) {
    return m ? m->FitMesh(x, y, z, w, h, d, uniform) : 0;
}
// The commands without a result use a plain if, since there is no value to choose for a null mesh.
void FlipMesh(TMesh* m) {
    if (m) m->FlipMesh();
}
TSurface* GetSurface(TMesh* m, int n) { return m ? m->GetSurface(n) : nullptr; }
float MeshDepth(TMesh* m) { return m ? m->MeshDepth() : 0; }
float MeshHeight(TMesh* m) { return m ? m->MeshHeight() : 0; }
float MeshWidth(TMesh* m) { return m ? m->MeshWidth() : 0; }
// Needs no MeshOnly test, unlike PaintEntity, because the parameter type already guarantees a
// mesh.
void PaintMesh(TMesh* m, const std::shared_ptr<TBrush>& brush) {
    if (m) m->PaintMesh(brush.get());
}
void PositionMesh(TMesh* m, float x, float y, float z) {
    if (m) m->PositionMesh(x, y, z);
}
void RotateMesh(TMesh* m, float pitch, float yaw, float roll) {
    if (m) m->RotateMesh(pitch, yaw, roll);
}
void ScaleMesh(TMesh* m, float x, float y, float z) {
    if (m) m->ScaleMesh(x, y, z);
}
int UpdateNormals(TMesh* m) { return m ? m->UpdateNormals() : 0; }
TMesh* CreateCone(int segments, int solid, TEntity* parent) {
    return TMesh::CreateCone(segments, solid, parent);
}
TMesh* CreateCube(TEntity* parent) { return TMesh::CreateCube(parent); }
TMesh* CreateCylinder(int segments, int solid, TEntity* parent) {
    return TMesh::CreateCylinder(segments, solid, parent);
}
TMesh* CreateMesh(TEntity* parent) { return TMesh::CreateMesh(parent); }
TMesh* CreateSphere(int segments, TEntity* parent) { return TMesh::CreateSphere(segments, parent); }
// The result of the loader is passed back as it is, so a caller should be ready for null; the mesh
// commands in this group accept that null and do nothing with it.
TMesh* LoadAnimMesh(const UString& file, TEntity* parent) {
    return TMesh::LoadAnimMesh(file, parent);
}
TMesh* LoadMesh(const UString& file, TEntity* parent) { return TMesh::LoadMesh(file, parent); }
// The vertex numbers are not compared with the surface's vertex count here. A null surface gives
// 0, which is also a possible index, so 0 alone does not show that a triangle was added.
int AddTriangle(TSurface* s, int v0, int v1, int v2) { return s ? s->AddTriangle(v0, v1, v2) : 0; }
int AddVertex(TSurface* s, float x, float y, float z, float u, float v, float w) {
    return s ? s->AddVertex(x, y, z, u, v, w) : 0;
}
// Gives 0 whether or not there was a surface, as do the other commands below that use this form;
// the result carries no success or failure.
int ClearSurface(TSurface* s, int vertices, int triangles) {
    return s ? (s->ClearSurface(vertices, triangles), 0) : 0;
}
int CountTriangles(TSurface* s) { return s ? s->CountTriangles() : 0; }
int CountVertices(TSurface* s) { return s ? s->CountVertices() : 0; }
int PaintSurface(TSurface* s, const std::shared_ptr<TBrush>& brush) {
    return s ? (s->PaintSurface(brush.get()), 0) : 0;
}
int TriangleVertex(TSurface* s, int t, int corner) { return s ? s->TriangleVertex(t, corner) : 0; }
float VertexAlpha(TSurface* s, int v) { return s ? s->VertexAlpha(v) : 0; }
float VertexBlue(TSurface* s, int v) { return s ? s->VertexBlue(v) : 0; }
float VertexGreen(TSurface* s, int v) { return s ? s->VertexGreen(v) : 0; }
float VertexRed(TSurface* s, int v) { return s ? s->VertexRed(v) : 0; }
int VertexColor(TSurface* s, int v, float r, float g, float b, float a) {
    return s ? (s->VertexColor(v, r, g, b, a), 0) : 0;
}
int VertexCoords(TSurface* s, int v, float x, float y, float z) {
    return s ? (s->VertexCoords(v, x, y, z), 0) : 0;
}
int VertexNormal(TSurface* s, int v, float nx, float ny, float nz) {
    return s ? (s->VertexNormal(v, nx, ny, nz), 0) : 0;
}
float VertexNX(TSurface* s, int v) { return s ? s->VertexNX(v) : 0; }
float VertexNY(TSurface* s, int v) { return s ? s->VertexNY(v) : 0; }
float VertexNZ(TSurface* s, int v) { return s ? s->VertexNZ(v) : 0; }
float VertexX(TSurface* s, int v) { return s ? s->VertexX(v) : 0; }
float VertexY(TSurface* s, int v) { return s ? s->VertexY(v) : 0; }
float VertexZ(TSurface* s, int v) { return s ? s->VertexZ(v) : 0; }
// The second texture coordinate is called vv because v is already the vertex number. In the call
// they stand as v, u, vv, w, and mixing them up would still compile, since int and float convert
// silently.
int VertexTexCoords(TSurface* s, int v, float u, float vv, float w, int set) {
    return s ? (s->VertexTexCoords(v, u, vv, w, set), 0) : 0;
}
float VertexU(TSurface* s, int v, int set) { return s ? s->VertexU(v, set) : 0; }
float VertexV(TSurface* s, int v, int set) { return s ? s->VertexV(v, set) : 0; }
float VertexW(TSurface* s, int v, int set) { return s ? s->VertexW(v, set) : 0; }
// From here s is a TSprite, not the TSurface of the commands above.
int HandleSprite(TSprite* s, float x, float y) { return s ? s->HandleSprite(x, y) : 0; }
int RotateSprite(TSprite* s, float angle) { return s ? s->RotateSprite(angle) : 0; }
int ScaleSprite(TSprite* s, float x, float y) { return s ? s->ScaleSprite(x, y) : 0; }
int SpriteViewMode(TSprite* s, int mode) { return s ? s->SpriteViewMode(mode) : 0; }
TSprite* CreateSprite(TEntity* parent) { return TSprite::CreateSprite(parent); }
TSprite* LoadSprite(const UString& file, int flags, TEntity* parent) {
    return TSprite::LoadSprite(file, flags, parent);
}
int BackBufferToTex(TTexture* t, int mipmapLevel, int frame) {
    return t ? (t->BackBufferToTex(mipmapLevel, frame), 0) : 0;
}
// As with FreeEntity, the caller's pointer keeps its old value after the call.
void FreeTexture(TTexture* t) {
    if (t) t->FreeTexture();
}
int PositionTexture(TTexture* t, float u, float v) { return t ? (t->PositionTexture(u, v), 0) : 0; }
int RotateTexture(TTexture* t, float angle) { return t ? (t->RotateTexture(angle), 0) : 0; }
int ScaleTexture(TTexture* t, float u, float v) { return t ? (t->ScaleTexture(u, v), 0) : 0; }
int SetCubeFace(TTexture* t, int face) { return t ? (t->SetCubeFace(face), 0) : 0; }
int SetCubeMode(TTexture* t, int mode) { return t ? (t->SetCubeMode(mode), 0) : 0; }
int TextureBlend(TTexture* t, int blend) { return t ? (t->TextureBlend(blend), 0) : 0; }
int TextureCoords(TTexture* t, int coords) { return t ? (t->TextureCoords(coords), 0) : 0; }
int TextureHeight(TTexture* t) { return t ? t->TextureHeight() : 0; }
UString TextureName(TTexture* t) { return t ? t->TextureName() : UString(); }
int TextureWidth(TTexture* t) { return t ? t->TextureWidth() : 0; }
int ClearTextureFilters() { return (TTexture::ClearTextureFilters(), 0); }
// The method has one more parameter than the command. The command fills it with null, as
// LoadAnimTexture and LoadTexture below also do, so code that needs that argument has to call
// TTexture itself.
TTexture* CreateTexture(int width, int height, int flags, int frames) {
    return TTexture::CreateTexture(width, height, flags, frames, nullptr);
}
// The only command here that takes a brush as its main argument without testing it; an empty
// handle becomes a null pointer for TTexture.
TTexture* GetBrushTexture(const std::shared_ptr<TBrush>& brush, int index) {
    return TTexture::GetBrushTexture(brush.get(), index);
}
TTexture* LoadAnimTexture(const UString& file, int flags, int frameWidth, int frameHeight,
                          int firstFrame, int frameCount) {
    return TTexture::LoadAnimTexture(file, flags, frameWidth, frameHeight, firstFrame, frameCount,
                                     nullptr);
}
TTexture* LoadTexture(const UString& file, int flags) {
    return TTexture::LoadTexture(file, flags, nullptr);
}
int TextureFilter(const UString& text, int flags) {
    return (TTexture::TextureFilter(text, flags), 0);
}
// The brush handle is a shared_ptr, and testing it asks whether it holds a brush. It is taken by
// const reference, so the call does not change the number of owners.
int BrushAlpha(const std::shared_ptr<TBrush>& b, float alpha) {
    return b ? (b->BrushAlpha(alpha), 0) : 0;
}
int BrushBlend(const std::shared_ptr<TBrush>& b, int blend) {
    return b ? (b->BrushBlend(blend), 0) : 0;
}
// Blue is called b_ because b is the brush.
int BrushColor(const std::shared_ptr<TBrush>& b, float r, float g, float b_) {
    return b ? (b->BrushColor(r, g, b_), 0) : 0;
}
int BrushFX(const std::shared_ptr<TBrush>& b, int fx) { return b ? (b->BrushFX(fx), 0) : 0; }
int BrushShininess(const std::shared_ptr<TBrush>& b, float shine) {
    return b ? (b->BrushShininess(shine), 0) : 0;
}
int BrushTexture(const std::shared_ptr<TBrush>& b, TTexture* texture, int frame, int index) {
    return b ? (b->BrushTexture(texture, frame, index), 0) : 0;
}
// Calls the method but cannot empty the caller's handle, which is const here. The TBrush object
// itself lasts until its last shared_ptr is gone, so the handle still tests as set afterwards.
int FreeBrush(const std::shared_ptr<TBrush>& b) { return b ? (b->FreeBrush(), 0) : 0; }
std::shared_ptr<TBrush> CreateBrush(float r, float g, float b) {
    return TBrush::CreateBrush(r, g, b);
}
// Answers for an entity of any kind, without the mesh test that PaintEntity makes. The caller gets
// a shared_ptr and so holds a share in the brush for as long as it is kept.
std::shared_ptr<TBrush> GetEntityBrush(TEntity* e) {
    return e ? TBrush::GetEntityBrush(e) : std::shared_ptr<TBrush>();
}
std::shared_ptr<TBrush> GetSurfaceBrush(TSurface* s) {
    return s ? TBrush::GetSurfaceBrush(s) : std::shared_ptr<TBrush>();
}
std::shared_ptr<TBrush> LoadBrush(const UString& file, int flags, float uScale, float vScale) {
    return TBrush::LoadBrush(file, flags, uScale, vScale);
}
int AmbientLight(float r, float g, float b) { return TGlobal::AmbientLight(r, g, b); }
int AntiAlias(int samples) { return TGlobal::AntiAlias(samples); }
int ClearCollisions() { return (TCollisionPair::ClearCollisions(), 0); }
int ClearWorld(int entities, int brushes, int textures) {
    return TGlobal::ClearWorld(entities, brushes, textures);
}
// The four numbers are registered as given, with no check of their ranges, and the 0 returned does
// not confirm that they make sense.
int Collisions(int srcType, int desType, int method, int response) {
    return (TCollisionPair::Collisions(srcType, desType, method, response), 0);
}
int Graphics3D(int width, int height, int depth, int mode, int rate) {
    return TGlobal::Graphics3D(width, height, depth, mode, rate);
}
int RenderWorld() { return TGlobal::RenderWorld(); }
int UpdateWorld(float speed) { return TGlobal::UpdateWorld(speed); }
int Wireframe(int enable) { return TGlobal::Wireframe(enable); }
float VectorPitch(float x, float y, float z) { return TVector::VectorPitch(x, y, z); }
float VectorYaw(float x, float y, float z) { return TVector::VectorYaw(x, y, z); }
// The text is converted to UTF-8 for TFlint2D, so a length counted on the UString need not match
// the number of bytes passed.
int Text(int x, int y, const UString& text) { return TFlint2D::Text(x, y, toUtf8(text)); }
int Begin2D() { return (TFlint2D::BeginPane2D(), 0); }
int End2D() { return (TFlint2D::EndPane2D(), 0); }
// The seven empty commands touch no state and return 0, so calling them in any order has no
// effect.
int EmptyCommand1() { return 0; }
int EmptyCommand2() { return 0; }
int EmptyCommand3() { return 0; }
int EmptyCommand4() { return 0; }
int EmptyCommand5() { return 0; }
int EmptyCommand6() { return 0; }
int EmptyCommand7() { return 0; }
