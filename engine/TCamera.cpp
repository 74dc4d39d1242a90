/*
 * Sets up OpenGL for one camera and answers visibility and projection questions from the result.
 * The setters only store values; Update turns them into viewport, clears, fog, projection and view
 * matrix, then saves both matrices and derives six frustum planes. CameraProject and the frustum
 * tests read that saved state, so they describe the camera as of its last Update, not later moves.
 * Entity coordinates have z opposite to OpenGL's, which is why z is negated wherever a point meets
 * these matrices or planes.
 */
#include "engine/TCamera.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "platform/Draw2D.h"
#include "platform/Window.h"

using namespace engine_math;

TEntity::List TCamera::camera_list;
float TCamera::projected_x = 0, TCamera::projected_y = 0, TCamera::projected_z = 0;

TCamera* TCamera::CreateCamera(TEntity* parent) {
    auto* c = new TCamera();
    c->CameraViewport(0, 0, TGlobal::width, TGlobal::height);
    c->class_name = u"Camera";
    c->AddParent(parent);
    c->EntityListAdd(entity_list);
    c->EntityListAdd(camera_list);
    c->RebuildMat(false);
    return c;
}

// The list holds plain pointers, so a freed camera has to leave it or the list would dangle.
void TCamera::OnFree() { camera_list.remove(this); }

TEntity* TCamera::CopyEntity(TEntity* parent) {
    auto* c = new TCamera();
    CopyBase(c, parent);
    c->EntityListAdd(camera_list);
    // Only settings are copied. The saved matrices, the viewport array and the frustum planes stay
    // zero in the copy until its own Update fills them.
    c->vx = vx, c->vy = vy, c->vwidth = vwidth, c->vheight = vheight;
    c->cls_r = cls_r, c->cls_g = cls_g, c->cls_b = cls_b;
    c->cls_color = cls_color, c->cls_zbuffer = cls_zbuffer;
    c->range_near = range_near, c->range_far = range_far;
    c->zoom = zoom, c->proj_mode = proj_mode, c->fog_mode = fog_mode;
    c->fog_r = fog_r, c->fog_g = fog_g, c->fog_b = fog_b;
    c->fog_range_near = fog_range_near, c->fog_range_far = fog_range_far;
    return c;
}

int TCamera::CameraViewport(int x, int y, int w, int h) {
    vx = x;
    // Callers count y from the top, OpenGL from the bottom. With a window 600 high, y = 50 and h =
    // 200 give vy = 350; Update reverses this with 600 - 350 - 200 = 50.
    vy = TGlobal::height - h - y;
    vwidth = w;
    vheight = h;
    return 0;
}

int TCamera::CameraClsColor(float r, float g, float b) {
    cls_r = r / 255.0f, cls_g = g / 255.0f, cls_b = b / 255.0f;
    return 0;
}

int TCamera::CameraClsMode(int color, int zbuffer) {
    cls_color = color, cls_zbuffer = zbuffer;
    return 0;
}

int TCamera::CameraRange(float n, float f) {
    range_near = n, range_far = f;
    return 0;
}

int TCamera::CameraFogColor(float r, float g, float b) {
    fog_r = r / 255.0f, fog_g = g / 255.0f, fog_b = b / 255.0f;
    return 0;
}

int TCamera::CameraFogRange(float n, float f) {
    fog_range_near = n, fog_range_far = f;
    return 0;
}

float TCamera::FovY() const {
    float aspect = float(vwidth) / float(vheight);
    // Zoom fixes the horizontal view: the near plane's half width comes out as range_near / zoom
    // whatever the aspect. For 800 by 600 and zoom 1, the vertical angle is 2 * atan(0.75), about
    // 73.7 degrees. The viewport height and the zoom must not be zero.
    return 2.0f * float(std::atan(1.0 / (double(aspect) * zoom)) * 180.0 / kPi);
}

