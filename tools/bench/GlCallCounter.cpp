/*
 * Counts GL calls by putting a small assembly stub in front of each listed entry; a stub adds one
 * to a shared counter and jumps to the address in its own slot. The GL 1.1 stubs take the
 * library's symbol names, and static initialisers fill their slots through dlsym, so none of these
 * functions may be called before those have run. The later entries are reached through GLEW's
 * pointers, so their stubs count only after CountGlewCalls has swapped the pointers. GlCallCount
 * reads a running total that is not reset here; callers subtract two readings.
 */
#include "GlCallCounter.h"

#include <GL/glew.h>
#include <dlfcn.h>

extern "C" {
// The assembly names this symbol directly, so it needs C linkage to stay unmangled, and the used
// attribute because the compiler sees no reference inside the asm text.
__attribute__((used)) uint64_t furbel_gl_calls = 0;
}

// A trampoline keeps every argument register untouched, so one shape serves
// every signature: count, then jump to the target held in `slot`.
#define FURBEL_TRAMPOLINE(name, slot)                                           \
    asm(".text\n.globl " #name "\n.type " #name ",@function\n" #name ":\n"      \
        "\tincq furbel_gl_calls(%rip)\n\tjmp *" #slot "(%rip)\n.size " #name \
        ", .-" #name "\n")

// GL 1.1 entries are plain symbols of the GL library: the benchmark defines
// them itself and forwards to the library's own.
#define FURBEL_DIRECT(name)                                                        \
    extern "C" { __attribute__((used)) void* furbel_real_##name = nullptr; }    \
    FURBEL_TRAMPOLINE(name, furbel_real_##name);                                \
    [[maybe_unused]] static const bool furbel_bound_##name = (furbel_real_##name = dlsym(RTLD_NEXT, #name)) != nullptr;

// A GL 1.1 function missing from this list still links and works, but goes straight to the library
// uncounted.
#define FURBEL_GL11(X)                                                                            \
    X(glAccum) X(glAlphaFunc) X(glBegin) X(glBindTexture) X(glBitmap) X(glBlendFunc) X(glClear)   \
    X(glClearColor) X(glClearDepth) X(glColor3f) X(glColor4f) X(glColorMask) X(glColorPointer)    \
    X(glCopyTexSubImage2D) X(glDeleteTextures) X(glDepthFunc) X(glDepthMask) X(glDisable)         \
    X(glDisableClientState) X(glDrawElements) X(glEnable) X(glEnableClientState) X(glEnd)         \
    X(glFlush) X(glFogf) X(glFogfv) X(glFogi) X(glFrustum) X(glGenTextures) X(glGetDoublev)       \
    X(glGetError) X(glGetFloatv) X(glGetIntegerv) X(glGetString) X(glHint) X(glIsEnabled)         \
    X(glLightModelfv) X(glLightModeli) X(glLightf) X(glLightfv) X(glLoadIdentity)                 \
    X(glLoadMatrixf) X(glMaterialf) X(glMaterialfv) X(glMatrixMode) X(glMultMatrixf)              \
    X(glNormalPointer) X(glOrtho) X(glPixelStorei) X(glPolygonMode) X(glPopAttrib)                \
    X(glPopClientAttrib) X(glPopMatrix) X(glPushAttrib) X(glPushClientAttrib) X(glPushMatrix)     \
    X(glReadBuffer) X(glReadPixels) X(glRotatef) X(glScalef) X(glScissor) X(glShadeModel)         \
    X(glTexCoord2f) X(glTexCoordPointer) X(glTexEnvf) X(glTexEnvi) X(glTexGeni) X(glTexImage2D)   \
    X(glTexParameteri) X(glTranslatef) X(glVertex2f) X(glVertexPointer) X(glViewport)             \
    X(glTexSubImage2D) X(glNormal3f) X(glVertex3f) X(glColor4ub) X(glLineWidth) X(glCullFace)     \
    X(glFrontFace) X(glStencilFunc) X(glStencilOp) X(glClearStencil) X(glFinish) X(glDrawArrays)

// For glClear this yields the slot furbel_real_glClear, a global stub glClear and an initialiser
// that fills the slot. RTLD_NEXT skips the stub's own definition; finding that one would make the
// stub jump to itself for ever.
FURBEL_GL11(FURBEL_DIRECT)

// Later entries are pointers GLEW fills in: the pointer is kept and replaced
// by its trampoline.
#define FURBEL_GLEW(X)                                                                          \
    X(ActiveTexture) X(ActiveTextureARB) X(ClientActiveTexture) X(ClientActiveTextureARB)        \
    X(BindBufferARB) X(BufferDataARB) X(DeleteBuffersARB) X(GenBuffersARB) X(WindowPos2i)        \
    X(BindBuffer) X(BufferData) X(BufferSubData) X(BufferSubDataARB) X(GenerateMipmap)          \
    X(GenerateMipmapEXT)

#define FURBEL_GLEW_SLOT(name)                                                  \
    extern "C" { __attribute__((used)) void* furbel_glew_##name = nullptr; }    \
    extern "C" void furbel_count_##name();                                      \
    FURBEL_TRAMPOLINE(furbel_count_##name, furbel_glew_##name);

FURBEL_GLEW(FURBEL_GLEW_SLOT)

uint64_t GlCallCount() { return furbel_gl_calls; }

void CountGlewCalls() {
// A null pointer stays null, so code testing for an unsupported entry still sees it as absent. A
// pointer that already leads to the stub is skipped too: saving it would make the slot point at
// its own stub. The slot is filled before the pointer is swapped, so the stub has a target from
// its first call.
#define FURBEL_GLEW_WRAP(name)                                                                 \
    if (__glew##name && reinterpret_cast<void*>(__glew##name) !=                               \
                            reinterpret_cast<void*>(&furbel_count_##name)) {                  \
        furbel_glew_##name = reinterpret_cast<void*>(__glew##name);                            \
        __glew##name = reinterpret_cast<decltype(__glew##name)>(&furbel_count_##name);         \
    }
    FURBEL_GLEW(FURBEL_GLEW_WRAP)
#undef FURBEL_GLEW_WRAP
}
