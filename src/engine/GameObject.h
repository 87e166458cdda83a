#pragma once
// Scene objects. An object has a name, a tag, an active-self flag, a layer, a transform and an
// ordered list of children, all owned by the scene tree. Components are owned by their object.
// Game code holds Handle<GameObject> / Handle<T> across frames, raw pointers only within a call.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/Transform.h"

namespace eng {

class GameObject;
class Scene;

class GameObject final : public Identity {
public:
    // Creates an active object under `parent`, or at the top level of the scene being built
    // (the active scene outside a build). The scene tree owns it.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string t) { m_tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void SetLayer(int l) { m_layer = l; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool on);
    bool IsDestroying() const { return m_destroying; }
    bool IsPersistent() const;
    // Prefab templates live outside every scene and never wake.
    bool isAsset() const { return m_isAsset; }
    Scene* scene() const { return m_scene; }

    // Adds a component. `configure` runs before Awake, as scene data would be applied. On an
    // active object outside a build, Awake and OnEnable run before this returns.
    template <class T>
    T* AddComponent(const std::function<void(T&)>& configure = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        if (configure) configure(*raw);
        AttachComponent(std::move(owned), detail::HookMaskOf<T>(), detail::ComponentClassId<T>());
        return raw;
    }
    // The same with a lambda taken as it is: wrapping its captures in a std::function would cost
    // a heap block for every component a builder configures.
    template <class T, class F,
              std::enable_if_t<!std::is_same_v<std::decay_t<F>, std::function<void(T&)>> &&
                                   std::is_invocable_v<F&, T&> && std::is_class_v<std::decay_t<F>>,
                               int> = 0>
    T* AddComponent(F&& configure) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        configure(*raw);
        AttachComponent(std::move(owned), detail::HookMaskOf<T>(), detail::ComponentClassId<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->m_destroying)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->m_destroying)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Template this object was built from, if it is a prefab instance or a prefab template.
    const std::string& prefabName() const { return m_prefabName; }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (!c->m_destroying)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (const auto& ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
    }

private:
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class SceneManager;
    friend class Prefabs;
    friend void Destroy(GameObject* object);
    friend void DontDestroyOnLoad(GameObject* object);
    friend GameObject* Instantiate(GameObject* original, Vec3 position, Vec3 eulerAngles, Transform* parent);
    GameObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> c, uint8_t hookMask, uint32_t classId);
    // Follows a change of the parent's (or the own) active state down the tree; inside a build the
    // newly active objects wait for the scope to close.
    void SetHierarchyActive(bool parentActive);
    void SetSceneRecursive(Scene* scene, bool asset);
    // The list that owns this object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>* OwningList();
    std::unique_ptr<GameObject> Detach();
    // The top-level ancestor moves to the persistent scene.
    void MakePersistent();
    void MarkDestroying();
    void DisableTree();
    void DestroyHooksTree();
    // Carries out the queued destructions (end of frame, scene unload, shutdown).
    static void FlushDestroyQueue();
    // Takes the objects out of their lists in one pass per list, then frees them.
    static void FreeObjects(const std::vector<WeakRef>& dying);

    std::string m_name;
    std::string m_tag = "Untagged";
    std::string m_prefabName;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    bool m_isAsset = false;
    bool m_freeMarked = false;
    Transform m_transform{this};
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::GetComponent() const {
    return m_object ? m_object->GetComponent<T>() : nullptr;
}

// Deferred to the end of the frame: the object (with everything under it) or the component gets
// OnDisable and OnDestroy, then is freed. Its timers stop at once.
void Destroy(GameObject* object);
void Destroy(Component* component);
// The object's top-level ancestor moves to the persistent scene and survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace eng
