// The command layer: every engine operation as a one-line free function
// named like the operation it reaches. Instance commands take the object
// first; a null object makes a command do nothing and give 0 or null.
// Throughout: angles are degrees; colours 0 to 255, alphas 0 to 1; children,
// surfaces and collisions count from 1, vertices and triangles from 0;
// `glob` 1 means world space, 0 the parent's; commands that only act give 0.
#pragma once

#include <memory>

#include "platform/Text.h"

class TEntity;
class TPivot;
class TCamera;
class TLight;
class TMesh;
class TSurface;
class TSprite;
class TTexture;
class TBrush;

// ---- Set-up: the picture, the world and its update --------------------------

// Light every surface gets, 0 to 255.
int AmbientLight(float r, float g, float b);
// Renders each frame `samples` times with jittered cameras (0 or 1: off).
int AntiAlias(int samples);
// Frees every entity (`entities` 1), brush (`brushes` 1) and texture (`textures` 1).
int ClearWorld(int entities = 1, int brushes = 1, int textures = 1);
// Opens the picture. mode: 0 or 1 full screen at `depth` bits (0: 16), 2 a window; `rate` the refresh rate asked for.
int Graphics3D(int width, int height, int depth = 0, int mode = 2, int rate = 60);
// Draws every camera's view.
int RenderWorld();
// Steps animations by `speed` frames and moves colliding entities.
int UpdateWorld(float speed = 1);
// enable: 1 draws triangle outlines only.
int Wireframe(int enable);
// Seven commands that do nothing and give 0: the command numbers kept free.
int EmptyCommand1();
int EmptyCommand2();
int EmptyCommand3();
int EmptyCommand4();
int EmptyCommand5();
int EmptyCommand6();
int EmptyCommand7();

// ---- Entities: place, turn, scale, hierarchy and looks ----------------------

