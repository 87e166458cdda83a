#pragma once
// The game's one random source. Seeded by the host (the headless host seeds it from --seed).
#include <cstdint>

namespace eng {

class Random {
public:
    // A stand-in for the generator (tests that script the draws): while one is installed every
    // draw is asked of it, with the bounds the caller gave.
    class Source {
    public:
        virtual ~Source() = default;
        virtual float Range(float min, float max) = 0;
        virtual int Range(int min, int max) = 0;
    };
    // `source` (not owned) answers every draw until nullptr is installed again.
    static void InstallSource(Source* source);

    static void Seed(uint32_t seed);
    // Uniform in [min, max], both bounds included.
    static float Range(float min, float max);
    // Uniform in [min, max), the upper bound excluded; min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
};

}  // namespace eng
