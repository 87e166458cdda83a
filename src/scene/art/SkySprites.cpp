// The sky's sprites: hills for the parallax layers, the extra sky's bands, decor pieces, edge trees
// and the heat domes, in the game's flat outlined style.
#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/art/ArtPaint.h"
#include "scene/art/SkyArt.h"

namespace art {
namespace {

using eng::Color;
using eng::Gradient;
using eng::Paint;
using eng::PixelCanvas;
using eng::Vec2;
using namespace paint;
namespace pal = palette;

// A ridge of rounded hills across the whole width; the ends meet at the same height so strips tile.
std::vector<Vec2> Ridge(float width, float base, float height, float waves, float phase) {
    // Builds a closed shape ready for filling: the bottom-left corner, then 65 ridge samples from
    // left to right, then the bottom-right corner. Keep the points in this order, or the polygon's
    // edges cross.
    std::vector<Vec2> points{{0, 0}};
    for (int i = 0; i <= 64; ++i) {
        const float x = width * static_cast<float>(i) / 64.0f;
        const float a = x / width * 6.2831853f * waves + phase;
        // The two sines weigh 0.32 and 0.18 around 0.5, so the bracket stays between 0 and 1 and y
        // between base and base + height. Both sines repeat across the width when `waves` is a
        // whole number; a fractional count can leave a step where two strips meet.
        const float y = base + height * (0.5f + 0.32f * std::sin(a) + 0.18f * std::sin(a * 2.0f + 1.3f));
        points.push_back({x, y});
    }
    points.push_back({width, 0});
    return points;
}

void PaintHills(PixelCanvas& c, float width, float height, Color top, Color bottom, float waves,
                float phase) {
    // The crest can reach at most 0.25 + 0.7 = 0.95 of the height, for example 304 of 320 pixels,
    // which leaves free rows above it for the outline.
    OutlinedPolygon(c, Ridge(width, height * 0.25f, height * 0.7f, waves, phase),
                    Vertical(0, bottom, height, top), kOutline, Darker(bottom, 0.25f));
}

void PaintSkyBand(PixelCanvas& c) {
    const Gradient soft({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                        {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    for (int i = 0; i < 5; ++i) {
        const float y = 60.0f + 70.0f * static_cast<float>(i);
        // Stepping by 3 modulo 5 visits the columns in the order 0, 3, 1, 4, 2, so the five clouds
        // use x = 160, 700, 340, 880 and 520. Each column is taken once and the rows don't form a
        // diagonal.
        const float x = 160.0f + 180.0f * static_cast<float>((i * 3) % 5);
        c.FillEllipse({x, y}, 170.0f, 20.0f, Paint::Linear({x - 170, y}, {x + 170, y}, soft));
    }
}

void PaintBird(PixelCanvas& c) {
    // The arcs' centres are 24 pixels apart and each arc reaches about 13 pixels to either side,
    // so the wings just overlap at x = 30.
    StrokeArc(c, {18, 14}, 14, 12, 20, 160, 5, pal::kNavy);
    StrokeArc(c, {42, 14}, 14, 12, 20, 160, 5, pal::kNavy);
}

void PaintBalloon(PixelCanvas& c) {
    OutlinedLine(c, {46, 40}, {54, 20}, 3, pal::kSoilDark, 2);
    OutlinedLine(c, {74, 40}, {66, 20}, 3, pal::kSoilDark, 2);
    // Painted after the ropes: the basket's top is at y = 24, so it hides the rope ends that run
    // down to y = 20.
    OutlinedRoundRect(c, {46, 4, 28, 20}, 4, pal::kSoil);
    OutlinedEllipse(c, {60, 100}, 50, 56,
                    Paint::Linear({10, 0}, {110, 0}, Gradient::TwoColors(pal::kRed, pal::kYellow)));
    // The stripe's half height is 54 against the envelope's 56, which keeps it inside the shape at
    // top and bottom.
    c.FillEllipse({60, 100}, 16, 54, pal::kWhite.WithAlpha(0.55f));
}

void PaintPlane(PixelCanvas& c) {
    OutlinedPolygon(c, {{10, 40}, {30, 62}, {42, 62}, {34, 40}}, pal::kRed);
    // The body spans y 24 to 48 and covers the foot of the tail fin, which starts at y = 40. The
    // wing comes later so that it lies over the body.
    OutlinedRoundRect(c, {12, 24, 156, 24}, 12, Cylinder(12, 168, pal::kOffWhite));
    OutlinedPolygon(c, {{70, 36}, {120, 36}, {96, 6}, {84, 6}}, pal::kBlue);
    for (int i = 0; i < 4; ++i) c.FillCircle({110.0f + 14.0f * static_cast<float>(i), 38}, 4, pal::kSkyDeep);
}

void PaintSatellite(PixelCanvas& c) {
    // The panels cover x 6 to 48 and 112 to 154, mirrored about the body's centre line at x = 80.
    for (float x : {6.0f, 112.0f}) {
        OutlinedRoundRect(c, {x, 24, 42, 42}, 3, pal::kBlue);
        c.DrawLine({x + 21, 26}, {x + 21, 64}, 2, pal::kNavySoft);
    }
    // The rod joins the panels' inner edges; the body is painted over its middle afterwards.
    OutlinedLine(c, {48, 45}, {112, 45}, 4, pal::kGrey, 2);
    OutlinedRoundRect(c, {62, 26, 36, 38}, 6, Cylinder(62, 98, pal::kOffWhite));
    OutlinedLine(c, {80, 64}, {80, 82}, 3, pal::kGrey, 2);
    OutlinedCircle(c, {80, 84}, 5, pal::kRed, 2);
}

void PaintAsteroid(PixelCanvas& c) {
    OutlinedPolygon(c, {{12, 30}, {24, 10}, {56, 6}, {80, 22}, {84, 50}, {66, 72}, {34, 74}, {10, 54}},
                    Paint::Linear({10, 70}, {80, 10}, Gradient::TwoColors(pal::kOffWhite, pal::kGrey)));
    c.FillCircle({36, 44}, 9, pal::kGreyDark.WithAlpha(0.5f));
    c.FillCircle({60, 30}, 6, pal::kGreyDark.WithAlpha(0.5f));
}

void PaintTree(PixelCanvas& c) {
    OutlinedRoundRect(c, {60, 4, 20, 70}, 6, pal::kSoilDark);
    // The crown starts at y = 64, ten pixels below the trunk's top, so no gap shows. Each leaf
    // circle's gradient runs from its own lowest to its own highest point, here 120 - 56 = 64 to
    // 120 + 56 = 176.
    OutlinedCircle(c, {70, 120}, 56, Vertical(64, pal::kGrassDark, 176, pal::kGrass));
    OutlinedCircle(c, {40, 150}, 32, Vertical(118, pal::kGrassDark, 182, pal::kGrass));
    OutlinedCircle(c, {102, 156}, 30, Vertical(126, pal::kGrassDark, 186, pal::kGrass));
    c.FillCircle({54, 172}, 10, pal::kWhite.WithAlpha(0.35f));
}

void PaintDome(PixelCanvas& c, Color rim, Color core) {
    // A bow wave over the nose: an elliptical shell, brightest just inside its edge and clear in the
    // middle, so the nose shows through.
    const float rx = 98.0f, ry = 136.0f;
    // These bounds must match the 200 x 140 size given at registration. The ellipse's centre is
    // the middle of the bottom edge, so the canvas holds its upper half.
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 200; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - 100.0f) / rx;
            const float dy = (static_cast<float>(y) + 0.5f) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) continue;
            // The cubic rise reaches 1 at d = 0.88, where the linear fall also starts at 1, so the
            // two parts join without a step. At d = 0.44 the shell is 0.125, and at d = 0.94 it is
            // back to 0.5.
            const float shell = d < 0.88f ? std::pow(d / 0.88f, 3.0f) : (1.0f - d) / 0.12f;
            const Color tint = eng::Lerp(core, rim, d);
            c.BlendPixel(x, y, tint.WithAlpha(std::clamp(shell, 0.0f, 1.0f) * 0.95f));
        }
}

}  // namespace

void RegisterSkySprites() {
    if (auto s = NewSprite(kHillsFar, 1024, 320, {0.5f, 0.0f}))
        DeferCanvas(s, [](PixelCanvas& c) {
            // The painter draws in pixels, so width and height here must repeat the sprite's size.
            PaintHills(c, 1024, 320, Color::Hex(0xA9DCC8), Color::Hex(0x7FBFB0), 2.0f, 0.0f);
        });
    if (auto s = NewSprite(kHillsNear, 1024, 240, {0.5f, 0.0f}))
        DeferCanvas(
            s, [](PixelCanvas& c) { PaintHills(c, 1024, 240, pal::kGrass, pal::kGrassDark, 3.0f, 1.7f); });
    if (auto s = NewSprite(kSkyBand, 1024, 400)) DeferCanvas(s, [](PixelCanvas& c) { PaintSkyBand(c); });
    if (auto s = NewSprite(kBird, 60, 40)) DeferCanvas(s, [](PixelCanvas& c) { PaintBird(c); });
    if (auto s = NewSprite(kBalloon, 120, 160)) DeferCanvas(s, [](PixelCanvas& c) { PaintBalloon(c); });
    if (auto s = NewSprite(kPlane, 180, 70)) DeferCanvas(s, [](PixelCanvas& c) { PaintPlane(c); });
    if (auto s = NewSprite(kSatellite, 160, 90)) DeferCanvas(s, [](PixelCanvas& c) { PaintSatellite(c); });
    if (auto s = NewSprite(kAsteroid, 90, 80)) DeferCanvas(s, [](PixelCanvas& c) { PaintAsteroid(c); });
    if (auto s = NewSprite(kTree, 140, 220, {0.5f, 0.0f}))
        DeferCanvas(s, [](PixelCanvas& c) { PaintTree(c); });
    if (auto s = NewSprite(kDomeAir, 200, 140, {0.5f, 0.0f}))
        DeferCanvas(s, [](PixelCanvas& c) { PaintDome(c, Color::Hex(0xE8F7FF), Color::Hex(0xBFE6FF)); });
    if (auto s = NewSprite(kDomeFire, 200, 140, {0.5f, 0.0f}))
        DeferCanvas(s, [](PixelCanvas& c) { PaintDome(c, pal::kYellow, pal::kOrange); });
}

}  // namespace art
