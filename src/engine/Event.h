#pragma once
// Multicast callback lists. A callback is the pair (target, operation); two callbacks are equal
// when both parts are equal, so a subscriber removes itself with the same pair it added. A list a
// raise or a snapshot holds is never changed: adding or removing then replaces the whole
// sequence, so a raise always works on the list as it stood when it began. A callback whose target (an engine
// object or component) has been destroyed is skipped, never called.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"

namespace eng {

template <class... Args>
class Event;

template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(const Callback& o) : m_thunk(o.m_thunk), m_target(o.m_target), m_ref(o.m_ref), m_op(o.m_op) {
        if (IsBound()) m_op.bound->refs.fetch_add(1, std::memory_order_relaxed);
    }
    Callback(Callback&& o) noexcept : m_thunk(o.m_thunk), m_target(o.m_target), m_ref(o.m_ref), m_op(o.m_op) {
        o.m_thunk = nullptr;
        o.m_op = {};
    }
    Callback& operator=(Callback o) noexcept {
        std::swap(m_thunk, o.m_thunk);
        std::swap(m_target, o.m_target);
        std::swap(m_ref, o.m_ref);
        std::swap(m_op, o.m_op);
        return *this;
    }
    ~Callback() {
        if (IsBound() && m_op.bound->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete m_op.bound;
    }

    // A member function on a target. Targets derived from Identity are tracked: once destroyed,
    // the callback is skipped.
    template <class T>
    static Callback Of(T* target, void (T::*method)(Args...)) {
        Callback c;
        c.m_target = static_cast<const void*>(target);
        if constexpr (std::is_base_of_v<Identity, T>) c.m_ref = WeakRef(static_cast<const Identity*>(target));
        c.m_op.method = Methods<T>::Intern(method);
        c.m_thunk = &RunMembers<T>;
        return c;
    }

    // A free function; its address is the operation.
    static Callback Static(void (*fn)(Args...)) {
        Callback c;
        c.m_op.function = fn;
        if (fn) c.m_thunk = &RunStatics;
        return c;
    }

    // Any callable, identified by (target, key) for removal. A target derived from Identity is
    // tracked like a member callback.
    template <class T>
    static Callback Bind(T* target, int key, std::function<void(Args...)> fn) {
        Callback c;
        c.m_target = static_cast<const void*>(target);
        if constexpr (std::is_base_of_v<Identity, T>) c.m_ref = WeakRef(static_cast<const Identity*>(target));
        // A callback made only to remove another (no callable) still needs its key.
        c.m_op.bound = new BoundCall{{1}, key, std::move(fn)};
        c.m_thunk = &RunBound;
        return c;
    }

    bool operator==(const Callback& o) const {
        // The thunk stands for the kind of operation and, for members, the target's type; member
        // operations are interned, so equal methods share one address.
        if (m_thunk != o.m_thunk || m_target != o.m_target || !(m_ref == o.m_ref)) return false;
        if (IsBound()) return m_op.bound->key == o.m_op.bound->key;
        return OperationWord() == o.OperationWord();
    }

    // False once a tracked target has been destroyed.
    bool TargetAlive() const {
        return m_ref.Index() == 0 || detail::Handles().generations[m_ref.Index()] == m_ref.Generation();
    }
    bool Valid() const { return m_thunk && (!IsBound() || m_op.bound->fn); }
    // Calls the operation, whether or not the target lives (a raise tests that first).
    void operator()(Args... args) const { m_thunk(this, 1, detail::Handles().freed, args...); }

private:
    friend class Event<Args...>;

    // An entry is four words (thunk, target, liveness, operation), so a raise over a long list
    // streams 32 bytes a subscriber. What does not fit a word lives out of line: member-function
    // pointers (two words in the Itanium ABI) are interned once per method, bound callables sit in
    // a shared, counted block. Copying an entry allocates nothing (each add and remove copies the
    // whole list).
    //
    // A thunk runs `count` neighbouring entries that share its operation, so a list of many
    // subscribers of one method makes one indirect call per subscriber, as a plain loop would.
    // Each entry's target is tested before its call unless nothing has been freed since
    // `trustedAt` (the handle table's free count when the caller last knew every target alive).
    // Returns false when it skipped a destroyed target.
    using Thunk = bool (*)(const Callback* first, size_t count, uint64_t trustedAt, Args... args);

    struct BoundCall {
        std::atomic<uint32_t> refs;
        int key;
        std::function<void(Args...)> fn;
    };

    // One stored copy of every member-function pointer of T ever subscribed; never freed, so an
    // entry may point at it for as long as the program runs.
    template <class T>
    struct Methods {
        using Pointer = void (T::*)(Args...);
        static const void* Intern(Pointer method) {
            static std::mutex lock;
            static std::deque<Pointer> stored;
            std::lock_guard<std::mutex> hold(lock);
            for (const Pointer& p : stored)
                if (p == method) return &p;
            return &stored.emplace_back(method);
        }
    };

    // Calls `call(entry)` for each of the `count` entries from `first` whose target lives.
    template <class Call>
    static bool RunLiving(const Callback* first, size_t count, uint64_t trustedAt, Call&& call) {
        bool allAlive = true;
        for (size_t i = 0; i < count; ++i) {
            const Callback& c = first[i];
            if (detail::Handles().freed != trustedAt) [[unlikely]] {
                if (!c.TargetAlive()) {
                    allAlive = false;
                    continue;
                }
            }
            call(c);
        }
        return allAlive;
    }
    template <class T>
    static bool RunMembers(const Callback* first, size_t count, uint64_t trustedAt, Args... args) {
        const auto method = *static_cast<const typename Methods<T>::Pointer*>(first->m_op.method);
        return RunLiving(first, count, trustedAt, [&](const Callback& c) {
            (static_cast<T*>(const_cast<void*>(c.m_target))->*method)(args...);
        });
    }
    static bool RunStatics(const Callback* first, size_t count, uint64_t, Args... args) {
        for (size_t i = 0; i < count; ++i) first[i].m_op.function(args...);
        return true;
    }
    static bool RunBound(const Callback* first, size_t count, uint64_t trustedAt, Args... args) {
        return RunLiving(first, count, trustedAt, [&](const Callback& c) { c.m_op.bound->fn(args...); });
    }

    bool IsBound() const { return m_thunk == &RunBound; }
    uintptr_t OperationWord() const {
        uintptr_t word;
        std::memcpy(&word, &m_op, sizeof(word));
        return word;
    }
    // Neighbours one thunk call can run together.
    bool SharesOperation(const Callback& o) const {
        return m_thunk == o.m_thunk && OperationWord() == o.OperationWord();
    }

    union Operation {
        const void* method;
        void (*function)(Args...);
        BoundCall* bound;
    };

    Thunk m_thunk = nullptr;
    const void* m_target = nullptr;
    WeakRef m_ref;
    Operation m_op{nullptr};
};

template <class... Args>
class Event {
public:
    using CallbackType = Callback<Args...>;
    using List = std::vector<CallbackType>;
    static_assert(sizeof(CallbackType) <= 32, "a list entry streams in 32 bytes");

