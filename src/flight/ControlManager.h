#pragma once
// The raw touch reader. Each frame it reads the first touch of the device's list, apart from the UI,
// and raises three events: IsTouch when a touch begins and when the last one has gone, IsMove on
// every frame a held touch moved (from its second frame on), and IsSwipe when a swipe in a new
// direction is recognised. While Enable is off it raises nothing.
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/MathTypes.h"
#include "frame/MonoSingleton.h"

enum class ControlAction : int32_t { upSwipe = 0, downSwipe = 1, rightSwipe = 2, leftSwipe = 3, tap = 4 };

class ControlManager : public MonoSingleton<ControlManager> {
public:
    // Screen position and true when the touch began, false when it ended.
    static inline eng::Event<eng::Vec2, bool> IsTouch;
    static inline eng::Event<eng::Vec2> IsMove;
    static inline eng::Event<ControlAction> IsSwipe;

    float SensetiveSwipe = 120.0f;       // pixels
    float SensetiveSwipeDelta = 450.0f;  // pixels per second
    ControlAction _lastSwipe = ControlAction::tap;
    bool Enable = false;
    bool _isTouch = false;
    eng::Vec2 firstPressPos;  // the swipe origin; (0, 0): none
    eng::Vec2 secondPressPos;
    eng::Vec2 currentSwipe;
    eng::Vec2 _cacheVector;
    eng::Vec2 _delta;
    eng::Vec2 _normalSwipe;

    void Start() override;
    void OnDestroy() override;

    void UpdateThis();
    void TouchSwipe(const eng::Touch& touch);
    void SwipeCheck(eng::Vec2 delta);
    void EventMoveScreen(eng::Vec2 position);
    void EventTapToScreen(eng::Vec2 position, bool status);
    void EventSwipeOnScreen(ControlAction action);
};
