#pragma once
// The holder of the competitor lines in the sky around the height record.
#include <cstdint>

#include "engine/Component.h"

class BotsRecord : public eng::Component {
public:
    // Main-menu loads since the lines were last drawn; survives scene reloads. 0 when the program
    // starts, and set to 0 by a world move so that the next load draws afresh.
    static inline int32_t CountReload = 0;
};
