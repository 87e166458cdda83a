#pragma once
// The game's one random source. Seeded by the host (the headless host seeds it from --seed).
#include <cstdint>

namespace eng {

class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform in [min, max], both bounds included.
    static float Range(float min, float max);
    // Uniform in [min, max), the upper bound excluded; min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
};

}  // namespace eng
