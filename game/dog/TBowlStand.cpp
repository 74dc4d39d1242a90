#include "game/dog/TBowlStand.h"

#include <algorithm>
#include <cmath>

#include "game/dog/TDogModel.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/TElement.h"
#include "platform/Draw2D.h"

namespace {
// How far in from the bowl's near rim the mouth goes, of the bowl's radius
// that way: to the centre, where the picture shows the food (a head held
// above it still reads as dipping in), unless the paws stop it short.
constexpr float kMouthIn = 1.0f;
// Head down, a short neck brings the nose back near the front paws: the
// mouth goes only so deep that they stay this far off the near rim.
constexpr float kPawHeight = 4, kPawRoom = 6;
}  // namespace

bool TBowlFloor::holds(float px, float pz, float margin) const {
    const float ax = rx + margin, az = rz + margin;
    if (ax <= 0 || az <= 0) return false;
    const float u = (px - x) / ax, v = (pz - z) / az;
    return u * u + v * v <= 1;
}

bool bowlFloor(TCamera* camera, const TObElement& bowl, TBowlFloor& out) {
    if (!bowl._element || !bowl._element->img) return false;
    const float w = float(ImageWidth(bowl._element->img)), h = float(ImageHeight(bowl._element->img));
    const float cx = float(bowl.x) + w / 2, cy = float(bowl.y) + h / 2;
    float lx, lz, rx, rz, tx, tz, bx, bz;
    if (!floorUnderPixel(camera, cx, cy, out.x, out.z) || !floorUnderPixel(camera, float(bowl.x), cy, lx, lz) ||
        !floorUnderPixel(camera, float(bowl.x) + w, cy, rx, rz) || !floorUnderPixel(camera, cx, float(bowl.y), tx, tz) ||
        !floorUnderPixel(camera, cx, float(bowl.y) + h, bx, bz))
        return false;
    out.rx = std::fabs(rx - lx) / 2;
    out.rz = std::fabs(tz - bz) / 2;
    return out.rx > 0 && out.rz > 0;
}

void bowlStand(TCamera* camera, const TObElement& bowl, TDogModel& model, float from[2], float stop[2],
               float mouth[2]) {
    TBowlFloor b;
    const float wx = stop[0] - from[0], wz = stop[1] - from[1];
    const float way = std::hypot(wx, wz);
    if (!model.mesh || way <= 0 || !bowlFloor(camera, bowl, b)) return;
    const float dx = wx / way, dz = wz / way;
    // The bowl's radius along the way in: its floor ellipse met by the line.
    const float radius = 1 / std::hypot(dx / b.rx, dz / b.rz);
    const float reach = noseReach(model);
    const float depth = std::clamp(reach - pawReach(model, kPawHeight) - kPawRoom, 0.f, radius * kMouthIn);
    const float in = radius - depth, back = in + reach;
    mouth[0] = b.x - dx * in, mouth[1] = b.z - dz * in;
    stop[0] = b.x - dx * back, stop[1] = b.z - dz * back;
    from[0] = stop[0] - dx * way, from[1] = stop[1] - dz * way;
}
