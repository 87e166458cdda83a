#pragma once
// Prefabs are named builders: each instantiation builds a fresh tree, so references inside the
// tree point into the new tree.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"

namespace eng {

class Prefabs {
public:
    // Builds the prefab's root (and its tree) under `parent` (nullptr: the top level) and returns it.
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // The prefab's template: built once, kept outside every scene, never awake. Spawning from it
    // (Instantiate, the pool) builds fresh copies. nullptr for an unknown name (logged).
    static GameObject* Template(const std::string& name);
    static void Clear();
};

// Builds a fresh copy of a prefab template (or of any object built from a prefab) at the world
// position and rotation, then moves it under `parent` keeping its local values. The copy takes the
// template's active state. Objects that do not come from a prefab cannot be copied: logged, nullptr.
GameObject* Instantiate(GameObject* original, Vec3 position, Vec3 eulerAngles, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

}  // namespace eng
