#pragma once
// Scenes are registered builders by name; one scene is active at a time, and a persistent scene
// holds the objects that survive loads. Prefabs are named builders too: each instantiation builds
// a fresh tree, so references inside the tree point into the new tree.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    size_t rootCount() const { return m_roots.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    friend struct EngineAccess;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // A builder creates the scene's top-level objects with GameObject::Create.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Loads at the end of this frame: `beforeUnload` runs first, then every non-persistent object
    // of the old scene is disabled and destroyed, then the new scene is built. Unknown names are
    // logged and ignored.
    static void LoadScene(const std::string& name, std::function<void()> beforeUnload = {});
    static bool HasPendingLoad();
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    // The active scene, then the persistent one.
    static std::vector<Scene*> LoadedScenes();
    // Number of scene loads carried out in this run (1 after start-up).
    static int LoadCount();
};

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

// While a scope is open, added components wait with Awake and OnEnable until the outermost scope
// closes, so builders can wire the whole tree first (as loaded scene data would be).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// --- find by type and name ---
namespace detail {
void ForEachLiveComponent(const std::function<bool(Component*)>& visit);
}

// The first T on an active object, persistent ones included, in creation order.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->gameObject()->activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) {
                found = t;
                return false;
            }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->gameObject()->activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return true;
    });
    return out;
}

// Every T under the roots of the loaded scenes, inactive included, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& root : s->roots())
            if (!root->IsDestroying()) root->CollectInChildren<T>(out, true);
    return out;
}

// The first object with this name, active ones only unless asked; nullptr when there is none.
GameObject* FindObjectByName(std::string_view name, bool includeInactive = false);

}  // namespace eng