void TCamera::ProjectionMatrix(float pixdx, float pixdy, float out[16]) const {
    float aspect = float(vwidth) / float(vheight);
    float n = range_near, f = range_far;
    float top = n * float(std::tan(FovY() / 2.0 * kPi / 180.0));
    float l = -top * aspect, r = top * aspect, b = -top, t = top;
    // A pixel is (r - l) / vwidth wide on the near plane, so this turns a jitter in pixels into
    // plane units. Both edges move by the same amount, which shifts the picture without scaling
    // it.
    float dx = -(pixdx * (r - l) / float(vwidth));
    float dy = -(pixdy * (t - b) / float(vheight));
    l += dx, r += dx, b += dy, t += dy;
    std::fill(out, out + 16, 0.0f);
    if (proj_mode == 1) {
        out[0] = 2 * n / (r - l);
        out[5] = 2 * n / (t - b);
        out[8] = (r + l) / (r - l);
        out[9] = (t + b) / (t - b);
        // Since w becomes -z, a point at -n ends at depth -1 and one at -f at +1. The two ranges
        // must differ, or this divides by zero.
        out[10] = -(f + n) / (f - n);
        out[11] = -1;
        out[14] = -2 * f * n / (f - n);
    } else if (proj_mode == 2) {
        // The parallel view reuses the near-plane rectangle as its box, so its width follows
        // range_near and zoom.
        out[0] = 2 / (r - l);
        out[5] = 2 / (t - b);
        out[10] = -2 / (f - n);
        out[12] = -(r + l) / (r - l);
        out[13] = -(t + b) / (t - b);
        out[14] = -(f + n) / (f - n);
        out[15] = 1;
    } else {
        out[0] = out[5] = out[10] = out[15] = 1;
    }
}

int TCamera::accFrustum(float left, float right, float bottom, float top, float n, float f,
                        float pixdx, float pixdy, float eyedx, float eyedy, float focus) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The eye offset is scaled by n / focus, so views from shifted eyes coincide at the focus
    // distance. The focus must not be zero even when the offset is, because 0 / 0 would make the
    // edges NaN.
    float dx = -(pixdx * (right - left) / float(vwidth) + eyedx * n / focus);
    float dy = -(pixdy * (top - bottom) / float(vheight) + eyedy * n / focus);
    // Any other mode leaves the projection at the identity loaded above.
    if (proj_mode == 1)
        glFrustum(left + dx, right + dx, bottom + dy, top + dy, n, f);
    else if (proj_mode == 2)
        glOrtho(left + dx, right + dx, bottom + dy, top + dy, n, f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (eyedx != 0 || eyedy != 0) glTranslatef(-eyedx, -eyedy, 0);
    return 0;
}

int TCamera::accPerspective(float fovy, float aspect, float n, float f, float pixdx, float pixdy,
                            float eyedx, float eyedy, float focus) {
    float top = n * float(std::tan(fovy / 2.0 * kPi / 180.0));
    return accFrustum(-top * aspect, top * aspect, -top, top, n, f, pixdx, pixdy, eyedx, eyedy,
                      focus);
}

int TCamera::Update() {
    // The viewport is letterboxed with the rest of the picture: give it in
    // logical pixels, top-left origin.
    int topY = TGlobal::height - vy - vheight;
    LogicalViewport(vx, topY, vwidth, vheight);
    // glClear is bounded by the scissor box and not by the viewport, so the scissor is set before
    // clearing to keep the clear inside this camera's area.
    LogicalScissor(vx, topY, vwidth, vheight);
    // Depth that the frame's Cls cleared and nothing has drawn into since
    // needs no second clear.
    const bool depthClear = TakeClsDepth();
    if (cls_color == 1) {
        glClearColor(cls_r, cls_g, cls_b, 1);
        if (cls_zbuffer == 1 && !depthClear) {
            // A depth clear has no effect while depth writes are masked off, and earlier drawing
            // may have left them off.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_COLOR_BUFFER_BIT);
        }
    } else if (cls_zbuffer == 1 && !depthClear) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (fog_mode <= 0) {
        glDisable(GL_FOG);
    } else {
        glEnable(GL_FOG);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, fog_range_near);
        glFogf(GL_FOG_END, fog_range_far);
        float c[4] = {fog_r, fog_g, fog_b, 1};
        glFogfv(GL_FOG_COLOR, c);
    }
    float pixdx = 0, pixdy = 0;
    // The pass number indexes the jitter table, so anything outside 0 to 15 is drawn without an
    // offset.
    if (TGlobal::aa_enabled && TGlobal::aa_pass >= 0 && TGlobal::aa_pass < 16) {
        pixdx = TGlobal::aa_jitter[TGlobal::aa_pass][0];
        pixdy = TGlobal::aa_jitter[TGlobal::aa_pass][1];
    }
    float aspect = float(vwidth) / float(vheight);
    // With no eye offset the focus value has no influence; 1 merely keeps the division valid.
    accPerspective(FovY(), aspect, range_near, range_far, pixdx, pixdy, 0, 0, 1);
    // The matrix places the camera in the world; its inverse brings the world into the camera's
    // space.
    TMatrix view = mat.Inverse();
    glLoadMatrixf(view.Data());  // accPerspective left the modelview selected
    // The modelview is the view just loaded; only the projection is read
    // back (as the driver built it).
    float P[16];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    const float* M = view.Data();
    // gluProject takes doubles, so the float matrices are widened here once per update.
    for (int i = 0; i < 16; ++i) mod_mat[i] = M[i], proj_mat[i] = P[i];
    // Projection goes through logical coordinates; keep viewport in the
    // camera's own (window) terms so projection results stay logical.
    viewport[0] = vx, viewport[1] = vy, viewport[2] = vwidth, viewport[3] = vheight;
    FrustumFrom(P, M);
    return 0;
}

