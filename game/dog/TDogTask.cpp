#include "game/dog/TDogTask.h"

#include <cmath>
#include <numbers>

float TDogTask::obliczKat(float x, float z) const {
    return float(std::atan2(double(dz) - z, double(dx) - x) * 180.0 / std::numbers::pi);
}
