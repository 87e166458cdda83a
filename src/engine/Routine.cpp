/*
 * Parks coroutines on what they await and resumes them once it is due. Each await_transform notes
 * the kind of wait and the current frame in the promise, plus a due time for the timed ones;
 * RunRoutines walks the runtime's list for one phase and resumes the entries that match. An
 * entry's handle owns the coroutine: whoever destroys it also clears the handle, and an empty
 * handle marks the entry as dead until it is erased.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/EngineRuntime.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

// The due time is fixed here: waiting 1.5 seconds at time 10 gives 11.5. The frame number holds
// even a wait of 0 seconds back until a later frame.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = RoutineWait::Scaled;
    until = Time::ScaledTimeAsDouble() + w.seconds;
    frame = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = RoutineWait::Realtime;
    until = Time::UnscaledTimeAsDouble() + w.seconds;
    frame = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = RoutineWait::NextFrame;
    frame = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = RoutineWait::Fixed;
    frame = Time::FrameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = RoutineWait::EndOfFrame;
    frame = Time::FrameCount();
    return {};
}

namespace detail {

// Runs the routine up to its next wait and returns whether it is still alive. After a throw or a
// normal end the coroutine stays suspended at its final point, so its promise can still be read
// here and it has to be destroyed by hand.
bool ResumeRoutine(RoutineEntry& e) {
    auto h = e.handle;
    h.promise().wait = RoutineWait::None;
    h.resume();
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Routine failed: ") + ex.what(), e.owner.Get());
        } catch (...) {
            Log::Error("Routine failed", e.owner.Get());
        }
        h.destroy();
        e.handle = {};
        return false;
    }
    if (h.done()) {
        h.destroy();
        e.handle = {};
        return false;
    }
    return true;
}

void RunRoutines(bool fixedPhase, bool endOfFramePhase) {
    auto& rt = EngineRuntime::Get();
    const uint64_t frame = rt.frame;
    // Index loop: routines started meanwhile are appended and wait for their own phase.
    const size_t count = rt.routines.size();
    for (size_t i = 0; i < count && i < rt.routines.size(); ++i) {
        RoutineEntry& e = rt.routines[i];
        if (!e.handle) continue;
        auto* owner = static_cast<Component*>(e.owner.Get());
        // Checked before the wait, so a routine whose owner is gone is dropped in whichever phase
        // comes first, without being resumed.
        if (!owner || owner->IsDestroying()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        const auto& p = e.handle.promise();
        bool due = false;
        switch (p.wait) {
            case RoutineWait::Scaled:
                // The 1e-6 absorbs rounding in the summed clock: a wait until 11.5 is already due
                // at 11.4999995.
                due = !fixedPhase && !endOfFramePhase && p.frame < frame && rt.time + 1e-6 >= p.until;
                break;
            case RoutineWait::Realtime:
                due = !fixedPhase && !endOfFramePhase && p.frame < frame && rt.unscaledTime + 1e-6 >= p.until;
                break;
            case RoutineWait::NextFrame:
                due = !fixedPhase && !endOfFramePhase && p.frame < frame;
                break;
            case RoutineWait::Fixed:
                // No frame check here, so a routine that waits again can resume in a later fixed
                // pass of the same frame.
                due = fixedPhase;
                break;
            case RoutineWait::EndOfFrame:
                // A wait made earlier in this frame is due in this frame's end pass.
                due = endOfFramePhase;
                break;
            case RoutineWait::None:
                // ResumeRoutine sets None while a routine runs, so a nested pass does not resume
                // it a second time.
                due = false;
                break;
        }
        if (!due) continue;
        // e points into the vector and would dangle if the routine starts another and the vector
        // reallocates, hence the copy.
        RoutineEntry copy = e;
        bool alive = ResumeRoutine(copy);
        // The vector may have grown while the routine ran.
        rt.routines[i].handle = alive ? copy.handle : std::coroutine_handle<Routine::promise_type>{};
    }
    // Dead entries are erased only after the loop, so indexes do not shift during it.
    rt.routines.erase(std::remove_if(rt.routines.begin(), rt.routines.end(),
                                     [](const RoutineEntry& e) { return !e.handle; }),
                      rt.routines.end());
}

// Blanks the entries instead of erasing them, so a RunRoutines loop in progress keeps its indexes;
// its final erase removes them.
void StopRoutinesOf(const Component* c) {
    WeakRef owner(c);
    for (auto& r : EngineRuntime::Get().routines)
        if (r.owner == owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
}

void DropAllRoutines() {
    auto& rt = EngineRuntime::Get();
    for (auto& e : rt.routines)
        if (e.handle) e.handle.destroy();
    rt.routines.clear();
}

}  // namespace detail
}  // namespace eng
