#pragma once
// A planet button of the skins panel. Only the opening-height table and the count of open planets
// that the end of a flight reads are here so far.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

class SkinPlanet : public eng::Component {
public:
    // Open planets that have a world-stage requirement, counted by the planet buttons at their
    // creation; 0 while the scene has none.
    static inline int32_t CurrentOpen = 0;

    // Opening height of each planet in world units, from the current world's base: { 0, planet 2,
    // ..., planet 8 }. Built from the settings on the first read of a run.
    static const std::vector<int32_t>& HeightOpen();
    // Any assignment rebuilds the table from the current settings at the next read; the value given
    // is ignored.
    static void SetHeightOpen(const std::vector<int32_t>& ignored = {});

private:
    static inline std::vector<int32_t> _heightOpen;
};
