// Where a dog's mesh lands in the 800x600 picture: the box its rest shape's
// vertices project to, and whether it faces the camera (its head nearer than its
// tail). The carousel and the naming screen print it for their checks.
#pragma once

#include <string>

class TCamera;
class TDogModel;
class TEntity;
class TMesh;

struct TScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool facing = false;
    bool inside(float w = 800, float h = 600) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

// False when there is no mesh or camera.
bool dogScreenBox(TCamera* camera, TMesh* mesh, TScreenBox& box);

// The size factor (of `TDogModel::_updateModel`) that makes MODEL, where it
// stands, `lo` to `hi` px high in the picture: FACTOR when it is already,
// else FACTOR changed by what its box measures. The model is left posed
// with the factor returned.
float fitDogHeight(TCamera* camera, TDogModel& model, float factor, float lo, float hi);

// The floor point (height 0) under picture point (sx, sy), as CameraProject
// would put it there. False before the camera's first render or for a point
// above the horizon.
bool floorUnderPixel(TCamera* camera, float sx, float sy, float& x, float& z);

// Where the nose of MODEL, as placed, comes to the floor's plane (x, z) at
// the frame of its eating clip where the nose is lowest: the head bent
// into a bowl, which draws the nose back from where it is standing. The
// live pose is put back. False without the clip or a skinned mesh.
bool eatingNose(TDogModel& model, float& x, float& z);

// How far along the floor the nose of MODEL reaches from the point it
// stands on while it eats or drinks; standing, where it cannot eat.
float noseReach(TDogModel& model);

// How far ahead of the point MODEL stands on its front paws reach: the
// vertices within `pawHeight` of its lowest, along the way it faces.
float pawReach(TDogModel& model, float pawHeight);

// "x0 y0 x1 y1 facing|away", rounded to whole pixels.
std::string describe(const TScreenBox& box);
