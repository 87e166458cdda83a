#include "engine/Engine.h"

#include <vector>

#include "engine/Component.h"
#include "engine/EngineModules.h"
#include "engine/EngineRuntime.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Store.h"
#include "engine/Time.h"

namespace eng {

using detail::EngineRuntime;
using detail::Guarded;

void Engine::Init(const EngineConfig& config) {
    if (EngineRuntime::Get().running) Shutdown();
    auto& rt = EngineRuntime::Get();
    rt.running = true;
    rt.time = rt.unscaledTime = 0;
    rt.deltaTime = rt.unscaledDeltaTime = 0;
    rt.timeScale = 1;
    rt.frame = 0;
    rt.fixedAccumulator = 0;
    rt.inFixed = false;
    rt.paused = false;
    rt.inFrame = false;
    rt.pendingPause.reset();
    rt.quitRequested = false;
    rt.loadCount = 0;
    rt.targetFrameRate = -1;
    rt.vSync = 1;
    rt.active = std::make_unique<Scene>("");
    rt.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    rt.assets = std::make_unique<Scene>("Assets");
    Random::Seed(config.seed);
    SetScreenSize(config.screenWidth, config.screenHeight);
}

void Engine::Shutdown() {
    auto& rt = EngineRuntime::Get();
    if (!rt.running) return;
    // A scene load still waiting is dropped, so nothing new is built during the teardown.
    rt.pendingLoad.reset();
    for (Scene* s : {rt.active.get(), rt.persistent.get()})
        if (s)
            for (auto& root : s->m_roots) Destroy(root.get());
    // Destroy above only queued the roots. The flush has to come while timers, modules and scenes
    // still exist, because OnDestroy hooks may use them; the resets follow for that reason.
    GameObject::FlushDestroyQueue();
    detail::DropAllRoutines();
    rt.timers.Clear();
    modules::TweensReset();
    modules::PhysicsReset();
    modules::InputReset();
    modules::RenderersReset();
    rt.prefabTemplates.clear();
    rt.active.reset();
    rt.persistent.reset();
    rt.assets.reset();
    rt.startQueue.clear();
    rt.destroyQueue.clear();
    rt.pendingAwake.clear();
    rt.pendingActivation.clear();
    for (auto& h : rt.hooks) h.clear();
    rt.registry.clear();
    detail::ResetComponentIndex();
    rt.registryDead = 0;
    rt.running = false;
}

bool Engine::IsRunning() {
    return EngineRuntime::Get().running;
}

bool Engine::LoadFirstScene(const std::string& name) {
    // Checked before anything is unloaded, so an unknown name leaves the current scene in place.
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    SceneManager::UnloadActiveScene();
    SceneManager::BuildScene(name);
    return true;
}

namespace {

void ApplyPause(bool paused) {
    auto& rt = EngineRuntime::Get();
    if (rt.paused == paused) return;
    rt.paused = paused;
    std::vector<Component*> list;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) list.push_back(c);
        return true;
    });
    for (Component* c : list)
        if (WeakRef(c).Alive()) Guarded("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
    // What the components stamped as they went (the offline-income clock) is kept now: no frame
    // end comes while the app is in the background, and the system may end it there unasked.
    if (paused && Store::IsOpen()) {
        Store::Save();
        Store::WaitForCommits();
    }
}

}  // namespace

void Engine::RunFrame(double realDelta) {
    auto& rt = EngineRuntime::Get();
    // A game in the background gets no frames, as on a phone that suspends it.
    if (rt.paused) return;
    rt.inFrame = true;
    if (realDelta < 0) realDelta = 0;
    if (realDelta > Time::kMaxFrameTime) realDelta = Time::kMaxFrameTime;
    ++rt.frame;
    rt.unscaledDeltaTime = static_cast<float>(realDelta);
    rt.deltaTime = static_cast<float>(realDelta) * rt.timeScale;
    rt.unscaledTime += realDelta;
    rt.time += realDelta * static_cast<double>(rt.timeScale);

    // The very first frame of a run starts the first scene before it takes input: a press that
    // waits from before the first frame must find components that are ready for it (the launch
    // needs the throttle and the rocket's figures that their Start sets up).
    if (rt.frame == 1) Component::RunStarts();
    // 1. input and UI pointer events
    modules::InputBeginFrame();
    // 2. first frames
    Component::RunStarts();
    // 3. fixed steps
    rt.fixedAccumulator += rt.deltaTime;
    while (rt.fixedAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
        rt.fixedAccumulator -= Time::kFixedDeltaTime;
        rt.inFixed = true;
        Component::RunHooks(kHookFixed);
        modules::PhysicsStep(Time::kFixedDeltaTime);
        detail::RunRoutines(true, false);
        rt.inFixed = false;
    }
    // 4. per-frame hooks (the dispatcher runs last by its execution order)
    Component::RunHooks(kHookUpdate);
    // 5. timers
    rt.timers.Run(rt.time, rt.unscaledTime);
    // 6. routines, then tweens
    detail::RunRoutines(false, false);
    modules::TweensUpdate(rt.deltaTime, rt.unscaledDeltaTime);
    // 7. late hooks, then visibility and animators
    Component::RunHooks(kHookLate);
    modules::RenderersUpdate(rt.deltaTime, rt.unscaledDeltaTime);
    // 8. end of frame, destruction, scene load
    detail::RunRoutines(false, true);
    GameObject::FlushDestroyQueue();
    SceneManager::CarryOutPendingLoad();
    // 9. store
    modules::StoreFlushIfDirty();
    rt.inFrame = false;
    // The back key asks for the background in the middle of a frame, which still runs to its end.
    if (rt.pendingPause) {
        const bool paused = *rt.pendingPause;
        rt.pendingPause.reset();
        ApplyPause(paused);
    }
}

void Engine::SetApplicationPaused(bool paused) {
    auto& rt = EngineRuntime::Get();
    if (rt.inFrame) {
        rt.pendingPause = paused;
        return;
    }
    ApplyPause(paused);
}

// Only tells the active components; neither the quit flag nor the running state changes here, and
// Shutdown remains a separate call.
void Engine::NotifyQuit() {
    std::vector<Component*> list;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) list.push_back(c);
        return true;
    });
    for (Component* c : list)
        if (WeakRef(c).Alive()) Guarded("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
}

void Engine::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}

uint64_t Engine::ObjectCount() {
    return EngineRuntime::Get().objectCount;
}
uint64_t Engine::ComponentCount() {
    uint64_t n = 0;
    // Entries of dead components can still stand in the registry, so its size would count too
    // many; each live reference adds 1 and each dead one 0.
    for (const auto& e : EngineRuntime::Get().registry) n += e.first.Alive();
    return n;
}

}  // namespace eng
