/*
 * Sends scripted touches through the input queue and checks which object hears them. The fixture
 * stacks a button over a full-screen background on one canvas; probes on both write to a shared
 * log while a click listener counts. Tests queue touches, run frames so that they are delivered,
 * then compare log and count. Some ask the raycast directly, without a touch, to check which
 * element lies on top.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLocator.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

using ui::Button;

// The middle of the 1080x1920 screen, where the button also has its centre.
constexpr Vec2 kCentre{540, 960};
constexpr Vec2 kCorner{50, 50};  // on the background, away from the button

class PointerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        main = MakeCanvas("Main");
        // The background is created before the button, so it lies beneath it among the canvas's
        // children.
        back = MakeFullScreen("Back", main);
        AddProbe(back, "back");
        ok = MakeBox("Ok", main, Vec2::Zero(), {200, 100});
        ok->AddComponent<Button>();
        AddProbe(ok, "ok");
        // The label covers the whole button and has no probe or click handler of its own, so a
        // touch that lands on it has to be passed up to the button.
        GameObject* label = MakeFullScreen("Label", ok);
        label->AddComponent<ui::Text>([](ui::Text& t) { t.SetText("OK"); });
        button()->onClick.Add(Callback<>::Bind(ok, 1, [this] { ++clicks; }));
    }
    void AddProbe(GameObject* o, const std::string& label) {
        // The lambda captures by reference, which holds because the component is set up during
        // this call. The probe keeps a pointer to the fixture's log, so the log has to outlive it.
        o->AddComponent<PointerProbe>([&](PointerProbe& p) {
            p.log = &log;
            p.label = label;
        });
    }
    Button* button() const { return ok->GetComponent<Button>(); }

    GameObject* main = nullptr;
    GameObject* back = nullptr;
    GameObject* ok = nullptr;
    std::vector<std::string> log;
    int clicks = 0;
};

using Log = std::vector<std::string>;

TEST_F(PointerTest, DownUpAndClickGoWhereThePressWas) {
    // A tap on the button's label reaches the button; the background hears nothing.
    Tap(kCentre + Vec2(60, 30));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"ok.down", "ok.up", "ok.click"}));

    // Pressed on the button, released on the background: pointer-up to the button, no click.
    log.clear();
    Down(kCentre);
    Frames(1);
    EXPECT_TRUE(button()->isPressed());
    // Move and release are queued together and handled in the frames that follow. The release goes
    // to the object that took the press, not to the one now under the finger.
    MoveTo(kCorner);
    Up(kCorner);
    Frames(2);
    EXPECT_EQ(log, (Log{"ok.down", "ok.up"}));
    EXPECT_FALSE(button()->isPressed());

    // Pressed outside, released over the button: neither clicks.
    log.clear();
    Down(kCorner);
    Frames(1);
    MoveTo(kCentre);
    Up(kCentre);
    Frames(2);
    EXPECT_EQ(log, (Log{"back.down", "back.up"}));

    // A cancelled touch releases without a click.
    log.clear();
    Down(kCentre);
    Input::QueueTouch(0, TouchEvent::Cancel, kCentre);
    Frames(2);
    EXPECT_EQ(log, (Log{"ok.down", "ok.up"}));
    // Still 1 from the first tap: none of the three later gestures added a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, UpperCanvasesBlockOrPassTouches) {
    struct Case {
        const char* what;
        float alpha;
        bool blocks, raycasterOn, raycastTarget, active;
        bool okClicked;
    };
    // Only the first two rows stop the touch. Alpha 0 does not let it through; blocking depends on
    // the group's flag, the raycaster, the raycast target and the active state, and switching off
    // any one of them lets the button be clicked.
    const Case cases[] = {
        {"opaque window", 1, true, true, true, true, false},
        {"transparent window still blocking", 0, true, true, true, true, false},
        {"window not blocking raycasts", 1, false, true, true, true, true},
        {"window's raycaster switched off", 1, true, false, true, true, true},
        {"shade is no raycast target", 1, true, true, false, true, true},
        {"window hidden", 1, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        GameObject* window = MakeCanvas("Window", 1);
        window->AddComponent<ui::CanvasGroup>([&](ui::CanvasGroup& g) {
            g.SetAlpha(c.alpha);
            g.SetBlocksRaycasts(c.blocks);
        });
        GameObject* shade = MakeFullScreen("Shade", window);
        shade->GetComponent<ui::Image>()->SetRaycastTarget(c.raycastTarget);
        window->GetComponent<ui::GraphicRaycaster>()->SetEnabled(c.raycasterOn);
        window->SetActive(c.active);
        // The shade must be the hit exactly when the button is not to be clicked, so the raycast
        // and the tap below have to agree.
        EXPECT_EQ(ui::EventSystem::Raycast(kCentre) == shade, !c.okClicked) << c.what;
        clicks = 0;
        Tap(kCentre);
        EXPECT_EQ(clicks, c.okClicked ? 1 : 0) << c.what;
        // The window has to go before the next case, or it could still cover the button there.
        Destroy(window);
        Frames(1);
    }
}

TEST_F(PointerTest, AButtonThatIsNotInteractableCatchesTheTouchAndDoesNothing) {
    // The first pass switches off the button itself, the second a group on its canvas.
    for (int way = 0; way < 2; ++way) {
        if (way == 0) button()->SetInteractable(false);
        if (way == 1)
            main->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.SetInteractable(false); });
        log.clear();
        Tap(kCentre);
        EXPECT_EQ(clicks, 0) << way;
        // The touch stopped at the button: the background beneath took nothing.
        EXPECT_EQ(log, (Log{"ok.down", "ok.up", "ok.click"})) << way;
        EXPECT_EQ(ok->GetComponent<ui::Image>()->tint(), button()->colors().disabledColor) << way;
        // Restores the button's own flag, so that in the second pass the group alone disables it.
        button()->SetInteractable(true);
    }
}

TEST_F(PointerTest, TwoFingersOnOneButtonInOneFrameClickTwiceUnlessTheFirstClickHidesIt) {
    // Both fingers land within the button, which spans x 440 to 640, and both presses arrive in
    // the same frame.
    Down(kCentre, 1);
    Down(kCentre + Vec2(10, 0), 2);
    Frames(1);
    EXPECT_EQ(ok->GetComponent<ui::Image>()->tint(), button()->colors().pressedColor);
    Up(kCentre, 1);
    Up(kCentre + Vec2(10, 0), 2);
    Frames(1);
    // Each finger keeps its own press, so two releases in one frame make two clicks.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ok->GetComponent<ui::Image>()->tint(), button()->colors().normalColor);

    // A click that closes the window: the second finger's release finds no button.
    button()->onClick.Add(Callback<>::Bind(ok, 2, [this] { ok->SetActive(false); }));
    clicks = 0;
    Down(kCentre, 1);
    Down(kCentre, 2);
    Frames(1);
    Up(kCentre, 1);
    Up(kCentre, 2);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TopMostCanvasWinsBySortingOrderThenHierarchy) {
    GameObject* low = MakeCanvas("Low", -1);
    GameObject* lowImage = MakeFullScreen("LowImage", low);
    EXPECT_EQ(ui::EventSystem::Raycast(kCorner), back) << "sorting order -1 lies beneath 0";
    GameObject* later = MakeCanvas("Later", 0);
    GameObject* laterImage = MakeFullScreen("LaterImage", later);
    EXPECT_EQ(ui::EventSystem::Raycast(kCorner), laterImage) << "same order: the later canvas is on top";
    // A changed sorting order takes effect at the next raycast: 5 lifts the canvas above both
    // canvases at 0, although it was created before one of them.
    low->GetComponent<ui::Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(ui::EventSystem::Raycast(kCorner), lowImage);

    // The headless host's lookup finds the element by name or path tail.
    Vec2 c;
    ASSERT_TRUE(ui::UiLocator::FindScreenCenter("Main/Ok", &c));
    EXPECT_EQ(c, kCentre);
    EXPECT_FALSE(ui::UiLocator::FindScreenCenter("Nothing", &c));
}

TEST_F(PointerTest, WorldSpaceCanvasesReachTheScreenThroughTheCameraProjection) {
    // Overlay canvases lie above world-space ones; take the menu out of the way.
    main->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
    // A 2x1 world-unit canvas at (10, 20), as a button that travels with the rocket.
    GameObject* world = GameObject::Create("WorldCanvas");
    world->transform().SetPosition({10, 20, 0});
    // The size is in world units here, so the canvas covers x 9 to 11 and y 19.5 to 20.5.
    world->AddComponent<ui::RectTransform>([](ui::RectTransform& r) { r.SetSizeDelta({2, 1}); });
    world->AddComponent<ui::Canvas>([](ui::Canvas& c) { c.SetRenderMode(ui::RenderMode::WorldSpace); });
    world->AddComponent<ui::GraphicRaycaster>();
    GameObject* fire = MakeFullScreen("Fire", world);
    int fired = 0;
    fire->AddComponent<Button>()->onClick.Add(Callback<>::Bind(fire, 1, [&] { ++fired; }));

    EXPECT_NE(ui::EventSystem::Raycast({500, 1000}), fire) << "no camera, nothing to hit";
    // The main camera: 50 pixels per world unit, world (0, 0) at the screen's origin.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({10.8f, 19.2f, -10});
    // The orthographic size is half the view height: 38.4 units over 1920 pixels make 50 pixels
    // per unit. The canvas therefore covers x 450 to 550 and y 975 to 1025 on the screen.
    cam->AddComponent<Camera>([](Camera& c) { c.SetOrthographicSize(19.2f); });
    EXPECT_EQ(ui::EventSystem::Raycast({500, 1000}), fire);
    EXPECT_EQ(ui::EventSystem::Raycast({540, 1020}), fire);
    // Two units to the right are 100 pixels, so the canvas now covers x 550 to 650: the old point
    // misses and (600, 1000) is its centre.
    world->transform().SetPosition({12, 20, 0});
    EXPECT_NE(ui::EventSystem::Raycast({500, 1000}), fire) << "the canvas moved on";
    Tap({600, 1000});
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace eng::test
