/*
 * Registers the kit's sprites by name, each with a painting function that runs later.
 * EnsureSprites describes the shapes and Make registers them, so a call that finds the names
 * present creates nothing. The shapes are white, which leaves the colour to whoever draws them.
 */
#include "host/sdl/KitLook.h"

#include <cmath>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"

namespace {

// A new sprite under `name`, painted white on clear by `paint` when first needed (or behind the
// frames with the rest of the art), unless one of that name exists.
template <typename PaintFn>
void Make(const char* name, int w, int h, eng::SpriteBorder border, PaintFn paint) {
    if (eng::Sprites::Find(name)) return;
    std::shared_ptr<eng::Sprite> sprite = eng::Sprites::Create(name, w, h);
    sprite->SetBorder(border);
    // This runs after Make has returned, so paint and the size are captured by value; references
    // to them would dangle.
    eng::Sprites::DeferPaint(sprite, [paint, w, h](eng::Sprite& s) {
        eng::PixelCanvas c(s);
        c.Clear();
        paint(c, static_cast<float>(w), static_cast<float>(h));
        s.MarkChanged();
    });
}

}  // namespace

void KitLook::EnsureSprites() {
    static constexpr eng::Color white = eng::Color::White();
    Make(kCard, 96, 96, {32, 32, 32, 32}, [](eng::PixelCanvas& c, float w, float h) {
        c.FillRoundedRect({0, 0, w, h}, 28, white);
    });
    // The radius is 64 * 0.5 = 32, equal to the side borders, so the round ends keep their shape
    // and the 32 pixels between them stretch.
    Make(kButton, 96, 64, {32, 0, 32, 0}, [](eng::PixelCanvas& c, float w, float h) {
        c.FillRoundedRect({0, 0, w, h}, h * 0.5f, white);
    });
    Make(kTrack, 64, 32, {16, 0, 16, 0}, [](eng::PixelCanvas& c, float w, float h) {
        c.FillRoundedRect({0, 0, w, h}, h * 0.5f, white);
    });
    Make(kRound, 96, 96, {}, [](eng::PixelCanvas& c, float w, float h) {
        c.FillCircle({w * 0.5f, h * 0.5f}, w * 0.5f - 1, white);
    });
    Make(kCross, 64, 64, {}, [](eng::PixelCanvas& c, float w, float h) {
        c.DrawLine({10, 10}, {w - 10, h - 10}, 8, white);
        c.DrawLine({10, h - 10}, {w - 10, 10}, 8, white);
    });
    Make(kPlay, 128, 128, {}, [](eng::PixelCanvas& c, float w, float h) {
        c.StrokeCircle({w * 0.5f, h * 0.5f}, w * 0.5f - 6, 8, white);
        // The corners average to x = 0.507 w, so the triangle looks centred although its box sits
        // to the right.
        c.FillPolygon({{w * 0.40f, h * 0.30f}, {w * 0.40f, h * 0.70f}, {w * 0.72f, h * 0.50f}}, white);
    });
    Make(kStar, 96, 96, {}, [](eng::PixelCanvas& c, float w, float h) {
        std::vector<eng::Vec2> points;
        // Ten corners 36 degrees apart alternate between radius 0.48 w and 0.2 w, giving five
        // tips.
        for (int i = 0; i < 10; ++i) {
            const float angle = 3.14159265f * (0.5f + i * 0.2f);
            const float radius = (i % 2 == 0 ? 0.48f : 0.2f) * w;
            points.push_back({w * 0.5f + radius * std::cos(angle), h * 0.5f + radius * std::sin(angle)});
        }
        c.FillPolygon(points, white);
    });
    Make(kGlow, 128, 128, {}, [](eng::PixelCanvas& c, float w, float h) {
        // Both ends are white, so only alpha changes along the fade.
        const eng::Gradient fade = eng::Gradient::TwoColors(white, eng::Color{1, 1, 1, 0});
        c.FillCircle({w * 0.5f, h * 0.5f}, w * 0.5f,
                     eng::Paint::Radial({w * 0.5f, h * 0.5f}, w * 0.5f, fade));
    });
}
