#pragma once
// Multicast callback lists. A callback is the pair (target, operation); two callbacks are equal
// when both parts are equal, so a subscriber removes itself with the same pair it added. A list
// is immutable: adding or removing replaces the whole sequence, so a raise always works on the
// list as it stood when it began. A callback whose target (an engine object or component) has
// been destroyed is skipped, never called.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"

namespace eng {

template <class... Args>
class alignas(64) Callback {
public:
    Callback() = default;

    // A member function on a target. Targets derived from Identity are tracked: once destroyed,
    // the callback is skipped.
    template <class T>
    static Callback Of(T* target, void (T::*method)(Args...)) {
        Callback c;
        c.m_target = static_cast<const void*>(target);
        if constexpr (std::is_base_of_v<Identity, T>) {
            c.m_ref = WeakRef(static_cast<const Identity*>(target));
            c.m_tracked = true;
        }
        static_assert(sizeof(method) <= sizeof(c.m_operation));
        std::memcpy(c.m_operation.data(), &method, sizeof(method));
        c.m_operationSize = sizeof(method);
        c.m_thunk = &CallMember<T>;
        return c;
    }

    // A free function; its address is the operation.
    static Callback Static(void (*fn)(Args...)) {
        Callback c;
        std::memcpy(c.m_operation.data(), &fn, sizeof(fn));
        c.m_operationSize = sizeof(fn);
        if (fn) c.m_thunk = &CallStatic;
        return c;
    }

    // Any callable, identified by (target, key) for removal. A target derived from Identity is
    // tracked like a member callback.
    template <class T>
    static Callback Bind(T* target, int key, std::function<void(Args...)> fn) {
        Callback c;
        c.m_target = static_cast<const void*>(target);
        if constexpr (std::is_base_of_v<Identity, T>) {
            c.m_ref = WeakRef(static_cast<const Identity*>(target));
            c.m_tracked = true;
        }
        std::memcpy(c.m_operation.data(), &key, sizeof(key));
        c.m_operationSize = sizeof(key);
        c.m_thunk = &CallBound;
        if (fn) c.m_bound = std::make_shared<const std::function<void(Args...)>>(std::move(fn));
        return c;
    }

    bool operator==(const Callback& o) const {
        // The thunk stands for the kind of operation and, for members, the target's type.
        return m_thunk == o.m_thunk && m_target == o.m_target && m_operationSize == o.m_operationSize &&
               std::memcmp(m_operation.data(), o.m_operation.data(), m_operationSize) == 0 &&
               (!m_tracked || m_ref == o.m_ref);
    }

    // False once a tracked target has been destroyed.
    bool TargetAlive() const { return !m_tracked || m_ref.Alive(); }
    bool Valid() const { return m_thunk && (m_thunk != &CallBound || m_bound); }
    void operator()(Args... args) const { m_thunk(*this, args...); }

private:
    // Every callback calls through one plain function pointer: copying a callback allocates
    // nothing (each add and remove copies the whole list) and a raise makes one indirect call per
    // subscriber. One callback fills one cache line, the fields a raise reads first.
    using Thunk = void (*)(const Callback&, Args...);
    template <class T>
    static void CallMember(const Callback& c, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, c.m_operation.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(c.m_target))->*method)(args...);
    }
    static void CallStatic(const Callback& c, Args... args) {
        void (*fn)(Args...);
        std::memcpy(&fn, c.m_operation.data(), sizeof(fn));
        fn(args...);
    }
    static void CallBound(const Callback& c, Args... args) { (*c.m_bound)(args...); }

    Thunk m_thunk = nullptr;
    const void* m_target = nullptr;
    WeakRef m_ref;
    // A member-function pointer is two words in the Itanium ABI; a free function or a key fits too.
    std::array<unsigned char, 16> m_operation{};
    std::shared_ptr<const std::function<void(Args...)>> m_bound;
    uint8_t m_operationSize = 0;
    bool m_tracked = false;
};

template <class... Args>
class Event {
public:
    using CallbackType = Callback<Args...>;
    using List = std::vector<CallbackType>;

    // Appends; the same callback may be added more than once and then runs once per add.
    void Add(const CallbackType& cb) {
        auto next = std::make_shared<List>(m_list ? *m_list : List{});
        next->push_back(cb);
        m_list = std::move(next);
    }
    // Takes out the last entry equal to `cb`; unknown callbacks change nothing.
    void Remove(const CallbackType& cb) {
        if (!m_list) return;
        for (size_t i = m_list->size(); i-- > 0;) {
            if ((*m_list)[i] == cb) {
                if (m_list->size() == 1) {
                    m_list.reset();
                    return;
                }
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(next);
                return;
            }
        }
    }
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Add(CallbackType::Of(target, method));
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        Remove(CallbackType::Of(target, method));
    }

    // No subscribers: the list is absent.
    bool Empty() const { return !m_list; }
    size_t Count() const { return m_list ? m_list->size() : 0; }
    void Clear() { m_list.reset(); }
    std::shared_ptr<const List> Snapshot() const { return m_list; }

    // Runs every subscriber of the list as it stands now, in order; destroyed targets are
    // skipped. Catches nothing: a failing subscriber ends the raise and the failure goes on to
    // the caller.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = m_list;
        if (!list) return;
        for (const auto& cb : *list)
            if (cb.TargetAlive()) cb(args...);
    }

private:
    std::shared_ptr<const List> m_list;
};

}  // namespace eng
