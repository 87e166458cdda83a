#pragma once
// Layout of the UI trees: which rectangle an element's anchors refer to, which canvas an element
// belongs to, and the walk that places every active element of a canvas on the screen in draw
// order. Drawing, pointer input and the hosts' lookups all go through the same walk, so what is
// drawn is what is hit.
#include <vector>

#include "engine/MathTypes.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;
class Graphic;
class RectTransform;

// One active element of a canvas, as laid out for this frame. Pointers are valid for the call.
struct ElementRecord {
    GameObject* object = nullptr;
    const RectTransform* rect = nullptr;  // nullptr: the element has no RectTransform (no size)
    Graphic* graphic = nullptr;           // the enabled graphic on the object, if any
    Rect localRect;                       // in the element's own space
    Vec2 corners[4];                      // screen pixels: bottom-left, top-left, top-right, bottom-right
    Rect screenRect;                      // bounding box of the corners
    bool onScreen = true;                 // false when a world-space element could not be projected
    bool clipped = false;                 // a RectMask2D above limits it to `clip`
    Rect clip;
    CanvasGroup::Effect group;  // canvas groups of the element and its parents
};

class UiLayout {
public:
    // The rectangle `object`'s anchors refer to, in its parent's space: the parent's rectangle, the
    // canvas area under a screen-space root canvas, or an empty rectangle at the origin.
    static Rect ParentRectOf(const GameObject* object);
    // The outermost enabled canvas on `object` or above it; nullptr when there is none.
    static Canvas* RootCanvasOf(const GameObject* object);
    // Lays out one root canvas: every active element, parents before children, earlier siblings
    // first (later ones draw on top). Local positions are brought in line with anchors on the way.
    static void Walk(Canvas& canvas, std::vector<ElementRecord>& out);
    // Screen-space corners of an element (see ElementRecord::corners); false when it is not under
    // an enabled canvas or cannot be projected.
    static bool ScreenCorners(const RectTransform& rect, Vec2 out[4]);
    static bool InsideQuad(const Vec2 corners[4], Vec2 point);
    static Rect BoundsOf(const Vec2 corners[4]);
    // Maps a screen point into an element's local space through its screen corners.
    static Vec2 ScreenToLocal(const Vec2 corners[4], const Rect& localRect, Vec2 screen);
};

}  // namespace eng::ui
