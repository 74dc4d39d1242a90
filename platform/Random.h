// The one random generator of the program, seeded once at start-up.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
// Inclusive at both ends; min > max swaps them.
int RandomInt(int min, int max);
// [min, max)
double RandomDouble(double min = 0.0, double max = 1.0);
float RandomFloat(float min = 0.0f, float max = 1.0f);
