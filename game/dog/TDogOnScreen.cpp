#include "game/dog/TDogOnScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <GL/glu.h>

#include "engine/Commands.h"
#include "engine/TCamera.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "game/dog/TDogMesh.h"
#include "game/dog/TDogModel.h"

namespace {

float distanceTo(TCamera* camera, float x, float y, float z, TMesh* mesh) {
    TFormPoint(x, y, z, mesh, nullptr);
    return std::hypot(TFormedX() - EntityX(camera, 1), TFormedY() - EntityY(camera, 1), TFormedZ() - EntityZ(camera, 1));
}

}  // namespace

bool dogScreenBox(TCamera* camera, TMesh* mesh, TScreenBox& box) {
    if (!camera || !mesh) return false;
    mesh->GetBounds();
    box = {1e9f, 1e9f, -1e9f, -1e9f, false};
    // Every vertex, not the corners of the bounds: those stand off a long
    // dog seen from the front and would make it look taller than it is.
    for (int n = 1; n <= CountSurfaces(mesh); ++n) {
        TSurface* s = GetSurface(mesh, n);
        for (int v = 0; v < CountVertices(s); ++v) {
            TFormPoint(VertexX(s, v), VertexY(s, v), VertexZ(s, v), mesh, nullptr);
            CameraProject(camera, TFormedX(), TFormedY(), TFormedZ());
            box.x0 = std::min(box.x0, ProjectedX()), box.x1 = std::max(box.x1, ProjectedX());
            box.y0 = std::min(box.y0, ProjectedY()), box.y1 = std::max(box.y1, ProjectedY());
        }
    }
    // The dog's files face -z: the nose is at the box's near end.
    float midY = (mesh->min_y + mesh->max_y) * 0.5f;
    box.facing = distanceTo(camera, 0, midY, mesh->min_z, mesh) < distanceTo(camera, 0, midY, mesh->max_z, mesh);
    return true;
}

float fitDogHeight(TCamera* camera, TDogModel& model, float factor, float lo, float hi) {
    // The box grows a little faster than the factor nearer the camera: a
    // second look lands within a pixel.
    for (int pass = 0; pass < 2; ++pass) {
        model._updateModel(factor);
        TScreenBox box;
        if (!dogScreenBox(camera, model.mesh, box)) break;
        const float h = box.y1 - box.y0;
        if (h <= 0) break;
        const float want = std::clamp(h, lo, hi);
        if (std::fabs(want - h) < 0.5f) break;
        factor *= want / h;
    }
    model._updateModel(factor);
    return factor;
}

bool floorUnderPixel(TCamera* camera, float sx, float sy, float& x, float& z) {
    if (!camera || camera->viewport[2] <= 0 || camera->viewport[3] <= 0) return false;
    // CameraProject's window terms, undone; world z is GL's negated.
    const double wx = double(sx) + camera->vx, wy = double(camera->vy + camera->vheight) - sy;
    double n[3], f[3];
    if (gluUnProject(wx, wy, 0, camera->mod_mat, camera->proj_mat, camera->viewport, &n[0], &n[1], &n[2]) != GL_TRUE ||
        gluUnProject(wx, wy, 1, camera->mod_mat, camera->proj_mat, camera->viewport, &f[0], &f[1], &f[2]) != GL_TRUE)
        return false;
    const double dy = f[1] - n[1];
    if (!(dy < 0) || !(n[1] > 0)) return false;
    const double t = n[1] / -dy;
    x = float(n[0] + t * (f[0] - n[0]));
    z = float(-(n[2] + t * (f[2] - n[2])));
    return std::isfinite(x) && std::isfinite(z);
}

bool eatingNose(TDogModel& model, float& x, float& z) {
    // The clip is the everyday mesh's; a trick mesh shown has other frames.
    TMesh* mesh = model.mesh == model.normal_mesh ? model.mesh : nullptr;
    const TDogAnimationPtr eat = model._dogMesh ? model._dogMesh->getAnimByID(u"eat") : nullptr;
    if (!mesh || !eat || !mesh->anim || mesh->anim_surf_list.size() < mesh->surf_list->size()) return false;
    mesh->GetBounds();
    // The nose: the foremost rest vertex of the upper half (the files face
    // -z), so a paw reaching forward is not taken for it.
    const float midY = (mesh->min_y + mesh->max_y) * 0.5f;
    size_t noseSurf = 0;
    int noseVert = -1;
    float front = 1e9f;
    for (size_t k = 0; k < mesh->surf_list->size(); ++k) {
        const TSurface& s = *(*mesh->surf_list)[k];
        for (int v = 0; v < s.no_verts; ++v)
            if (s.VertexY(v) >= midY && s.VertexZ(v) < front) front = s.VertexZ(v), noseSurf = k, noseVert = v;
    }
    if (noseVert < 0) return false;
    const float first = std::min(eat->startTime, eat->endTime), last = std::max(eat->startTime, eat->endTime);
    float lowest = 1e9f;
    for (float f = first; f <= last; f += 1) {
        SetAnimTime(mesh, f);
        const TSurface& s = *mesh->anim_surf_list[noseSurf];
        TFormPoint(s.VertexX(noseVert), s.VertexY(noseVert), s.VertexZ(noseVert), mesh, nullptr);
        if (TFormedY() < lowest) lowest = TFormedY(), x = TFormedX(), z = TFormedZ();
    }
    // As the model's own frame time leaves it.
    SetAnimTime(mesh, model.AnimTime);
    return lowest < 1e9f;
}

float noseReach(TDogModel& model) {
    float x, z;
    if (eatingNose(model, x, z)) return std::hypot(x - model.x, z - model.z);
    TMesh* mesh = model.mesh;
    if (!mesh) return 0;
    mesh->GetBounds();
    TFormPoint(0, (mesh->min_y + mesh->max_y) * 0.5f, mesh->min_z, mesh, nullptr);
    return std::hypot(TFormedX() - model.x, TFormedZ() - model.z);
}

float pawReach(TDogModel& model, float pawHeight) {
    TMesh* mesh = model.mesh;
    if (!mesh) return 0;
    mesh->GetBounds();
    // The way it faces on the floor: its files face -z.
    TFormPoint(0, 0, mesh->min_z, mesh, nullptr);
    float fx = TFormedX(), fz = TFormedZ();
    TFormPoint(0, 0, mesh->max_z, mesh, nullptr);
    fx -= TFormedX(), fz -= TFormedZ();
    const float len = std::hypot(fx, fz);
    if (len <= 0) return 0;
    fx /= len, fz /= len;
    std::vector<float> heights, ahead;
    for (int n = 1; n <= CountSurfaces(mesh); ++n) {
        TSurface* s = GetSurface(mesh, n);
        for (int v = 0; v < CountVertices(s); ++v) {
            TFormPoint(VertexX(s, v), VertexY(s, v), VertexZ(s, v), mesh, nullptr);
            heights.push_back(TFormedY());
            ahead.push_back((TFormedX() - model.x) * fx + (TFormedZ() - model.z) * fz);
        }
    }
    if (heights.empty()) return 0;
    const float floor = *std::min_element(heights.begin(), heights.end());
    float reach = -1e9f;
    for (size_t i = 0; i < heights.size(); ++i)
        if (heights[i] <= floor + pawHeight) reach = std::max(reach, ahead[i]);
    return reach;
}

std::string describe(const TScreenBox& b) {
    auto i = [](float v) { return std::to_string(int(std::lround(v))); };
    return i(b.x0) + " " + i(b.y0) + " " + i(b.x1) + " " + i(b.y1) + (b.facing ? " facing" : " away");
}
