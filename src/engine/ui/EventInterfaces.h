#pragma once
// Pointer notifications of the UI. A component takes one by deriving from the handler interface
// beside its component base; the event system calls it only while the component is active and
// enabled. Pointer-down, click and the drag family go to the first object, from the element under
// the finger up through its parents, that has a component taking that notification, and to every
// such component on that object. Pointer-up goes to the object that took the pointer-down.
#include "engine/MathTypes.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

// What a handler learns of the finger. The object pointers are valid for the call only.
struct PointerEventData {
    int pointerId = -1;                           // the finger id
    Vec2 position;                                // screen pixels, origin at the bottom left
    Vec2 delta;                                   // movement since the previous frame
    Vec2 pressPosition;                           // where the finger went down
    GameObject* pointerCurrentRaycast = nullptr;  // the element under the finger, when it was looked up
    GameObject* pointerPress = nullptr;           // the object that took the pointer-down
    GameObject* pointerDrag = nullptr;            // the object that takes the drag notifications
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler may clear it so that a drag starts with the first movement.
    bool useDragThreshold = true;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Released over the same object that took the press, with no drag taken over by another object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Right after the pointer-down, on the object that would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace eng::ui
