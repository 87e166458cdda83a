/*
 * Replaces the active scene with one made by a registered builder. LoadScene only records a
 * request in the runtime; CarryOutPendingLoad later runs the request's hook, unloads the old scene
 * and builds the new one, in that order. The persistent scene is left alone throughout.
 */
#include "engine/SceneManager.h"

#include "engine/BuildScope.h"
#include "engine/EngineRuntime.h"
#include "engine/Guarded.h"
#include "engine/Log.h"

namespace eng {

using detail::EngineRuntime;
using detail::Guarded;

void SceneManager::Register(const std::string& name, Builder builder) {
    EngineRuntime::Get().sceneBuilders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
    return EngineRuntime::Get().sceneBuilders.count(name) > 0;
}
void SceneManager::LoadScene(const std::string& name, std::function<void()> beforeUnload) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    // There is one slot: a second request before the load is carried out replaces the first, whose
    // beforeUnload then does not run. An unregistered name leaves an earlier request in place.
    EngineRuntime::Get().pendingLoad = detail::PendingLoad{name, std::move(beforeUnload)};
}
bool SceneManager::HasPendingLoad() {
    return EngineRuntime::Get().pendingLoad.has_value();
}
Scene* SceneManager::ActiveScene() {
    return EngineRuntime::Get().active.get();
}
Scene* SceneManager::PersistentScene() {
    return EngineRuntime::Get().persistent.get();
}
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    if (EngineRuntime::Get().active) out.push_back(EngineRuntime::Get().active.get());
    if (EngineRuntime::Get().persistent) out.push_back(EngineRuntime::Get().persistent.get());
    return out;
}
int SceneManager::LoadCount() {
    return EngineRuntime::Get().loadCount;
}

void SceneManager::BuildScene(const std::string& name) {
    auto& rt = EngineRuntime::Get();
    rt.active = std::make_unique<Scene>(name);
    ++rt.loadCount;
    BuildScope scope;
    Scene* previous = rt.buildTarget;
    // The new scene is already active while its builder runs, so ActiveScene() returns it there.
    rt.buildTarget = rt.active.get();
    Guarded("Building scene", nullptr, [&] { rt.sceneBuilders[name](); });
    rt.buildTarget = previous;
}

void SceneManager::UnloadActiveScene() {
    auto& rt = EngineRuntime::Get();
    if (!rt.active) return;
    for (auto& root : rt.active->m_roots) Destroy(root.get());
    // Flushed before the reset, so the destroy queue is worked off while the scene still owns its
    // objects.
    GameObject::FlushDestroyQueue();
    rt.active.reset();
}

void SceneManager::CarryOutPendingLoad() {
    auto& rt = EngineRuntime::Get();
    // A hook or builder may request another load, hence the loop: if A's builder asks for B, A is
    // built, unloaded again and B follows. The request is moved out and the slot cleared first, so
    // that a new one is not wiped.
    while (rt.pendingLoad) {
        detail::PendingLoad load = std::move(*rt.pendingLoad);
        rt.pendingLoad.reset();
        if (load.beforeUnload) Guarded("Before scene load", nullptr, load.beforeUnload);
        UnloadActiveScene();
        BuildScene(load.name);
    }
}

}  // namespace eng
