#pragma once
// Resumable routines on C++20 coroutines. A routine belongs to a component, starts running at
// once when started, and resumes after what it awaits:
//   co_await eng::WaitForSeconds{1.5f};          // scaled time
//   co_await eng::WaitForSecondsRealtime{0.5f};  // unscaled time
//   co_await eng::NextFrame{};                   // the next frame's routine step
//   co_await eng::WaitForFixedUpdate{};          // after the next physics step
//   co_await eng::WaitForEndOfFrame{};           // end of this frame, before destruction
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

using RoutineId = uint64_t;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};

enum class RoutineWait : uint8_t { None, Scaled, Realtime, NextFrame, Fixed, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;  // due time on the clock of `wait`
        uint64_t frame = 0;  // frame number the wait was made in
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitForEndOfFrame);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    std::coroutine_handle<promise_type> Release() { return std::exchange(m_handle, {}); }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    std::coroutine_handle<promise_type> m_handle;
};

}  // namespace eng
