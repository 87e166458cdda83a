#pragma once
// Timers by name. Due times are on the scaled clock (frozen at time scale 0) or the unscaled one.
// A timer fires once its due time is reached (due <= now + 1 us, so 0.025 s ticks meet 1/60 s
// frames exactly). A timer scheduled from a timer callback counts its delay from the firing
// timer's due time, and a repeating timer's next due time is its last due time plus the period,
// so a 0.025 s tick runs 40 times per second of scaled time at any frame rate.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace eng {

class TimerQueue {
public:
    struct Entry {
        WeakRef owner;
        std::string name;
        double due = 0.0;
        double period = -1.0;  // < 0: one-shot
        bool unscaled = false;
        uint64_t sequence = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void Schedule(WeakRef owner, std::string_view name, double delay, double period, bool unscaled,
                  std::function<void()> fn);
    void Cancel(WeakRef owner);
    void Cancel(WeakRef owner, std::string_view name);
    bool IsPending(WeakRef owner, std::string_view name) const;
    bool IsPending(WeakRef owner) const;
    // Fires every timer that is due at the given clocks, in due order, ties in scheduling order.
    void Run(double scaledNow, double unscaledNow);
    void Clear();
    size_t Count() const;

private:
    std::vector<Entry> m_entries;
    uint64_t m_nextSequence = 1;
    bool m_running = false;
    // While a timer fires, timers it schedules start from its due time.
    double m_firingDueScaled = 0.0;
    double m_firingDueUnscaled = 0.0;
    uint64_t m_passStartSequence = 0;
};

}  // namespace eng
