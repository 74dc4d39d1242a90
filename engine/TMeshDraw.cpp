// TMesh::Update: draws one mesh with fixed-function OpenGL, surface by
// surface, combining the entity brush with each surface brush.
#include <GL/glew.h>

#include <algorithm>
#include <numeric>

#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"

namespace {

constexpr int kVboMinTriangles = 250;

void setBlendFunc(int blend) {
    switch (blend) {
        case 0: case 1: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case 2: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
        case 3: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        default: break;
    }
}

void setTexEnv(int blend) {
    switch (blend) {
        case 0: case 1: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE); break;
        case 2: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); break;
        case 3: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD); break;
        case 4:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGB);
            break;
        case 5:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
            glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 2.0f);
            break;
        default: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); break;
    }
}

// Binds one texture layer; false when the texture has no usable name.
bool bindLayer(int unit, TTexture& t, int frame, bool vbo, const TSurface& s) {
    if (frame < 0 || frame >= int(t.gltex.size()) || t.gltex[size_t(frame)] == 0) return false;
    glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, t.gltex[size_t(frame)]);
    int f = t.flags;
    if (f & TTexture::MASKED) glEnable(GL_ALPHA_TEST); else glDisable(GL_ALPHA_TEST);
    if (f & TTexture::MIPMAP) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (f & TTexture::CLAMP_U) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (f & TTexture::CLAMP_V) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    if (f & TTexture::SPHERE_MAP) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    if (f & TTexture::CUBE_MAP) {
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
    } else {
        glDisable(GL_TEXTURE_CUBE_MAP);
        glDisable(GL_TEXTURE_GEN_R);
    }
    setTexEnv(t.blend);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (vbo) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, s.vbo_id[t.coords == 1 ? 2 : 1]);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    } else {
        glTexCoordPointer(2, GL_FLOAT, 0, t.coords == 1 ? s.vert_tex_coords1.data()
                                                        : s.vert_tex_coords0.data());
    }
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    if (t.u_pos != 0 || t.v_pos != 0) glTranslatef(t.u_pos, t.v_pos, 0);
    if (t.angle != 0) glRotatef(t.angle, 0, 0, 1);
    if (t.u_scale != 0 || t.v_scale != 0) glScalef(t.u_scale, t.v_scale, 1);
    if (f & TTexture::SPHERE_MAP) glScalef(1, -1, -1);
    if (f & TTexture::CUBE_MAP) {
        glScalef(1, -1, -1);
        float mv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        float tr[16] = {mv[0], mv[4], mv[8], 0, mv[1], mv[5], mv[9], 0,
                        mv[2], mv[6], mv[10], 0, 0, 0, 0, 1};
        glMultMatrixf(tr);
    }
    glMatrixMode(GL_MODELVIEW);
    return true;
}

void resetLayers(int n) {
    for (int i = 0; i < n; ++i) {
        glActiveTextureARB(GL_TEXTURE0_ARB + i);
        glClientActiveTextureARB(GL_TEXTURE0_ARB + i);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_CUBE_MAP);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        // Every unit used gives up its array, so the next surface never reads
        // this one's coordinates.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glMatrixMode(GL_MODELVIEW);
}

// Buffers of an animation surface: only its positions change.
void updateAnimVBO(TSurface& a) {
    if (a.vbo_id[0] == 0) {
        glGenBuffersARB(1, &a.vbo_id[0]);
        a.reset_vbo = -1;
    }
    if (a.reset_vbo != 0) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, a.vbo_id[0]);
        glBufferDataARB(GL_ARRAY_BUFFER_ARB, GLsizeiptr(size_t(a.no_verts) * 12),
                        a.vert_coords.data(), GL_STREAM_DRAW_ARB);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        a.reset_vbo = 0;
    }
}

void freeAnimVBO(TSurface& a) {
    if (a.vbo_id[0] != 0) {
        glDeleteBuffersARB(1, &a.vbo_id[0]);
        a.vbo_id.fill(0);
        a.reset_vbo = -1;
    }
}

}  // namespace

TBrush TMesh::CombineBrushes(const TBrush& e, const TBrush* sp, float fade) {
    static const TBrush plain;
    const TBrush& s = sp ? *sp : plain;
    TBrush c;
    c.red = e.red * s.red, c.green = e.green * s.green, c.blue = e.blue * s.blue;
    c.alpha = e.alpha * s.alpha - fade;
    c.shine = e.shine;
    if (c.shine == 0) c.shine = s.shine;
    if (c.shine != 0 && s.shine != 0) c.shine *= s.shine;
    c.blend = e.blend != 0 ? e.blend : s.blend;
    c.fx = e.fx | s.fx;
    return c;
}

