/*
 * Paints small banners from a table of patterns and three colours each. RegisterFlagSprites pairs
 * each name with the design at the same index and defers the work, and PaintFlag later draws the
 * frame, the ground, the pattern and a gloss strip in that order. A sprite that is already
 * registered is left alone.
 */
#include "scene/art/FlagSprites.h"

#include "scene/art/ArtPaint.h"

namespace art {

const char* const kFlags[kFlagCount] = {"Flag/0", "Flag/1", "Flag/2", "Flag/3", "Flag/4",  "Flag/5",
                                        "Flag/6", "Flag/7", "Flag/8", "Flag/9", "Flag/10", "Flag/11"};

namespace {

using eng::Color;
using eng::PixelCanvas;
using namespace paint;

constexpr int kW = 96;
constexpr int kH = 64;

enum class Pattern { Rows, Columns, Disc, Cross, Diagonal, Star };

// Colour a fills the whole ground first, b is the main mark over it and c the last detail, so a
// shows wherever the pattern leaves it bare.
struct Design {
    Pattern pattern;
    Color a, b, c;
};

// Inside a navy frame with rounded corners, like every small badge of the game.
void PaintFlag(PixelCanvas& canvas, const Design& d) {
    canvas.FillRoundedRect({0, 0, kW, kH}, 10, palette::kNavy);
    const eng::Rect inner{4, 4, kW - 8, kH - 8};
    canvas.FillRoundedRect(inner, 7, d.a);
    const float x = inner.x, y = inner.y, w = inner.width, h = inner.height;
    switch (d.pattern) {
        case Pattern::Rows:
            // Only the middle and bottom thirds are painted; the top third is the ground colour,
            // with its rounded corners intact.
            canvas.FillRect({x, y + h / 3, w, h / 3}, d.b);
            canvas.FillRect({x, y, w, h / 3}, d.c);
            break;
        case Pattern::Columns:
            canvas.FillRect({x + w / 3, y, w / 3, h}, d.b);
            // The inset of 2 keeps the square corners on the field's rounded ones: they lie 5
            // pixels each way from the arc's centre, about 7.07 away against a radius of 7.
            canvas.FillRect({x + 2 * w / 3, y + 2, w / 3 - 2, h - 4}, d.c);
            break;
        case Pattern::Disc:
            canvas.FillCircle({x + w / 2, y + h / 2}, h * 0.3f, d.b);
            canvas.FillCircle({x + w / 2, y + h / 2}, h * 0.14f, d.c);
            break;
        case Pattern::Cross:
            // The upright is centred at 37% of the width, nearer the left edge. The c bars share
            // the centres of the b bars but are narrower, which leaves b as a border.
            canvas.FillRect({x + w * 0.3f, y, w * 0.14f, h}, d.b);
            canvas.FillRect({x, y + h * 0.43f, w, h * 0.14f}, d.b);
            canvas.FillRect({x + w * 0.33f, y, w * 0.08f, h}, d.c);
            canvas.FillRect({x, y + h * 0.46f, w, h * 0.08f}, d.c);
            break;
        case Pattern::Diagonal:
            canvas.FillPolygon({{x, y}, {x + w * 0.62f, y}, {x, y + h}}, d.b);
            // Drawn after the triangle to cover its slanted edge.
            canvas.DrawLine({x + w * 0.62f, y}, {x, y + h}, 5, d.c);
            break;
        case Pattern::Star:
            canvas.FillRect({x, y, w * 0.4f, h}, d.b);
            canvas.FillPolygon(StarPoints({x + w * 0.2f, y + h / 2}, h * 0.26f, h * 0.11f, 5), d.c);
            break;
    }
    canvas.FillRoundedRect({8, kH - 16, kW - 16, 8}, 4, Color(1, 1, 1, 0.22f));
}

}  // namespace

void RegisterFlagSprites() {
    const Color red = Color::Hex(0xE63946), white = Color::Hex(0xF8F9FA), blue = Color::Hex(0x1D4E89),
                green = Color::Hex(0x2A9D5C), yellow = Color::Hex(0xFFC93C), black = Color::Hex(0x22252B),
                sky = Color::Hex(0x4CC9F0), orange = Color::Hex(0xF77F00), purple = Color::Hex(0x7B2CBF);
    // The position is the flag's index. The six patterns come round twice, so flags i and i + 6
    // share a pattern and differ in colours.
    const Design designs[kFlagCount] = {
        {Pattern::Rows, red, white, blue},         {Pattern::Columns, green, white, orange},
        {Pattern::Disc, white, red, yellow},       {Pattern::Cross, blue, white, red},
        {Pattern::Diagonal, yellow, green, black}, {Pattern::Star, red, blue, yellow},
        {Pattern::Rows, black, red, yellow},       {Pattern::Columns, blue, yellow, red},
        {Pattern::Disc, green, yellow, blue},      {Pattern::Cross, red, yellow, white},
        {Pattern::Diagonal, sky, white, purple},   {Pattern::Star, purple, white, yellow},
    };
    for (int i = 0; i < kFlagCount; ++i)
        if (auto s = NewSprite(kFlags[i], kW, kH)) {
            // Copied because the table is gone by the time the painter runs.
            const Design d = designs[i];
            DeferCanvas(s, [d](PixelCanvas& c) { PaintFlag(c, d); });
        }
}

}  // namespace art