// A copy of the entity (children included) under `parent`; meshes share their surfaces.
TEntity* CopyEntity(TEntity* e, TEntity* parent = nullptr);
// Number of direct children.
int CountChildren(TEntity* e);
// The pitch that would turn the entity to face `other`.
float DeltaPitch(TEntity* e, TEntity* other);
// The yaw that would turn the entity to face `other`.
float DeltaYaw(TEntity* e, TEntity* other);
// Opacity, 0 (invisible, not drawn) to 1.
int EntityAlpha(TEntity* e, float alpha);
// Fades the mesh out between `fadeNear` and `fadeFar` from the camera.
int EntityAutoFade(TEntity* e, float fadeNear, float fadeFar);
// How the entity blends over what is behind it. blend: 0 or 1 alpha, 2 multiply, 3 add.
int EntityBlend(TEntity* e, int blend);
// The entity's kind: "Pivot", "Mesh", "Camera", "Light", "Sprite" or "Bone".
UString EntityClass(TEntity* e);
// Colour, 0 to 255 per channel.
int EntityColor(TEntity* e, float r, float g, float b);
// World distance between the two entities.
float EntityDistance(TEntity* e, TEntity* other);
// Drawing flags, summed: 1 full bright, 2 vertex colours, 4 flat shading, 8 no fog, 16 both sides, 32 always blended.
int EntityFX(TEntity* e, int fx);
// The entity's name (from the model file or NameEntity).
UString EntityName(TEntity* e);
// Draw order outside the depth buffer: 0 normal, above 0 drawn first (behind), below 0 last (in front).
int EntityOrder(TEntity* e, int order);
// Moves the entity under `parent` (null: the world). glob: 1 keeps its place in the world, 0 keeps its local place.
int EntityParent(TEntity* e, TEntity* parent, int glob = 1);
// Pitch in degrees; glob: 1 in the world, 0 relative to the parent (as for every `glob` below).
float EntityPitch(TEntity* e, int glob = 0);
// Roll in degrees.
float EntityRoll(TEntity* e, int glob = 0);
// Scale along x.
float EntityScaleX(TEntity* e, int glob = 0);
// Scale along y.
float EntityScaleY(TEntity* e, int glob = 0);
// Scale along z.
float EntityScaleZ(TEntity* e, int glob = 0);
// Specular highlight, 0 (none) to 1.
int EntityShininess(TEntity* e, float shine);
// Puts texture frame `frame` on layer `index` of the mesh's brush (meshes and sprites only).
int EntityTexture(TEntity* e, TTexture* texture, int frame = 0, int index = 0);
// Position x.
float EntityX(TEntity* e, int glob = 0);
// Position y.
float EntityY(TEntity* e, int glob = 0);
// Position z.
float EntityZ(TEntity* e, int glob = 0);
// Yaw in degrees.
float EntityYaw(TEntity* e, int glob = 0);
// The first descendant named `name`, or null.
TEntity* FindChild(TEntity* e, const UString& name);
// Deletes the entity and its children.
int FreeEntity(TEntity* e);
// Child `n`, counted from 1.
TEntity* GetChild(TEntity* e, int n);
// Element (row, column), 0 to 3, of the entity's world matrix.
float GetMatElement(TEntity* e, int row, int column);
// The parent, or null at the world.
TEntity* GetParent(TEntity* e);
// Stops drawing, colliding and picking the entity and its children.
int HideEntity(TEntity* e);
// Moves along the entity's own axes.
int MoveEntity(TEntity* e, float x, float y, float z);
// Sets the name EntityName and FindChild see.
int NameEntity(TEntity* e, const UString& name);
// Gives the mesh a copy of `brush` (meshes and sprites only).
int PaintEntity(TEntity* e, const std::shared_ptr<TBrush>& brush);
// Turns the entity to face `target`, with roll `roll`.
int PointEntity(TEntity* e, TEntity* target, float roll = 0);
// Places the entity.
int PositionEntity(TEntity* e, float x, float y, float z, int glob = 0);
// Sets the rotation, degrees.
int RotateEntity(TEntity* e, float pitch, float yaw, float roll, int glob = 0);
// Sets the scale.
int ScaleEntity(TEntity* e, float x, float y, float z, int glob = 0);
// Undoes HideEntity.
int ShowEntity(TEntity* e);
// Moves along the world's axes (glob 1) or the parent's (0).
int TranslateEntity(TEntity* e, float x, float y, float z, int glob = 0);
// Adds to the rotation, degrees.
int TurnEntity(TEntity* e, float pitch, float yaw, float roll, int glob = 0);
// Turns point (x, y, z) from `source`'s space into `dest`'s (null: the world); read it with TFormedX/Y/Z.
int TFormPoint(float x, float y, float z, TEntity* source, TEntity* dest);
// As TFormPoint for a direction: scaled and turned, not moved.
int TFormVector(float x, float y, float z, TEntity* source, TEntity* dest);
// As TFormVector, the result made unit length.
int TFormNormal(float x, float y, float z, TEntity* source, TEntity* dest);
// x of the last TForm result.
float TFormedX();
// y of the last TForm result.
float TFormedY();
// z of the last TForm result.
float TFormedZ();
// A new invisible entity to move others by.
TPivot* CreatePivot(TEntity* parent = nullptr);
// The pitch that points along (x, y, z).
float VectorPitch(float x, float y, float z);
// The yaw that points along (x, y, z).
float VectorYaw(float x, float y, float z);

// ---- Cameras and lights -----------------------------------------------------