    // Appends; the same callback may be added more than once and then runs once per add.
    void Add(const CallbackType& cb) {
        if (Sequence* own = Unshared()) {
            // Nobody holds this list (no raise, no snapshot): it grows in place, so many
            // subscribers joining one list one by one stay linear.
            const bool joinsLastRun = !own->entries.empty() && cb.SharesOperation(own->entries.back());
            own->entries.push_back(cb);
            const auto size = static_cast<uint32_t>(own->entries.size());
            if (joinsLastRun) {
                own->runs.back() = size;
            } else {
                own->runs.push_back(size);
            }
            own->allAliveAt.store(kNever, std::memory_order_relaxed);
            return;
        }
        auto next = std::make_shared<Sequence>();
        next->entries.reserve(Count() + 1);
        if (m_list) next->entries.insert(next->entries.end(), m_list->entries.begin(), m_list->entries.end());
        next->entries.push_back(cb);
        next->Group();
        m_list = std::move(next);
    }
    // Takes out the last entry equal to `cb`; unknown callbacks change nothing.
    void Remove(const CallbackType& cb) {
        if (!m_list) return;
        const List& entries = m_list->entries;
        for (size_t i = entries.size(); i-- > 0;) {
            if (entries[i] == cb) {
                if (entries.size() == 1) {
                    m_list.reset();
                    return;
                }
                const auto at = entries.begin() + static_cast<std::ptrdiff_t>(i);
                if (Sequence* own = Unshared()) {
                    own->entries.erase(own->entries.begin() + (at - entries.begin()));
                    own->Group();
                    own->allAliveAt.store(kNever, std::memory_order_relaxed);
                    return;
                }
                auto next = std::make_shared<Sequence>();
                next->entries.reserve(entries.size() - 1);
                next->entries.insert(next->entries.end(), entries.begin(), at);
                next->entries.insert(next->entries.end(), at + 1, entries.end());
                next->Group();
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
    size_t Count() const { return m_list ? m_list->entries.size() : 0; }
    void Clear() { m_list.reset(); }
    std::shared_ptr<const List> Snapshot() const {
        return m_list ? std::shared_ptr<const List>(m_list, &m_list->entries) : nullptr;
    }

    // Runs every subscriber of the list as it stands now, in order; destroyed targets are
    // skipped. Catches nothing: a failing subscriber ends the raise and the failure goes on to
    // the caller.
    void Invoke(Args... args) const {
        const std::shared_ptr<const Sequence> list = m_list;
        if (!list) return;
        const detail::HandleTable& table = detail::Handles();
        const uint64_t freedAtStart = table.freed;
        // A target can die only by being freed: while nothing has been freed since a raise found
        // every target alive, no entry needs its own test.
        const uint64_t trustedAt =
            list->allAliveAt.load(std::memory_order_relaxed) == freedAtStart ? freedAtStart : kNever;
        const CallbackType* const entries = list->entries.data();
        const std::vector<uint32_t>& runs = list->runs;
        bool allAlive = true;
        for (size_t r = 0; r + 1 < runs.size(); ++r) {
            const CallbackType& first = entries[runs[r]];
            if (!first.m_thunk) continue;
            if (!first.m_thunk(&first, runs[r + 1] - runs[r], trustedAt, args...)) allAlive = false;
        }
        if (allAlive && table.freed == freedAtStart)
            list->allAliveAt.store(freedAtStart, std::memory_order_relaxed);
    }

private:
    static constexpr uint64_t kNever = ~uint64_t{0};

    struct Sequence {
        List entries;
        // Where each run of neighbours sharing one operation begins, then the entry count.
        std::vector<uint32_t> runs;
        // The handle table's free count at the end of a raise that found every target alive, with
        // nothing freed during it.
        mutable std::atomic<uint64_t> allAliveAt{kNever};

        void Group() {
            runs.clear();
            for (size_t i = 0; i < entries.size(); ++i)
                if (i == 0 || !entries[i].SharesOperation(entries[i - 1]))
                    runs.push_back(static_cast<uint32_t>(i));
            runs.push_back(static_cast<uint32_t>(entries.size()));
        }
    };
    // The list itself when no raise and no snapshot shares it, so changing it is unseen.
    Sequence* Unshared() { return m_list && m_list.use_count() == 1 ? m_list.get() : nullptr; }

    std::shared_ptr<Sequence> m_list;
};

}  // namespace eng
