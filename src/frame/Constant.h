#pragma once
// Shared constants and cached scene access.
class Constant {
public:
    // World height units to displayed metres: texts, reports and the height money of a flight.
    static constexpr float ScoreX = 4.0f;
};
