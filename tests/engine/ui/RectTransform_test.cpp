/*
 * Checks how anchors, pivot, offsets and size delta turn into screen rectangles, and how the
 * anchored position and the Transform stay in step. Elements are built under a canvas at scale 1,
 * so canvas units equal pixels. Expected rectangles give the lower-left corner and the size, with
 * y growing upwards.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLocator.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

using ui::RectTransform;

void ExpectRectNear(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceElementsOnTheReferenceScreen) {
    GameObject* canvas = MakeCanvas("Canvas");
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    // The size delta is added to the span between the anchors, and the position moves the pivot
    // from its anchor point. In the last row the size is 1080-100 by 1920-100, or 980x1820; the
    // top-left pivot lands at (5, 1915), so the bottom is 1915-1820 = 95.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {970, 10, 100, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 200}, {0, 10, 1080, 200}},
        {"stretched, pivot off centre", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {-100, -100}, {5, 95, 980, 1820}},
    };
    for (const Case& c : cases) {
        GameObject* o = MakeElement(c.what, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRectNear(ScreenRectOf(o), c.screen, c.what);
        EXPECT_EQ(o->GetComponent<RectTransform>()->anchoredPosition(), c.position) << c.what;
    }

    // Offsets move one corner and keep the other.
    GameObject* panel = MakeFullScreen("panel", canvas);
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetOffsetMin({10, 20});
    // The upper-right corner is now at (1050, 1880), which leaves 1040x1860 from (10, 20).
    rt->SetOffsetMax({-30, -40});
    ExpectRectNear(ScreenRectOf(panel), {10, 20, 1040, 1860}, "offsets");
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
    // Only the bottom edge drops, by 70. The top stays at 1880, so the height grows to 1930.
    rt->SetOffsetMin({rt->offsetMin().x, -50});
    ExpectRectNear(ScreenRectOf(panel), {10, -50, 1040, 1930}, "lower offset moved alone");

    // A child anchors inside its parent's rectangle, whatever the parent's pivot.
    GameObject* parent = MakeElement("parent", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    GameObject* child = MakeElement("child", parent, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // The parent ends at (500, 300), and the child's own top-right corner sits there.
    ExpectRectNear(ScreenRectOf(child), {450, 250, 50, 50}, "child in the parent's top-right corner");
}

TEST_F(RectTransformTest, LocalPositionIsTheAnchorPointPlusTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeElement("corner", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
    auto* rt = o->GetComponent<RectTransform>();
    // Local positions count from the canvas centre: the top-left anchor is (-540, 960), and adding
    // (20, -30) gives (-520, 930).
    EXPECT_EQ(o->transform().localPosition(), Vec3(-520, 930, 0));
    // World space under a screen-space canvas is screen pixels.
    EXPECT_EQ(o->transform().position(), Vec3(20, 1890, 0));

    // A tween or a script moving the Transform moves the element.
    o->transform().SetLocalPosition(o->transform().localPosition() + Vec3(5, -10, 0));
    // The anchored position is worked back from the Transform: (-515, 920) less the anchor (-540,
    // 960).
    EXPECT_EQ(rt->anchoredPosition(), Vec2(25, -40));
    ExpectRectNear(ScreenRectOf(o), {25, 1830, 100, 50}, "moved through the transform");

    // New anchors keep the anchored position: the element goes with its anchor.
    rt->SetAnchors({1, 1}, {1, 1});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(25, -40));
    // The top-right anchor is (540, 960), and (25, -40) is added to it.
    EXPECT_EQ(o->transform().localPosition(), Vec3(565, 920, 0));
}

}  // namespace
}  // namespace eng::test
