#include "frame/VornPool.h"

#include <string>
#include <vector>

#include "engine/Log.h"

namespace VornPoolObject {
VornObjectPool* VornPool::FindPool(const eng::Handle<eng::GameObject>& prefab) {
    // From the last pool: a pool placed in a newer scene wins over an older persistent one.
    const auto& pools = VornObjectPool::Instances;
    for (size_t i = pools.size(); i-- > 0;)
        if (VornObjectPool* pool = pools[i].Get(); pool && pool->Prefab == prefab) return pool;
    return nullptr;
}

eng::GameObject* VornPool::Spawn(eng::Handle<eng::GameObject> prefab, eng::Vec3 position, eng::Vec3 rotation,
                                 eng::Transform* parent) {
    eng::GameObject* templateObject = Live(prefab);
    if (!templateObject) {
        eng::Log::Error(kNullPrefab);
        return nullptr;
    }
    VornObjectPool* pool = FindPool(prefab);
    if (!pool) {
        eng::GameObject* holder = eng::GameObject::Create("Pool (" + templateObject->name() + ")");
        // Created and enabled before the template is set: an on-demand pool preloads nothing and
        // never persists.
        pool = holder->AddComponent<VornObjectPool>();
        pool->Prefab = prefab;
    }
    eng::GameObject* clone = pool->Spawn(position, rotation, parent);
    if (!clone) return nullptr;
    // A recycled clone is already linked to this pool; assigning keeps one entry per clone.
    Links[eng::Handle<eng::GameObject>(clone)] = eng::Handle<VornObjectPool>(pool);
    return clone;
}

void VornPool::Despawn(eng::Handle<eng::GameObject> clone) {
    eng::GameObject* o = Live(clone);
    if (!o) {
        eng::Log::Warning(kNullDespawn, clone.Get());
        return;
    }
    if (auto link = Links.find(clone); link != Links.end()) {
        const eng::Handle<VornObjectPool> owner = link->second;
        Links.erase(link);
        if (VornObjectPool* pool = owner.Get()) {
            pool->Despawn(o);
            return;
        }
        // The pool is gone: the clone is no longer pooled, so it goes like any stranger below.
    }
    const auto& pools = VornObjectPool::Instances;
    for (size_t i = pools.size(); i-- > 0;)
        if (VornObjectPool* pool = pools[i].Get(); pool && pool->HoldsSpawned(o)) {
            pool->Despawn(o);
            return;
        }
    eng::Destroy(o);
}

void VornPool::DespawnAll() {
    // A snapshot: disabling a clone may enable or disable pools meanwhile.
    const std::vector<eng::Handle<VornObjectPool>> pools = VornObjectPool::Instances;
    for (size_t i = pools.size(); i-- > 0;)
        if (VornObjectPool* pool = pools[i].Get()) pool->DespawnAll();
    Links.clear();
}

}  // namespace VornPoolObject
