/*
 * Queues touch and key events and turns them once per frame into a steady picture that game code
 * polls. QueueTouch and QueueKey only append; BeginFrame applies both queues, and the getters read
 * the result until the next BeginFrame. A finger or key that changes state is settled for that
 * frame and its later events are carried over, so a press and release that arrive together show up
 * on two successive frames. All of it lives in one State, which Reset replaces.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/EngineModules.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

// Enough for any burst of real input between two frames; beyond it the host is queueing without
// running frames, and dropping is better than growing without bound.
constexpr size_t kMaxQueued = 4096;
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

struct QueuedTouch {
    int fingerId;
    TouchEvent event;
    Vec2 position;
};

struct QueuedKey {
    KeyCode key;
    bool down;
};

struct TouchSlot {
    Touch touch;
    Vec2 previous;
    // Time of the last frame in which the touch began, moved or ended; deltaTime is measured from
    // it.
    double lastChange = 0.0;
};

struct State {
    std::vector<TouchSlot> slots;
    std::vector<Touch> visible;
    std::vector<QueuedTouch> touchQueue;
    std::vector<QueuedKey> keyQueue;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    bool hasPointer = false;
    Vec2 lastPointer;
    bool warnedOverflow = false;
};

State& S() {
    static State s;
    return s;
}

// Index 0 doubles as "no key": out-of-range codes fold into it, and callers ignore it.
size_t KeyIndex(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyCount ? i : 0;
}

TouchSlot* FindSlot(int fingerId) {
    for (auto& s : S().slots)
        if (s.touch.fingerId == fingerId) return &s;
    return nullptr;
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

void ApplyTouches(double now) {
    State& s = S();
    // Touches that ended last frame leave the list.
    s.slots.erase(std::remove_if(s.slots.begin(), s.slots.end(),
                                 [](const TouchSlot& t) {
                                     return t.touch.phase == TouchPhase::Ended ||
                                            t.touch.phase == TouchPhase::Canceled;
                                 }),
                  s.slots.end());
    for (auto& t : s.slots) {
        // Saved before the queued events overwrite the position, since the frame's delta is taken
        // against it.
        t.previous = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
    }

    // A finger that changed state this frame (began or ended) takes no further events until the
    // next frame; they keep their order in the queue.
    std::vector<int> settled;
    std::vector<QueuedTouch> carried;
    std::vector<QueuedTouch> queue;
    queue.swap(s.touchQueue);
    for (const QueuedTouch& ev : queue) {
        // Down, Move, Up for one finger in a single queue gives Began now; Move and Up wait, and
        // the next frame reports Ended.
        if (Contains(settled, ev.fingerId)) {
            carried.push_back(ev);
            continue;
        }
        TouchSlot* slot = FindSlot(ev.fingerId);
        switch (ev.event) {
            case TouchEvent::Down:
                // A second Down for a finger already tracked only moves it and does not begin a
                // new touch.
                if (slot) {
                    slot->touch.position = ev.position;
                } else {
                    TouchSlot fresh;
                    fresh.touch.fingerId = ev.fingerId;
                    fresh.touch.position = ev.position;
                    fresh.touch.phase = TouchPhase::Began;
                    fresh.previous = ev.position;
                    fresh.lastChange = now;
                    s.slots.push_back(fresh);
                    settled.push_back(ev.fingerId);
                }
                break;
            case TouchEvent::Move:
                if (slot) slot->touch.position = ev.position;
                break;
            case TouchEvent::Up:
            case TouchEvent::Cancel:
                // An Up or Cancel for an unknown finger is dropped.
                if (!slot) break;
                slot->touch.position = ev.position;
                slot->touch.phase = ev.event == TouchEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                settled.push_back(ev.fingerId);
                break;
        }
    }
    // Carried events go back first, so anything queued later lands behind them.
    s.touchQueue.swap(carried);

    s.visible.clear();
    for (auto& t : s.slots) {
        Touch& touch = t.touch;
        if (touch.phase == TouchPhase::Began) {
            touch.deltaPosition = Vec2::Zero();
            touch.deltaTime = 0.0f;
        } else {
            // Several moves in a frame merge: from x 10 through 14 to 20 gives one delta of 10.
            touch.deltaPosition = touch.position - t.previous;
            const bool changed = touch.deltaPosition != Vec2::Zero() || touch.phase != TouchPhase::Stationary;
            // Only a stationary touch becomes Moved; one that ended while moving keeps its ending
            // phase.
            if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vec2::Zero())
                touch.phase = TouchPhase::Moved;
            if (changed) {
                // A finger that moves at 1.00, rests, and moves again at 1.05 reports 0.05, not
                // the length of one frame.
                touch.deltaTime = static_cast<float>(now - t.lastChange);
                t.lastChange = now;
            } else {
                touch.deltaTime = 0.0f;
            }
        }
        s.visible.push_back(touch);
    }
    if (!s.visible.empty()) {
        // Stays set after the last finger lifts, so mousePosition keeps returning the final
        // position.
        s.hasPointer = true;
        s.lastPointer = s.visible.front().position;
    }
}

void ApplyKeys() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    std::vector<KeyCode> settled;
    std::vector<QueuedKey> carried;
    std::vector<QueuedKey> queue;
    queue.swap(s.keyQueue);
    for (const QueuedKey& ev : queue) {
        if (std::find(settled.begin(), settled.end(), ev.key) != settled.end()) {
            carried.push_back(ev);
            continue;
        }
        const size_t i = KeyIndex(ev.key);
        if (i == 0) continue;
        // Only real changes count: a repeated down for a held key, or an up for a released one, is
        // swallowed without settling the key.
        if (ev.down && !s.held[i]) {
            s.held[i] = true;
            s.down[i] = true;
            settled.push_back(ev.key);
        } else if (!ev.down && s.held[i]) {
            s.held[i] = false;
            s.up[i] = true;
            settled.push_back(ev.key);
        }
    }
    s.keyQueue.swap(carried);
}

bool Room() {
    State& s = S();
    // Both queues share the limit, so 4000 waiting touches leave space for 96 keys. BeginFrame
    // clears the warning flag, which allows one warning per frame.
    if (s.touchQueue.size() + s.keyQueue.size() < kMaxQueued) return true;
    if (!s.warnedOverflow) {
        Log::Warning("Input queue is full; input events are dropped until the next frame runs");
        s.warnedOverflow = true;
    }
    return false;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().visible.size());
}

Touch Input::GetTouch(int index) {
    const auto& v = S().visible;
    assert(index >= 0 && index < static_cast<int>(v.size()));
    // Where asserts are compiled out, a bad index yields a default Touch.
    if (index < 0 || index >= static_cast<int>(v.size())) return Touch{};
    return v[static_cast<size_t>(index)];
}

// The list behind this reference is rebuilt by the next BeginFrame, so copy what must last longer.
const std::vector<Touch>& Input::touches() {
    return S().visible;
}

Vec2 Input::mousePosition() {
    const State& s = S();
    if (!s.visible.empty()) return s.visible.front().position;
    if (s.hasPointer) return s.lastPointer;
    return {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

bool Input::GetKey(KeyCode key) {
    return KeyIndex(key) != 0 && S().held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyIndex(key) != 0 && S().down[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyIndex(key) != 0 && S().up[KeyIndex(key)];
}

void Input::QueueTouch(int fingerId, TouchEvent event, Vec2 screenPosition) {
    if (!Room()) return;
    S().touchQueue.push_back({fingerId, event, screenPosition});
}

void Input::QueueKey(KeyCode key, bool down) {
    if (KeyIndex(key) == 0 || !Room()) return;
    S().keyQueue.push_back({key, down});
}

void Input::BeginFrame() {
    S().warnedOverflow = false;
    ApplyTouches(Time::UnscaledTimeAsDouble());
    ApplyKeys();
}

void Input::Reset() {
    // Also discards events still queued and forgets the last pointer position.
    S() = State{};
}

namespace modules {

void InputBeginFrame() {
    // Input is applied first, so whatever the event system reads from it belongs to the new frame.
    Input::BeginFrame();
    ui::EventSystem::ProcessFrame();
}

void InputReset() {
    Input::Reset();
    ui::EventSystem::Reset();
}

}  // namespace modules
}  // namespace eng
