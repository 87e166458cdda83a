#pragma once
// Inside of the engine core: the one state that the clocks, the scene tree, the component hooks,
// the timers and the routines share. There is one instance, reached through EngineRuntime::Get()
// (inline: the core asks for it at every step of every object); only the core's own sources
// (engine/*.cpp) include this.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Prefabs.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TimerQueue.h"

namespace eng::detail {

// A component in one of the per-frame hook lists, kept sorted by (order, sequence).
struct HookEntry {
    Component* component;
    WeakRef ref;
    int order;
    uint64_t sequence;
};

struct RoutineEntry {
    RoutineId id;
    WeakRef owner;
    std::coroutine_handle<Routine::promise_type> handle;
};

struct PendingLoad {
    std::string name;
    std::function<void()> beforeUnload;
};

struct EngineRuntime {
    // The one instance, shared by every core source file.
    static EngineRuntime& Get() {
        static EngineRuntime runtime;
        return runtime;
    }

    bool running = false;
    // clocks
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frame = 0;
    bool inFixed = false;
    double fixedAccumulator = 0;
    // application
    int targetFrameRate = -1;
    int vSync = 1;
    Application::ThreadPriority loadingPriority = Application::ThreadPriority::Normal;
    bool paused = false;
    // A frame is running: a pause or resume asked for meanwhile waits for its end.
    bool inFrame = false;
    std::optional<bool> pendingPause;
    bool quitRequested = false;
    // scenes
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> assets;
    Scene* buildTarget = nullptr;
    std::map<std::string, SceneManager::Builder> sceneBuilders;
    std::map<std::string, Prefabs::Builder> prefabBuilders;
    std::map<std::string, GameObject*> prefabTemplates;
    std::optional<PendingLoad> pendingLoad;
    int loadCount = 0;
    // build scopes
    int buildDepth = 0;
    std::vector<WeakRef> pendingAwake;
    std::vector<WeakRef> pendingActivation;
    // components
    uint64_t nextSequence = 1;
    std::vector<std::pair<WeakRef, Component*>> registry;
    size_t registryDead = 0;
    std::vector<HookEntry> hooks[3];
    bool hooksDirty[3] = {false, false, false};
    std::vector<HookEntry> hookScratch;
    std::vector<WeakRef> startQueue;
    std::vector<WeakRef> destroyQueue;
    // timers and routines
    TimerQueue timers;
    std::vector<RoutineEntry> routines;
    RoutineId nextRoutine = 1;
    uint64_t objectCount = 0;
};

// --- routines (Routine.cpp) ---
// Resumes one routine; returns false when it has finished (or failed) and was destroyed.
bool ResumeRoutine(RoutineEntry& entry);
// Resumes every routine whose wait of the given kinds is over (a frame step).
void RunRoutines(bool fixedPhase, bool endOfFramePhase);
void StopRoutinesOf(const Component* owner);
// Frees every routine (engine shutdown).
void DropAllRoutines();

}  // namespace eng::detail
