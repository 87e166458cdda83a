/*
 * Checks how a canvas made for a 1080x1920 reference screen scales after the screen changes size.
 * Each case lays the canvas out at the reference size, resizes, runs a frame, then compares scale,
 * canvas area and one anchored element with the same expected factor.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLocator.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

using ui::RectTransform;

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, CanvasScaleFitsTheReferenceCanvasToTheScreen) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // Match 0 takes the width ratio and match 1 the height ratio. At 1920x1080 these are 1.7778
    // and 0.5625, and match 0.5 gives 1.0, their geometric mean, not the plain average of about
    // 1.17.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f}, {1080, 1920, 1.0f, 1.0f},    {540, 960, 0.0f, 0.5f},
        {540, 960, 1.0f, 0.5f},   {1920, 1080, 0.0f, 1.7778f}, {1920, 1080, 1.0f, 0.5625f},
        {1920, 1080, 0.5f, 1.0f}, {1080, 2340, 0.0f, 1.0f},    {1080, 2340, 1.0f, 1.21875f},
    };
    for (const Case& c : cases) {
        Engine::SetScreenSize(1080, 1920);
        GameObject* canvasObject = MakeCanvas("Canvas", 0, c.match);
        GameObject* top =
            MakeElement("top", canvasObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100});
        Frames(1);
        Engine::SetScreenSize(c.width, c.height);
        Frames(1);
        const auto* canvas = canvasObject->GetComponent<ui::Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        const Rect area = canvas->CanvasRect();
        // The area is in canvas units: 1920x1080 at match 0 gives 1080 by 607.5.
        EXPECT_NEAR(area.width * c.scale, c.width, 0.5f);
        EXPECT_NEAR(area.height * c.scale, c.height, 0.5f);
        // The top-anchored element stays 100 canvas units below the top edge, centred.
        const Vec3 pivot = top->transform().position();
        EXPECT_NEAR(pivot.x, c.width * 0.5f, 0.01f);
        EXPECT_NEAR(pivot.y, c.height - 100.0f * c.scale, 0.01f);
        const Rect r = ScreenRectOf(top);
        EXPECT_NEAR(r.width, 200.0f * c.scale, 0.01f);
        Destroy(canvasObject);
        Frames(1);
    }
}

}  // namespace
}  // namespace eng::test
