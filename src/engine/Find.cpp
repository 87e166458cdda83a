#include "engine/Find.h"

#include <algorithm>

#include "engine/EngineRuntime.h"

namespace eng {

using detail::EngineRuntime;

namespace detail {
void ForEachLiveComponent(const std::function<bool(Component*)>& visit) {
    auto& rt = EngineRuntime::Get();
    // Compact now and then; entries of freed components test dead through their handle.
    if (rt.registry.size() > 64 && rt.registryDead * 2 > rt.registry.size()) {
        rt.registry.erase(std::remove_if(rt.registry.begin(), rt.registry.end(),
                                         [](const auto& e) { return !e.first.Alive(); }),
                          rt.registry.end());
        rt.registryDead = 0;
    }
    size_t dead = 0;
    const size_t n = rt.registry.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& e = rt.registry[i];
        if (!e.first.Alive()) {
            ++dead;
            continue;
        }
        Component* c = e.second;
        if (c->IsDestroying() || c->gameObject()->isAsset()) continue;
        if (!visit(c)) break;
    }
    rt.registryDead = std::max(rt.registryDead, dead);
}
}  // namespace detail

GameObject* FindObjectByName(std::string_view name, bool includeInactive) {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        if (o->IsDestroying()) return nullptr;
        if (!includeInactive && !o->activeInHierarchy()) return nullptr;
        if (o->name() == name) return o;
        for (const auto& ch : o->children())
            if (GameObject* f = walk(ch.get())) return f;
        return nullptr;
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& root : s->roots())
            if (GameObject* f = walk(root.get())) return f;
    return nullptr;
}

}  // namespace eng
