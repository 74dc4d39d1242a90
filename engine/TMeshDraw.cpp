// TMesh::Update: draws one mesh with fixed-function OpenGL, surface by
// surface, combining the entity brush with each surface brush.
#include <GL/glew.h>

#include <algorithm>
#include <numeric>

#include "engine/TDrawState.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"

namespace {

// A surface of 249 triangles is drawn from client arrays; one of 250 goes through buffer objects
// when TGlobal::vbo_enabled is set.
constexpr int kVboMinTriangles = 250;

// Picks only the blend function; whether blending is on is set separately in Update. A value
// outside 0 to 3 keeps the function already in force.
void setBlendFunc(int blend) {
    switch (blend) {
        case 0: case 1: TDrawState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case 2: TDrawState::BlendFunc(GL_DST_COLOR, GL_ZERO); break;
        case 3: TDrawState::BlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        default: break;
    }
}

// Filtering and wrapping belong to the texture object, so they are set when
// the flags that choose them differ from those last set on it.
void setSampling(TTexture& t, int frame) {
    const int f = t.flags & (TTexture::MIPMAP | TTexture::CLAMP_U | TTexture::CLAMP_V);
    // One entry per GL name. When the number of names changes, all entries go back to -1, which
    // matches no flag set, so each frame gets its sampling anew.
    if (t.gl_params.size() != t.gltex.size()) t.gl_params.assign(t.gltex.size(), -1);
    int& applied = t.gl_params[size_t(frame)];
    // The shortcut holds only inside a pass; outside one the parameters are set even when the
    // flags match.
    if (TDrawState::InPass() && applied == f) return;
    // A cube map has no 2D name to keep them on.
    applied = (t.flags & TTexture::CUBE_MAP) ? -1 : f;
    // Only the flags are passed, not a name, so the texture must already be bound, as bindLayer
    // does.
    TTexture::ApplySampling(f);
}

// The texture matrix of a layer, unless it is the identity.
bool plainTextureMatrix(const TTexture& t) {
    // A scale of (0, 0) counts as unset and (1, 1) as no change, while (2, 1) is scaled.
    const bool scaled = (t.u_scale != 0 || t.v_scale != 0) && (t.u_scale != 1 || t.v_scale != 1);
    // Sphere and cube maps are never plain, because bindLayer flips their axes even without
    // offset, angle or scale.
    return t.u_pos == 0 && t.v_pos == 0 && t.angle == 0 && !scaled &&
           !(t.flags & (TTexture::SPHERE_MAP | TTexture::CUBE_MAP));
}

// Works on the active unit, so the caller selects it first. Coordinates are generated from the
// normal when cube_mode is 2 and from the reflection vector otherwise.
void cubeLayer(TTexture& t, int frame) {
    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, t.gltex[size_t(frame)]);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    GLint mode = t.cube_mode == 2 ? GL_NORMAL_MAP : GL_REFLECTION_MAP;
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
    glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, mode);
}

