#pragma once
// The doubling show that the results window and the offline window share: the badge comes in,
// its mark pulses and the amount counts up to twice itself.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

class DoublingBadge {
public:
    // Starts the show on real time; its delayed steps die with `owner`. The handles are read again
    // when each step runs, so a window torn down meanwhile is simply skipped.
    static void Play(const eng::Identity* owner, eng::Handle<eng::GameObject> badge,
                     eng::Handle<eng::GameObject> mark, eng::Handle<eng::ui::Text> amount, int64_t count);
};
