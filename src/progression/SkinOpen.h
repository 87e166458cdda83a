#pragma once
// A rocket button of the skins panel. So far only its static unlock table is here, which the
// height record reads and a settings refresh at the first press resets; the buttons themselves
// come with the skins panel.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

class SkinOpen : public eng::Component {
public:
    // Unlock percentage of each rocket skin number (19 entries; -1: decided otherwise), built from
    // the settings on the first read of a run.
    static const std::vector<int32_t>& PercentHeight();
    // Any assignment rebuilds the table from the current settings at the next read; the value given
    // is ignored.
    static void SetPercentHeight(const std::vector<int32_t>& ignored = {});
    // The height the percentages refer to: the second planet's opening height, world units.
    static int32_t MaxHeight();

private:
    static inline std::vector<int32_t> _percentHeight;
};
