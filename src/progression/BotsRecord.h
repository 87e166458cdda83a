#pragma once
// The competitor lines. Only the reload counter that the world move resets is here so far.
#include "engine/Component.h"

class BotsRecord : public eng::Component {
public:
    // Scene loads since the competitor lines were last drawn; 0 draws them anew at the next load.
    static inline int CountReload = 0;
};
