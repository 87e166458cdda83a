#pragma once
// One pool per template object: clones are handed out and taken back instead of being created and
// destroyed each time. A pool is either placed in a scene with its settings or created on demand
// by VornPool with the defaults. Resting clones sit inactive under the pool's object.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"

namespace VornPoolObject {

// The object behind `h`, or nullptr when it is gone or being destroyed this frame: handing such an
// object out would give the caller one that vanishes at the end of the frame.
inline eng::GameObject* Live(const eng::Handle<eng::GameObject>& h) {
    eng::GameObject* o = h.Get();
    return o && !o->IsDestroying() ? o : nullptr;
}

class VornObjectPool : public eng::Component {
public:
    // One clone, fixed when the clone is created. A destroyed clone's record stays until the pool
    // next reaches it.
    struct Clone {
        eng::Handle<eng::GameObject> gameObject;
        eng::Transform* transform() const { return gameObject ? &gameObject.Get()->transform() : nullptr; }
    };

    // The object this pool clones: set in the scene, or by VornPool right after it creates the pool.
    eng::Handle<eng::GameObject> Prefab;
    // Clones created, inactive, when the pool is created.
    int32_t Preload = 0;
    // The most clones the pool creates, spawned and resting together; 0 or less: no limit.
    int32_t Capacity = 0;
    // At capacity, the oldest spawned clone is taken back and handed out again.
    bool Recycle = false;
    // The pool's object (with its resting clones) survives scene loads.
    bool Persist = false;
    // Each new clone's name gets a running number.
    bool Stamp = false;

    // In use, oldest first.
    std::vector<Clone> spawnedClones;
    // Resting, in the order they came back; the last one back is the first one out.
    std::vector<Clone> despawnedClones;

    // The live pools, in the order they were enabled.
    static inline std::vector<eng::Handle<VornObjectPool>> Instances;

    // Hands out a clone placed at the local position and rotation under `parent` (the top level
    // when null), or nullptr when the template is missing or the pool is full without Recycle.
    eng::GameObject* Spawn(eng::Vec3 position, eng::Vec3 rotation, eng::Transform* parent);
    // Takes a spawned clone back: inactive, under the pool. Unknown objects are left alone.
    void Despawn(eng::GameObject* clone);
    // Whether `clone` is among the spawned clones (searched from the most recent).
    bool HoldsSpawned(const eng::GameObject* clone) const;
    // Takes every spawned clone back, the most recent first.
    void DespawnAll();
    // Spawned and resting records together, destroyed ones included until they are dropped.
    size_t Total() const { return spawnedClones.size() + despawnedClones.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::GameObject* CreateClone(eng::Vec3 position, eng::Vec3 rotation, eng::Transform* parent);
    void Place(const Clone& clone, eng::Vec3 position, eng::Vec3 rotation, eng::Transform* parent);
    void TakeBack(size_t spawnedIndex);
};

}  // namespace VornPoolObject
