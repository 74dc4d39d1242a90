// The entity the world is rendered through: viewport, clearing, projection,
// fog, view matrix and frustum planes.
#pragma once

#include "engine/TEntity.h"

class TCamera : public TEntity {
public:
    int vx = 0, vy = 0, vwidth = 0, vheight = 0;  // GL window coordinates
    float cls_r = 0, cls_g = 0, cls_b = 0;
    int cls_color = 1, cls_zbuffer = 1;
    float range_near = 1, range_far = 1000;
    float zoom = 1;
    int proj_mode = 1;
    int fog_mode = 0;
    float fog_r = 0, fog_g = 0, fog_b = 0;
    float fog_range_near = 1, fog_range_far = 1000;
    double mod_mat[16] = {};
    double proj_mat[16] = {};
    int viewport[4] = {};
    float frustum[6][4] = {};

    static List camera_list;
    static float projected_x, projected_y, projected_z;

    static TCamera* CreateCamera(TEntity* parent = nullptr);
    TEntity* CopyEntity(TEntity* parent = nullptr) override;
    int Update() override;  // GL: viewport, clear, projection, fog, frustum

    int CameraViewport(int x, int y, int width, int height);
    int CameraClsColor(float r, float g, float b);
    int CameraClsMode(int color, int zbuffer);
    int CameraRange(float near_, float far_);
    int CameraZoom(float z) { zoom = z; return 0; }
    int CameraProjMode(int mode) { proj_mode = mode; return 0; }
    int CameraFogMode(int mode) { fog_mode = mode; return 0; }
    int CameraFogColor(float r, float g, float b);
    int CameraFogRange(float near_, float far_);
    int CameraProject(float x, float y, float z);
    static float ProjectedX() { return projected_x; }
    static float ProjectedY() { return projected_y; }
    static float ProjectedZ() { return projected_z; }
    float EntityInView(TEntity* entity);
    int ExtractFrustum();
    float EntityInFrustum(TEntity* entity) const;
    int accPerspective(float fovy, float aspect, float near_, float far_, float pixdx,
                       float pixdy, float eyedx, float eyedy, float focus);
    int accFrustum(float left, float right, float bottom, float top, float near_, float far_,
                   float pixdx, float pixdy, float eyedx, float eyedy, float focus);

    // GL-free pieces of Update, for tests and for the frustum.
    float FovY() const;
    // Column-major projection as accFrustum loads it (identity for modes
    // other than 1 and 2).
    void ProjectionMatrix(float pixdx, float pixdy, float out[16]) const;
    // Planes from a projection and a modelview (column-major).
    void FrustumFrom(const float proj[16], const float modelview[16]);

protected:
    TCamera() = default;
    void OnFree() override;
};
