// The OpenGL state the mesh drawing last set during one camera pass, so that
// what consecutive surfaces share is set once: each setter calls GL only
// when the value differs from the one it knows. Nothing is known when a pass
// begins (the 2D layer and the 2D/3D switch change GL in between); the pass
// ends by leaving the texture units and buffers as the drawing always has.
// Only the drawing may change this state inside a pass; whatever else binds
// buffers or selects units there tells it through Forget*.
#pragma once

#include <array>

class TDrawState {
public:
    enum Cap { BLEND, DEPTH_TEST, ALPHA_TEST, COLOR_MATERIAL, CULL_FACE, FOG, CAP_COUNT };
    static constexpr int kUnits = 8;

    // Outside a pass every setter calls GL (nothing is remembered).
    static void BeginPass();
    static void EndPass();
    static bool InPass() { return s().inPass; }

    static void Set(Cap cap, bool on);
    // 1 or 0 when set in this pass, -1 when not known.
    static int Known(Cap cap) { return s().inPass ? s().caps[cap].v : -1; }
    static void DepthMask(bool on);
    static void BlendFunc(unsigned src, unsigned dst);
    static void ShadeModel(unsigned mode);
    static void AmbientModel(const float rgba[4]);
    // Front material: ambient and diffuse together, specular, shininess.
    static void Material(const float colour[4], const float specular[4], float shininess);
    static void ArrayBuffer(unsigned id);
    static void ElementBuffer(unsigned id);
    static void ForgetBuffers();
    static void MatrixMode(unsigned mode);

    // Texture units: selecting one selects its client unit too.
    static void Unit(int unit);
    static void Texture2D(bool on);
    static void BindTexture2D(unsigned name);
    static void TexGenST(bool on);
    static void CubeAndGenR(bool on);
    // The combiner set for a texture's blend (codes as TTexture::blend).
    static void TexEnv(int blend);
    static void TexCoordArray(bool on);
    // The unit's texture matrix back to identity (when it may not be).
    static void IdentityTextureMatrix();
    // The unit's texture matrix was changed, or its state set behind the cache.
    static void TextureMatrixChanged();
    static void ForgetUnit(int unit);
    // The state a texture unit gets after every surface that used it: no
    // texturing, no coordinate generation, no coordinates, identity matrix.
    static void ResetUnit(int unit);
    // The units the pass has used and not yet reset, but those in keep (a
    // bit per unit).
    static void ResetUsedUnits(unsigned keep = 0);
    // Drawing with colour material on changes the material behind the cache.
    static void DrewWithColourMaterial();

private:
    struct Tri {
        int v = -1;  // -1 unknown
        bool Needs(int want) {
            if (v == want) return false;
            v = want;
            return true;
        }
    };
    struct UnitState {
        Tri tex2d, genST, cubeR, coordArray, identity;
        long long bound = -1, env = -1;
        bool used = false;
    };
    struct State {
        bool inPass = false;
        std::array<Tri, CAP_COUNT> caps{};
        Tri depthMask;
        long long blendFunc = -1, shade = -1, arrayBuffer = -1, elementBuffer = -1,
                  matrixMode = -1, unit = -1;
        bool ambientKnown = false, materialKnown = false;
        float ambient[4] = {}, colour[4] = {}, specular[4] = {}, shininess = 0;
        std::array<UnitState, kUnits> units{};
    };
    static State& s();
    static UnitState& current();
    // Outside a pass a value is never trusted.
    static bool Changed(Tri& t, bool on);
    static bool Changed(long long& known, long long want);
};
