#include "scene/art/HudSprites.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "scene/art/ArtPaint.h"

namespace art {

const char* const kFlagWave[kFlagWaveFrames] = {"UI/FlagWave0", "UI/FlagWave1", "UI/FlagWave2",
                                                "UI/FlagWave3", "UI/FlagWave4", "UI/FlagWave5"};

namespace {

using eng::Color;
using eng::PixelCanvas;
using eng::Vec2;
using namespace paint;
namespace pal = palette;

constexpr float kPi = 3.14159265f;

// The cloth's vertical offset at `along` (0 at the pole, 1 at the free end): a travelling wave
// that is still at the pole and swings widest at the free end.
float Wave(float along, float phase) {
    return 9.0f * along * std::sin(along * 2.2f * kPi - phase);
}

// 128 x 128: the pole on the left, the cloth streaming to the right from its top.
void PaintFlagWave(PixelCanvas& c, float phase) {
    OutlinedRoundRect(c, {18, 6, 12, 114}, 6, pal::kMetal, 6.0f);
    constexpr float x0 = 30, x1 = 118, top = 114, bottom = 66;
    constexpr int kSteps = 16;
    // The free end is pulled in a little when the wave folds the cloth towards the viewer.
    const float end = x1 - 6.0f * (0.5f + 0.5f * std::cos(phase));
    std::vector<Vec2> cloth;
    std::vector<Vec2> edgeTop, edgeBottom;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float x = x0 + (end - x0) * t;
        const float dy = Wave(t, phase);
        edgeTop.push_back({x, top + dy});
        edgeBottom.push_back({x, bottom + dy + 2.0f * t});
    }
    cloth = edgeTop;
    for (int i = kSteps; i >= 0; --i) cloth.push_back(edgeBottom[static_cast<size_t>(i)]);
    OutlinedPolygon(c, cloth, Vertical(bottom, pal::kRedDark, top, pal::kRed), 6.0f);
    // Light where the cloth faces up into the light, shade where it turns away.
    for (int i = 0; i < kSteps; ++i) {
        const float t = (i + 0.5f) / kSteps;
        const float slope = std::cos(t * 2.2f * kPi - phase);
        const Color tone = slope > 0 ? Color(1, 1, 1, 0.22f * slope) : Color(0, 0, 0.1f, -0.28f * slope);
        const Vec2 a = edgeTop[static_cast<size_t>(i)], b = edgeTop[static_cast<size_t>(i) + 1];
        const Vec2 d = edgeBottom[static_cast<size_t>(i)], e = edgeBottom[static_cast<size_t>(i) + 1];
        c.FillPolygon({{a.x, a.y - 4}, {b.x, b.y - 4}, {e.x, e.y + 4}, {d.x, d.y + 4}}, tone);
    }
    // The star rides the wave at the cloth's middle.
    const float mid = 0.45f;
    c.FillPolygon(
        StarPoints({x0 + (end - x0) * mid, (top + bottom) * 0.5f + Wave(mid, phase) + mid}, 13, 5.5f, 5),
        pal::kWhite);
    OutlinedCircle(c, {24, 120}, 6, pal::kGold, 4.0f);
}

}  // namespace

bool IsFlagWaveFrame(const char* sprite) {
    if (!sprite) return false;
    for (const char* frame : kFlagWave)
        if (std::strcmp(frame, sprite) == 0) return true;
    return false;
}

void RegisterHudSprites() {
    for (int i = 0; i < kFlagWaveFrames; ++i)
        if (auto s = NewSprite(kFlagWave[i], 128, 128)) {
            const float phase = 2.0f * kPi * static_cast<float>(i) / kFlagWaveFrames;
            DeferCanvas(s, [=](PixelCanvas& c) { PaintFlagWave(c, phase); });
        }
}

}  // namespace art
