/*
 * Sets up the OpenGL state for 3D and runs the world: a step updates collisions and then
 * animations, a render draws the cameras that are not hidden. Graphics3D opens the window before
 * GraphicsInit, which needs its GL context and leaves the 2D state saved beneath the 3D one.
 * RenderWorld goes through the cameras once, or once per jitter sample into the accumulation
 * buffer. Both ways end in RenderCamera, which culls, lists and draws the shown meshes. Settings
 * and the pass counter are static, so they hold for every camera.
 */
#include "engine/TGlobal.h"

#include <GL/glew.h>

#include <vector>

#include "engine/RenderList.h"
#include "engine/TAnimation.h"
#include "engine/TCamera.h"
#include "engine/TDrawState.h"
#include "engine/THardwareInfo.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "engine/TSprite.h"
#include "engine/TTexture.h"
#include "platform/Draw2D.h"
#include "platform/Window.h"

int TGlobal::width = 0, TGlobal::height = 0, TGlobal::mode = 0, TGlobal::depth = 0,
    TGlobal::rate = 0;
float TGlobal::ambient_red = 0.5f, TGlobal::ambient_green = 0.5f, TGlobal::ambient_blue = 0.5f;
int TGlobal::vbo_enabled = 0;
int TGlobal::aa_enabled = 0, TGlobal::aa_samples = 0, TGlobal::aa_pass = 0;
float TGlobal::aa_jitter[16][2] = {};

// A local static is built at the first call, so a hook can be registered even during another
// file's static initialisation.
TGlobal::Hooks& TGlobal::hooks() {
    static Hooks h;
    return h;
}

