#pragma once
// The price formula of an upgrade level, shared by the upgrade panel and the settings checks that
// refuse remote values under which a level would cost nothing or pay the player.
#include <cstdint>

#include "data/Numbers.h"

// Price of the next level after `level`, before any limit: x = level + 1,
// a = firstConstant x (defaultCost x x^2 - secondConstant) in floats, truncated, raised to the
// next multiple of 5, times the multiplier, truncated. Bad constants can make it 0 or negative.
inline int64_t UpgradePriceFormula(int32_t level, float firstConstant, float defaultCost,
                                   float secondConstant, float multiplier) {
    const float x = static_cast<float>(level) + 1.0f;
    const float a = firstConstant * (defaultCost * x * x - secondConstant);
    const int64_t b = TruncToInt64(a);
    // Up to the next multiple of 5 (held at the top instead of wrapping there).
    const int64_t r = b % 5 == 0 ? b : AddSaturated(b / 5 * 5, 5);
    return TruncToInt64(multiplier * static_cast<float>(r));
}
