// Rocket skin pictures painted from a table of looks: body colours, the nose's shape, the fins' kind,
// windows and stripes, so each rocket of the panel reads as its own at a glance.
#include "scene/art/SkinSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/art/ArtPaint.h"

namespace art {
namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;
using eng::Rect;
using eng::Vec2;
using namespace paint;
namespace pal = palette;

enum class Nose { Ogive, Cone, Capsule, Needle };
enum class Fins { Swept, Delta, Boosters, Ring, None };

// One rocket's look; its row in kLooks is its skin number. Colours are 0xRRGGBB. Width, length and
// nose kind also decide the picture's height, while windows and stripes must share the body's
// length: windows are laid from the top down, stripes from the bottom up.
struct Look {
    uint32_t body, stripe, nose, fin;
    int bodyWidth;   // pixels
    int bodyLength;  // pixels
    Nose noseKind;
    Fins finKind;
    int windows;
    int stripes;
};

// The width is the same for each skin, so the rocket's axis is always x = 100 and wider bodies
// leave less room for fins.
constexpr int kWidth = 200;
// Pixels kept below the body for the nozzle; the body's lower edge is at this height.
constexpr int kNozzle = 28;

// By skin number; 0 and the move-up skin (19) keep their own pictures.
const Look kLooks[kRocketSkinPictures] = {
    {0xF3F7FC, 0xFF5A5F, 0xFF5A5F, 0xFF5A5F, 72, 200, Nose::Ogive, Fins::Swept, 1, 1},       // 0 (unused)
    {0x3A86FF, 0xF3F7FC, 0xF3F7FC, 0xFFD23F, 70, 190, Nose::Cone, Fins::Swept, 1, 2},        // 1
    {0x3DDC97, 0x1F2A4A, 0x1FAE74, 0xFFD23F, 76, 210, Nose::Ogive, Fins::Delta, 2, 1},       // 2
    {0xFFD23F, 0x1F2A4A, 0xFF9F1C, 0x1F2A4A, 66, 220, Nose::Needle, Fins::Swept, 1, 3},      // 3
    {0x9B5DE5, 0xFFD23F, 0xFFD23F, 0x6A3FB5, 80, 200, Nose::Capsule, Fins::Delta, 3, 1},     // 4
    {0xFF9F1C, 0xF3F7FC, 0xD63A44, 0xD63A44, 84, 230, Nose::Ogive, Fins::Boosters, 1, 2},    // 5
    {0x1F2A4A, 0x5EC8F2, 0x5EC8F2, 0x5EC8F2, 70, 240, Nose::Cone, Fins::Delta, 2, 2},        // 6
    {0xF3F7FC, 0x3A86FF, 0x3A86FF, 0x3A86FF, 90, 220, Nose::Capsule, Fins::Ring, 2, 3},      // 7
    {0x7BD35B, 0xF3F7FC, 0xF3F7FC, 0x4EA83A, 72, 200, Nose::Ogive, Fins::Swept, 1, 1},       // 8 world 1
    {0xC68B59, 0xFFD23F, 0xFFD23F, 0x9C6440, 78, 210, Nose::Cone, Fins::Boosters, 1, 2},     // 9 world 2
    {0x8BE0B5, 0x16504A, 0x16504A, 0x16504A, 74, 230, Nose::Needle, Fins::Delta, 2, 1},      // 10 world 3
    {0xB59BF2, 0xF3F7FC, 0x3A2A73, 0x3A2A73, 82, 220, Nose::Capsule, Fins::Swept, 3, 2},     // 11 world 4
    {0xF27C7C, 0x5C1A1A, 0xFFD6D6, 0x5C1A1A, 86, 240, Nose::Ogive, Fins::Ring, 1, 3},        // 12 world 5
    {0x7CD3F2, 0xF0FBFF, 0xF0FBFF, 0x1A4A66, 70, 250, Nose::Needle, Fins::Swept, 2, 2},      // 13 world 6
    {0xF2D65E, 0x5C4F12, 0x5C4F12, 0xE09A00, 92, 250, Nose::Cone, Fins::Boosters, 3, 1},     // 14 world 7
    {0x1F2A4A, 0xFFC233, 0xFFC233, 0xFFC233, 80, 230, Nose::Ogive, Fins::Delta, 1, 2},       // 15 VIP
    {0x6B7B4A, 0xF3F7FC, 0x6B7B4A, 0x4A5533, 74, 230, Nose::Needle, Fins::Ring, 0, 1},       // 16 WW2
    {0xF3F7FC, 0x1F2A4A, 0x1F2A4A, 0x9AA8B8, 64, 290, Nose::Capsule, Fins::None, 0, 1},      // 17 Falcon
    {0xF3F7FC, 0x1F2A4A, 0x9AA8B8, 0x1F2A4A, 88, 270, Nose::Cone, Fins::Swept, 0, 3},        // 18 Apollo
    {0xF3F7FC, 0x3A86FF, 0xFF9F1C, 0x3A86FF, 56, 160, Nose::Ogive, Fins::None, 1, 1},        // 19 (move-up)
    {0xFF5AC8, 0xFFE0F4, 0xFFE0F4, 0xB5247F, 80, 210, Nose::Capsule, Fins::Delta, 2, 2},     // 20 unique 2
    {0x2B2B2B, 0xFF5A5F, 0xFF5A5F, 0xFF5A5F, 70, 230, Nose::Needle, Fins::Delta, 1, 1},      // 21 unique 3
    {0x3DDC97, 0x9B5DE5, 0x9B5DE5, 0x9B5DE5, 84, 220, Nose::Ogive, Fins::Ring, 3, 2},        // 22 unique 4
    {0xFFC233, 0xF3F7FC, 0xE09A00, 0xE09A00, 96, 200, Nose::Capsule, Fins::Boosters, 2, 3},  // 23 unique 5
    {0x5EC8F2, 0xFFD23F, 0xFFD23F, 0x2A7FD4, 76, 240, Nose::Cone, Fins::Ring, 2, 1},         // 24 buy 1
    {0xD63A44, 0xFFC233, 0xFFC233, 0xFFC233, 84, 250, Nose::Ogive, Fins::Boosters, 3, 3},    // 25 event prize
};

// The nose's height in pixels, derived from the body's width so that the proportions hold: a
// capsule on a body 80 wide is 48, a needle on 70 is 110. Both the picture's size and the painting
// use it, so a new nose kind needs its height here or its tip may be cut off.
int NoseHeight(const Look& l) {
    switch (l.noseKind) {
        case Nose::Capsule:
            return l.bodyWidth / 2 + 8;
        case Nose::Needle:
            return l.bodyWidth + 40;
        case Nose::Cone:
            return l.bodyWidth;
        case Nose::Ogive:
            break;
    }
    return l.bodyWidth + 10;
}

// Skin 1 gives 28 + 190 + 70 + 6 = 294. Its nose starts 2 pixels below the body's top, so the tip
// is at 286 and 8 pixels remain above it for the outline.
int PictureHeight(const Look& l) {
    return kNozzle + l.bodyLength + NoseHeight(l) + 6;
}

// Draws the nose upwards from `base`, as wide as the body and shaded over the same span, so that
// light and dark line up across the joint.
void PaintNoseShape(PixelCanvas& c, const Look& l, float base) {
    const float cx = kWidth * 0.5f;
    const float hw = l.bodyWidth * 0.5f;
    const float h = static_cast<float>(NoseHeight(l));
    const Paint paint = Cylinder(cx - hw, cx + hw, Color::Hex(l.nose));
    switch (l.noseKind) {
        case Nose::Capsule:
            OutlinedEllipse(c, {cx, base}, hw, h - 4, paint);
            break;
        case Nose::Cone:
            OutlinedPolygon(c, {{cx - hw, base}, {cx + hw, base}, {cx, base + h}}, paint);
            break;
        case Nose::Needle:
            // The sides run in to a neck 8 pixels wide at 80% of the height, then close to the
            // point. On a body 66 wide the nose is 106 high and the neck sits about 85 above the
            // base.
            OutlinedPolygon(c,
                            {{cx - hw, base},
                             {cx + hw, base},
                             {cx + 4, base + h * 0.8f},
                             {cx, base + h},
                             {cx - 4, base + h * 0.8f}},
                            paint);
            break;
        case Nose::Ogive: {
            std::vector<Vec2> pts;
            const int n = 12;
            // Goes up the left side of a half ellipse, then down the right. The half width at
            // height t is hw * sqrt(1 - t * t): full at the base, about 0.87 of it halfway up,
            // zero at the tip. The max keeps rounding from giving the root a negative number.
            for (int i = 0; i <= n; ++i) {
                const float t = static_cast<float>(i) / n;
                pts.push_back({cx - hw * std::sqrt(std::max(0.0f, 1.0f - t * t)), base + h * t});
            }
            for (int i = n; i >= 0; --i) {
                const float t = static_cast<float>(i) / n;
                pts.push_back({cx + hw * std::sqrt(std::max(0.0f, 1.0f - t * t)), base + h * t});
            }
            OutlinedPolygon(c, pts, paint);
            break;
        }
    }
}

// Must run before the body is painted: the swept, delta and ring fins reach 4 pixels into the
// body, which then covers their roots and hides the joint. Shapes are given for the left side and
// mirrored about the axis.
void PaintFinShapes(PixelCanvas& c, const Look& l) {
    const float cx = kWidth * 0.5f;
    const float hw = l.bodyWidth * 0.5f;
    const float bottom = kNozzle - 6.0f;
    const Color fin = Color::Hex(l.fin);
    const Paint left = Vertical(bottom, Darker(fin, 0.2f), bottom + 120, Lighter(fin, 0.1f));
    // Darker than the left fin's paint, because the light comes from the left as in Cylinder.
    const Paint right = Vertical(bottom, Darker(fin, 0.3f), bottom + 120, fin);
    switch (l.finKind) {
        case Fins::Swept: {
            std::vector<Vec2> p = {{cx - hw + 4, bottom + 110},
                                   {cx - hw - 40, bottom + 40},
                                   {cx - hw - 44, bottom},
                                   {cx - hw - 30, bottom},
                                   {cx - hw + 4, bottom + 30}};
            OutlinedPolygon(c, p, left);
            OutlinedPolygon(c, MirrorX(p, cx), right);
            break;
        }
        case Fins::Delta: {
            std::vector<Vec2> p = {
                {cx - hw + 4, bottom + 140}, {cx - hw - 58, bottom + 4}, {cx - hw + 4, bottom + 16}};
            OutlinedPolygon(c, p, left);
            OutlinedPolygon(c, MirrorX(p, cx), right);
            OutlinedRoundRect(c, {cx - 6, bottom, 12, 90}, 5, right);
            break;
        }
        case Fins::Boosters: {
            for (float side : {-1.0f, 1.0f}) {
                // The offset is the body's half width plus the booster's own, so the booster just
                // touches the body's side. With a body 84 wide the centres are at x = 42 and 158.
                const float x = cx + side * (hw + 16);
                OutlinedRoundRect(c, {x - 16, bottom + 4, 32, 150}, 14, Cylinder(x - 16, x + 16, fin));
                // The cone starts 4 pixels below the tube's top, which ends at bottom + 154, so it
                // covers the tube's rounded end.
                OutlinedPolygon(c, {{x - 16, bottom + 150}, {x + 16, bottom + 150}, {x, bottom + 186}},
                                Cylinder(x - 16, x + 16, Lighter(fin, 0.2f)));
            }
            break;
        }
        case Fins::Ring: {
            std::vector<Vec2> p = {{cx - hw + 4, bottom + 80},
                                   {cx - hw - 30, bottom + 60},
                                   {cx - hw - 30, bottom + 4},
                                   {cx - hw + 4, bottom + 20}};
            OutlinedPolygon(c, p, left);
            OutlinedPolygon(c, MirrorX(p, cx), right);
            // One bar spans both fins, 34 pixels past the body on each side: for a body 90 wide it
            // runs from x = 21 to 179. The body later hides its middle, so it seems to pass
            // behind.
            OutlinedRoundRect(c, {cx - hw - 34, bottom + 30, l.bodyWidth + 68.0f, 14}, 6, fin);
            break;
        }
        case Fins::None:
            break;
    }
}

// Paints from back to front on the sprite's own pixels, with y growing upwards from the nozzle.
// The order of the calls is the depth order, so moving one changes what covers what.
void PaintRocket(PixelCanvas& c, const Look& l) {
    const float cx = kWidth * 0.5f;
    const float hw = l.bodyWidth * 0.5f;
    // Nozzle, then the fins behind the body, the body, its stripes and windows, the nose last.
    OutlinedPolygon(c,
                    {{cx - hw * 0.55f, kNozzle + 2.0f},
                     {cx + hw * 0.55f, kNozzle + 2.0f},
                     {cx + hw * 0.75f, 2},
                     {cx - hw * 0.75f, 2}},
                    Cylinder(cx - hw * 0.75f, cx + hw * 0.75f, pal::kMetal));
    PaintFinShapes(c, l);
    const Rect body{cx - hw, static_cast<float>(kNozzle), static_cast<float>(l.bodyWidth),
                    static_cast<float>(l.bodyLength)};
    const Color bodyColor = Color::Hex(l.body);
    OutlinedRoundRect(c, body, 12.0f, Cylinder(body.x, body.xMax(), bodyColor));
    const Color stripe = Color::Hex(l.stripe);
    for (int i = 0; i < l.stripes; ++i) {
        // Stripes are 16 high and 30 apart, counted from the tail: three of them start at y = 52,
        // 82 and 112 and end at 128.
        const float y = body.y + 24 + i * 30.0f;
        c.FillRect({body.x + 2, y, body.width - 4, 16}, Cylinder(body.x, body.xMax(), stripe));
    }
    for (int i = 0; i < l.windows; ++i) {
        // Windows are counted from the top, 44 apart. A body 250 long ends at y = 278, so three
        // windows centre on 242, 198 and 154. The lowest one's outline reaches down to 131, just
        // clear of a third stripe ending at 128; a shorter body with three of each would make them
        // overlap.
        const Vec2 w{cx, body.yMax() - 36 - i * 44.0f};
        // Narrow bodies get smaller windows: one 56 wide gives 12.6 instead of 15.
        const float r = std::min(15.0f, hw * 0.45f);
        OutlinedCircle(c, w, r + 4, pal::kMetal, 4.0f);
        // The light centre is moved up and to the left, to agree with the body's shading.
        c.FillCircle(w, r,
                     Paint::Radial({w.x - r * 0.3f, w.y + r * 0.3f}, r * 1.4f,
                                   eng::Gradient::TwoColors(pal::kSkyLight, pal::kSkyDeep)));
        c.FillEllipse({w.x - r * 0.3f, w.y + r * 0.35f}, r * 0.38f, r * 0.24f, Color(1, 1, 1, 0.85f));
    }
    // Starting 2 pixels below the body's top makes the two overlap, so no gap shows at the joint.
    PaintNoseShape(c, l, body.yMax() - 2);
}

// The ring is drawn in two halves around the planet: the upper arc first, so the disc covers it,
// and the lower arc last, so it passes in front. Each half is a navy band 16 wide under a gold one
// of 8, which leaves 4 pixels of outline on either side.
void PaintSpecialPlanet(PixelCanvas& c) {
    const Vec2 centre{128, 128};
    const float r = 84;
    StrokeArc(c, centre, r * 1.45f, r * 0.4f, 0, 180, 16, pal::kNavy);
    StrokeArc(c, centre, r * 1.45f, r * 0.4f, 0, 180, 8, pal::kGold);
    OutlinedCircle(c, centre, r,
                   Paint::Radial({centre.x - 30, centre.y + 34}, r * 1.8f,
                                 eng::Gradient({{Color::Hex(0xFFE0F4), 0.0f},
                                                {Color::Hex(0xF28CCF), 0.45f},
                                                {Color::Hex(0x7A1E66), 1.0f}},
                                               {{1, 0}, {1, 1}})));
    for (int i = 0; i < 4; ++i) {
        const float y = centre.y - 50 + i * 32.0f;
        c.FillEllipse({centre.x + 6, y}, r * 0.75f, 7, Color::Hex(0xB5247F).WithAlpha(0.55f));
    }
    OutlinedPolygon(c, StarPoints({centre.x + 8, centre.y + 10}, 34, 15, 5), pal::kGold, 4.0f);
    StrokeArc(c, centre, r * 1.45f, r * 0.4f, 180, 360, 16, pal::kNavy);
    StrokeArc(c, centre, r * 1.45f, r * 0.4f, 180, 360, 8, pal::kGold);
}

}  // namespace

