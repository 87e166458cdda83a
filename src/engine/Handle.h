#pragma once
// Weak references to engine objects and components: a slot index plus a generation. A handle to
// something that has been freed tests false and never dangles; the engine bumps the slot's
// generation when it frees the target at the end of a frame.
#include <cassert>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Errors.h"

namespace eng {

class Identity;

namespace detail {
// Two parallel tables indexed by slot. Liveness tests (every handle test, every event raise) read
// only the compact generation table, four bytes a slot, so long subscriber lists stay in cache.
// Constant-initialised, so a test needs no guard and no initialisation order can bite. Slot 0 is
// never handed out, so a default handle is always empty.
struct HandleTable {
    std::vector<Identity*> targets;
    std::vector<uint32_t> generations;
};
inline constinit HandleTable g_handles;
inline HandleTable& Handles() {
    return g_handles;
}
}  // namespace detail

// Base of everything a handle can point at (objects and components). Not copyable.
class Identity {
public:
    Identity();
    virtual ~Identity();
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    // Unique within a run, never reused; tween ids and logs use it.
    int GetInstanceID() const { return m_instanceId; }
    uint32_t HandleIndex() const { return m_handleIndex; }
    uint32_t HandleGeneration() const { return m_handleGeneration; }

private:
    uint32_t m_handleIndex = 0;
    uint32_t m_handleGeneration = 0;
    int m_instanceId = 0;
};

// Type-erased weak reference (what tweens and timers keep of their owners).
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(const Identity* p) {
        if (p) {
            m_index = p->HandleIndex();
            m_generation = p->HandleGeneration();
        }
    }
    // A slot's generation moves on when its target is freed, so a matching generation means alive.
    Identity* Get() const { return Alive() ? detail::Handles().targets[m_index] : nullptr; }
    bool Alive() const { return m_index != 0 && detail::Handles().generations[m_index] == m_generation; }
    bool Empty() const { return m_index == 0; }
    bool operator==(const WeakRef& o) const { return m_index == o.m_index && m_generation == o.m_generation; }
    uint32_t Index() const { return m_index; }
    uint32_t Generation() const { return m_generation; }

private:
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : m_ref(p) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& o) : m_ref(o.Get()) {}

    // The target while it lives, else nullptr. Valid only for the current call: keep the handle.
    T* Get() const { return static_cast<T*>(m_ref.Get()); }
    // Throws MissingReferenceError on an empty handle; the engine logs it at the callback boundary.
    T* operator->() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("A reference to a destroyed or missing object was used");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return m_ref.Alive(); }
    bool operator==(const Handle& o) const { return m_ref == o.m_ref; }
    bool operator==(std::nullptr_t) const { return !m_ref.Alive(); }
    bool operator==(const T* p) const { return Get() == p && (p != nullptr || !m_ref.Alive()); }
    void Reset() { m_ref = WeakRef(); }
    const WeakRef& Ref() const { return m_ref; }

private:
    WeakRef m_ref;
};

}  // namespace eng

template <class T>
struct std::hash<eng::Handle<T>> {
    size_t operator()(const eng::Handle<T>& h) const noexcept {
        return (static_cast<size_t>(h.Ref().Index()) << 32) ^ h.Ref().Generation();
    }
};
