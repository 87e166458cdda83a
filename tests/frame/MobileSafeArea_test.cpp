/*
 * Checks how a UI bar is shifted and resized for the screen's safe area. Each bar gets its size
 * and its settings while its components are being added, and the tests read the adjusted rectangle
 * straight afterwards, without running a frame. The safe area therefore has to be in place before
 * a bar is built. It is static state shared between tests, so the fixture resets it.
 */
#include "frame/MobileSafeArea.h"

#include <gtest/gtest.h>

#include <memory>

#include "FrameTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/effects/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/AnimatorVisibleOff.h"
#include "frame/Constant.h"
#include "frame/SetCameraToCanvas.h"

namespace frame::test {
namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

class MobileSafeAreaTest : public FrameTest {
protected:
    // Puts back the default rectangle, the state in which the test without cut-outs expects to
    // build its bar.
    void TearDown() override {
        eng::Screen::SetSafeArea(eng::Rect());
        FrameTest::TearDown();
    }
    // A bar as wide as `width`, stretched at neither edge, with both edge adjustments switched on.
    static GameObject* MakeBar(float width, float vertical) {
        GameObject* o = GameObject::Create("bar");
        o->transform().SetLocalPosition({0, 0, 0});
        auto* rect = o->AddComponent<eng::ui::RectTransform>([&](eng::ui::RectTransform& r) {
            r.SetSizeDelta({width, 200});
        });
        (void)rect;
        o->AddComponent<MobileSafeArea>([&](MobileSafeArea& m) {
            m.SaveAreaHorizontal = 5;
            m.SaveAreaVetical = vertical;
            m.SizeOffsetTop = 1.5f;
            m.SizeOffsetBottom = 0.7f;  // whole part 0: the bottom edge stays
        });
        return o;
    }
};

TEST_F(MobileSafeAreaTest, TheBottomInsetMovesTheElementAndItsTopEdge) {
    // The expected values fit a = -(bottomInset / 2) * (width / 1080): an inset of 40 at full
    // width gives -20, an inset of 100 at width 540 gives -25. Both lie below 30 in size, so the
    // vertical setting of 60 becomes 30.
    const struct {
        float bottomInset, width, expectedA, expectedVertical;
    } cases[] = {
        {100, 1080, -50, 60},  // |a| of 50: the vertical shift stays as set
        {40, 1080, -20, 30},   // |a| below 30: halved
        {100, 540, -25, 30},   // half the screen's width, half the shift
    };
    for (const auto& c : cases) {
        eng::Screen::SetSafeArea({0, c.bottomInset, 1080, 1920 - c.bottomInset});
        GameObject* bar = MakeBar(c.width, 60);
        auto* rect = bar->GetComponent<eng::ui::RectTransform>();
        const auto* safe = bar->GetComponent<MobileSafeArea>();
        EXPECT_FLOAT_EQ(safe->SaveAreaVetical, c.expectedVertical) << c.bottomInset << " / " << c.width;
        EXPECT_FLOAT_EQ(rect->offsetMax().y, c.expectedA);
        // The bar is 200 high and its bottom edge starts at -100, so a shift of 60 leaves it at
        // -40.
        EXPECT_FLOAT_EQ(rect->offsetMin().y, -100 + c.expectedVertical) << "the bottom edge only moved along";
        EXPECT_FLOAT_EQ(bar->transform().localPosition().x, 5);
    }
}

TEST_F(MobileSafeAreaTest, ADeviceWithoutCutOutsLeavesTheElementAlone) {
    GameObject* bar = MakeBar(1080, 60);
    // The horizontal setting of 5 is not applied either, so without an inset no part of the
    // adjustment runs.
    EXPECT_EQ(bar->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(bar->GetComponent<MobileSafeArea>()->SaveAreaVetical, 60);
    EXPECT_FLOAT_EQ(bar->GetComponent<eng::ui::RectTransform>()->offsetMax().y, 100);
}

}  // namespace
}  // namespace frame::test