// Multiplies the modelview by the projection and reads the planes from the product: a point is
// inside when -w <= x, y, z <= w, so each plane is the w row plus or minus one other row. Results
// are positive inside. The order is right, left, bottom, top, far, near, and EntityInFrustum
// relies on near being last.
void TCamera::FrustumFrom(const float P[16], const float M[16]) {
    float clip[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += M[4 * i + k] * P[4 * k + j];
            clip[4 * i + j] = s;
        }
    static const int rowOf[6] = {0, 0, 1, 1, 2, 2};
    static const float sign[6] = {-1, 1, 1, -1, -1, 1};
    for (int p = 0; p < 6; ++p) {
        for (int i = 0; i < 4; ++i) frustum[p][i] = clip[4 * i + 3] + sign[p] * clip[4 * i + rowOf[p]];
        float len = std::sqrt(frustum[p][0] * frustum[p][0] + frustum[p][1] * frustum[p][1] +
                              frustum[p][2] * frustum[p][2]);
        // Unit normals turn plane results into true distances that can be compared with a radius.
        // A zero normal is left alone to avoid dividing by zero.
        if (len > 0)
            for (float& v : frustum[p]) v /= len;
    }
}

// Takes the planes from whatever matrices OpenGL holds at the moment, replacing those Update
// derived; mod_mat and proj_mat stay unchanged.
int TCamera::ExtractFrustum() {
    float P[16], M[16];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    FrustumFrom(P, M);
    return 0;
}

float TCamera::EntityInFrustum(TEntity* e) const {
    float x = e->EntityX(1), y = e->EntityY(1), z = e->EntityZ(1);
    float radius = std::fabs(e->cull_radius);
    if (TMesh* m = e->AsMesh()) {
        // A mesh is tested around the middle of its bounds, since its origin may lie far from its
        // geometry. TFormPoint leaves the world position in tformed_x, tformed_y and tformed_z.
        TEntity::TFormPoint(m->min_x + (m->max_x - m->min_x) / 2,
                            m->min_y + (m->max_y - m->min_y) / 2,
                            m->min_z + (m->max_z - m->min_z) / 2, m, nullptr);
        x = tformed_x, y = tformed_y, z = tformed_z;
        // The absolute radius times the largest absolute scale: a user-set
        // (negative) radius must not let the smallest product win.
        radius = std::fabs(m->cull_radius) * m->LargestWorldScale();
    }
    float d = 0;
    for (int p = 0; p < 6; ++p) {
        d = frustum[p][0] * x + frustum[p][1] * y + frustum[p][2] * -z + frustum[p][3];
        // The sphere is rejected only when wholly behind a plane: with radius 2, a distance of
        // -1.5 still counts as visible and -2 does not.
        if (d <= -radius) return 0;
    }
    // The loop ends on the near plane, so this is the centre's distance from it plus the radius.
    // It is above zero for anything visible, which lets the result serve as both a yes and a
    // depth.
    return d + radius;
}

float TCamera::EntityInView(TEntity* e) {
    // EntityInFrustum reads the mesh's bounds and radius as they stand, so GetBounds runs first.
    if (auto* m = dynamic_cast<TMesh*>(e)) m->GetBounds();
    return EntityInFrustum(e);
}

int TCamera::CameraProject(float x, float y, float z) {
    double wx = 0, wy = 0, wz = 0;
    gluProject(x, y, -z, mod_mat, proj_mat, viewport, &wx, &wy, &wz);
    projected_x = float(wx - vx);
    // Turns the bottom-up window y into one counted down from the viewport's top: with vy = 350,
    // vheight = 200 and wy = 540, the result is 10.
    projected_y = float(vy + vheight - wy);
    projected_z = float(wz);
    return 0;
}
