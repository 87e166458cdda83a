/*
 * Keeps timers in one unsorted vector and, on each Run, picks out and fires what is due, earliest
 * first. Schedule appends and Cancel only marks; marked entries are erased once a pass ends, which
 * lets callbacks schedule and cancel while Run is looping. The due time of the timer being fired
 * is shared with Schedule, which uses it as the base for new timers.
 */
#include "engine/TimerQueue.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

namespace {
constexpr double kDueTolerance = 1e-6;
}

void TimerQueue::Schedule(WeakRef owner, std::string_view name, double delay, double period, bool unscaled,
                          std::function<void()> fn) {
    Entry e;
    e.owner = owner;
    e.name = std::string(name);
    double base;
    if (m_running) {
        // If a timer due at 1.00 is fired by a frame at 1.01, a callback asking for a delay of
        // 0.02 gets 1.02, not 1.03.
        base = unscaled ? m_firingDueUnscaled : m_firingDueScaled;
    } else {
        base = unscaled ? Time::UnscaledTimeAsDouble() : Time::ScaledTimeAsDouble();
    }
    e.due = base + std::max(0.0, delay);
    e.period = period;
    e.unscaled = unscaled;
    e.sequence = m_nextSequence++;
    e.fn = std::move(fn);
    m_entries.push_back(std::move(e));
}

void TimerQueue::Cancel(WeakRef owner) {
    for (auto& e : m_entries)
        if (e.owner == owner) e.cancelled = true;
}

void TimerQueue::Cancel(WeakRef owner, std::string_view name) {
    for (auto& e : m_entries)
        if (e.owner == owner && e.name == name) e.cancelled = true;
}

bool TimerQueue::IsPending(WeakRef owner, std::string_view name) const {
    for (const auto& e : m_entries)
        if (!e.cancelled && e.owner == owner && e.name == name) return true;
    return false;
}

bool TimerQueue::IsPending(WeakRef owner) const {
    for (const auto& e : m_entries)
        if (!e.cancelled && e.owner == owner) return true;
    return false;
}

size_t TimerQueue::Count() const {
    size_t n = 0;
    for (const auto& e : m_entries) n += !e.cancelled;
    return n;
}

void TimerQueue::Clear() {
    m_entries.clear();
    m_running = false;
}

void TimerQueue::Run(double scaledNow, double unscaledNow) {
    if (m_running) return;
    m_running = true;
    m_passStartSequence = m_nextSequence;
    for (;;) {
        // Earliest due timer; ties go to the one scheduled first. A timer scheduled in this pass
        // with no delay waits for the next frame, so a zero-delay chain cannot spin forever.
        int best = -1;
        for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
            const Entry& e = m_entries[i];
            if (e.cancelled) continue;
            const double now = e.unscaled ? unscaledNow : scaledNow;
            if (e.due > now + kDueTolerance) continue;
            if (e.sequence >= m_passStartSequence) {
                const double firing = e.unscaled ? m_firingDueUnscaled : m_firingDueScaled;
                if (e.due <= firing) continue;
            }
            if (best < 0 || e.due < m_entries[best].due ||
                (e.due == m_entries[best].due && e.sequence < m_entries[best].sequence))
                best = i;
        }
        if (best < 0) break;
        Entry& e = m_entries[best];
        // An entry with an empty owner fires regardless; one whose owner is no longer alive is
        // dropped without calling fn.
        if (!e.owner.Empty() && !e.owner.Alive()) {
            e.cancelled = true;
            continue;
        }
        // Copied out because fn may call Schedule, whose push_back can reallocate m_entries and
        // leave e dangling. The entry is also rearmed or cancelled before the call, so a Cancel
        // from inside the callback stops further repeats, and a one-shot no longer counts as
        // pending.
        std::function<void()> fn = e.fn;
        const std::string name = e.name;
        const double due = e.due;
        const bool unscaled = e.unscaled;
        // A late frame catches up on missed ticks: with period 0.025, due 0.025 and now 0.1, the
        // entry is rearmed for 0.05, 0.075 and 0.1 and fires four times in this pass. A zero
        // period lands beyond the tolerance, so this pass cannot pick it again.
        if (e.period >= 0.0) {
            // The next due time follows from the last one, never from the frame clock. A period of
            // 0 fires once per frame.
            e.due =
                e.period > 0.0 ? due + e.period : (unscaled ? unscaledNow : scaledNow) + kDueTolerance * 2;
            e.sequence = m_nextSequence++;
        } else {
            e.cancelled = true;
        }
        if (unscaled) {
            m_firingDueUnscaled = due;
        } else {
            m_firingDueScaled = due;
        }
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error("Timer '" + name + "' failed: " + ex.what());
        } catch (...) {
            Log::Error("A timer callback failed");
        }
    }
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.cancelled; }),
        m_entries.end());
    m_running = false;
}

}  // namespace eng