int TMesh::Update() {
    GLboolean fogWasOn = glIsEnabled(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    if (order == 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }

    const SurfaceList& surfs = *surf_list;
    // Blending as decided for this mesh (copies share the surfaces).
    auto blended = [&](size_t i) {
        return i < surf_alpha.size() ? surf_alpha[i] : surfs[i]->alpha_enable;
    };
    std::vector<size_t> idx(surfs.size());
    std::iota(idx.begin(), idx.end(), size_t(0));
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return blended(a) < blended(b); });

    for (size_t i : idx) {
        TSurface& s = *surfs[i];
        TSurface* as = (anim && i < anim_surf_list.size()) ? anim_surf_list[i].get() : nullptr;
        if (s.no_tris == 0 || !s.IndicesValid()) continue;  // nothing, or indices past the vertices
        bool animPositions = anim_render && as && as->no_verts >= s.no_verts;

        bool vbo = false;
        if (s.no_tris < kVboMinTriangles) {
            s.FreeVBO();
            if (as) freeAnimVBO(*as);
        } else if (TGlobal::vbo_enabled) {
            vbo = true;
            if (s.reset_vbo == 0 && s.vbo_id[0] == 0) s.reset_vbo = -1;
            if (s.reset_vbo != 0) s.UpdateVBO();
            if (animPositions) updateAnimVBO(*as);
        }

        TBrush c = CombineBrushes(*brush, s.brush.get(), fade_alpha);
        if (blended(i)) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        setBlendFunc(c.blend);

        float ambient[4] = {TGlobal::ambient_red, TGlobal::ambient_green, TGlobal::ambient_blue, 1};
        if (c.fx & 1) ambient[0] = ambient[1] = ambient[2] = 1;
        if (c.fx & 2) glEnable(GL_COLOR_MATERIAL); else glDisable(GL_COLOR_MATERIAL);
        glShadeModel((c.fx & 4) ? GL_FLAT : GL_SMOOTH);
        if (c.fx & 8) glDisable(GL_FOG);
        if (c.fx & 16) glDisable(GL_CULL_FACE); else glEnable(GL_CULL_FACE);

        if (vbo) {
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, animPositions ? as->vbo_id[0] : s.vbo_id[0]);
            glVertexPointer(3, GL_FLOAT, 0, nullptr);
            glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, s.vbo_id[5]);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, s.vbo_id[3]);
            glNormalPointer(GL_FLOAT, 0, nullptr);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, s.vbo_id[4]);
            glColorPointer(4, GL_FLOAT, 0, nullptr);
        } else {
            if (glBindBufferARB) {
                glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
                glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
            }
            glVertexPointer(3, GL_FLOAT, 0, animPositions ? as->vert_coords.data() : s.vert_coords.data());
            glColorPointer(4, GL_FLOAT, 0, s.vert_col.data());
            glNormalPointer(GL_FLOAT, 0, s.vert_norm.data());
        }

        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        float col[4] = {c.red, c.green, c.blue, c.alpha};
        float specular[4] = {c.shine, c.shine, c.shine, c.shine};
        glMaterialfv(GL_FRONT, GL_AMBIENT, col);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, col);
        glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT, GL_SHININESS, 100);

        const TBrush* sb = s.brush.get();
        int layers = std::max(brush->no_texs, sb ? sb->no_texs : 0);
        layers = std::min(layers, 8);
        for (int l = 0; l < layers; ++l) {
            TTexture* t = brush->tex[size_t(l)].get();
            int frame = brush->tex_frame;
            if (!t && sb) {
                t = sb->tex[size_t(l)].get();
                frame = sb->tex_frame;
            }
            if (t) bindLayer(l, *t, frame, vbo, s);
        }

        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glMultMatrixf(is_sprite ? mat_sp.Data() : mat.Data());
        if (vbo) {
            glDrawElements(GL_TRIANGLES, s.no_tris * 3, GL_UNSIGNED_SHORT, nullptr);
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
        } else {
            glDrawElements(GL_TRIANGLES, s.no_tris * 3, GL_UNSIGNED_SHORT, s.tris.data());
        }
        glPopMatrix();
        resetLayers(layers);
        if (fogWasOn) glEnable(GL_FOG);
    }
    if (fogWasOn) glEnable(GL_FOG);
    return 0;
}
