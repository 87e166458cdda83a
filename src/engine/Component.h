#pragma once
// Base of every behaviour. A component belongs to one object, which owns it. It is enabled while
// its own flag is on and its object is active in the hierarchy. Hooks are optional overrides; the
// engine calls Update, FixedUpdate and LateUpdate only for components whose class overrides them.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;

class Component : public Identity {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return m_object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Own flag on, object active in the hierarchy and not yet destroyed.
    bool isActiveAndEnabled() const { return m_liveEnabled; }
    bool IsDestroying() const { return m_destroying; }

    template <class T>
    T* GetComponent() const;

    // --- hooks (all optional) ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // --- timers by name; they keep running while the component is disabled and die with it ---
    // Calls fn once after `delay` seconds (scaled time unless `unscaled`).
    void Invoke(std::string_view method, float delay, std::function<void()> fn, bool unscaled = false);
    // Calls fn after `delay`, then every `period` seconds.
    void InvokeRepeating(std::string_view method, float delay, float period, std::function<void()> fn,
                         bool unscaled = false);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // --- routines; they stop when the object is deactivated and die with the component ---
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Engine order among components that take their own per-frame calls (lower runs first).
    int ExecutionOrder() const { return m_executionOrder; }
    uint64_t CreationSequence() const { return m_sequence; }
    // The number of this component's own class (see ComponentCast); 0 when it is not known.
    uint32_t ClassId() const { return m_classId; }

protected:
    // Set in a constructor; changing it later has no effect on lists already joined.
    void SetExecutionOrder(int order) { m_executionOrder = order; }

private:
    friend class GameObject;
    friend class Engine;
    friend class BuildScope;
    friend void Destroy(Component* component);

    // --- life cycle, driven by the object, the build scopes and the frame loop ---
    // The object is active in the hierarchy: Awake once, then OnEnable when the component is on.
    void Activate();
    void EnableLive();
    void DisableLive();
    // OnDestroy, for a component that woke.
    void NotifyDestroy();
    void RegisterLive();
    // The per-frame hook lists (kHookUpdate, kHookFixed, kHookLate) the class overrides.
    void JoinHook(int kind);
    void LeaveHook(int kind);
    void JoinHooks();
    void LeaveHooks();
    void RunStart();
    // Start for every component enabled since the last frame, in creation order (frame step 2).
    static void RunStarts();
    // One hook list in execution order; components that leave it meanwhile are skipped.
    static void RunHooks(int kind);

    GameObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_liveEnabled = false;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroying = false;
    // Ever scheduled a timer or started a routine: only those have any to stop when they are
    // switched off or destroyed.
    bool m_scheduledTimers = false;
    bool m_startedRoutines = false;
    uint8_t m_hookMask = 0;
    bool m_hookWanted[3] = {false, false, false};
    bool m_hookListed[3] = {false, false, false};
    uint32_t m_classId = 0;
    int m_executionOrder = 0;
    uint64_t m_sequence = 0;
};

enum HookKind : uint8_t { kHookUpdate = 0, kHookFixed = 1, kHookLate = 2 };

namespace detail {
template <class T>
constexpr uint8_t HookMaskOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
        mask |= 1u << kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        mask |= 1u << kHookFixed;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        mask |= 1u << kHookLate;
    return mask;
}

// Dense numbers of the concrete component classes, handed out as each class is first added.
uint32_t NextComponentClassId();
template <class T>
uint32_t ComponentClassId() {
    static const uint32_t id = NextComponentClassId();
    return id;
}
// For each type a component is asked to be, what every concrete class answered so far, by class
// number: 0 not asked yet, 1 it is one, 2 it is not.
template <class T>
inline constinit std::vector<uint8_t> g_classIsA{};
}  // namespace detail

// The component as a T, or nullptr: dynamic_cast's answer, worked out once per concrete class and
// then looked up. Scene builds and searches ask this of thousands of components, and a failed
// dynamic_cast walks the whole class tree comparing type names.
template <class T>
T* ComponentCast(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return c;
    } else {
        const uint32_t id = c->ClassId();
        std::vector<uint8_t>& known = detail::g_classIsA<Plain>;
        if (id < known.size() && known[id] != 0) {
            if (known[id] == 2) return nullptr;
            if constexpr (std::is_base_of_v<Component, Plain>) {
                return static_cast<T*>(c);
            } else {
                return dynamic_cast<T*>(c);
            }
        }
        T* t = dynamic_cast<T*>(c);
        if (id != 0) {
            if (known.size() <= id) known.resize(id + 1, 0);
            known[id] = t ? 1 : 2;
        }
        return t;
    }
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace eng
