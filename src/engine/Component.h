#pragma once
// Base of every behaviour. A component belongs to one object, which owns it. It is enabled while
// its own flag is on and its object is active in the hierarchy. Hooks are optional overrides; the
// engine calls Update, FixedUpdate and LateUpdate only for components whose class overrides them.
#include <functional>
#include <string>
#include <string_view>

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
    uint8_t m_hookMask = 0;
    bool m_hookWanted[3] = {false, false, false};
    bool m_hookListed[3] = {false, false, false};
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
}  // namespace detail

}  // namespace eng
