/*
 * Draws come from one shared Mersenne Twister, unless an installed source answers them first,
 * which leaves the generator's sequence where it was.
 */
#include "engine/Random.h"

#include <chrono>
#include <random>

namespace eng {
namespace {
std::mt19937& Engine() {
    // The clock seeds the first use; Seed then restarts the sequence.
    static std::mt19937 gen(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}
Random::Source* g_source = nullptr;
// 24 random bits mapped onto [0, 1] with both ends reachable.
float Unit() {
    // A float holds 24 bits exactly, so the largest draw, 16777215, divides to exactly 1.
    return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::InstallSource(Source* source) {
    g_source = source;
}

void Random::Seed(uint32_t seed) {
    Engine().seed(seed);
}

float Random::Range(float min, float max) {
    if (g_source) return g_source->Range(min, max);
    return min + (max - min) * Unit();
}

int Random::Range(int min, int max) {
    if (g_source) return g_source->Range(min, max);
    // Also keeps span above zero for the modulo below.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw uniform for any span.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // With span 10, limit is 4294967290, so the top six values are redrawn.
    do {
        r = Engine()();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
    if (g_source) return g_source->Range(0.0f, 1.0f);
    return Unit();
}

}  // namespace eng
