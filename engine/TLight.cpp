/*
 * Maps light entities onto the fixed-function GL light ids. CreateLight counts the new light and
 * prepares an id, but a light isn't tied to it: each Update takes the next id from NextLightId and
 * sends the parameters again. The two share no_lights, which is also where the running index
 * light_no wraps. Update multiplies onto the current modelview matrix, so the camera's view must
 * already be loaded.
 */
#include "engine/TLight.h"

#include <GL/glew.h>

#include "platform/Window.h"

TEntity::List TLight::light_list;
int TLight::gl_light[8] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                           GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};
int TLight::no_lights = 0;
int TLight::max_lights = 8;
int TLight::light_no = 0;

TLight* TLight::CreateLight(int type, TEntity* parent) {
    if (no_lights >= max_lights) return nullptr;
    auto* l = new TLight();
    l->light_type = type;
    l->class_name = u"Light";
    ++no_lights;
    if (WindowIsOpen()) {
        int id = gl_light[no_lights - 1];
        glEnable(GLenum(id));
        float white[4] = {1, 1, 1, 1};
        glLightfv(GLenum(id), GL_SPECULAR, white);
        if (type > 1) glLightf(GLenum(id), GL_CONSTANT_ATTENUATION, 0);
        if (type == 3) glLightf(GLenum(id), GL_SPOT_EXPONENT, 10);
    }
    light_list.push_back(l);
    l->AddParent(parent);
    l->EntityListAdd(entity_list);
    l->RebuildMat(false);
    return l;
}

void TLight::OnFree() {
    light_list.remove(this);
    if (no_lights > 0) {
        --no_lights;
        // The highest id in use goes dark, whichever light is freed; the others get their ids from
        // the running index in Update.
        if (WindowIsOpen()) glDisable(GLenum(gl_light[no_lights]));
    }
}

TEntity* TLight::CopyEntity(TEntity* parent) {
    auto* l = new TLight();
    CopyBase(l, parent);
    light_list.push_back(l);
    l->light_type = light_type;
    l->range = range;
    l->red = red, l->green = green, l->blue = blue;
    l->inner_ang = inner_ang, l->outer_ang = outer_ang;
    return l;
}

int TLight::LightColor(float r, float g, float b) {
    red = r / 255.0f, green = g / 255.0f, blue = b / 255.0f;
    return 0;
}

int TLight::LightConeAngles(float inner, float outer) {
    // GL measures a spot cone from its axis to its edge, so full angles are halved: an outer angle
    // of 90 is stored as 45.
    inner_ang = inner / 2, outer_ang = outer / 2;
    return 0;
}

int TLight::NextLightId() {
    ++light_no;
    // With three lights the index runs 1, 2, 3, 1.
    if (light_no > no_lights) light_no = 1;
    return gl_light[(light_no - 1) & 7];
}

int TLight::Update() {
    // Taken before the hidden test, so a hidden light still uses up an id and switches that one
    // off.
    GLenum id = GLenum(NextLightId());
    if (Hidden()) {
        glDisable(id);
        return 0;
    }
    glEnable(id);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(mat.Data());
    float pos[4] = {0, 0, 0, 1};
    // With w = 0 GL reads this as a direction towards the light, so the light shines along its
    // local -z.
    if (light_type <= 1) pos[2] = 1, pos[3] = 0;
    glLightfv(id, GL_POSITION, pos);
    float diffuse[4] = {red, green, blue, 1};
    glLightfv(id, GL_DIFFUSE, diffuse);
    // The running index can move a light onto another id (copies, freed
    // lights), so every per-id parameter is set each time.
    float white[4] = {1, 1, 1, 1};
    glLightfv(id, GL_SPECULAR, white);
    if (light_type > 1) {
        glLightf(id, GL_CONSTANT_ATTENUATION, 0);
        // range holds a reciprocal: LightRange(100) stores 0.01, which gives full strength at
        // distance 100 and half at 200.
        glLightf(id, GL_LINEAR_ATTENUATION, range);
    } else {
        glLightf(id, GL_CONSTANT_ATTENUATION, 1);
        glLightf(id, GL_LINEAR_ATTENUATION, 0);
    }
    if (light_type == 3) {
        float dir[3] = {0, 0, -1};
        glLightfv(id, GL_SPOT_DIRECTION, dir);
        glLightf(id, GL_SPOT_CUTOFF, outer_ang);
        glLightf(id, GL_SPOT_EXPONENT, 10);
    } else {
        // 180 is GL's special value for no cone.
        glLightf(id, GL_SPOT_CUTOFF, 180);
    }
    glPopMatrix();
    return 0;
}