// Colour the viewport is cleared to, 0 to 255.
int CameraClsColor(TCamera* c, float r, float g, float b);
// Whether each render clears colour (`color` 1) and depth (`zbuffer` 1) first.
int CameraClsMode(TCamera* c, int color, int zbuffer);
// Fog colour, 0 to 255.
int CameraFogColor(TCamera* c, float r, float g, float b);
// Fog: 0 off, 1 linear between the fog range.
int CameraFogMode(TCamera* c, int mode);
// Distances where fog starts and where it is full.
int CameraFogRange(TCamera* c, float fogNear, float fogFar);
// Projects world point (x, y, z) to viewport pixels; read them with ProjectedX/Y/Z.
int CameraProject(TCamera* c, float x, float y, float z);
// Projection: 0 draws nothing, 1 perspective, 2 orthographic.
int CameraProjMode(TCamera* c, int mode);
// Near and far clipping distances.
int CameraRange(TCamera* c, float rangeNear, float rangeFar);
// The window rectangle the camera draws into, in pixels from the top left.
int CameraViewport(TCamera* c, int x, int y, int width, int height);
// Zoom: 1 is a 90 degree horizontal view; more narrows it.
int CameraZoom(TCamera* c, float zoom);
// 1 when the entity's bounds reach into the camera's view.
int EntityInView(TEntity* e, TCamera* camera);
// A new camera under `parent`.
TCamera* CreateCamera(TEntity* parent = nullptr);
// Viewport x of the last CameraProject.
float ProjectedX();
// Viewport y of the last CameraProject.
float ProjectedY();
// Depth, 0 to 1, of the last CameraProject.
float ProjectedZ();
// Light colour, 0 to 255 (may go below 0 or above 255).
int LightColor(TLight* l, float r, float g, float b);
// A spot light's inner and outer cone angles, degrees.
int LightConeAngles(TLight* l, float inner, float outer);
// Distance a point or spot light reaches.
int LightRange(TLight* l, float range);
// A new light under `parent`. type: 1 directional, 2 point, 3 spot.
TLight* CreateLight(int type = 1, TEntity* parent = nullptr);

// ---- Meshes, surfaces and sprites -------------------------------------------

