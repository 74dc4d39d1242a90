/*
 * Draws its numbers from one shared Mersenne Twister, so the order of calls matters as much as the
 * seed.
 */
#include "Random.h"

#include <random>
#include <utility>

namespace {
std::mt19937& generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
}  // namespace

void SeedRandom(uint32_t seed) { generator().seed(seed); }

int RandomInt(int min, int max) {
    if (min > max) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(generator());
}

double RandomDouble(double min, double max) {
    // The negated test also catches a NaN bound.
    if (!(max > min)) return min;
    double r = min + (max - min) * std::generate_canonical<double, 53>(generator());
    return r < max ? r : min;  // rounding must not reach the open end
}

float RandomFloat(float min, float max) {
    if (!(max > min)) return min;
    float r = float(RandomDouble(min, max));
    // Narrowing can round up: 0.99999999 becomes 1.0f, which is the open end.
    return r < max ? r : min;
}
