/*
 * Turns the first touch into begin, end, move and swipe events. UpdateThis caches the touch
 * position, lets TouchSwipe follow the touch's phase, then compares the touch count with _isTouch
 * to raise a begin or an end. TouchSwipe hands moves to SwipeCheck, which picks a direction and
 * passes it to EventSwipeOnScreen. The three events are static and so outlive the object, which is
 * why OnDestroy clears them.
 */
#include "flight/ControlManager.h"

#include <cmath>

#include "frame/SafetyAction.h"
#include "frame/UpdateManager.h"

void ControlManager::Start() {
    _cacheVector = {0.0f, 0.0f};
    UpdateManager::UpdateThis.Add(this, &ControlManager::UpdateThis);
}

void ControlManager::OnDestroy() {
    UpdateManager::UpdateThis.Remove(this, &ControlManager::UpdateThis);
    // The next scene's listeners subscribe again on their first frames.
    IsTouch.Clear();
    IsMove.Clear();
    IsSwipe.Clear();
    MonoSingleton<ControlManager>::OnDestroy();
}

void ControlManager::UpdateThis() {
    if (!Enable) {
        // Without an origin SwipeCheck rejects moves, so a finger held down while Enable comes
        // back gives no swipe until a new touch begins.
        firstPressPos = {0.0f, 0.0f};
        return;
    }
    const int count = eng::Input::touchCount();
    if (count > 0) {
        const eng::Touch touch = eng::Input::GetTouch(0);
        if (touch.position.x != _cacheVector.x || touch.position.y != _cacheVector.y) {
            _cacheVector = touch.position;
            // _isTouch is still false on the frame a touch arrives, so that frame raises a begin
            // and no move.
            if (_isTouch) EventMoveScreen(_cacheVector);
        }
        TouchSwipe(touch);
    }
    if (_isTouch) {
        if (count == 0) {
            _isTouch = false;
            EventTapToScreen(_cacheVector, false);
        }
        return;
    }
    if (count > 0) {
        _isTouch = true;
        EventTapToScreen(_cacheVector, true);
    }
}

void ControlManager::TouchSwipe(const eng::Touch& touch) {
    switch (touch.phase) {
        case eng::TouchPhase::Began:
            _cacheVector = eng::Input::mousePosition();
            firstPressPos = _cacheVector;
            break;
        case eng::TouchPhase::Moved:
            // A move always has a duration; guard anyway so a zero never becomes infinity.
            _delta = touch.deltaTime > 0.0f ? touch.deltaPosition / touch.deltaTime : eng::Vec2{0.0f, 0.0f};
            _cacheVector = touch.position;
            secondPressPos = touch.position;
            SwipeCheck(_delta);
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Canceled:
            _lastSwipe = ControlAction::tap;
            break;
        case eng::TouchPhase::Stationary:
            break;
    }
}

void ControlManager::SwipeCheck(eng::Vec2 delta) {
    if (firstPressPos.x == 0.0f && firstPressPos.y == 0.0f) return;
    currentSwipe = secondPressPos - firstPressPos;
    const float length = std::sqrt(currentSwipe.x * currentSwipe.x + currentSwipe.y * currentSwipe.y);
    _normalSwipe = length > 0.00001f ? currentSwipe / length : eng::Vec2{0.0f, 0.0f};
    const float t = SensetiveSwipe;
    const float v = SensetiveSwipeDelta;
    const eng::Vec2 n = _normalSwipe;
    // A part of the unit vector below 0.5 means the drag is within 30 degrees of the other axis. A
    // drag of (60, 130) has n of about (0.42, 0.91): it is upright and longer than 120 pixels, so
    // it is an up swipe. A drag of (130, 130) gives 0.71 twice and is neither upright nor level.
    const bool upright = -0.5f < n.x && n.x < 0.5f;
    const bool level = -0.5f < n.y && n.y < 0.5f;
    ControlAction action;
    if ((currentSwipe.y > t || delta.y > v) && upright) {
        action = ControlAction::upSwipe;
    } else if ((currentSwipe.y < -t || delta.y < -v) && upright) {
        action = ControlAction::downSwipe;
    } else if ((currentSwipe.x < -t || delta.x < -v) && level) {
        action = ControlAction::leftSwipe;
    } else if ((currentSwipe.x > t || delta.x > v) && level) {
        action = ControlAction::rightSwipe;
    } else {
        // The origin stays, so a short or slanted drag can still become a swipe on a later move.
        return;
    }
    // A new origin, so one long drag can give several swipes.
    _cacheVector = eng::Input::mousePosition();
    firstPressPos = _cacheVector;
    EventSwipeOnScreen(action);
}

void ControlManager::EventMoveScreen(eng::Vec2 position) {
    if (Enable) SafetyAction::SafeInvoke(IsMove, position);
}

void ControlManager::EventTapToScreen(eng::Vec2 position, bool status) {
    if (Enable) SafetyAction::SafeInvoke(IsTouch, position, status);
}

void ControlManager::EventSwipeOnScreen(ControlAction action) {
    if (!Enable) return;
    // Repeats are dropped until the touch ends and resets _lastSwipe to tap: up, up, down in one
    // drag raises one up and one down.
    if (action != _lastSwipe) SafetyAction::SafeInvoke(IsSwipe, action);
    _lastSwipe = action;
}