// Radius used to cull the mesh outside the camera's view, in place of its bounds.
int MeshCullRadius(TEntity* e, float radius);
// Appends a copy of `source`'s surfaces to `target`.
void AddMesh(TMesh* source, TMesh* target);
// A copy of the mesh with surfaces of its own, under `parent`.
TMesh* CopyMesh(TMesh* m, TEntity* parent = nullptr);
// Number of surfaces.
int CountSurfaces(TMesh* m);
// A new empty surface painted with `brush`.
TSurface* CreateSurface(TMesh* m, const std::shared_ptr<TBrush>& brush = nullptr);
// The surface painted like `brush`, or null.
TSurface* FindSurface(TMesh* m, const std::shared_ptr<TBrush>& brush);
// Scales and moves the vertices into the box (x, y, z, w, h, d); uniform: 1 keeps the proportions.
int FitMesh(TMesh* m, float x, float y, float z, float w, float h, float d, int uniform = 0);
// Turns every triangle to face the other way.
void FlipMesh(TMesh* m);
// Surface `n`, counted from 1.
TSurface* GetSurface(TMesh* m, int n);
// Depth (z extent) of the vertices.
float MeshDepth(TMesh* m);
// Height (y extent) of the vertices.
float MeshHeight(TMesh* m);
// Width (x extent) of the vertices.
float MeshWidth(TMesh* m);
// Paints every surface with `brush`.
void PaintMesh(TMesh* m, const std::shared_ptr<TBrush>& brush);
// Moves the vertices.
void PositionMesh(TMesh* m, float x, float y, float z);
// Turns the vertices, degrees.
void RotateMesh(TMesh* m, float pitch, float yaw, float roll);
// Scales the vertices.
void ScaleMesh(TMesh* m, float x, float y, float z);
// Recomputes vertex normals, smoothing across shared positions.
int UpdateNormals(TMesh* m);
// A cone of `segments` sides; solid: 1 closes the base.
TMesh* CreateCone(int segments = 8, int solid = 1, TEntity* parent = nullptr);
// A cube from -1 to 1.
TMesh* CreateCube(TEntity* parent = nullptr);
// A cylinder of `segments` sides; solid: 1 closes the ends.
TMesh* CreateCylinder(int segments = 8, int solid = 1, TEntity* parent = nullptr);
// A new mesh without surfaces.
TMesh* CreateMesh(TEntity* parent = nullptr);
// A sphere of radius 1 with `segments` segments around.
TMesh* CreateSphere(int segments = 8, TEntity* parent = nullptr);
// A model file loaded with its hierarchy, bones and animation; null when it cannot be read.
TMesh* LoadAnimMesh(const UString& file, TEntity* parent = nullptr);
// A model file merged into one static mesh; null when it cannot be read.
TMesh* LoadMesh(const UString& file, TEntity* parent = nullptr);
// Adds the triangle of vertices v0, v1, v2 (clockwise seen from its front); gives its index.
int AddTriangle(TSurface* s, int v0, int v1, int v2);
// Adds a vertex with texture coordinates (u, v, w); gives its index.
int AddVertex(TSurface* s, float x, float y, float z, float u = 0, float v = 0, float w = 0);
// Removes the vertices (`vertices` 1) and the triangles (`triangles` 1).
int ClearSurface(TSurface* s, int vertices = 1, int triangles = 1);
// Number of triangles.
int CountTriangles(TSurface* s);
// Number of vertices.
int CountVertices(TSurface* s);
// Paints the surface with `brush`.
int PaintSurface(TSurface* s, const std::shared_ptr<TBrush>& brush);
// The vertex at corner `corner` (0 to 2) of triangle `t`.
int TriangleVertex(TSurface* s, int t, int corner);
// Alpha, 0 to 1, of vertex `v`.
float VertexAlpha(TSurface* s, int v);
// Blue, 0 to 255, of vertex `v`.
float VertexBlue(TSurface* s, int v);
// Green, 0 to 255, of vertex `v`.
float VertexGreen(TSurface* s, int v);
// Red, 0 to 255, of vertex `v`.
float VertexRed(TSurface* s, int v);
// Colour (0 to 255) and alpha (0 to 1) of vertex `v`; shown with EntityFX 2.
int VertexColor(TSurface* s, int v, float r, float g, float b, float a = 1);
// Moves vertex `v`.
int VertexCoords(TSurface* s, int v, float x, float y, float z);
// Sets the normal of vertex `v`.
int VertexNormal(TSurface* s, int v, float nx, float ny, float nz);
// Normal x of vertex `v`.
float VertexNX(TSurface* s, int v);
// Normal y of vertex `v`.
float VertexNY(TSurface* s, int v);
// Normal z of vertex `v`.
float VertexNZ(TSurface* s, int v);
// x of vertex `v`.
float VertexX(TSurface* s, int v);
// y of vertex `v`.
float VertexY(TSurface* s, int v);
// z of vertex `v`.
float VertexZ(TSurface* s, int v);
// Texture coordinates of vertex `v` in coordinate set `set` (0 or 1).
int VertexTexCoords(TSurface* s, int v, float u, float vv, float w = 0, int set = 0);
// u of vertex `v` in set `set`.
float VertexU(TSurface* s, int v, int set = 0);
// v of vertex `v` in set `set`.
float VertexV(TSurface* s, int v, int set = 0);
// w of vertex `v` in set `set`.
float VertexW(TSurface* s, int v, int set = 0);
// The point of the sprite (-1 to 1 each way) its position names.
int HandleSprite(TSprite* s, float x, float y);
// Turns the sprite in the screen's plane, degrees.
int RotateSprite(TSprite* s, float angle);
// Sprite size; 1 spans -1 to 1.
int ScaleSprite(TSprite* s, float x, float y);
// mode: 1 always faces the camera, 2 keeps its own orientation.
int SpriteViewMode(TSprite* s, int mode);
// A new untextured sprite under `parent`.
TSprite* CreateSprite(TEntity* parent = nullptr);
// A new sprite showing the image file, loaded with texture `flags` (see CreateTexture).
TSprite* LoadSprite(const UString& file, int flags = 1, TEntity* parent = nullptr);

// ---- Textures and brushes ---------------------------------------------------

