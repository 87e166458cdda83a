#pragma once
// Multicast callback lists. A callback is the pair (target, operation); two callbacks are equal
// when both parts are equal, so a subscriber removes itself with the same pair it added. A list
// is immutable: adding or removing replaces the whole sequence, so a raise always works on the
// list as it stood when it began. A callback whose target (an engine object or component) has
// been destroyed is skipped, never called.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Handle.h"

namespace eng {

template <class... Args>
class Callback {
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
        c.m_type = &typeid(T);
        c.m_fn = [target, method](Args... args) { (target->*method)(args...); };
        return c;
    }

    // A free function; its address is the operation.
    static Callback Static(void (*fn)(Args...)) {
        Callback c;
        std::memcpy(c.m_operation.data(), &fn, sizeof(fn));
        c.m_operationSize = sizeof(fn);
        c.m_type = &typeid(void (*)(Args...));
        c.m_fn = fn;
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
        c.m_type = &typeid(int);
        c.m_fn = std::move(fn);
        return c;
    }

    bool operator==(const Callback& o) const {
        return m_target == o.m_target && m_operationSize == o.m_operationSize &&
               (m_type == o.m_type || (m_type && o.m_type && *m_type == *o.m_type)) &&
               std::memcmp(m_operation.data(), o.m_operation.data(), m_operationSize) == 0 &&
               (!m_tracked || m_ref == o.m_ref);
    }

    // False once a tracked target has been destroyed.
    bool TargetAlive() const { return !m_tracked || m_ref.Alive(); }
    bool Valid() const { return static_cast<bool>(m_fn); }
    void operator()(Args... args) const { m_fn(args...); }

private:
    const void* m_target = nullptr;
    WeakRef m_ref;
    bool m_tracked = false;
    std::array<unsigned char, 32> m_operation{};
    size_t m_operationSize = 0;
    const std::type_info* m_type = nullptr;
    std::function<void(Args...)> m_fn;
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
