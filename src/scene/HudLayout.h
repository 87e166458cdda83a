#pragma once
// Where the flight HUD and the menu's top rows stand, in canvas units from the top edge of the
// screen. The HUD, the menu and the upgrade panel are built on canvases that scale alike, so these
// boxes line up across them; each box keeps to its own rows on every screen from a narrow phone
// (0.30 width/height, a canvas 788 units wide) to 3:4 (1247 units wide, 1663 tall). Lines and
// labels of the world pass behind the boxes, which carry a backing plate.
#include "engine/MathTypes.h"

namespace scene::hud {

constexpr float kMargin = 24.0f;
constexpr float kGap = 24.0f;
// The canvas's height on the shortest screen, 3:4.
constexpr float kShortestScreenHeight = 1663.0f;

// The fuel and heat bars, across the whole width.
constexpr float kBarsTop = 28.0f;
constexpr float kBarsHeight = 196.0f;

// The second row: the height indicator and the height counter on the left half, the money on the
// right half.
constexpr float kRowTop = kBarsTop + kBarsHeight + 20.0f;
constexpr float kRowHeight = 128.0f;
constexpr float kIndicatorSize = 128.0f;
constexpr float kHeightLeft = kMargin + kIndicatorSize + 12.0f;

// The new-best line under the second row.
constexpr float kRecordTop = kRowTop + kRowHeight + 8.0f;
constexpr float kRecordHeight = 70.0f;

// The overheat warning, centred under the second row: above the throttle, and above the windows,
// so that after an overheat explosion it stays in sight over the results.
constexpr float kWarningTop = kRowTop + kRowHeight + kGap;
constexpr float kWarningHeight = 120.0f;

// The throttle at the right edge, under the warning and over the cross-promotion box: high above
// the rocket, which the steering takes as far right as 85 % of the width.
constexpr float kThrottleTop = kWarningTop + kWarningHeight + kGap;
constexpr float kThrottleHeight = 220.0f;
constexpr float kThrottleWidth = 80.0f;

// The menu's title and tagline, under the rows.
constexpr float kTitleTop = kRowTop + kRowHeight + 8.0f;

// The menu's buttons on the right, under the title, which on the narrowest screens takes the
// whole width.
constexpr float kRightButtonsTop = kTitleTop + 230.0f;
// The cross-promotion box, under the settings button.
constexpr float kCrossPromoTop = kRightButtonsTop + 160.0f;
static_assert(kThrottleTop + kThrottleHeight < kCrossPromoTop, "the throttle ends over the box");

// On a device with cut-outs the rows along the top edge move down as one, out of the notch, and
// the upgrade row at the bottom moves up, off the home indicator. The move halves itself on a row
// that is narrow against the inset, so narrow rows ask for twice the move (kSafeTopNarrow).
constexpr float kSafeTop = -110.0f;
constexpr float kSafeTopNarrow = 2.0f * kSafeTop;
constexpr float kSafeBottom = 90.0f;
// Windows move down a little, so their top rows stay clear of the counters above them.
constexpr float kSafeWindow = -40.0f;
constexpr float kSafeWindowNarrow = 2.0f * kSafeWindow;
// The tallest window reaches down to the home indicator: it moves up instead.
constexpr float kSafeTallWindow = 60.0f;

// The windows over the menu sit between the top rows (which stay drawn over them) and the bottom
// edge: centred in that band, kWindowCentreY from the screen's centre, each at most
// kWindowMaxHeight tall, which the shortest screen (3:4) leaves, and kWindowMaxWidth wide, which the
// narrowest phone the windows are laid out for (9:19.5, 978 units) leaves.
constexpr float kWindowTop = kRowTop + kRowHeight + kGap;
constexpr float kWindowBottom = kMargin;
constexpr float kWindowCentreY = (kWindowBottom - kWindowTop) * 0.5f;
constexpr float kWindowMaxHeight = kShortestScreenHeight - kWindowTop - kWindowBottom;
constexpr float kWindowMaxWidth = 940.0f;

// The plate behind a HUD box: opaque, so a world line passing behind does not show through.
constexpr float kPlateAlpha = 1.0f;

}  // namespace scene::hud