// Copies the drawn picture into frame `frame`, mipmap level `mipmapLevel`, of the texture (a cube map: the face SetCubeFace chose).
int BackBufferToTex(TTexture* t, int mipmapLevel = 0, int frame = 0);
// Deletes the texture; brushes that hold it draw that layer untextured.
void FreeTexture(TTexture* t);
// Offsets the texture coordinates.
int PositionTexture(TTexture* t, float u, float v);
// Turns the texture coordinates, degrees.
int RotateTexture(TTexture* t, float angle);
// Scales the texture coordinates (2 shows the picture twice as large).
int ScaleTexture(TTexture* t, float u, float v);
// The cube map face BackBufferToTex writes, 0 to 5.
int SetCubeFace(TTexture* t, int face);
// How a cube map is looked up: 1 reflection, 2 normal.
int SetCubeMode(TTexture* t, int mode);
// How the layer combines with those below. blend: 0 or 1 replace, 2 multiply, 3 add, 4 dot3, 5 multiply twice.
int TextureBlend(TTexture* t, int blend);
// Which vertex coordinate set the texture reads: 0 or 1.
int TextureCoords(TTexture* t, int coords);
// Height in pixels.
int TextureHeight(TTexture* t);
// The absolute path of the file it was loaded from.
UString TextureName(TTexture* t);
// Width in pixels.
int TextureWidth(TTexture* t);
// Forgets every TextureFilter rule.
int ClearTextureFilters();
// A blank texture of `frames` frames. flags, summed: 1 colour, 2 alpha, 4 masked (black clear), 8 mipmapped, 16 clamp u, 32 clamp v, 64 sphere map, 128 cube map.
TTexture* CreateTexture(int width, int height, int flags = 1, int frames = 1);
// The texture on layer `index` of the brush, or null.
TTexture* GetBrushTexture(const std::shared_ptr<TBrush>& brush, int index = 0);
// An image file cut into `frameCount` frames of frameWidth x frameHeight, from frame `firstFrame`.
TTexture* LoadAnimTexture(const UString& file, int flags, int frameWidth, int frameHeight,
                          int firstFrame, int frameCount);
// An image file as a texture with `flags` (see CreateTexture); null when it cannot be read.
TTexture* LoadTexture(const UString& file, int flags = 1);
// Textures loaded later whose file name contains `text` get `flags` added.
int TextureFilter(const UString& text, int flags);
// Opacity, 0 to 1.
int BrushAlpha(const std::shared_ptr<TBrush>& b, float alpha);
// Blend, as EntityBlend.
int BrushBlend(const std::shared_ptr<TBrush>& b, int blend);
// Colour, 0 to 255.
int BrushColor(const std::shared_ptr<TBrush>& b, float r, float g, float b_);
// Drawing flags, as EntityFX.
int BrushFX(const std::shared_ptr<TBrush>& b, int fx);
// Specular highlight, 0 to 1.
int BrushShininess(const std::shared_ptr<TBrush>& b, float shine);
// Puts texture frame `frame` on layer `index` (0 to 7).
int BrushTexture(const std::shared_ptr<TBrush>& b, TTexture* texture, int frame = 0, int index = 0);
// Releases the brush's textures.
int FreeBrush(const std::shared_ptr<TBrush>& b);
// A new brush of colour (r, g, b), 0 to 255.
std::shared_ptr<TBrush> CreateBrush(float r = 255, float g = 255, float b = 255);
// A copy of the mesh's brush.
std::shared_ptr<TBrush> GetEntityBrush(TEntity* e);
// A copy of the surface's brush.
std::shared_ptr<TBrush> GetSurfaceBrush(TSurface* s);
// A brush with the image file on its first layer, loaded with texture `flags` and scaled by uScale, vScale.
std::shared_ptr<TBrush> LoadBrush(const UString& file, int flags = 1, float uScale = 1,
                                  float vScale = 1);

// ---- Animation --------------------------------------------------------------

// Plays sequence `seq` (0: the whole animation) at `speed` frames per update. mode: 0 stop, 1 loop, 2 ping-pong, 3 once and hold the last frame; trans: updates spent blending from the current pose into the first frame (0 jumps).
int Animate(TEntity* e, int mode = 1, float speed = 1, int seq = 0, int trans = 0);
// 1 while an animation plays (a mode other than stop), else 0.
int Animating(TEntity* e);
// Frames in the sequence now playing.
int AnimLength(TEntity* e);
// The sequence now playing.
int AnimSeq(TEntity* e);
// The frame now shown, fractional.
float AnimTime(TEntity* e);
// Makes frames first..last of sequence `seq` a new sequence; gives its number.
int ExtractAnimSeq(TEntity* e, int first, int last, int seq = 0);
// Stops playing and poses frame `time` of sequence `seq`.
int SetAnimTime(TEntity* e, float time, int seq = 0);

