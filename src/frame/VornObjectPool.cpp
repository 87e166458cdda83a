/*
 * Moves clone records between the spawned and the resting list, so that a record is in at most one
 * of them. Spawn tries the resting clones first, then a new clone while the capacity allows it,
 * then, with Recycle, the oldest spawned one. Place and TakeBack make the move in either direction
 * and switch the clone on or off.
 */
#include "frame/VornObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/Prefabs.h"

namespace VornPoolObject {
eng::GameObject* VornObjectPool::Spawn(eng::Vec3 position, eng::Vec3 rotation, eng::Transform* parent) {
    if (!Live(Prefab)) return nullptr;

    // Last returned first: it is the one most likely still warm.
    while (!despawnedClones.empty()) {
        const Clone clone = despawnedClones.back();
        despawnedClones.pop_back();
        // The record is already popped, so skipping it drops a destroyed clone and lowers Total(),
        // which makes room for a new one.
        if (!Live(clone.gameObject)) continue;
        Place(clone, position, rotation, parent);
        return clone.gameObject.Get();
    }

    // The resting list is empty here, so Total() is the number of spawned records: with Capacity 3
    // and two of them a third clone is created.
    if (Capacity <= 0 || Total() < static_cast<size_t>(Capacity)) {
        eng::GameObject* created = CreateClone(position, rotation, parent);
        if (created) spawnedClones.push_back(Clone{created});
        return created;
    }

    if (Recycle) {
        while (!spawnedClones.empty()) {
            const Clone oldest = spawnedClones.front();
            spawnedClones.erase(spawnedClones.begin());
            eng::GameObject* o = Live(oldest.gameObject);
            if (!o) continue;
            // Switched off first, so that Place switches it on again as it does a resting clone.
            // Place also appends the record, which makes this clone the newest.
            o->SetActive(false);
            Place(oldest, position, rotation, parent);
            return o;
        }
    }
    return nullptr;
}

void VornObjectPool::Despawn(eng::GameObject* clone) {
    for (size_t i = spawnedClones.size(); i-- > 0;)
        if (spawnedClones[i].gameObject == clone) {
            TakeBack(i);
            return;
        }
}

bool VornObjectPool::HoldsSpawned(const eng::GameObject* clone) const {
    for (size_t i = spawnedClones.size(); i-- > 0;)
        if (spawnedClones[i].gameObject.Get() == clone) return true;
    return false;
}

void VornObjectPool::DespawnAll() {
    // Index loop: a clone's OnDisable may return other clones meanwhile.
    for (size_t i = spawnedClones.size(); i-- > 0;)
        if (i < spawnedClones.size()) TakeBack(i);
}

void VornObjectPool::Awake() {
    // A Preload of -1 becomes 0 here; cast directly to size_t it would be a huge count.
    while (Live(Prefab) && Total() < static_cast<size_t>(std::max(Preload, 0))) {
        eng::GameObject* o = CreateClone(eng::Vec3::Zero(), eng::Vec3::Zero(), nullptr);
        if (!o) break;  // the template cannot be copied; logged by the engine
        despawnedClones.push_back(Clone{o});
        o->SetActive(false);
        o->transform().SetParent(&transform(), false);
    }
    if (Persist) eng::DontDestroyOnLoad(gameObject());
}

void VornObjectPool::OnEnable() {
    Instances.emplace_back(this);
}

void VornObjectPool::OnDisable() {
    auto it = std::find(Instances.begin(), Instances.end(), eng::Handle<VornObjectPool>(this));
    if (it != Instances.end()) Instances.erase(it);
}

eng::GameObject* VornObjectPool::CreateClone(eng::Vec3 position, eng::Vec3 rotation, eng::Transform* parent) {
    eng::GameObject* prefab = Prefab.Get();
    // The number is the total before this clone, so the first clone of a pool is 0.
    std::string name = Stamp ? prefab->name() + " " + std::to_string(Total()) : prefab->name();
    eng::GameObject* o = eng::Instantiate(prefab, position, rotation, nullptr);
    if (!o) return nullptr;
    o->SetName(std::move(name));
    // Passing false keeps the position and rotation given above as local values under the parent.
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

void VornObjectPool::Place(const Clone& clone, eng::Vec3 position, eng::Vec3 rotation,
                           eng::Transform* parent) {
    // Recorded before the activation below, so code that runs on activation and returns the clone
    // already finds it among the spawned ones.
    spawnedClones.push_back(clone);
    eng::Transform& t = clone.gameObject.Get()->transform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(rotation);
    t.SetParent(parent, false);
    clone.gameObject.Get()->SetActive(true);
}

void VornObjectPool::TakeBack(size_t spawnedIndex) {
    // A copy, because the erase below shifts the elements. Both lists are settled before
    // SetActive(false), whose OnDisable may return further clones.
    const Clone clone = spawnedClones[spawnedIndex];
    spawnedClones.erase(spawnedClones.begin() + static_cast<std::ptrdiff_t>(spawnedIndex));
    despawnedClones.push_back(clone);
    // A clone destroyed meanwhile keeps its resting record; the next spawn drops it.
    if (eng::GameObject* o = Live(clone.gameObject)) {
        o->SetActive(false);
        o->transform().SetParent(&transform(), false);
    }
}

}  // namespace VornPoolObject
