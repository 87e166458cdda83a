/*
 * Turns the frame's touches into pointer notifications for UI components. ProcessFrame first
 * brings the layout in line with the screen size, then hands each touch to Press, Move or Release,
 * which share one PointerState per finger. Press finds the element under the finger and records
 * which objects take the press and the drag; Move starts and continues the drag; Release forgets
 * the finger and sends up, click and end-drag, in that order. Handlers may destroy objects, so
 * these are kept as handles and resolved again between notifications.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace eng::ui {
namespace {

// One finger from its pointer-down to its release or cancellation. The objects are handles because
// they may be destroyed while the finger is held.
struct PointerState {
    int fingerId = -1;
    Handle<GameObject> press;
    Handle<GameObject> drag;
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
};

// Fingers now down, and the screen size the layout was last brought in line with. The size starts
// at 0x0, so the first frame with a real screen runs the layout.
struct State {
    std::vector<PointerState> pointers;
    int screenWidth = 0;
    int screenHeight = 0;
};

State& S() {
    static State s;
    return s;
}

template <class H>
bool Takes(const Component* c) {
    return c->isActiveAndEnabled() && ComponentCast<const H>(c) != nullptr;
}

template <class H>
bool HasHandler(const GameObject* o) {
    for (const auto& c : o->components())
        if (Takes<H>(c.get())) return true;
    return false;
}

// The first object, from `o` up through its parents, with a live component taking H.
template <class H>
GameObject* HandlerUp(GameObject* o) {
    // An inactive object or one being destroyed is passed over, and the search goes on with its
    // parent.
    for (; o; o = o->parent())
        if (!o->IsDestroying() && o->activeInHierarchy() && HasHandler<H>(o)) return o;
    return nullptr;
}

// Calls every live component of `o` taking H; components switched off by an earlier one are
// skipped. Returns whether any took it.
template <class H, class Call>
bool Execute(GameObject* o, const char* what, Call&& call) {
    if (!o) return false;
    // Targets are collected before the first call, since a handler may add, remove or destroy
    // components and so upset a loop over components().
    std::vector<WeakRef> targets;
    for (const auto& c : o->components())
        if (Takes<H>(c.get())) targets.emplace_back(c.get());
    for (const WeakRef& ref : targets) {
        auto* c = static_cast<Component*>(ref.Get());
        if (!c || !c->isActiveAndEnabled()) continue;
        detail::Guarded(what, c, [&] { call(*ComponentCast<H>(c)); });
    }
    // True means a taker was found at the start, even if it was switched off before its turn.
    return !targets.empty();
}

// The first handler object up from the hit that took H (as handlers run, not only as found).
template <class H, class Call>
GameObject* ExecuteUp(GameObject* start, const char* what, Call&& call) {
    GameObject* target = HandlerUp<H>(start);
    if (!target) return nullptr;
    Execute<H>(target, what, call);
    return target;
}

PointerEventData MakeData(const PointerState& p, const Touch& t, GameObject* over) {
    PointerEventData e;
    e.pointerId = t.fingerId;
    e.position = t.position;
    e.delta = t.deltaPosition;
    e.pressPosition = p.pressPosition;
    e.pointerCurrentRaycast = over;
    e.pointerPress = p.press.Get();
    e.pointerDrag = p.drag.Get();
    e.dragging = p.dragging;
    e.eligibleForClick = p.eligibleForClick;
    e.useDragThreshold = p.useDragThreshold;
    return e;
}

PointerState* Find(int fingerId) {
    for (auto& p : S().pointers)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

void Erase(int fingerId) {
    auto& v = S().pointers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const PointerState& p) { return p.fingerId == fingerId; }),
            v.end());
}

void Release(const Touch& t, bool clickable);

void Press(const Touch& t) {
    // A finger that begins again while still tracked first has its old press ended as cancelled:
    // pointer-up and end-drag go out, but no click. This keeps one state per finger, which Find
    // relies on.
    if (Find(t.fingerId)) {
        Touch stale = t;
        stale.phase = TouchPhase::Canceled;
        Release(stale, false);
    }
    PointerState p;
    p.fingerId = t.fingerId;
    p.pressPosition = t.position;
    p.eligibleForClick = true;
    GameObject* hit = EventSystem::Raycast(t.position);
    // OnPointerDown may destroy the element that was hit, so the steps after it go through this
    // handle.
    Handle<GameObject> hitRef(hit);
    if (hit) {
        PointerEventData e = MakeData(p, t, hit);
        GameObject* pressed = ExecuteUp<IPointerDownHandler>(
            hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // Nothing takes the press: the click handler stands as the pressed object.
        if (!pressed && hitRef) pressed = HandlerUp<IPointerClickHandler>(hitRef.Get());
        p.press = Handle<GameObject>(pressed);
        if (GameObject* stillHit = hitRef.Get()) {
            if (GameObject* dragger = HandlerUp<IDragHandler>(stillHit)) {
                p.drag = Handle<GameObject>(dragger);
                // Built anew so that the handler sees the press and drag objects just recorded.
                // Its choice about the threshold is copied back below, as this data is only a
                // snapshot.
                PointerEventData init = MakeData(p, t, stillHit);
                Execute<IInitializePotentialDragHandler>(
                    dragger, "OnInitializePotentialDrag",
                    [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(init); });
                p.useDragThreshold = init.useDragThreshold;
            }
        }
    }
    // Stored even when nothing was hit; Move and Release then find the finger but have no object
    // to notify. During the handlers above the finger is not yet in the list.
    S().pointers.push_back(p);
}

void Move(const Touch& t) {
    PointerState* found = Find(t.fingerId);
    // A resting finger sends no drag notifications.
    if (!found || t.deltaPosition == Vec2::Zero()) return;
    const int id = t.fingerId;
    GameObject* dragger = found->drag.Get();
    if (!dragger) return;
    if (!found->dragging) {
        const Vec2 d = t.position - found->pressPosition;
        // Distance is taken from the press position, not from the last frame, so slow movement
        // adds up: three frames of 4 pixels in one direction count as 12. Comparing squares saves
        // the root.
        if (found->useDragThreshold &&
            d.x * d.x + d.y * d.y < EventSystem::kDragThreshold * EventSystem::kDragThreshold)
            return;
        // Set before the data is made, so OnBeginDrag already sees dragging as true.
        found->dragging = true;
        PointerEventData e = MakeData(*found, t, nullptr);
        Execute<IBeginDragHandler>(dragger, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // Handlers may have touched the pointer list (never in practice); look the state up again.
    PointerState* p = Find(id);
    if (!p) return;
    // The drag belongs to another object than the press, as when a list is dragged by a button in
    // it. The pressed object gets its pointer-up now and the click is off; clearing press keeps
    // Release from sending a second pointer-up. Where one object takes both, the press stands and
    // a click is still possible after the drag.
    if (p->press.Get() != p->drag.Get()) {
        if (GameObject* pressed = p->press.Get()) {
            PointerEventData e = MakeData(*p, t, nullptr);
            Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        }
        p = Find(id);
        if (!p) return;
        p->eligibleForClick = false;
        p->press.Reset();
    }
    // Also reached in the frame that begins the drag, so OnBeginDrag is followed at once by an
    // OnDrag.
    if (GameObject* d = p->drag.Get()) {
        PointerEventData e = MakeData(*p, t, nullptr);
        Execute<IDragHandler>(d, "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void Release(const Touch& t, bool clickable) {
    PointerState* found = Find(t.fingerId);
    if (!found) return;
    // The state is copied and erased before any handler runs, so the finger is already forgotten
    // while they work and the copy stays valid whatever happens to the list.
    const PointerState p = *found;
    Erase(t.fingerId);
    Handle<GameObject> over(EventSystem::Raycast(t.position));
    PointerEventData e = MakeData(p, t, over.Get());
    if (GameObject* pressed = p.press.Get())
        Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (clickable && p.eligibleForClick) {
        GameObject* pressed = p.press.Get();
        GameObject* overNow = over.Get();
        // The nearest click handler above the release point must be the pressed object: pressing a
        // button's label and releasing on its icon clicks, as both lead up to the button. If a
        // child took the pointer-down and only its parent takes clicks, no click is sent.
        if (pressed && overNow && HandlerUp<IPointerClickHandler>(overNow) == pressed) {
            e.pointerCurrentRaycast = overNow;
            Execute<IPointerClickHandler>(pressed, "OnPointerClick",
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    // Cancelled touches get here too, so a drag that began is also ended while its object lives.
    if (p.dragging)
        if (GameObject* d = p.drag.Get()) {
            e.pointerCurrentRaycast = over.Get();
            Execute<IEndDragHandler>(d, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
}

// Brings every element in line with its anchors after the screen changed size, so positions read
// through Transforms are current even for elements no one has looked at.
void FollowScreenSize() {
    State& s = S();
    if (s.screenWidth == Screen::width() && s.screenHeight == Screen::height()) return;
    s.screenWidth = Screen::width();
    s.screenHeight = Screen::height();
    std::vector<ElementRecord> records;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        records.clear();
        // The records go unused; the walk is made for its effect on the transforms.
        UiLayout::Walk(*c, records);
    }
}

}  // namespace

GameObject* EventSystem::Raycast(Vec2 screen) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    std::vector<ElementRecord> records;
    // Both loops run against the draw order, so the first match is the topmost element.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        const auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
        records.clear();
        UiLayout::Walk(*canvas, records);
        for (auto r = records.rbegin(); r != records.rend(); ++r) {
            // A skipped element lets the touch through to whatever lies below it, on this canvas
            // or a lower one.
            if (!r->graphic || !r->graphic->raycastTarget() || !r->group.blocksRaycasts || !r->onScreen)
                continue;
            if (r->clipped && !r->clip.Contains(screen)) continue;
            // Tests the four corners rather than screenRect, so a rotated element is not hit in
            // the empty corners of its bounding box.
            if (UiLayout::InsideQuad(r->corners, screen)) return r->object;
        }
    }
    return nullptr;
}

void EventSystem::ProcessFrame() {
    FollowScreenSize();
    // The list is fixed for the frame; handlers only queue input for later frames.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(t);
                break;
            // The last movement before the finger lifted still drags.
            case TouchPhase::Ended:
                Move(t);
                Release(t, true);
                break;
            case TouchPhase::Canceled:
                Move(t);
                Release(t, false);
                break;
        }
    }
    // Comes last so that the tints show what this frame's handlers changed.
    Selectable::RefreshAllTints();
}

void EventSystem::Reset() {
    // Fingers still down are dropped without pointer-up or end-drag, and the cleared size makes
    // the next frame lay out again. Canvases enabled before this stay unlisted until their next
    // OnEnable.
    S() = State{};
    Canvas::ResetRegistry();
    Selectable::ResetRegistry();
}

}  // namespace eng::ui
