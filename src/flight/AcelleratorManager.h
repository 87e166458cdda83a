#pragma once
// The throttle: the press area (holding it raises the throttle, lifting the finger lets it fall),
// the first press that launches a flight, the scripted throttles of the stage detach and of the
// final explosion, the flame sizes that go with the throttle, the overheat warning and the slow
// motion that the first overheat warning of an installation starts.
//
// The throttle is one slider (0..1): SliderAccelerator here, AccelBarControlle::Bar and the
// rocket's Accelerator are the same slider. Its tweens run on the tween facility's default time
// base (unscaled from the start-up on), so the slow motion does not slow them.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Slider.h"
#include "frame/MonoSingleton.h"

class AcelleratorManager : public MonoSingleton<AcelleratorManager>,
                           public eng::ui::IPointerDownHandler,
                           public eng::ui::IPointerUpHandler {
public:
    // Tween ids: the throttle's rise and fall, and the release after the automatic restart.
    static constexpr const char* kAccelSpeed = "AccelSpeed";
    static constexpr const char* kAutoAccelSpeed = "AutoAccelSpeed";
    // The overheat warning's fades.
    static constexpr const char* kAnimCool = "AnimCool";

    // The press area is held (the heat effects read it).
    static inline bool AcceleratorOn = false;
    // The throttle floor: fuel burns only above it; a release tweens toward minAccel - 0.1.
    static inline float minAccel = 0.0f;
    // No overheat warning has shown since the app started; survives scene reloads.
    static inline bool _firstCool = true;

    // The start hint on the pad, in two versions; StartText is the one chosen.
    eng::Handle<eng::GameObject> StartTextOld;
    eng::Handle<eng::GameObject> StartTextNew;
    eng::Handle<eng::GameObject> StartText;
    // The overheat warning's text in two versions, and its group (faded, shown and hidden).
    eng::Handle<eng::GameObject> CoolTextOld;
    eng::Handle<eng::GameObject> CoolTextNew;
    eng::Handle<eng::ui::CanvasGroup> CoolTextAlpha;
    eng::Handle<eng::ui::Slider> SliderAccelerator;
    // The cross-promotion container, hidden while the warning shows.
    eng::Handle<eng::GameObject> CrossPromoBox;

    bool _first = false;  // the first press of this flight has happened
    // Presses and releases are accepted; the rocket clears it when the tank empties and at the
    // overheat explosion, and sets it again at its automatic restart.
    bool Enable = true;
    bool isLock = false;       // a scripted throttle runs: no input for the rest of the flight
    float DeltaSecond = 0.0f;  // seconds per unit of throttle for the fall after a release
    bool _coolEnable = false;  // the overheat warning shows
    bool _isStart = false;     // launched from here: releases are accepted from now on
    bool _isNeedConection = false;  // the first press of a flight asks the connection check
    float _timeStart = 2.3f;        // seconds of the throttle's rise on a press
    bool isToSlow = false;          // the slow motion lowers the time scale

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnPointerDown(const eng::ui::PointerEventData& eventData) override;
    void OnPointerUp(const eng::ui::PointerEventData& eventData) override;

    // A press (fireOn: the engine fires).
    void EnableAccelerator(bool fireOn);
    // A release; also the rocket's on an empty tank and after its automatic restart.
    void DisableAccelerator();
    // The scripted boost after a stage detach: 0.3, up to 0.8, then down to 0; input locked.
    void SetAccelerated();
    // The scripted throttle of the final explosion; input locked.
    void SetAcceleratedExplosion();
    // Every active flame grows to full size over `time` seconds; nothing while descending.
    void SetMaxFireSize(float time);
    // Every active flame drops to size 0 at once; nothing while descending.
    void SetZeroFireSize();
    // The overheat warning; `force` shows it again after an overheat explosion (once per run).
    void ShowCool(bool force);
    void HiddenCool();
    // Recomputes the fall speed after a release from the top speed.
    void UpdateData();
    // The first-time slow motion, on the dispatcher's per-frame list.
    void SlowMotion();

private:
    void ChooseTexts();
    void TweenThrottle(float to, float seconds);
    bool Descending() const;
};