// The number is not checked or clamped here; the names registered below run from 0 to
// kRocketSkinPictures - 1.
std::string RocketSkinSprite(int skinNumber) {
    return "Rocket/Skin" + std::to_string(skinNumber);
}

// Height in world units at the default 100 pixels per unit, worked out from the table without
// needing the sprite: skin 1 is 294 pixels, so 2.94. Numbers outside the table take the nearest
// end's height. It matches the sprite because registration uses PictureHeight too.
float RocketSkinHeight(int skinNumber) {
    const int n = std::clamp(skinNumber, 0, kRocketSkinPictures - 1);
    return static_cast<float>(PictureHeight(kLooks[n])) / 100.0f;
}

// Each sprite is guarded by its own NewSprite check, so a repeated call adds only what is absent.
// Sizes are fixed here, while the pixels wait for first use.
void RegisterSkinSprites() {
    for (int i = 0; i < kRocketSkinPictures; ++i) {
        const Look look = kLooks[i];
        if (auto s = NewSprite(RocketSkinSprite(i), kWidth, PictureHeight(look)))
            DeferCanvas(s, [look](PixelCanvas& c) { PaintRocket(c, look); });
    }
    if (auto s = NewSprite(kPlanetSpecial, 256, 256))
        DeferCanvas(s, [](PixelCanvas& c) { PaintSpecialPlanet(c); });
    if (auto s = NewSprite(kRocketShadow, 100, 200)) {
        DeferCanvas(s, [](PixelCanvas& c) {
            const Color shade = pal::kNavy.WithAlpha(0.55f);
            c.FillPolygon({{20, 8}, {38, 60}, {38, 8}}, shade);
            c.FillPolygon({{80, 8}, {62, 60}, {62, 8}}, shade);
            c.FillRoundedRect({34, 16, 32, 120}, 10, shade);
            c.FillPolygon({{34, 134}, {66, 134}, {50, 192}}, shade);
        });
    }
    if (auto s = NewSprite(kPlanetShadow, 128, 128)) {
        DeferCanvas(s, [](PixelCanvas& c) { c.FillCircle({64, 64}, 56, pal::kNavy.WithAlpha(0.55f)); });
    }
    if (auto s = NewSprite(kSkinFrame, 64, 64)) {
        // The curved corners end 22 pixels in, inside the 24-pixel border, so stretching the frame
        // pulls only its straight parts and leaves the corners round.
        s->SetBorder(eng::SpriteBorder{24, 24, 24, 24});
        DeferCanvas(s, [](PixelCanvas& c) {
            c.StrokeRoundedRect({4, 4, 56, 56}, 18, 8, pal::kGold);
            c.StrokeRoundedRect({1, 1, 62, 62}, 21, 2, pal::kNavy);
        });
    }
    if (auto s = NewSprite(kCheckMark, 64, 64)) {
        DeferCanvas(s, [](PixelCanvas& c) {
            OutlinedCircle(c, {32, 32}, 28, pal::kMint, 4.0f);
            // The two strokes share the point (28, 22), which closes the elbow of the tick. The
            // disc with its outline has a radius of 32 and fills the sprite exactly.
            c.DrawLine({18, 33}, {28, 22}, 8, Color::White());
            c.DrawLine({28, 22}, {47, 44}, 8, Color::White());
        });
    }
}

}  // namespace art
