/*
 * Builds a draw list from a small canvas and checks that the state set on separate components ends
 * up in the flat items.
 */
#include "engine/ui/DrawList.h"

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

class DrawListTest : public UiTest {};

TEST_F(DrawListTest, DrawListCarriesGeometryTintAndGroupAlphaInDrawOrder) {
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.SetAlpha(0.5f); });
    GameObject* box = MakeBox("Box", canvas, {100, 0}, {200, 100});
    box->GetComponent<ui::Image>()->SetColor({1, 0, 0, 1});
    box->AddComponent<ui::Button>()->SetInteractable(false);
    MakeBox("Over", canvas, Vec2::Zero(), {10, 10});
    ui::DrawList list;
    list.Build();
    ASSERT_EQ(list.canvases.size(), 1u);
    ASSERT_EQ(list.items.size(), 2u);
    const ui::DrawItem& item = list.items[0];
    // The box centre is 100 right of the screen centre, at (640, 960), so its lower-left corner is
    // (540, 910).
    EXPECT_EQ(item.screenRect, Rect(540, 910, 200, 100));
    EXPECT_FLOAT_EQ(item.alpha, 0.5f);
    const Color disabled = box->GetComponent<ui::Button>()->colors().disabledColor;
    // The item's colour is the image colour times the button's disabled tint, so green and blue
    // stay 0. The group's 0.5 is carried apart in alpha and does not dim the colour.
    EXPECT_EQ(item.color, Color(disabled.r, 0, 0, disabled.a));
    EXPECT_EQ(list.items[1].graphic->gameObject()->name(), "Over");
}

}  // namespace
}  // namespace eng::test
