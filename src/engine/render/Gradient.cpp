#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace eng {

Gradient::Gradient()
    : Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode mode)
    : m_mode(mode) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::TwoColors(Color a, Color b) {
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

namespace {
float CleanTime(float t) {
    return std::isnan(t) ? 0.0f : Clamp01(t);
}

// Index of the first key whose time is at or after t (keys.size() when none is).
template <class Key>
size_t FirstAtOrAfter(const std::vector<Key>& keys, float t) {
    size_t i = 0;
    while (i < keys.size() && keys[i].time < t) ++i;
    return i;
}

template <class Key, class V, class Get>
V Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
    const size_t i = FirstAtOrAfter(keys, t);
    if (i == 0) return get(keys.front());
    if (i == keys.size()) return get(keys.back());
    if (mode == GradientMode::Fixed) return get(keys[i]);
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return Lerp(get(a), get(b), f);
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    for (auto& k : colors) k.time = CleanTime(k.time);
    for (auto& k : alphas) k.time = CleanTime(k.time);
    // Keys usually come in order, and a stable sort takes a buffer of its own even then: every
    // particle system and trail of a scene build makes a gradient or two.
    const auto earlier = [](const auto& a, const auto& b) { return a.time < b.time; };
    if (!std::is_sorted(colors.begin(), colors.end(), earlier))
        std::stable_sort(colors.begin(), colors.end(), earlier);
    if (!std::is_sorted(alphas.begin(), alphas.end(), earlier))
        std::stable_sort(alphas.begin(), alphas.end(), earlier);
    m_colors = std::move(colors);
    m_alphas = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    t = CleanTime(t);
    Color c = Color::White();
    if (!m_colors.empty())
        c = Sample<GradientColorKey, Color>(m_colors, t, m_mode, [](const GradientColorKey& k) {
            return Color(k.color.r, k.color.g, k.color.b, 1.0f);
        });
    float a = 1.0f;
    if (!m_alphas.empty())
        a = Sample<GradientAlphaKey, float>(m_alphas, t, m_mode,
                                            [](const GradientAlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}

}  // namespace eng
