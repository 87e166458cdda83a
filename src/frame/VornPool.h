#pragma once
// The pool facade: finds or creates the pool of a template, hands out clones, takes them back, and
// empties every pool before a scene load and at quit.
#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "frame/VornObjectPool.h"

namespace VornPoolObject {

class VornPool {
public:
    // Where the links' nodes live: a returned clone's node goes back there and the next spawn takes
    // it again, so a pool in steady use allocates nothing.
    static std::pmr::memory_resource* LinkNodes() {
        static std::pmr::unsynchronized_pool_resource nodes;
        return &nodes;
    }
    // Which pool handed out a clone, so a return needs no search.
    static inline std::pmr::unordered_map<eng::Handle<eng::GameObject>, eng::Handle<VornObjectPool>> Links{
        LinkNodes()};

    static constexpr std::string_view kNullPrefab = "Attempting to spawn a null prefab";
    static constexpr std::string_view kNullDespawn = "You're attempting to despawn a null gameObject";

    // A clone of `prefab` at the position and rotation relative to `parent` (the world when none),
    // or nullptr (missing template: logged; pool full without Recycle: silent, callers test it).
    static eng::GameObject* Spawn(eng::Handle<eng::GameObject> prefab, eng::Vec3 position, eng::Vec3 rotation,
                                  eng::Transform* parent = nullptr);
    // Returns a clone to its pool; an object that no pool holds as spawned is destroyed.
    static void Despawn(eng::Handle<eng::GameObject> clone);
    // Returns every spawned clone of every pool and forgets every link.
    static void DespawnAll();

private:
    static VornObjectPool* FindPool(const eng::Handle<eng::GameObject>& prefab);
};

}  // namespace VornPoolObject