// ---- Collisions and picking -------------------------------------------------

// World x of the entity's collision `i` (1 to CountCollisions) in the last UpdateWorld.
float CollisionX(TEntity* e, int i);
// World y of collision `i`.
float CollisionY(TEntity* e, int i);
// World z of collision `i`.
float CollisionZ(TEntity* e, int i);
// Normal x of the surface met in collision `i`.
float CollisionNX(TEntity* e, int i);
// Normal y of collision `i`.
float CollisionNY(TEntity* e, int i);
// Normal z of collision `i`.
float CollisionNZ(TEntity* e, int i);
// When collision `i` happened, as a share (0 to 1) of the update's move.
float CollisionTime(TEntity* e, int i);
// The entity met in collision `i`.
TEntity* CollisionEntity(TEntity* e, int i);
// The mesh surface met in collision `i` (null for spheres and boxes).
TSurface* CollisionSurface(TEntity* e, int i);
// The triangle of that surface met in collision `i`.
int CollisionTriangle(TEntity* e, int i);
// Collisions the entity had in the last UpdateWorld.
int CountCollisions(TEntity* e);
// Collision and pick box: corner (x, y, z) and size (w, h, d) in the entity's space.
int EntityBox(TEntity* e, float x, float y, float z, float w, float h, float d);
// The entity of collision type `type` this one met in the last UpdateWorld, or null.
TEntity* EntityCollided(TEntity* e, int type);
// What picks test. mode: 0 not pickable, 1 sphere (EntityRadius), 2 triangles, 3 box (EntityBox); obscurer: 1 blocks EntityVisible.
int EntityPickMode(TEntity* e, int mode, int obscurer = 1);
// Collision and pick sphere radius; `ry`, when not 0, the vertical radius of an ellipsoid.
int EntityRadius(TEntity* e, float rx, float ry = 0);
// Collision type used by Collisions (0: none); recursive: 1 gives the children the same type.
int EntityType(TEntity* e, int type, int recursive = 0);
// The collision type set by EntityType.
int GetEntityType(TEntity* e);
// Forgets past collisions: the next UpdateWorld starts from where the entity is.
int ResetEntity(TEntity* e);
// The pickable entity under viewport pixel (x, y), or null; sets the Picked values.
TEntity* CameraPick(TCamera* camera, float x, float y);
// Whether the camera's line under (x, y) passes through the mesh's bounds: a cheap test before CameraPick.
bool CameraLineMeetsBounds(TCamera* camera, float x, float y, TMesh* mesh);
// The pickable entity the entity faces within `range`, or null.
TEntity* EntityPick(TEntity* e, float range);
// The first pickable entity on the line from (x, y, z) along (dx, dy, dz), swept with `radius`.
TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius = 0);
// 1 when no obscuring pickable entity stands between the two.
int EntityVisible(TEntity* source, TEntity* target);
// World x of the last pick's hit.
float PickedX();
// World y of the last hit.
float PickedY();
// World z of the last hit.
float PickedZ();
// Normal x at the last hit.
float PickedNX();
// Normal y at the last hit.
float PickedNY();
// Normal z at the last hit.
float PickedNZ();
// Where on the pick line the hit lies, 0 (start) to 1 (end).
float PickedTime();
// The entity of the last hit, or null.
TEntity* PickedEntity();
// The surface of the last hit (triangle picks only).
TSurface* PickedSurface();
// The triangle of the last hit (triangle picks only).
int PickedTriangle();
// Forgets every Collisions rule.
int ClearCollisions();
// Entities of type srcType stop at those of desType. method: 1 sphere, 2 triangles, 3 box; response: 1 stop, 2 slide, 3 slide but not down slopes.
int Collisions(int srcType, int desType, int method, int response);

// ---- 2D over the rendered picture -------------------------------------------

// Draws `text` at pixel (x, y) in the current 2D font (between Begin2D and End2D).
int Text(int x, int y, const UString& text);
// Starts 2D drawing over the rendered picture.
int Begin2D();
// Ends 2D drawing and restores the 3D state.
int End2D();
