// The UI's sprites: panels, buttons, bars, the slider handle, the icons and the plain shapes.
#include <cmath>

#include "scene/art/ArtNames.h"
#include "scene/art/ArtPaint.h"
#include "scene/art/WorldSprites.h"

namespace art {
namespace {

using eng::Color;
using eng::Gradient;
using eng::Paint;
using eng::PixelCanvas;
using eng::Rect;
using eng::SpriteBorder;
using eng::Vec2;
using namespace paint;
namespace pal = palette;

// Coordinates in these painters grow upward from the bottom left, so small y values are the foot
// of a picture. Painting runs back to front: later shapes cover earlier ones.
constexpr float kUiOutline = 6.0f;

// A chunky button: navy outline, a darker lip at the bottom, a face with a soft top light.
void PaintButton(PixelCanvas& c, Color face) {
    // The face starts at y 16 but the darker plate at y 6, and both end at y 122, so a strip 10
    // pixels high stays visible as the lip. The inner radius is 40 - 6 = 34, which keeps the navy
    // rim equally wide round the corners.
    c.FillRoundedRect({0, 0, 128, 128}, 40, pal::kNavy);
    c.FillRoundedRect({6, 6, 116, 116}, 34, Darker(face, 0.28f));
    c.FillRoundedRect({6, 16, 116, 106}, 34, Vertical(16, face, 122, Lighter(face, 0.22f)));
    // The shine spans y 84 to 110, entirely inside the top 44-pixel border row (128 - 44 = 84).
    // Moved lower, it would reach into the stretched middle and grow with the button's height.
    c.FillRoundedRect({18, 84, 92, 26}, 13, Color(1, 1, 1, 0.28f));
}

void PaintPanel(PixelCanvas& c) {
    // Layered like the button, with a lip of 8 pixels (y 6 to 14). The corner radius of 40 has to
    // stay within the 44-pixel border this sprite shares with the buttons, or resizing would
    // distort the corners.
    c.FillRoundedRect({0, 0, 128, 128}, 40, pal::kNavy);
    c.FillRoundedRect({6, 6, 116, 116}, 34, pal::kCloudShade);
    c.FillRoundedRect({6, 14, 116, 108}, 34, pal::kOffWhite);
}

void PaintRoundButton(PixelCanvas& c) {
    c.FillCircle({64, 64}, 63.5f, pal::kNavy);
    c.FillCircle({64, 64}, 57.5f, Darker(pal::kSky, 0.28f));
    // The face is 5 pixels smaller than the disc behind it and sits 5 higher, so their tops meet
    // at y 121.5 while a crescent up to 10 pixels deep shows below.
    c.FillCircle({64, 69}, 52.5f, Vertical(16, pal::kSky, 122, Lighter(pal::kSky, 0.25f)));
    c.FillEllipse({64, 98}, 32, 13, Color(1, 1, 1, 0.28f));
}

void PaintBarFrame(PixelCanvas& c) {
    // The radius is half the height, so the ends are half circles; the 24-pixel side borders cover
    // exactly these ends.
    c.FillRoundedRect({0, 0, 96, 48}, 24, pal::kNavy);
    c.FillRoundedRect({5, 5, 86, 38}, 19, Color::Hex(0x2C3A66));
    c.FillRoundedRect({5, 5, 86, 12}, 6, Color::Hex(0x25315A));
}

void PaintBarFill(PixelCanvas& c) {
    c.FillRoundedRect({0, 0, 80, 36}, 18, Color::Hex(0xD9E0EA));
    c.FillRoundedRect({0, 8, 80, 28}, 14, Color::White());
    // The shine lies at y 22 to 30, above the stretched middle row (y 17 to 19), and its round
    // ends lie within the 18-pixel side borders, so only its straight part stretches.
    c.FillRoundedRect({10, 22, 60, 8}, 4, Color(1, 1, 1, 0.9f));
}

void PaintSliderHandle(PixelCanvas& c) {
    OutlinedCircle(c, {48, 48}, 40, Vertical(8, pal::kCloudShade, 88, pal::kWhite), kUiOutline);
    c.StrokeCircle({48, 48}, 24, 4, pal::kGrey);
}

// A switch of 200 x 96: the track in its state's colour, the knob at the end the state names.
void PaintSwitch(PixelCanvas& c, bool on) {
    const Color face = on ? pal::kMint : pal::kGrey;
    c.FillRoundedRect({0, 0, 200, 96}, 48, pal::kNavy);
    c.FillRoundedRect({6, 6, 188, 84}, 42, Darker(face, 0.28f));
    c.FillRoundedRect({6, 12, 188, 78}, 39, Vertical(12, face, 90, Lighter(face, 0.2f)));
    // The knob sits on the centre of a round end of the track: 48 from the left when off, 200 - 48
    // = 152 when on.
    const Vec2 knob{on ? 152.0f : 48.0f, 48.0f};
    OutlinedCircle(c, knob, 38, Vertical(10, pal::kCloudShade, 86, pal::kWhite), kUiOutline);
}

// ---- icons (128 x 128) ----

// A drop: a round belly of radius r with straight sides meeting at the tip above it.
std::vector<Vec2> DropPoints(Vec2 bulb, float r, float tipY) {
    // The sides touch the belly where the tangent from the tip meets it.
    const float tangent = std::asin(std::min(1.0f, r / (tipY - bulb.y))) * eng::kRadToDeg;
    // Angles run counterclockwise from the right. For the fuel icon, r / height is 38 / 72, so
    // tangent is about 32 degrees: the arc starts at 148, passes the bottom at 270 and ends at
    // 392, which is 32 again. The tip must lie above the bulb's centre, as the division needs a
    // positive height. A tip inside the belly is clamped to 90 degrees, giving a full circle.
    const float from = 180.0f - tangent, sweep = 180.0f + 2.0f * tangent;
    std::vector<Vec2> drop;
    // Twenty steps need 21 points, both tangent points included. The tip goes in last, between the
    // arc's end and its start, so the outline doesn't cross itself.
    for (int i = 0; i <= 20; ++i) {
        const float deg = (from + sweep * i / 20.0f) * eng::kDegToRad;
        drop.push_back({bulb.x + r * std::cos(deg), bulb.y + r * std::sin(deg)});
    }
    drop.push_back({bulb.x, tipY});
    return drop;
}

void IconFuel(PixelCanvas& c) {
    const auto drop = DropPoints({64, 50}, 38, 122);
    OutlinedPolygon(c, drop, Vertical(12, pal::kOrange, 122, pal::kYellow), kUiOutline);
    c.FillEllipse({50, 56}, 9, 14, Color(1, 1, 1, 0.75f));
}

void IconHeat(PixelCanvas& c) {
    OutlinedRoundRect(c, {48, 40, 32, 80}, 16, pal::kOffWhite, kUiOutline);
    OutlinedCircle(c, {64, 34}, 26, pal::kRed, kUiOutline);
    // The column starts inside the bulb and covers the bulb's outline where it crosses at about y
    // 60, so the two read as one body of liquid.
    c.FillRoundedRect({56, 36, 16, 62}, 8, pal::kRed);
    c.FillCircle({64, 34}, 26, pal::kRed);
    c.FillEllipse({55, 42}, 7, 9, Color(1, 1, 1, 0.6f));
    for (int i = 0; i < 3; ++i) c.FillRoundedRect({84, 66 + i * 16.0f, 16, 6}, 3, pal::kNavy);
}

void IconSpeed(PixelCanvas& c) {
    const std::vector<Vec2> arrow = {{64, 122}, {112, 70}, {84, 70}, {84, 20}, {44, 20}, {44, 70}, {16, 70}};
    OutlinedPolygon(c, arrow, Vertical(20, pal::kSkyDeep, 122, Lighter(pal::kSky, 0.3f)), kUiOutline);
    for (int i = 0; i < 3; ++i) c.DrawLine({38.0f + i * 26.0f, 4}, {38.0f + i * 26.0f, 12}, 6, pal::kNavy);
    c.FillPolygon({{64, 108}, {92, 78}, {80, 78}}, Color(1, 1, 1, 0.45f));
}

void IconTank(PixelCanvas& c) {
    OutlinedRoundRect(c, {50, 104, 28, 18}, 5, pal::kMetal, kUiOutline);
    // Drawn after the neck, whose lowest 6 pixels it covers (y 104 to 110). The shading range 30
    // to 98 is the body's own left and right edge; change them together.
    OutlinedRoundRect(c, {30, 8, 68, 102}, 26, Cylinder(30, 98, pal::kMint), kUiOutline);
    c.FillRect({30, 40, 68, 12}, Darker(pal::kMint, 0.25f));
    c.FillRect({30, 72, 68, 12}, Darker(pal::kMint, 0.25f));
    c.FillRoundedRect({40, 20, 10, 80}, 5, Color(1, 1, 1, 0.35f));
}

void IconEarnings(PixelCanvas& c) {
    OutlinedCircle(c, {64, 64}, 56, Vertical(8, pal::kMintDark, 120, pal::kMint), kUiOutline);
    OutlinedLine(c, {44, 34}, {84, 94}, 10, pal::kWhite, 4.0f);
    OutlinedCircle(c, {46, 84}, 12, pal::kWhite, 4.0f);
    OutlinedCircle(c, {82, 44}, 12, pal::kWhite, 4.0f);
    // Dots in the background's dark green turn the white discs into rings, which makes the percent
    // sign.
    c.FillCircle({46, 84}, 5, pal::kMintDark);
    c.FillCircle({82, 44}, 5, pal::kMintDark);
}

void IconOffline(PixelCanvas& c) {
    OutlinedCircle(c, {64, 64}, 56, pal::kSky, kUiOutline);
    c.FillCircle({64, 64}, 44, pal::kOffWhite);
    c.StrokeCircle({64, 64}, 44, 3, pal::kNavy);
    for (int i = 0; i < 12; ++i) {
        const float a = i * 30.0f * eng::kDegToRad;
        // Every third mark, at 0, 90, 180 and 270 degrees, starts further in and is thicker; all
        // twelve end at radius 40, inside the dial's rim at 44.
        const float r0 = (i % 3 == 0) ? 32.0f : 36.0f;
        c.DrawLine({64 + r0 * std::cos(a), 64 + r0 * std::sin(a)},
                   {64 + 40 * std::cos(a), 64 + 40 * std::sin(a)}, i % 3 == 0 ? 5.0f : 3.0f, pal::kNavy);
    }
    c.DrawLine({64, 64}, {64, 96}, 7, pal::kNavy);
    c.DrawLine({64, 64}, {88, 52}, 7, pal::kNavy);
    c.FillCircle({64, 64}, 7, pal::kRed);
}

void IconVideo(PixelCanvas& c) {
    OutlinedRoundRect(c, {10, 22, 108, 84}, 24, Vertical(22, pal::kRedDark, 106, pal::kRed), kUiOutline);
    OutlinedPolygon(c, {{50, 40}, {50, 88}, {90, 64}}, pal::kWhite, 4.0f);
    c.FillRoundedRect({20, 84, 88, 14}, 7, Color(1, 1, 1, 0.25f));
}

void IconSettings(PixelCanvas& c) {
    std::vector<Vec2> gear;
    const int teeth = 8;
    // Each tooth adds four points in rising angle: root, tip, tip, root. With 8 teeth, 45 degrees
    // apart, one ends at 15 and the next begins at 30, leaving a 15-degree gap between them. The
    // order matters, since the points form a single polygon.
    for (int i = 0; i < teeth; ++i) {
        const float base = 360.0f * i / teeth;
        const float r1 = 56, r0 = 42;
        for (float d : {-15.0f, -9.0f, 9.0f, 15.0f}) {
            const float r = (d == -15.0f || d == 15.0f) ? r0 : r1;
            const float a = (base + d) * eng::kDegToRad;
            gear.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
        }
    }
    OutlinedPolygon(c, gear, Vertical(8, pal::kGreyDark, 120, pal::kGrey), kUiOutline);
    c.FillCircle({64, 64}, 30, Lighter(pal::kGrey, 0.2f));
    c.StrokeCircle({64, 64}, 30, 4, pal::kGreyDark);
}

void IconClose(PixelCanvas& c) {
    OutlinedLine(c, {32, 32}, {96, 96}, 24, pal::kWhite, kUiOutline);
    OutlinedLine(c, {32, 96}, {96, 32}, 24, pal::kWhite, kUiOutline);
    // The second stroke's outline cuts across the first one, so the first is painted again without
    // an outline to clear the crossing.
    c.DrawLine({32, 32}, {96, 96}, 24, pal::kWhite);
}

void IconLock(PixelCanvas& c) {
    // Two arcs on the same path, 26 and 14 wide, leave a navy edge of (26 - 14) / 2 = 6 pixels on
    // either side, matching kUiOutline.
    StrokeArc(c, {64, 74}, 26, 30, 0, 180, 26, pal::kNavy);
    StrokeArc(c, {64, 74}, 26, 30, 0, 180, 14, pal::kMetal);
    c.FillRect({32, 60, 13, 16}, pal::kNavy);
    c.FillRect({83, 60, 13, 16}, pal::kNavy);
    c.FillRect({35, 60, 8, 16}, pal::kMetal);
    c.FillRect({85, 60, 8, 16}, pal::kMetal);
    // Painted after the shackle so that the body hides the lower ends of its legs.
    OutlinedRoundRect(c, {22, 10, 84, 64}, 14, Vertical(10, pal::kGoldDark, 74, pal::kGold), kUiOutline);
    c.FillCircle({64, 48}, 10, pal::kNavy);
    c.FillRoundedRect({59, 24, 10, 22}, 4, pal::kNavy);
}

void IconHand(PixelCanvas& c) {
    // A pointing hand: index finger up, the other fingers folded.
    const Rect finger{44, 62, 24, 62}, palm{32, 10, 66, 62}, thumb{18, 34, 26, 40};
    const Rect knuckles[3] = {{64, 52, 22, 24}, {78, 46, 22, 24}, {90, 38, 18, 22}};
    // parts and radii are matched by index, so a new part needs its radius at the same place and
    // both loops need the new count.
    Rect parts[] = {finger, palm, thumb, knuckles[0], knuckles[1], knuckles[2]};
    const float radii[] = {12, 20, 13, 11, 11, 9};
    // All the navy shapes go down before any white one. Outlining the parts one by one would leave
    // navy lines inside the hand where they overlap.
    for (int i = 0; i < 6; ++i)
        c.FillRoundedRect({parts[i].x - kUiOutline, parts[i].y - kUiOutline, parts[i].width + 2 * kUiOutline,
                           parts[i].height + 2 * kUiOutline},
                          radii[i] + kUiOutline, pal::kNavy);
    for (int i = 0; i < 6; ++i) c.FillRoundedRect(parts[i], radii[i], pal::kWhite);
    c.FillRoundedRect({36, 10, 58, 10}, 5, pal::kCloudShade);
    // The white parts merge into one shape, so these short lines are what separates the folded
    // fingers.
    c.DrawLine({72, 56}, {72, 66}, 3, pal::kGrey);
    c.DrawLine({86, 50}, {86, 60}, 3, pal::kGrey);
}

void IconRecordFlag(PixelCanvas& c) {
    OutlinedRoundRect(c, {22, 6, 12, 116}, 6, pal::kMetal, kUiOutline);
    // The flag starts at x 34, the pole's right edge (22 + 12). The point {96, 92} lies further in
    // than its neighbours at x 112 and cuts the notch in the free end.
    const std::vector<Vec2> flag = {{34, 118}, {70, 110}, {112, 114}, {96, 92},
                                    {112, 66}, {72, 64},  {34, 70}};
    OutlinedPolygon(c, flag, Vertical(64, pal::kRedDark, 118, pal::kRed), kUiOutline);
    c.FillPolygon(StarPoints({68, 90}, 14, 6, 5), pal::kWhite);
    OutlinedCircle(c, {28, 120}, 6, pal::kGold, 4.0f);
}

void IconStar(PixelCanvas& c) {
    const auto star = StarPoints({64, 62}, 58, 26, 5);
    OutlinedPolygon(c, star, Vertical(6, pal::kGoldDark, 120, pal::kYellow), kUiOutline);
    c.FillPolygon(StarPoints({64, 62}, 36, 16, 5), Lighter(pal::kYellow, 0.35f));
}

void PaintCoinIcon(PixelCanvas& c) {
    OutlinedCircle(c, {64, 64}, 54, pal::kGoldDark, kUiOutline);
    // The face is raised 4 pixels over the dark disc, so the rim is 10 pixels deep at the bottom
    // and 2 at the top. The gradient's centre sits up and to the left, on the same side as the
    // shine arc below.
    c.FillCircle({64, 68}, 48,
                 Paint::Radial({46, 88}, 70, Gradient::TwoColors(Lighter(pal::kYellow, 0.3f), pal::kGold)));
    c.StrokeCircle({64, 68}, 36, 5, pal::kGoldDark);
    c.FillPolygon(StarPoints({64, 67}, 24, 10, 5), Lighter(pal::kYellow, 0.55f));
    StrokeArc(c, {64, 68}, 42, 42, 110, 160, 6, Color(1, 1, 1, 0.7f));
}

}  // namespace

void RegisterUiSprites() {
    // The border exceeds the 40-pixel corner radius, so the corners keep their shape and the
    // middle 40 pixels stretch.
    const SpriteBorder buttonBorder{44, 44, 44, 44};
    struct ButtonLook {
        const char* name;
        Color face;
    } buttons[] = {{kButtonPrimary, pal::kMint},
                   {kButtonSecondary, pal::kSky},
                   {kButtonAccent, pal::kOrange},
                   {kButtonDisabled, pal::kGrey}};
    for (const auto& b : buttons)
        if (auto s = NewSprite(b.name, 128, 128)) {
            // The capture copies the look, colour included. That is needed because the table is
            // local to this function and a deferred painter can run after it has returned. The
            // border is set at once, without waiting for the pixels.
            DeferCanvas(s, [=](PixelCanvas& c) { PaintButton(c, b.face); });
            s->SetBorder(buttonBorder);
        }
    if (auto s = NewSprite(kPanel, 128, 128)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintPanel(c); });
        s->SetBorder(buttonBorder);
    }
    if (auto s = NewSprite(kButtonRound, 128, 128)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintRoundButton(c); });
    }
    if (auto s = NewSprite(kBarFrame, 96, 48)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintBarFrame(c); });
        // Top and bottom borders of 22 leave a stretchable row of 48 - 44 = 4 pixels.
        s->SetBorder({24, 22, 24, 22});
    }
    if (auto s = NewSprite(kBarFill, 80, 36)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintBarFill(c); });
        s->SetBorder({18, 17, 18, 17});
    }
    for (const bool on : {false, true})
        if (auto s = NewSprite(on ? kSwitchOn : kSwitchOff, 200, 96)) {
            DeferCanvas(s, [=](PixelCanvas& c) { PaintSwitch(c, on); });
        }
    if (auto s = NewSprite(kSliderHandle, 96, 96)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintSliderHandle(c); });
    }
    // Painters share one signature, so a new icon needs only a function and a row here. The canvas
    // is 128 x 128 for all of them.
    struct Icon {
        const char* name;
        void (*paint)(PixelCanvas&);
    } icons[] = {{kIconFuel, IconFuel},
                 {kIconHeat, IconHeat},
                 {kIconCoin, PaintCoinIcon},
                 {kIconSpeed, IconSpeed},
                 {kIconTank, IconTank},
                 {kIconEarnings, IconEarnings},
                 {kIconOffline, IconOffline},
                 {kIconVideo, IconVideo},
                 {kIconSettings, IconSettings},
                 {kIconClose, IconClose},
                 {kIconLock, IconLock},
                 {kIconHand, IconHand},
                 {kIconRecordFlag, IconRecordFlag},
                 {kIconStar, IconStar}};
    for (const auto& icon : icons)
        if (auto s = NewSprite(icon.name, 128, 128)) {
            DeferCanvas(s, [=](PixelCanvas& c) { icon.paint(c); });
        }
    if (auto s = NewSprite(kWhiteSquare, 32, 32)) {
        DeferCanvas(s, [=](PixelCanvas& c) { c.Clear(Color::White()); });
    }
    if (auto s = NewSprite(kWhiteCircle, 128, 128)) {
        DeferCanvas(s, [=](PixelCanvas& c) { c.FillCircle({64, 64}, 63.5f, Color::White()); });
    }
    if (auto s = NewSprite(kSoftGlow, 128, 128)) {
        // The colour stays white out to the edge and only the alpha falls: 1 at the centre, 0.45
        // at 40% of the radius, 0 at the rim. The glow therefore ends without a visible border or
        // a dark fringe.
        DeferCanvas(s, [=](PixelCanvas& c) {
            c.FillCircle({64, 64}, 64,
                         Paint::Radial({64, 64}, 64,
                                       Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                                {{1.0f, 0.0f}, {0.45f, 0.4f}, {0.0f, 1.0f}})));
        });
    }
}

}  // namespace art
