// Where a dog stands to eat or drink from a bowl: before it, on the line its
// catalogue points give (first to second, the way it walks in), so far back
// that its nose, not its paws, is over the bowl.
#pragma once

class TCamera;
class TDogModel;
class TObElement;

// The bowl's picture centre on the floor and its half extents there (across
// x and along z).
struct TBowlFloor {
    float x = 0, z = 0, rx = 0, rz = 0;
    // Whether floor point (px, pz) lies in the bowl, grown by MARGIN.
    bool holds(float px, float pz, float margin = 0) const;
};

// False before the camera's first render or without the bowl's picture.
bool bowlFloor(TCamera* camera, const TObElement& bowl, TBowlFloor& out);

// FROM and STOP come in as the catalogue's two points and go out as the way
// in and the spot where the mouth of MODEL, as it is placed and sized now,
// is in the bowl with its head down to eat; MOUTH gets that point in the
// bowl, the one to face. All left as they are when the bowl cannot be
// placed on the floor.
void bowlStand(TCamera* camera, const TObElement& bowl, TDogModel& model, float from[2], float stop[2],
               float mouth[2]);
