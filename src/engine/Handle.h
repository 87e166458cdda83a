#pragma once
// Weak references to engine objects and components: a slot index plus a generation. A handle to
// something that has been freed tests false and never dangles; the engine bumps the slot's
// generation when it frees the target at the end of a frame.
#include <cassert>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Identity.h"
#include "engine/MissingReferenceError.h"

namespace eng {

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
