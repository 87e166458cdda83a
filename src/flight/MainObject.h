#pragma once
// The rocket: the state of the one flight a scene load allows, its best height, fuel, temperature,
// speed and tank, the per-frame climb and the flight tick, a step that reschedules itself every
// 0.025 s of scaled time from the rocket's first frame to the end of the flight.
//
// A flight goes: on the pad (inMenu) -> climb (isLaunch, isStart; LaunchBegin) -> end of climb
// (GameOver; EndFly, or the overheat explosion with Boom) -> descent (isEnd, isFaling; with the
// collect phase, CollectFalling, when it is due) -> hand-over to the results or world-move window
// (FinishAfterFall). Boom, isUp, isExplosion, isExplosionCompleted and isEnd stay set until the
// scene reloads: every flight starts with a new scene and a new rocket.
//
// Almost every other component reads these flags; the rocket is reached through Single().
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Slider.h"
#include "flight/SkinBox.h"

class MainObject : public eng::Component {
public:
    // The rocket: set at its creation; when unset or destroyed, the first rocket in the scene is
    // cached and returned (nullptr when there is none).
    static MainObject* Single();
    static inline eng::Handle<MainObject> _single;
    // Throttle below which an empty-tank move-up skin drops its lower stage.
    static inline float _accelToDetach = 0.35f;

    // Set by the extra-fuel pickup when its video ends, whatever the outcome; the next unpaused
    // frame restarts the engine (SetAutoStart).
    bool isFuelRV = false;
    // Set by the final-explosion button after a finished video; the next unpaused frame starts it.
    bool isExplosionRV = false;
    // The final explosion was started in this flight; the automatic one does not start again.
    bool isExplosionCompleted = false;
    // Paused for an in-flight video: neither the climb nor the tick does anything.
    bool isPause = false;

    // Raised once per flight at the launch (subscribers see isStart still false and inMenu still
    // true) and at the end of the climb. Static so that components subscribe whenever they are
    // created; subscribers remove themselves, mostly in their handler. Raised only when someone
    // listens.
    static inline eng::Event<> LaunchBeganAction;
    static inline eng::Event<> LaunchEndAction;

    float _minusTemp = 0.0f;  // temperature lost per tick while the engine is off
    float _plusTemp = 0.0f;   // temperature gained per tick at full throttle while it fires
    bool GameOver = false;    // the climb is over
    bool isFaling = false;    // descending (also after the overheat explosion); blocks throttle input

    // The best height of this flight, world units: the highest tracker height the tick has seen.
    float CurrentHeight() const { return _currentHeight; }
    float _currentHeight = 0.0f;

    float _maxSpeed = 0.0f;     // world units per second at full throttle
    float _temperature = 0.0f;  // accumulator; the temperature bar shows it within its range

    // Fuel left. Writing through SetCurrentFuel keeps it within [0, TotalFuel - 1]; the burn writes
    // the field directly, so the last burn may leave it a little below 0.
    float CurrentFuel() const { return _currentFuel; }
    void SetCurrentFuel(float fuel);
    float _currentFuel = 0.0f;

    float _zoomCamera = 0.0f;  // camera zoom factor, set at launch
    bool isUp = false;         // the upper stage flies on: no burn, no heat, no overheat
    bool isStart = false;      // the climb runs
    float TotalFuel = 0.0f;    // tank size
    bool Boom = false;         // the overheat explosion happened
    // The selected skin; the scene or the rocket skins set it before the rocket's first frame.
    eng::Handle<SkinBox> Skin;
    bool inMenu = true;  // on the pad with the menu showing
    bool isLaunch = false;
    bool CollectFalling = false;  // the collect phase runs
    bool isExplosion = false;     // the final explosion has started
    // The throttle slider (0..1), taken from the throttle bar holder on the first frame.
    eng::Handle<eng::ui::Slider> Accelerator;
    // The temperature bar (0..1), taken from the HUD bars at launch.
    eng::Handle<eng::ui::Slider> _temperatureBar;

    // The engine fires. Switching it on makes the body kinematic at once.
    bool FireOn() const { return _fireOn; }
    void FireOn(bool on);
    bool _fireOn = false;

    bool isEnd = false;  // the start of the descent has run

    void Awake() override;
    void Start() override;
    // The climb, once per rendered frame (the engine's own per-frame call).
    void Update() override;

    // Re-reads tank, heat rates and top speed; the tank is full again.
    void RefreshUpgrade();
    // The launch, at the first press of the flight.
    void LaunchBegin();
    // The flight tick; it reschedules itself by name ("UpdateData") after 0.025 s of scaled time.
    void UpdateData();

    // Cancels a pending switch to dynamic and makes the body kinematic.
    void SetKinematicBody();
    // The body turns dynamic 0.05 s from now (each call starts its own wait).
    void SetDynamicBody();

    // A move-up skin drops its lower stage; the upper one climbs on a scripted boost.
    void DetachRocket();
    // The end of the climb; `dynamic` also lets the body fall.
    void EndFly(bool dynamic);
    // The overheat explosion.
    void BoomActivate();
    // After the start of the descent: the collect phase when it is due, else the hand-over.
    void Final();
    // The end of the flight: hands over to the world-move window when the next planet's height was
    // reached, else to the results window.
    void FinishAfterFall();
    // The engine restarts by itself after the extra-fuel video.
    void SetAutoStart();
    // The final explosion; `isAuto` when the tick starts it by itself.
    void StartExplosion(bool isAuto);

    static constexpr float kTickSeconds = 0.025f;
    // The social network's standard level-achieved app event.
    static constexpr const char* kLevelAchievedEvent = "level_achieved";

private:
    void ScheduleTick();
    // The tick once now, then every pending timer cancelled and the tick rescheduled.
    void RestartTick();
    void StartDescent();
    void Landing();
    // Sprite renderers of the parachute scale to `scale` after the remote opening delay.
    void ScaleParachute(float scale);
    float Throttle() const;
};
