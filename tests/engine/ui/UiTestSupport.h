#pragma once
// A small UI scene kit for the UI tests: canvases, elements and scripted fingers.
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLocator.h"

namespace eng::test {

class UiTest : public EngineTest {
protected:
    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0.0f) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<ui::RectTransform>();
        o->AddComponent<ui::Canvas>([&](ui::Canvas& c) {
            c.SetSortingOrder(sortingOrder);
            c.SetMatchWidthOrHeight(match);
        });
        o->AddComponent<ui::GraphicRaycaster>();
        return o;
    }
    // An element under `parent` with anchors, pivot, anchored position and size delta; with an
    // image unless told otherwise.
    static GameObject* MakeElement(const std::string& name, GameObject* parent, Vec2 anchorMin,
                                   Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size, bool image = true) {
        GameObject* o = GameObject::Create(name, &parent->transform());
        o->AddComponent<ui::RectTransform>([&](ui::RectTransform& r) {
            r.SetAnchors(anchorMin, anchorMax);
            r.SetPivot(pivot);
            r.SetSizeDelta(size);
            r.SetAnchoredPosition(position);
        });
        if (image) o->AddComponent<ui::Image>();
        return o;
    }
    // A centred box of the given size at an offset from the parent's centre.
    static GameObject* MakeBox(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                               bool image = true) {
        const Vec2 half{0.5f, 0.5f};
        return MakeElement(name, parent, half, half, half, position, size, image);
    }
    static GameObject* MakeFullScreen(const std::string& name, GameObject* parent) {
        return MakeElement(name, parent, Vec2::Zero(), Vec2::One(), {0.5f, 0.5f}, Vec2::Zero(), Vec2::Zero());
    }

    static void Down(Vec2 p, int finger = 0) { Input::QueueTouch(finger, TouchEvent::Down, p); }
    static void MoveTo(Vec2 p, int finger = 0) { Input::QueueTouch(finger, TouchEvent::Move, p); }
    static void Up(Vec2 p, int finger = 0) { Input::QueueTouch(finger, TouchEvent::Up, p); }
    // A finger goes down and comes up at `p` (two frames).
    static void Tap(Vec2 p, int finger = 0) {
        Down(p, finger);
        Up(p, finger);
        Frames(2);
    }
};

// Records the pointer notifications its object takes, as "name.kind".
struct PointerProbe : Component, ui::IPointerDownHandler, ui::IPointerUpHandler, ui::IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void OnPointerDown(const ui::PointerEventData&) override { log->push_back(label + ".down"); }
    void OnPointerUp(const ui::PointerEventData&) override { log->push_back(label + ".up"); }
    void OnPointerClick(const ui::PointerEventData&) override { log->push_back(label + ".click"); }
};

// The element's rectangle on the screen, in pixels.
inline Rect ScreenRectOf(GameObject* o) {
    Rect r;
    EXPECT_TRUE(ui::UiLocator::ScreenRect(*o->GetComponent<ui::RectTransform>(), &r)) << o->name();
    return r;
}

}  // namespace eng::test
