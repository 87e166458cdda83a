/*
 * Turns named builders into cached template trees and into fresh copies. Both paths run the
 * registered builder with the runtime's buildTarget switched for the duration and restored
 * afterwards: Template points it at the assets scene, Instantiate sets it to null. The prefab name
 * stamped on each root is what leads a later copy back to its builder.
 */
#include "engine/Prefabs.h"

#include "engine/BuildScope.h"
#include "engine/EngineRuntime.h"
#include "engine/Guarded.h"
#include "engine/Log.h"

namespace eng {

using detail::EngineRuntime;
using detail::Guarded;

// Registering a name again replaces the builder, but a template already cached stays as it was
// built until Clear.
void Prefabs::Register(const std::string& name, Builder builder) {
    EngineRuntime::Get().prefabBuilders[name] = std::move(builder);
}
bool Prefabs::IsRegistered(const std::string& name) {
    return EngineRuntime::Get().prefabBuilders.count(name) > 0;
}
// The cache holds plain pointers to the templates, so it is emptied together with the roots.
// Builders stay registered, and the next Template call builds anew.
void Prefabs::Clear() {
    auto& rt = EngineRuntime::Get();
    rt.prefabTemplates.clear();
    if (rt.assets) rt.assets->m_roots.clear();
}

GameObject* Prefabs::Template(const std::string& name) {
    auto& rt = EngineRuntime::Get();
    auto it = rt.prefabTemplates.find(name);
    if (it != rt.prefabTemplates.end()) return it->second;
    auto b = rt.prefabBuilders.find(name);
    if (b == rt.prefabBuilders.end()) {
        Log::Error("Prefab '" + name + "' is not registered");
        return nullptr;
    }
    if (!rt.assets) rt.assets = std::make_unique<Scene>("Assets");
    Scene* previous = rt.buildTarget;
    rt.buildTarget = rt.assets.get();
    GameObject* root = nullptr;
    {
        BuildScope scope;
        Guarded("Building prefab", nullptr, [&] { root = b->second(nullptr); });
    }
    rt.buildTarget = previous;
    // A failed build is not cached, so the next call for this name runs the builder again.
    if (!root) return nullptr;
    root->m_prefabName = name;
    rt.prefabTemplates[name] = root;
    return root;
}

GameObject* Instantiate(GameObject* original, Vec3 position, Vec3 euler, Transform* parent) {
    if (!original) return nullptr;
    auto& rt = EngineRuntime::Get();
    const std::string& prefab = original->prefabName();
    auto b = rt.prefabBuilders.find(prefab);
    if (prefab.empty() || b == rt.prefabBuilders.end()) {
        Log::Error("'" + original->name() + "' is not a prefab and cannot be copied", original);
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        BuildScope scope;
        Scene* previous = rt.buildTarget;
        rt.buildTarget = nullptr;
        Guarded("Instantiating prefab", nullptr, [&] { root = b->second(nullptr); });
        rt.buildTarget = previous;
        if (root) {
            // Only the name and active state are taken from the original; the rest comes from the
            // builder, so later changes to the original's tree are not copied.
            root->m_prefabName = prefab;
            root->SetName(original->name());
            root->SetActive(original->activeSelf());
            root->transform().SetPosition(position);
            root->transform().SetEulerAngles(euler);
            if (parent) root->transform().SetParent(parent, true);
        }
    }
    return root;
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* o = Instantiate(original, original->transform().localPosition(),
                                original->transform().localEulerAngles(), nullptr);
    if (o && parent) o->transform().SetParent(parent, false);
    return o;
}

}  // namespace eng
