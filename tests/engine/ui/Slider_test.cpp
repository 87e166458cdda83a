/*
 * Checks a slider's value from two sides: set by code, with clamping, rounding and change events,
 * and dragged by a finger. The fixture builds the slider with a fill and records reported values
 * in a shared list, which a test clears before it counts events.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

using ui::RectTransform;
using ui::Slider;

class SliderTest : public UiTest {
protected:
    // A 400x40 slider at the centre with a fill area and a fill.
    Slider* MakeSlider(GameObject* canvas) {
        GameObject* o = MakeBox("Slider", canvas, Vec2::Zero(), {400, 40});
        GameObject* area = MakeFullScreen("FillArea", o);
        GameObject* fill = MakeFullScreen("Fill", area);
        auto* s = o->AddComponent<Slider>();
        s->SetFillRect(fill->GetComponent<RectTransform>());
        s->onValueChanged.Add(Callback<float>::Bind(o, 1, [this](float v) { changes.push_back(v); }));
        return s;
    }
    std::vector<float> changes;
};

TEST_F(SliderTest, SliderValueStaysInRangeAndRoundsToWholeNumbers) {
    Slider* s = MakeSlider(MakeCanvas("Canvas"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    // Out-of-range values go to the nearer end and NaN goes to the minimum. Whole numbers round
    // halves to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},      {0, 1, false, -0.1f, 0.0f},
        {0, 1, false, nan, 0.0f},    {0, 100, true, 33.9f, 34.0f},   {0, 100, true, 2.5f, 2.0f},
        {0, 100, true, 3.5f, 4.0f},  {0, 100, true, 100.4f, 100.0f}, {10, 20, false, 0.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // Rounding left on by the previous case is switched off first, so it plays no part while
        // the range changes.
        s->SetWholeNumbers(false);
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.expect)
            << c.set << " in " << c.min << ".." << c.max << (c.whole ? " whole" : "");
    }

    s->SetMinValue(0);
    s->SetMaxValue(1);
    s->SetWholeNumbers(false);
    s->SetValue(0.8f);
    changes.clear();
    s->SetValue(0.8f);
    EXPECT_TRUE(changes.empty()) << "no change, no event";
    s->SetMaxValue(0.5f);
    EXPECT_EQ(s->value(), 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f})) << "a narrower range pushes the value in and says so";
    // The value changes but the list still holds one entry. In the range 0 to 0.5, 0.25 is half
    // way, so the fill's right anchor is 0.5.
    s->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(changes.size(), 1u);
    // The fill shows the value as a share of the range.
    EXPECT_EQ(s->fillRect()->anchorMax(), Vec2(0.5f, 1.0f));
}

TEST_F(SliderTest, SliderFollowsTheFingerOnlyWhileInteractable) {
    Slider* s = MakeSlider(MakeCanvas("Canvas"));
    // The slider spans x 340..740 at y 960.
    Down({640, 960});
    Frames(1);
    // The press alone sets the value: (640-340)/400 = 0.75.
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    MoveTo({440, 965});
    Frames(1);
    EXPECT_FLOAT_EQ(s->value(), 0.25f) << "a slider drags from the first movement";
    Up({440, 965});
    Frames(1);
    s->SetInteractable(false);
    // On an active slider this tap at the right end would give 1.
    Tap({740, 960});
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
}

}  // namespace
}  // namespace eng::test
