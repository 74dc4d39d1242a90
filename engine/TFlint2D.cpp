#include "engine/TFlint2D.h"

#include <GL/glew.h>

#include "engine/TGlobal.h"
#include "platform/Draw2D.h"

namespace {
// Stack underflow or overflow from unmatched switches, and a missing
// colour-matrix stack, only leave the state as it is.
void forgetErrors() {
    while (glGetError() != GL_NO_ERROR) {}
}
}  // namespace

int TFlint2D::EndPane2D() {
    forgetErrors();
    Suspend2DState();
    TGlobal::Push3DState();
    glDisable(GL_TEXTURE_2D);
    forgetErrors();
    return 0;
}

int TFlint2D::BeginPane2D() {
    forgetErrors();
    // Already in 2D: nothing was saved, and failing pops would change nothing.
    GLint saved = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &saved);
    if (saved == 0) return 0;
    glPopClientAttrib();
    glPopAttrib();
    for (GLenum m : {GLenum(GL_MODELVIEW), GLenum(GL_PROJECTION), GLenum(GL_TEXTURE), GLenum(GL_COLOR)}) {
        glMatrixMode(m);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    bool underflow = false;
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) underflow |= e == GL_STACK_UNDERFLOW;
    // The pops gave back the 2D layer's state as it was at the switch to 3D,
    // unless a stack ran out: then it sets its whole state again.
    Resume2DState(!underflow);
    return 0;
}

int TFlint2D::Text(int x, int y, const std::string& text) {
    Forget2DState();  // the colour, blend and units change behind the 2D layer
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glEnable(GL_BLEND);
    DrawBitmapText(x, y, text);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    return 0;
}
