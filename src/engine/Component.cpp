/*
 * Drives a component through its life cycle hooks and ties timers and routines to it. Activate
 * wakes and enables it; the first enable queues it for RunStarts, and it joins the hook lists
 * walked by RunHooks once Start has run. The queues and lists live in EngineRuntime and hold
 * WeakRefs, because an entry can outlive its component.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/EngineRuntime.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Log.h"

namespace eng {

using detail::EngineRuntime;
using detail::Guarded;
using detail::HookEntry;

namespace {
// Calling through the pointer to a virtual member still reaches the override of the concrete
// class.
void CallHook(Component* c, const char* what, void (Component::*hook)()) {
    Guarded(what, c, [&] { (c->*hook)(); });
}
}  // namespace

Component::~Component() = default;

namespace detail {
// Numbering starts at 1, because ComponentCast takes 0 as "class not known" and then stores no
// answer for it.
uint32_t NextComponentClassId() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace detail

Transform& Component::transform() const {
    return m_object->transform();
}
const std::string& Component::name() const {
    return m_object->name();
}

void Component::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    // On an asset, or before the component has an object, only the flag changes and no hook runs.
    if (!m_object || m_object->m_isAsset) return;
    if (on) {
        // While a build scope is open the flag alone is set; a component waiting in that scope is
        // activated when it closes, and Activate reads the flag then.
        if (m_object->m_activeInHierarchy && EngineRuntime::Get().buildDepth == 0) Activate();
    } else {
        DisableLive();
    }
}

// --- timers ---

void Component::Invoke(std::string_view method, float delay, std::function<void()> fn, bool unscaled) {
    if (m_destroying) return;
    m_scheduledTimers = true;
    EngineRuntime::Get().timers.Schedule(WeakRef(this), method, delay, -1.0, unscaled, std::move(fn));
}
void Component::InvokeRepeating(std::string_view method, float delay, float period, std::function<void()> fn,
                                bool unscaled) {
    if (m_destroying) return;
    m_scheduledTimers = true;
    // A negative period is raised to 0, because Invoke passes -1.0 to mark a timer that fires
    // once.
    EngineRuntime::Get().timers.Schedule(WeakRef(this), method, delay, period < 0 ? 0.0 : period, unscaled,
                                         std::move(fn));
}
void Component::CancelInvoke() {
    EngineRuntime::Get().timers.Cancel(WeakRef(this));
}
void Component::CancelInvoke(std::string_view method) {
    EngineRuntime::Get().timers.Cancel(WeakRef(this), method);
}
bool Component::IsInvoking(std::string_view method) const {
    return EngineRuntime::Get().timers.IsPending(WeakRef(this), method);
}
bool Component::IsInvoking() const {
    return EngineRuntime::Get().timers.IsPending(WeakRef(this));
}

// --- routines ---

RoutineId Component::StartCoroutine(Routine routine) {
    // Release hands over the coroutine handle, so from here each path must either destroy it or
    // pass it on.
    auto h = routine.Release();
    if (!h) return 0;
    if (m_destroying || !m_object || !m_object->activeInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive object", this);
        h.destroy();
        return 0;
    }
    auto& rt = EngineRuntime::Get();
    detail::RoutineEntry e{rt.nextRoutine++, WeakRef(this), h};
    // The first stretch of the routine runs right here, before the caller has the id. If nothing
    // is left to run after it, the entry is never listed and the id matches nothing.
    if (!detail::ResumeRoutine(e)) return e.id;
    m_startedRoutines = true;
    rt.routines.push_back(e);
    return e.id;
}

void Component::StopCoroutine(RoutineId id) {
    for (auto& e : EngineRuntime::Get().routines)
        if (e.id == id && e.handle) {
            // The emptied entry stays in the list, so stopping a routine moves no other entry.
            e.handle.destroy();
            e.handle = {};
        }
}

void Component::StopAllCoroutines() {
    detail::StopRoutinesOf(this);
}

// --- life cycle ---

void Component::Activate() {
    if (m_destroying || !m_object || !m_object->m_activeInHierarchy) return;
    if (!m_awoken) {
        // Set before the hook runs, so an Activate reached from inside Awake does not call Awake a
        // second time.
        m_awoken = true;
        CallHook(this, "Awake", &Component::Awake);
    }
    // Both conditions are read after Awake, which may have switched the component or its object
    // off. A component that is off still gets Awake, but not OnEnable.
    if (m_enabled && m_object->m_activeInHierarchy) EnableLive();
}

void Component::EnableLive() {
    if (m_liveEnabled || m_destroying) return;
    // Set before OnEnable, so that a SetEnabled(false) made inside the hook finds the component
    // live and runs the full disable.
    m_liveEnabled = true;
    CallHook(this, "OnEnable", &Component::OnEnable);
    if (!m_liveEnabled) return;  // disabled again from OnEnable
    // A component that has had its Start goes back to its hook lists at once; otherwise RunStart
    // joins them, which keeps Update from coming before Start.
    if (m_started) {
        JoinHooks();
    } else if (!m_startQueued) {
        // The flag keeps the component from being queued twice when it is switched off and on
        // before its Start.
        m_startQueued = true;
        EngineRuntime::Get().startQueue.push_back(WeakRef(this));
    }
}

void Component::DisableLive() {
    if (!m_liveEnabled) return;
    m_liveEnabled = false;
    LeaveHooks();
    CallHook(this, "OnDisable", &Component::OnDisable);
}

void Component::NotifyDestroy() {
    if (m_awoken) CallHook(this, "OnDestroy", &Component::OnDestroy);
}

void Component::RegisterLive() {
    EngineRuntime::Get().registry.emplace_back(WeakRef(this), this);
}

void Component::RunStart() {
    // Cleared even when Start is skipped below: a component switched off while it waited can then
    // queue again at its next enable.
    m_startQueued = false;
    if (!m_liveEnabled || m_started || m_destroying) return;
    m_started = true;
    CallHook(this, "Start", &Component::Start);
    // Start may have disabled the component, in which case it must not join.
    if (m_liveEnabled) JoinHooks();
}

void Component::RunStarts() {
    auto& rt = EngineRuntime::Get();
    if (rt.startQueue.empty()) return;
    // The queue is moved out first, so components enabled by a Start below collect in a fresh
    // queue and wait for the next RunStarts.
    auto queue = std::move(rt.startQueue);
    rt.startQueue.clear();
    // Each component's number read once, so sorting does not go back to thousands of components;
    // the numbers are unique, so any sort gives creation order.
    std::vector<std::pair<uint64_t, Component*>> list;
    list.reserve(queue.size());
    for (const WeakRef& ref : queue)
        if (auto* c = static_cast<Component*>(ref.Get())) list.emplace_back(c->m_sequence, c);
    const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(list.begin(), list.end(), earlier)) std::sort(list.begin(), list.end(), earlier);
    for (const auto& entry : list) {
        Component* c = entry.second;
        if (!WeakRef(c).Alive()) continue;
        c->RunStart();
    }
}

// --- hook lists ---

void Component::JoinHook(int kind) {
    // One bit per hook kind: a class overriding Update and LateUpdate has mask 1 + 4 = 5, so kind
    // 1, FixedUpdate, returns here.
    if (!(m_hookMask & (1u << kind))) return;
    m_hookWanted[kind] = true;
    // An entry that left but was not yet swept out is still in the list; setting the wanted flag
    // revives it, and a second insert would run the hook twice.
    if (m_hookListed[kind]) return;
    auto& list = EngineRuntime::Get().hooks[kind];
    HookEntry e{this, WeakRef(this), m_executionOrder, m_sequence};
    // Sorted by execution order, then by creation: order -5 comes before order 0, and equal orders
    // run oldest first.
    auto it = std::upper_bound(list.begin(), list.end(), e, [](const HookEntry& a, const HookEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    list.insert(it, e);
    m_hookListed[kind] = true;
}

// Leaving only marks the entry; the list drops it before its next run, so a hook list is never
// changed while it runs.
void Component::LeaveHook(int kind) {
    if (!m_hookWanted[kind]) return;
    m_hookWanted[kind] = false;
    EngineRuntime::Get().hooksDirty[kind] = true;
}

void Component::JoinHooks() {
    for (int k = 0; k < 3; ++k) JoinHook(k);
}

void Component::LeaveHooks() {
    for (int k = 0; k < 3; ++k) LeaveHook(k);
}

void Component::RunHooks(int kind) {
    auto& rt = EngineRuntime::Get();
    auto& list = rt.hooks[kind];
    if (rt.hooksDirty[kind]) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [kind](const HookEntry& e) {
                                      // The reference is tested before the raw pointer is touched,
                                      // since the component may be gone.
                                      if (!e.ref.Alive()) return true;
                                      if (!e.component->m_hookWanted[kind]) {
                                          // Cleared along with the entry, so that a later JoinHook
                                          // inserts a new one.
                                          e.component->m_hookListed[kind] = false;
                                          return true;
                                      }
                                      return false;
                                  }),
                   list.end());
        rt.hooksDirty[kind] = false;
    }
    std::vector<HookEntry> scratch;
    // Borrows the shared buffer to reuse its capacity. Walking a copy lets a hook insert into the
    // real list; a component newly listed that way is first called in the next run.
    scratch.swap(rt.hookScratch);
    scratch.assign(list.begin(), list.end());
    for (const HookEntry& e : scratch) {
        if (!e.ref.Alive()) continue;
        Component* c = e.component;
        if (!c->m_hookWanted[kind]) continue;
        switch (kind) {
            case kHookUpdate:
                CallHook(c, "Update", &Component::Update);
                break;
            case kHookFixed:
                CallHook(c, "FixedUpdate", &Component::FixedUpdate);
                break;
            case kHookLate:
                CallHook(c, "LateUpdate", &Component::LateUpdate);
                break;
        }
    }
    scratch.clear();
    rt.hookScratch.swap(scratch);
}

// --- destruction ---

void Destroy(Component* c) {
    if (!c || c->m_destroying) return;
    // Only marks and queues; the component exists until the destroy queue is flushed. Meanwhile
    // the mark makes Activate, Invoke and StartCoroutine refuse it, but nothing here takes it off
    // the hook lists.
    c->m_destroying = true;
    auto& rt = EngineRuntime::Get();
    rt.timers.Cancel(WeakRef(c));
    rt.destroyQueue.push_back(WeakRef(c));
}

}  // namespace eng
