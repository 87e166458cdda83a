/*
 * Tests for UI widgets, the draw list and the rich text parser, each run through its public calls.
 * The widget tests build a small canvas, feed finger input at screen coordinates and run frames
 * before checking values, callbacks and raycasts. Expected numbers follow from a 1080x1920 screen,
 * whose centre (540, 960) is where boxes at offset zero sit. The draw list is built from such a
 * canvas, while the rich text cases need no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

using ui::RectTransform;
using ui::Slider;

// Slider tests share the changes list, which records notified values in order. A test that counts
// events has to clear it after its own preparation.
class WidgetsTest : public UiTest {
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

// The table covers clamping at both ends, NaN and rounding. Halves go to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4.
TEST_F(WidgetsTest, SliderValueStaysInRangeAndRoundsToWholeNumbers) {
    Slider* s = MakeSlider(MakeCanvas("Canvas"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},      {0, 1, false, -0.1f, 0.0f},
        {0, 1, false, nan, 0.0f},    {0, 100, true, 33.9f, 34.0f},   {0, 100, true, 2.5f, 2.0f},
        {0, 100, true, 3.5f, 4.0f},  {0, 100, true, 100.4f, 100.0f}, {10, 20, false, 0.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // Rounding is switched off first so that a whole-number case does not affect the range
        // changes of the next one.
        s->SetWholeNumbers(false);
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.expect)
            << c.set << " in " << c.min << ".." << c.max << (c.whole ? " whole" : "");
    }

    // The minimum goes down before the maximum. Coming from 10..20, the other order would pass
    // through a maximum of 1 below a minimum of 10.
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
    // The silent setter adds no event but still moves the fill: 0.25 in 0..0.5 is half the range,
    // so the fill's right anchor is 0.5.
    s->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(changes.size(), 1u);
    // The fill shows the value as a share of the range.
    EXPECT_EQ(s->fillRect()->anchorMax(), Vec2(0.5f, 1.0f));
}

// The value is the finger's share of the width: (640 - 340) / 400 = 0.75, then (440 - 340) / 400 =
// 0.25.
TEST_F(WidgetsTest, SliderFollowsTheFingerOnlyWhileInteractable) {
    Slider* s = MakeSlider(MakeCanvas("Canvas"));
    // The slider spans x 340..740 at y 960.
    Down({640, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    MoveTo({440, 965});
    Frames(1);
    EXPECT_FLOAT_EQ(s->value(), 0.25f) << "a slider drags from the first movement";
    Up({440, 965});
    Frames(1);
    s->SetInteractable(false);
    // The right end would give 1.0, so a value still at 0.25 shows that the tap was ignored.
    Tap({740, 960});
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
}

TEST_F(WidgetsTest, ScrollViewDragsClampedAndCancelsTheClickOfWhatWasPressed) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeFullScreen("Back", canvas);
    // A 400x400 viewport at the centre (x 340..740, y 760..1160) over a 400x1200 list.
    GameObject* view = MakeBox("View", canvas, Vec2::Zero(), {400, 400});
    view->AddComponent<ui::RectMask2D>();
    // The content hangs from the viewport's top edge, so its anchored y grows as the list moves
    // up. It can travel 1200 - 400 = 800 units.
    GameObject* content =
        MakeElement("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, Vec2::Zero(), {0, 1200}, false);
    GameObject* item = MakeElement("Item", content, {0, 1}, {1, 1}, {0.5f, 1}, Vec2::Zero(), {0, 100});
    int clicks = 0;
    item->AddComponent<ui::Button>()->onClick.Add(Callback<>::Bind(item, 1, [&] { ++clicks; }));
    GameObject* last = MakeElement("Last", content, {0, 0}, {1, 0}, {0.5f, 0}, Vec2::Zero(), {0, 100});
    auto* scroll = view->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.SetContent(content->GetComponent<RectTransform>());
        s.SetHorizontal(false);
    });
    std::vector<Vec2> values;
    scroll->onValueChanged.Add(Callback<Vec2>::Bind(view, 1, [&](Vec2 v) { values.push_back(v); }));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_NE(ui::EventSystem::Raycast({540, 700}), last) << "items outside the viewport are masked";

    // Pressed on the first item and dragged up by 300: the list moves, the item does not click.
    Down({540, 1120});
    Frames(1);
    MoveTo({540, 1270});
    Frames(1);
    // The finger is now above the viewport, whose top is at y 1160, and the drag must still follow
    // it.
    MoveTo({540, 1420});
    Up({540, 1420});
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 800.0f, 1e-4f);
    EXPECT_FALSE(values.empty());
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 300.0f, 1e-3f);

    // Dragged far past the end: clamped at the bottom, the last item in view.
    Down({540, 800});
    Frames(1);
    // This drag asks for 1100 more on top of 300, but the offset stops at 800. The last item then
    // covers y 760..860, which is why the raycast at 800 finds it.
    MoveTo({540, 1900});
    Up({540, 1900});
    Frames(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_EQ(ui::EventSystem::Raycast({540, 800}), last);

    // Set by code (a tween): the position is clamped and reported.
    values.clear();
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 0.5f, 1e-4f);
    // Besides testing the clamp, this returns the list to the top, where the first item covers y
    // 1060..1160 for the tap below.
    scroll->SetVerticalNormalizedPosition(7.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // A still press on an item clicks it.
    Tap({540, 1110});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, DrawListCarriesGeometryTintAndGroupAlphaInDrawOrder) {
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.SetAlpha(0.5f); });
    GameObject* box = MakeBox("Box", canvas, {100, 0}, {200, 100});
    box->GetComponent<ui::Image>()->SetColor({1, 0, 0, 1});
    box->AddComponent<ui::Button>()->SetInteractable(false);
    MakeBox("Over", canvas, Vec2::Zero(), {10, 10});
    ui::DrawList list;
    list.Build();
    ASSERT_EQ(list.canvases.size(), 1u);
    // Only the two images produce items; the canvas and its group add none. Box comes before Over,
    // as they were created.
    ASSERT_EQ(list.items.size(), 2u);
    const ui::DrawItem& item = list.items[0];
    // The box centre is (640, 960), so its lower corner is (640 - 100, 960 - 50).
    EXPECT_EQ(item.screenRect, Rect(540, 910, 200, 100));
    // Group alpha travels in its own field and is not multiplied into the colour, which holds only
    // the image colour times the button's disabled tint.
    EXPECT_FLOAT_EQ(item.alpha, 0.5f);
    const Color disabled = box->GetComponent<ui::Button>()->colors().disabledColor;
    EXPECT_EQ(item.color, Color(disabled.r, 0, 0, disabled.a));
    EXPECT_EQ(list.items[1].graphic->gameObject()->name(), "Over");
}

// A run is a stretch of text with one style, so nested bold and italic around a single word count
// once. Unclosed, unknown or malformed tags stay in the text as one plain run, and empty text has
// no runs.
TEST(RichTextTest, TagsNestInOrderAndAnythingElseIsShownAsWritten) {
    struct Case {
        const char* text;
        const char* plain;
        size_t runs;
    };
    const Case cases[] = {
        {"plain", "plain", 1},
        {"a<b>bold</b>c", "aboldc", 3},
        {"<color=#FF000080>red</color> <size=40>big</size>", "red big", 3},
        {"<b><i>both</i></b>", "both", 1},
        {"<b>never closed", "<b>never closed", 1},
        {"<u>unknown</u>", "<u>unknown</u>", 1},
        {"<color=#12>bad</color>", "<color=#12>bad</color>", 1},
        {"2 < 3 > 1", "2 < 3 > 1", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::RichText::Strip(c.text), c.plain) << c.text;
        EXPECT_EQ(ui::RichText::Parse(c.text).size(), c.runs) << c.text;
    }
    const auto runs = ui::RichText::Parse("<color=#FF000080>red</color> <size=40>big</size>");
    EXPECT_TRUE(runs[0].hasColor);
    EXPECT_EQ(runs[0].color, Color(1, 0, 0, 128.0f / 255.0f));
    // Index 2, because the space between the two tagged words is a run of its own.
    EXPECT_EQ(runs[2].size, 40);
    EXPECT_TRUE(ui::RichText::Parse("<b><i>x</i></b>")[0].italic);
}

}  // namespace
}  // namespace eng::test