// Binds one texture layer; false when the texture has no usable name.
// `masked` is left as the layer's alpha test wants it.
bool bindLayer(int unit, TTexture& t, int frame, bool vbo, const TSurface& s, bool& masked) {
    // Tested before any state is touched, so a false return changes nothing and Update leaves this
    // unit out of its bound mask.
    if (frame < 0 || frame >= int(t.gltex.size()) || t.gltex[size_t(frame)] == 0) return false;
    const int f = t.flags;
    TDrawState::Unit(unit);
    TDrawState::Texture2D(true);
    TDrawState::BindTexture2D(t.gltex[size_t(frame)]);
    masked = (f & TTexture::MASKED) != 0;
    TDrawState::Set(TDrawState::ALPHA_TEST, masked);
    setSampling(t, frame);
    if (f & TTexture::SPHERE_MAP) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    }
    TDrawState::TexGenST((f & TTexture::SPHERE_MAP) != 0);
    if (f & TTexture::CUBE_MAP) {
        cubeLayer(t, frame);
        TDrawState::ForgetUnit(unit);  // set behind the cache
        TDrawState::Unit(unit);
    } else {
        // A cube map still enabled on this unit would take precedence over the 2D texture.
        TDrawState::CubeAndGenR(false);
    }
    TDrawState::TexEnv(t.blend);
    TDrawState::TexCoordArray(true);
    if (vbo) {
        // Coordinate set 1 lives in buffer 2 and set 0 in buffer 1. The null pointer is then an
        // offset into the bound buffer.
        TDrawState::ArrayBuffer(s.vbo_id[t.coords == 1 ? 2 : 1]);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    } else {
        glTexCoordPointer(2, GL_FLOAT, 0, t.coords == 1 ? s.vert_tex_coords1.data()
                                                        : s.vert_tex_coords0.data());
    }
    if (plainTextureMatrix(t)) {
        TDrawState::IdentityTextureMatrix();
    } else {
        TDrawState::MatrixMode(GL_TEXTURE);
        glLoadIdentity();
        // GL applies the last matrix call first, so coordinates are scaled, then rotated, then
        // moved: u = 0.5 with u_scale 2, u_pos 0.25 and no angle becomes 1.25.
        if (t.u_pos != 0 || t.v_pos != 0) glTranslatef(t.u_pos, t.v_pos, 0);
        if (t.angle != 0) glRotatef(t.angle, 0, 0, 1);
        if (t.u_scale != 0 || t.v_scale != 0) glScalef(t.u_scale, t.v_scale, 1);
        if (f & TTexture::SPHERE_MAP) glScalef(1, -1, -1);
        if (f & TTexture::CUBE_MAP) {
            glScalef(1, -1, -1);
            float mv[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, mv);
            // The transpose of the modelview's 3x3 part, without its translation. For a pure
            // rotation this is the inverse, which turns the generated eye-space vectors back out
            // of the camera's orientation. It relies on Update multiplying in the mesh matrix only
            // after the layers are bound.
            float tr[16] = {mv[0], mv[4], mv[8], 0, mv[1], mv[5], mv[9], 0,
                            mv[2], mv[6], mv[10], 0, 0, 0, 0, 1};
            glMultMatrixf(tr);
        }
        TDrawState::TextureMatrixChanged();
    }
    TDrawState::MatrixMode(GL_MODELVIEW);
    return true;
}

// Buffers of an animation surface: only its positions change.
void updateAnimVBO(TSurface& a) {
    // Only slot 0 is created here; the -1 forces the first upload below.
    if (a.vbo_id[0] == 0) {
        glGenBuffersARB(1, &a.vbo_id[0]);
        a.reset_vbo = -1;
    }
    if (a.reset_vbo != 0) {
        TDrawState::ArrayBuffer(a.vbo_id[0]);
        // A position is three 4-byte floats, so 300 vertices take 3600 bytes.
        glBufferDataARB(GL_ARRAY_BUFFER_ARB, GLsizeiptr(size_t(a.no_verts) * 12),
                        a.vert_coords.data(), GL_STREAM_DRAW_ARB);
        a.reset_vbo = 0;
    }
}

// Deleting a bound buffer resets the binding in GL, so the cached bindings must be forgotten too.
// The -1 makes a buffer created later upload its positions again.
void freeAnimVBO(TSurface& a) {
    if (a.vbo_id[0] != 0) {
        glDeleteBuffersARB(1, &a.vbo_id[0]);
        TDrawState::ForgetBuffers();
        a.vbo_id.fill(0);
        a.reset_vbo = -1;
    }
}

}  // namespace

