/*
 * Looks up a sine in a table built on first use, taking the phase in whole cycles and blending
 * neighbouring entries.
 */
#include "TNoise.h"

#include <array>

namespace {
constexpr int kTable = 4096;
// The extra entry closes the cycle, giving index 4095 a right-hand neighbour.
const std::array<float, kTable + 1>& table() {
    static const std::array<float, kTable + 1> t = [] {
        std::array<float, kTable + 1> a{};
        for (int i = 0; i <= kTable; ++i) a[size_t(i)] = float(std::sin(2.0 * M_PI * i / kTable));
        return a;
    }();
    return t;
}
}  // namespace

float sine01(double phase) {
    double p = phase - std::floor(phase);
    double x = p * kTable;
    int i = int(x);
    float f = float(x - i);
    const auto& t = table();
    return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}
