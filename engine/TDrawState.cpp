/*
 * Filters the drawing's OpenGL calls through a record of what was last set, kept in one static
 * State. Each setter asks Changed, which compares with the record, updates it and says whether GL
 * must be called. The texture setters work on the unit selected last, so Unit has to come before
 * them. BeginPass throws the record away, and EndPass resets the units still marked as used and
 * closes the record.
 */
#include "engine/TDrawState.h"

#include <GL/glew.h>

#include <algorithm>

namespace {
// Indexed by Cap, so the entries must stay in the order of that enum.
const GLenum kCaps[TDrawState::CAP_COUNT] = {GL_BLEND,          GL_DEPTH_TEST, GL_ALPHA_TEST,
                                             GL_COLOR_MATERIAL, GL_CULL_FACE,  GL_FOG};

void enable(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }
}  // namespace

TDrawState::State& TDrawState::s() {
    static State state;
    return state;
}

bool TDrawState::Changed(Tri& t, bool on) {
    // Outside a pass the value is not recorded either, so nothing set there can later be taken for
    // known.
    if (!s().inPass) return true;
    return t.Needs(on ? 1 : 0);
}

bool TDrawState::Changed(long long& known, long long want) {
    if (!s().inPass) return true;
    // The unknown mark -1 cannot equal a GL name or enum: these arrive as unsigned and widen to
    // values of 0 or more.
    if (known == want) return false;
    known = want;
    return true;
}

TDrawState::UnitState& TDrawState::current() {
    const long long u = s().unit;
    // Before a unit has been selected the number is -1; entry 0 then stands in, which keeps the
    // index in range.
    return s().units[size_t(u >= 0 && u < kUnits ? u : 0)];
}

void TDrawState::BeginPass() {
    // The fresh State has inPass false, so the flag must be set after the assignment.
    s() = State{};
    s().inPass = true;
}

void TDrawState::EndPass() {
    if (!s().inPass) return;
    // The units go first, because resetting them changes the selected unit and leaves the matrix
    // mode on the texture matrix; the next lines put both back. The flag falls last, so these
    // calls are still filtered.
    ResetUsedUnits();
    Unit(0);
    MatrixMode(GL_MODELVIEW);
    ArrayBuffer(0);
    ElementBuffer(0);
    s().inPass = false;
}

void TDrawState::Set(Cap cap, bool on) {
    if (Changed(s().caps[cap], on)) enable(kCaps[cap], on);
}

void TDrawState::DepthMask(bool on) {
    if (Changed(s().depthMask, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void TDrawState::BlendFunc(unsigned src, unsigned dst) {
    // Both factors share one key, source in the high 32 bits. 0x302 and 0x303 give 0x30200000303,
    // so a change in either one is noticed. The cast comes before the shift, which would otherwise
    // overflow 32 bits.
    if (Changed(s().blendFunc, (long long)src << 32 | dst)) glBlendFunc(src, dst);
}

void TDrawState::ShadeModel(unsigned mode) {
    if (Changed(s().shade, mode)) glShadeModel(mode);
}

void TDrawState::AmbientModel(const float rgba[4]) {
    State& st = s();
    if (st.inPass && st.ambientKnown && std::equal(rgba, rgba + 4, st.ambient)) return;
    std::copy(rgba, rgba + 4, st.ambient);
    // A value set outside a pass is stored but stays unknown, so the next call still reaches GL.
    st.ambientKnown = st.inPass;
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, rgba);
}

void TDrawState::Material(const float colour[4], const float specular[4], float shininess) {
    State& st = s();
    // The material is one unit: a difference in any part sends all of it again.
    if (st.inPass && st.materialKnown && std::equal(colour, colour + 4, st.colour) &&
        std::equal(specular, specular + 4, st.specular) && shininess == st.shininess)
        return;
    std::copy(colour, colour + 4, st.colour);
    std::copy(specular, specular + 4, st.specular);
    st.shininess = shininess;
    st.materialKnown = st.inPass;
    glMaterialfv(GL_FRONT, GL_AMBIENT, colour);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}

void TDrawState::DrewWithColourMaterial() { s().materialKnown = false; }

void TDrawState::ArrayBuffer(unsigned id) {
    // The function pointer is null where the buffer extension is absent; there is then nothing to
    // bind.
    if (!glBindBufferARB) return;
    if (Changed(s().arrayBuffer, id)) glBindBufferARB(GL_ARRAY_BUFFER_ARB, id);
}

void TDrawState::ElementBuffer(unsigned id) {
    if (!glBindBufferARB) return;
    if (Changed(s().elementBuffer, id)) glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, id);
}

void TDrawState::ForgetBuffers() { s().arrayBuffer = s().elementBuffer = -1; }

void TDrawState::MatrixMode(unsigned mode) {
    if (Changed(s().matrixMode, mode)) glMatrixMode(mode);
}

void TDrawState::Unit(int unit) {
    if (Changed(s().unit, unit)) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    }
    // Marked even when the unit was already selected, so that a unit used again after its reset is
    // reset once more.
    if (unit >= 0 && unit < kUnits) s().units[size_t(unit)].used = true;
}

