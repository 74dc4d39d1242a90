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
    TGlobal::Push3DState();
    glDisable(GL_TEXTURE_2D);
    forgetErrors();
    return 0;
}

int TFlint2D::BeginPane2D() {
    forgetErrors();
    glPopClientAttrib();
    glPopAttrib();
    for (GLenum m : {GLenum(GL_MODELVIEW), GLenum(GL_PROJECTION), GLenum(GL_TEXTURE), GLenum(GL_COLOR)}) {
        glMatrixMode(m);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    forgetErrors();
    // The 2D layer's own state (blend, colour, projection) is applied again,
    // whatever the stacks held.
    Reset2DState();
    return 0;
}

int TFlint2D::Text(int x, int y, const std::string& text) {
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