namespace {

struct JitterTable {
    int samples;
    float pairs[16][2];
};

// Offsets lie between 0 and 1. Counts without a row, such as 7 or 10, make AntiAlias switch itself
// off.
const JitterTable kJitter[] = {
    {2, {{0.25f, 0.75f}, {0.75f, 0.25f}}},
    {3, {{0.50339228f, 0.83179671f}, {0.78060162f, 0.25043809f}, {0.22618289f, 0.41315535f}}},
    {4, {{0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}}},
    {5, {{0.5f, 0.5f}, {0.3f, 0.1f}, {0.7f, 0.9f}, {0.9f, 0.3f}, {0.1f, 0.7f}}},
    {6, {{46 / 99.f, 46 / 99.f}, {13 / 99.f, 79 / 99.f}, {53 / 99.f, 86 / 99.f},
         {86 / 99.f, 53 / 99.f}, {79 / 99.f, 13 / 99.f}, {20 / 99.f, 20 / 99.f}}},
    {8, {{0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f}, {0.6875f, 0.8125f},
         {0.8125f, 0.1875f}, {0.9375f, 0.5625f}, {0.4375f, 0.0625f}, {0.1875f, 0.3125f}}},
    {9, {{0.5f, 0.5f}, {1 / 6.f, 17 / 18.f}, {0.5f, 1 / 6.f}, {0.5f, 5 / 6.f}, {1 / 6.f, 5 / 18.f},
         {5 / 6.f, 7 / 18.f}, {1 / 6.f, 11 / 18.f}, {5 / 6.f, 13 / 18.f}, {5 / 6.f, 1 / 18.f}}},
    {12, {{5 / 12.f, 0.625f}, {11 / 12.f, 0.875f}, {0.25f, 0.375f}, {5 / 12.f, 0.125f},
          {0.75f, 0.125f}, {1 / 12.f, 0.125f}, {0.75f, 0.625f}, {0.25f, 0.875f},
          {7 / 12.f, 0.375f}, {11 / 12.f, 0.375f}, {1 / 12.f, 0.625f}, {7 / 12.f, 0.875f}}},
    {16, {{0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
          {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
          {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
          {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}}},
};

void renderCameras() {
    // Snapshot: a camera freed by nothing here, but the list must not be
    // walked while something re-sorts it.
    std::vector<TEntity*> cams(TCamera::camera_list.begin(), TCamera::camera_list.end());
    for (TEntity* c : cams)
        if (!c->Hidden()) TGlobal::RenderCamera(static_cast<TCamera*>(c));
}

}  // namespace

// Modes 0 and 1 turn depth 0 into 16 and keep any other depth; the remaining modes give 0, which
// Graphics3D takes as a window. So (0, 1) gives 16 and (32, 2) gives 0.
int TGlobal::DisplayDepth(int d, int m) {
    if (m == 0 || m == 1) return d == 0 ? 16 : d;
    return 0;
}

int TGlobal::Graphics3D(int w, int h, int d, int m, int r) {
    depth = DisplayDepth(d, m);
    width = w, height = h, mode = m, rate = r;
    // Depth 0 opens a window, any other depth the (desktop) full screen.
    OpenWindow(w, h, depth == 0 ? 2 : m, r);
    GraphicsInit();
    return 0;
}

int TGlobal::GraphicsInit() {
    TTexture::TextureFilter(u"", 9);
    LoadGlEntryPoints();
    THardwareInfo::GetInfo();
    // Must follow GetInfo, which is asked for the hardware's abilities just before.
    vbo_enabled = THardwareInfo::vbo_support;
    Push3DState();
    while (glGetError() != GL_NO_ERROR) {}  // a missing colour-matrix stack is harmless
    return 0;
}

void TGlobal::Push3DState() {
    Forget2DState();  // the 3D state below is set behind the 2D layer
    // Everything is saved before the first change, so that the pops in BeginPane2D bring the 2D
    // state back. A push added or removed here needs the matching pop there.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    for (GLenum m : {GLenum(GL_MODELVIEW), GLenum(GL_PROJECTION), GLenum(GL_TEXTURE), GLenum(GL_COLOR)}) {
        glMatrixMode(m);
        glPushMatrix();
    }
    // The loop leaves the colour matrix selected; without this, later matrix calls would change
    // that one.
    glMatrixMode(GL_MODELVIEW);
    EnableStates();
    // Highlights are added after texturing, so a dark texture does not dim them.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glClearDepth(1.0);
    // Lets a surface drawn again at the same depth pass; the default GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glAlphaFunc(GL_GEQUAL, 0.5f);
}

int TGlobal::EnableStates() {
    Forget2DState();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    glEnable(GL_CULL_FACE);
    // The scissor box limits glClear as well as drawing.
    glEnable(GL_SCISSOR_TEST);
    // Scaled entities stretch their normals, which would falsify the lighting unless GL brings
    // them back to unit length.
    glEnable(GL_NORMALIZE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    return 0;
}

// Takes 0 to 255 without clamping: 127.5 gives the initial 0.5.
int TGlobal::AmbientLight(float r, float g, float b) {
    ambient_red = r / 255.0f, ambient_green = g / 255.0f, ambient_blue = b / 255.0f;
    return 0;
}

int TGlobal::Wireframe(int enable) {
    Forget2DState();
    glPolygonMode(GL_FRONT, enable ? GL_LINE : GL_FILL);
    return 0;
}

int TGlobal::AntiAlias(int samples) {
    aa_enabled = 1;
    if (samples == 0) {
        aa_enabled = 0;
        return 0;
    }
    // One sample would smooth nothing, so 1 is taken as 2.
    int want = samples == 1 ? 2 : samples;
    const JitterTable* table = nullptr;
    for (const JitterTable& t : kJitter)
        if (t.samples == want) table = &t;
    if (!table) {
        aa_enabled = 0, aa_samples = 0;
        return 0;
    }
    aa_samples = table->samples;
    // Rows past aa_samples keep older values, which the passes do not reach.
    for (int i = 0; i < aa_samples; ++i) {
        aa_jitter[i][0] = table->pairs[i][0];
        aa_jitter[i][1] = table->pairs[i][1];
    }
    return 0;
}

int TGlobal::ClearWorld(int entities, int, int textures) {
    if (entities) {
        // Freeing an entity frees its children too: take the first until none
        // is left rather than walking a list that shrinks under the walk.
        while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
        // Calling an empty std::function throws, so each hook is tested first.
        if (hooks().clearCollisions) hooks().clearCollisions();
        if (hooks().clearPicks) hooks().clearPicks();
    }
    if (textures) {
        // The loop relies on FreeTexture taking the texture out of texture_list.
        while (!TTexture::texture_list.empty()) {
            auto t = TTexture::texture_list.front();
            t->FreeTexture();
        }
    }
    return 0;
}

int TGlobal::UpdateWorld(float speed) {
    if (hooks().updateCollisions) hooks().updateCollisions(speed);
    // Only shown entities that Animate set going are listed; a step never
    // changes the list, and those it stopped leave it afterwards.
    const TFrameList::Items& animated = TEntity::animated_list.Entities();
    for (size_t i = 0; i < animated.size(); ++i) {
        TEntity* e = animated[i];
        // An entity with anim 0 is not stepped, yet stays listed while its anim_update is 1.
        if (e->anim != 0 && e->anim_update == 1) TAnimation::UpdateEntity(e, speed);
    }
    // Erasing during the walk would shift the entries and make the index skip one.
    TEntity::animated_list.EraseIf([](const TEntity* e) { return e->anim_update != 1; });
    return 0;
}

int TGlobal::RenderWorld() {
    Forget2DState();  // the render leaves GL state of its own
    if (aa_enabled) return RenderWorldAA();
    renderCameras();
    return 0;
}

int TGlobal::RenderWorldAA() {
    // Without passes or an accumulation buffer the result would be a blank
    // picture: render plainly instead.
    if (aa_samples <= 0 || !HasAccumBuffer()) {
        int keep = aa_enabled;
        // Lowered so that the cameras leave the jitter rows alone, then restored so that the
        // caller's setting survives.
        aa_enabled = 0;
        renderCameras();
        aa_enabled = keep;
        return 0;
    }
    glClear(GL_ACCUM_BUFFER_BIT);
    aa_pass = 0;
    int samples = aa_samples;
    int keep = aa_enabled;
    aa_enabled = 1;  // the cameras read the jitter rows during the passes
    while (aa_pass < samples) {
        renderCameras();
        // Each pass adds an equal share: with 4 samples, a pixel white in 3 of them ends at 3 ×
        // 0.25 = 0.75.
        glAccum(GL_ACCUM, 1.0f / float(samples));
        ++aa_pass;
    }
    aa_enabled = keep;
    aa_pass = 0;
    glAccum(GL_RETURN, 1.0f);
    glFlush();
    return 0;
}

// Opacity rises linearly with distance between the two limits: near 10, far 20 and distance 15
// give 0.5. Equal limits never reach the division, as no distance lies between them.
int TGlobal::AutoFade(TCamera* camera, TMesh* mesh) {
    float d = camera->EntityDistance(mesh);
    if (d > mesh->fade_near && d < mesh->fade_far)
        mesh->fade_alpha = (d - mesh->fade_near) / (mesh->fade_far - mesh->fade_near);
    else if (d < mesh->fade_near)
        mesh->fade_alpha = 0;
    else
        mesh->fade_alpha = 1;
    return 0;
}

int TGlobal::RenderCamera(TCamera* camera) {
    // The camera goes before the lights because GL transforms a light's position by the modelview
    // matrix current when it is set.
    camera->Update();
    for (TEntity* l : TLight::light_list) l->Update();
    RenderList list;
    // Hidden meshes are not listed at all.
    for (TEntity* e : TEntity::shown_meshes) {
        auto* mesh = static_cast<TMesh*>(e);
        // Tests the brush alone, before the costlier bounds and frustum work; a mesh faded to 0 by
        // AutoFade still goes on.
        if (mesh->brush->alpha == 0) continue;
        mesh->GetBounds();
        if (camera->EntityInFrustum(mesh) == 0) continue;
        // fade_alpha belongs to the camera being drawn and is overwritten by the next one, so it
        // is set before Alpha() and the draw.
        if (mesh->auto_fade == 1) AutoFade(camera, mesh);
        // Squared distances keep the order without a root: 3 and 4 become 9 and 16. Meshes without
        // alpha all get 0.
        mesh->alpha_order = mesh->Alpha() ? camera->EntityDistanceSquared(mesh) : 0;
        RenderListAdd({mesh->order, mesh->alpha_order, mesh}, list);
    }
    // Only sprites that passed the culling are adapted to this camera, and all of them before the
    // first mesh is drawn.
    for (RenderItem& i : list)
        if (auto* mesh = static_cast<TMesh*>(i.payload); mesh->is_sprite)
            if (auto* sprite = dynamic_cast<TSprite*>(mesh)) sprite->UpdateForCamera(camera);
    TDrawState::BeginPass();
    for (RenderItem& i : list) static_cast<TMesh*>(i.payload)->Update();
    TDrawState::EndPass();
    return 0;
}