// Without a surface brush a default-constructed one stands in, so the same arithmetic serves both
// cases.
TBrush TMesh::CombineBrushes(const TBrush& e, const TBrush* sp, float fade) {
    static const TBrush plain;
    const TBrush& s = sp ? *sp : plain;
    TBrush c;
    c.red = e.red * s.red, c.green = e.green * s.green, c.blue = e.blue * s.blue;
    // The fade is subtracted after the product and nothing is clamped here: 0.8 * 0.5 - 0.1 gives
    // 0.3, and a large fade gives a negative alpha.
    c.alpha = e.alpha * s.alpha - fade;
    c.shine = e.shine;
    if (c.shine == 0) c.shine = s.shine;
    if (c.shine != 0 && s.shine != 0) c.shine *= s.shine;
    // The entity's blend wins unless it is 0, whereas the fx bits of both brushes add up: 1 and 16
    // give 17.
    c.blend = e.blend != 0 ? e.blend : s.blend;
    c.fx = e.fx | s.fx;
    return c;
}

// Draws the unblended surfaces first, then the blended ones. Each surface gets its vertex source,
// combined brush, state and texture layers before its triangles are drawn with the mesh matrix on
// top of the current modelview, which must already hold the camera's view.
int TMesh::Update() {
    // Drawn on its own (not by RenderCamera), the mesh is a pass of its own.
    const bool ownPass = !TDrawState::InPass();
    if (ownPass) TDrawState::BeginPass();
    // Each mesh leaves fog as it found it, so one look serves the pass.
    const int knownFog = TDrawState::Known(TDrawState::FOG);
    // A negative value means the cache has no answer, and only then is GL itself queried.
    const bool fogOn = knownFog >= 0 ? knownFog == 1 : glIsEnabled(GL_FOG) == GL_TRUE;
    TDrawState::Set(TDrawState::FOG, fogOn);
    TDrawState::Set(TDrawState::ALPHA_TEST, false);
    bool masked = false;
    // A mesh with a non-zero order is drawn without depth testing, and GL writes no depth while
    // the test is off, whatever the mask set per surface below.
    TDrawState::Set(TDrawState::DEPTH_TEST, order == 0);
    TDrawState::DepthMask(order == 0);

    const SurfaceList& surfs = *surf_list;
    // Blending as decided for this mesh (copies share the surfaces).
    auto blended = [&](size_t i) {
        // Surfaces beyond the end of surf_alpha fall back to the flag kept on the shared surface.
        return i < surf_alpha.size() ? surf_alpha[i] : surfs[i]->alpha_enable;
    };
    std::vector<size_t> idx(surfs.size());
    std::iota(idx.begin(), idx.end(), size_t(0));
    // Stable, so surfaces with equal flags keep their list order: flags 1, 0, 1, 0 are drawn as 1,
    // 3, 0, 2.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return blended(a) < blended(b); });

    for (size_t i : idx) {
        TSurface& s = *surfs[i];
        TSurface* as = (anim && i < anim_surf_list.size()) ? anim_surf_list[i].get() : nullptr;
        if (s.no_tris == 0 || !s.IndicesValid()) continue;  // nothing, or indices past the vertices
        // The triangles index up to s.no_verts, so skinned positions are used only if they cover
        // that many vertices; a shorter array would be read past its end.
        bool animPositions = anim_render && as && as->no_verts >= s.no_verts;

        bool vbo = false;
        // A surface that has shrunk below the limit gives up its buffers here. A large one with
        // buffers disabled also falls through to client arrays.
        if (s.no_tris < kVboMinTriangles) {
            if (s.vbo_id[0] != 0) TDrawState::ForgetBuffers();
            s.FreeVBO();
            if (as) freeAnimVBO(*as);
        } else if (TGlobal::vbo_enabled) {
            vbo = true;
            // Marked as up to date but without a buffer: force the upload.
            if (s.reset_vbo == 0 && s.vbo_id[0] == 0) s.reset_vbo = -1;
            if (s.reset_vbo != 0) {
                s.UpdateVBO();
                TDrawState::ForgetBuffers();
            }
            if (animPositions) updateAnimVBO(*as);
        }

        TBrush c = CombineBrushes(*brush, s.brush.get(), fade_alpha);
        TDrawState::Set(TDrawState::BLEND, blended(i) != 0);
        TDrawState::DepthMask(!blended(i));
        setBlendFunc(c.blend);

        float ambient[4] = {TGlobal::ambient_red, TGlobal::ambient_green, TGlobal::ambient_blue, 1};
        // The fx bits act independently: 1 raises ambient light to full, 2 takes the material from
        // the vertex colours, 4 shades flat, 8 leaves out fog and 16 shows back faces.
        if (c.fx & 1) ambient[0] = ambient[1] = ambient[2] = 1;
        const bool colourMaterial = (c.fx & 2) != 0;
        TDrawState::Set(TDrawState::COLOR_MATERIAL, colourMaterial);
        TDrawState::ShadeModel((c.fx & 4) ? GL_FLAT : GL_SMOOTH);
        TDrawState::Set(TDrawState::FOG, fogOn && !(c.fx & 8));
        TDrawState::Set(TDrawState::CULL_FACE, !(c.fx & 16));

        if (vbo) {
            // A pointer call records the array buffer bound at that moment, so each bind must come
            // before its own pointer call. Only positions come from the skinned surface; normals,
            // colours and indices stay with the shared one.
            TDrawState::ArrayBuffer(animPositions ? as->vbo_id[0] : s.vbo_id[0]);
            glVertexPointer(3, GL_FLOAT, 0, nullptr);
            TDrawState::ElementBuffer(s.vbo_id[5]);
            TDrawState::ArrayBuffer(s.vbo_id[3]);
            glNormalPointer(GL_FLOAT, 0, nullptr);
            TDrawState::ArrayBuffer(s.vbo_id[4]);
            glColorPointer(4, GL_FLOAT, 0, nullptr);
        } else {
            // With a buffer still bound, GL would read the client addresses below as offsets into
            // it.
            TDrawState::ArrayBuffer(0);
            TDrawState::ElementBuffer(0);
            glVertexPointer(3, GL_FLOAT, 0, animPositions ? as->vert_coords.data() : s.vert_coords.data());
            glColorPointer(4, GL_FLOAT, 0, s.vert_col.data());
            glNormalPointer(GL_FLOAT, 0, s.vert_norm.data());
        }

        TDrawState::AmbientModel(ambient);
        float col[4] = {c.red, c.green, c.blue, c.alpha};
        float specular[4] = {c.shine, c.shine, c.shine, c.shine};
        TDrawState::Material(col, specular, 100);

        const TBrush* sb = s.brush.get();
        int layers = std::max(brush->no_texs, sb ? sb->no_texs : 0);
        layers = std::min(layers, 8);
        unsigned bound = 0;
        for (int l = 0; l < layers; ++l) {
            // The entity brush's texture replaces the surface's at the same index, and the frame
            // comes from whichever brush supplied the texture.
            TTexture* t = brush->tex[size_t(l)].get();
            int frame = brush->tex_frame;
            if (!t && sb) {
                t = sb->tex[size_t(l)].get();
                frame = sb->tex_frame;
            }
            // Bit l marks unit l as in use: layers 0 and 2 give 5.
            if (t && bindLayer(l, *t, frame, vbo, s, masked)) bound |= 1u << l;
        }
        // Units an earlier surface used and this one does not are given up.
        TDrawState::ResetUsedUnits(bound);
        TDrawState::Set(TDrawState::ALPHA_TEST, masked);

        TDrawState::MatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glMultMatrixf(is_sprite ? mat_sp.Data() : mat.Data());
        // Indices are 16-bit, so a surface can address at most 65536 vertices.
        glDrawElements(GL_TRIANGLES, s.no_tris * 3, GL_UNSIGNED_SHORT, vbo ? nullptr : s.tris.data());
        glPopMatrix();
        // Vertex colours have overwritten the GL material during the draw, so the state cache must
        // be told.
        if (colourMaterial) TDrawState::DrewWithColourMaterial();
        // Undoes fx bit 8 so that the next mesh in the pass reads the shared fog setting.
        TDrawState::Set(TDrawState::FOG, fogOn);
    }
    TDrawState::Set(TDrawState::FOG, fogOn);
    if (ownPass) TDrawState::EndPass();
    return 0;
}
