#pragma once
// A colour ramp over 0..1: colour keys and alpha keys, each sorted by time, blended or stepped.
#include <vector>

#include "engine/MathTypes.h"

namespace eng {

struct GradientColorKey {
    Color color;  // its alpha is not used: alpha comes from the alpha keys
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // the value of the first key at or after t
};

class Gradient {
public:
    // White and opaque everywhere.
    Gradient();
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);
    // From a to b (colour and alpha).
    static Gradient TwoColors(Color a, Color b);

    // Key times are clamped to 0..1 and sorted (keys at equal times keep their order). An empty list
    // reads as white, or as opaque.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return m_colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphas; }
    GradientMode mode() const { return m_mode; }
    void SetMode(GradientMode mode) { m_mode = mode; }

    // t is clamped to 0..1 (NaN reads as 0); before the first key the first key's value holds, after
    // the last key the last one's.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> m_colors;
    std::vector<GradientAlphaKey> m_alphas;
    GradientMode m_mode = GradientMode::Blend;
};

}  // namespace eng
