#pragma once
// The runtime that both hosts drive: one call per frame runs the fixed frame order (input, first
// frames, fixed steps with physics, per-frame hooks, timers, routines and tweens, late hooks,
// end-of-frame routines, destruction, a pending scene load, the store flush).
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

struct EngineConfig {
    int screenWidth = 1080;
    int screenHeight = 1920;
    uint32_t seed = 0;  // 0: seeded from the clock
};

class Engine {
public:
    // Starts a fresh run: every scene, object, timer, routine, tween, physics body and input state
    // of an earlier run is gone. The store is opened separately (Store::Open).
    static void Init(const EngineConfig& config);
    // Destroys every object (with OnDisable and OnDestroy) and resets the runtime.
    static void Shutdown();
    static bool IsRunning();

    // Builds the named scene at once (start-up). Later loads go through SceneManager::LoadScene.
    static bool LoadFirstScene(const std::string& name);

    // One frame of `realDelta` seconds (clamped to 1/3 s). While the application is paused it runs
    // nothing at all: no hooks, timers, routines, tweens or physics, and the clocks stand still.
    static void RunFrame(double realDelta);

    // The application lost or regained the foreground: OnApplicationPause on every enabled component,
    // and at a pause the store commits at once (as at a quit: a game in the background may be ended
    // without another word). Asked for during a frame (the back key) it takes effect once that
    // frame has run to its end.
    static void SetApplicationPaused(bool paused);
    // The run ends: OnApplicationQuit on every enabled component.
    static void NotifyQuit();

    static void SetScreenSize(int width, int height);
    static uint64_t ObjectCount();
    static uint64_t ComponentCount();
};

}  // namespace eng
