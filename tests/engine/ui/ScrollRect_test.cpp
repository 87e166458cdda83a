#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

using ui::RectTransform;

class ScrollRectTest : public UiTest {};

TEST_F(ScrollRectTest, ScrollViewDragsClampedAndCancelsTheClickOfWhatWasPressed) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeFullScreen("Back", canvas);
    // A 400x400 viewport at the centre (x 340..740, y 760..1160) over a 400x1200 list.
    GameObject* view = MakeBox("View", canvas, Vec2::Zero(), {400, 400});
    view->AddComponent<ui::RectMask2D>();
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
    scroll->SetVerticalNormalizedPosition(7.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // A still press on an item clicks it.
    Tap({540, 1110});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::test
