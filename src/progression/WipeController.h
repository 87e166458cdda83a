#pragma once
// The world move. Only the bonus multiplier and the window's opening are here so far; the move
// itself comes with the world-move work.
#include <cstdint>

#include "frame/MonoSingleton.h"

class WipeController : public MonoSingleton<WipeController> {
public:
    // The last world stage.
    static inline int32_t MaxWipe = 7;

    // The earnings multiplier of the current world: world stage + 1.
    static float GetBonusEarning();

    // Opens the world-move window; false at the last world stage, where nothing is shown.
    bool ShowWindowWipe(bool isMenu);
};