void TDrawState::Texture2D(bool on) {
    if (Changed(current().tex2d, on)) enable(GL_TEXTURE_2D, on);
}

void TDrawState::BindTexture2D(unsigned name) {
    if (Changed(current().bound, name)) glBindTexture(GL_TEXTURE_2D, name);
}

void TDrawState::TexGenST(bool on) {
    if (Changed(current().genST, on)) {
        enable(GL_TEXTURE_GEN_S, on);
        enable(GL_TEXTURE_GEN_T, on);
    }
}

void TDrawState::CubeAndGenR(bool on) {
    if (Changed(current().cubeR, on)) {
        enable(GL_TEXTURE_CUBE_MAP, on);
        enable(GL_TEXTURE_GEN_R, on);
    }
}

void TDrawState::TexEnv(int blend) {
    if (!Changed(current().env, blend)) return;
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
            // Modulate with a scale of two: 0.5 times 0.6 gives 0.3, shown as 0.6.
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
            glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 2.0f);
            break;
        default: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); break;
    }
}

void TDrawState::TexCoordArray(bool on) {
    if (Changed(current().coordArray, on))
        on ? glEnableClientState(GL_TEXTURE_COORD_ARRAY) : glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void TDrawState::IdentityTextureMatrix() {
    if (!Changed(current().identity, true)) return;
    // The mode stays on the texture matrix afterwards, so code that goes on to change another
    // matrix must select it through MatrixMode. When the matrix is known to be identity, the mode
    // is left alone.
    MatrixMode(GL_TEXTURE);
    glLoadIdentity();
}

void TDrawState::TextureMatrixChanged() { current().identity.v = -1; }

void TDrawState::ForgetUnit(int unit) {
    if (unit < 0 || unit >= kUnits) return;
    UnitState& u = s().units[size_t(unit)];
    // The used mark survives the wipe; without it the end of the pass would skip this unit.
    const bool used = u.used;
    u = UnitState{};
    u.used = used;
}

void TDrawState::ResetUnit(int unit) {
    // Selects the unit the setters below act on. It also marks the unit as used, which is why the
    // mark is cleared at the very end. The unit must be in 0..7, as that last line indexes without
    // a check.
    Unit(unit);
    IdentityTextureMatrix();
    Texture2D(false);
    CubeAndGenR(false);
    TexGenST(false);
    // Every unit used gives up its array, so the next surface never reads
    // this one's coordinates.
    TexCoordArray(false);
    s().units[size_t(unit)].used = false;
}

void TDrawState::ResetUsedUnits(unsigned keep) {
    // A keep of 5, binary 101, spares units 0 and 2. The last unit reset stays selected.
    for (int u = 0; u < kUnits; ++u)
        if (s().units[size_t(u)].used && !(keep & (1u << u))) ResetUnit(u);
}
