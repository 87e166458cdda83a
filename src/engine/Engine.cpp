#include "engine/Engine.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "engine/Component.h"
#include "engine/EngineModules.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Timers.h"

namespace eng {

using detail::Guarded;

// ---------------------------------------------------------------------------------------------
// Handles and identities

namespace detail {
namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int g_nextInstanceId = 1;
}  // namespace
}  // namespace detail

Identity::Identity() {
    auto& table = detail::Handles();
    auto& free = detail::FreeSlots();
    if (table.targets.empty()) {  // slot 0: never used
        table.targets.push_back(nullptr);
        table.generations.push_back(1u);
    }
    if (!free.empty()) {
        m_handleIndex = free.back();
        free.pop_back();
    } else {
        m_handleIndex = static_cast<uint32_t>(table.targets.size());
        table.targets.push_back(nullptr);
        table.generations.push_back(1u);
    }
    table.targets[m_handleIndex] = this;
    m_handleGeneration = table.generations[m_handleIndex];
    m_instanceId = detail::g_nextInstanceId++;
}

Identity::~Identity() {
    auto& table = detail::Handles();
    table.targets[m_handleIndex] = nullptr;
    ++table.generations[m_handleIndex];
    detail::FreeSlots().push_back(m_handleIndex);
}

// ---------------------------------------------------------------------------------------------
// Runtime state

namespace {

struct HookEntry {
    Component* component;
    WeakRef ref;
    int order;
    uint64_t sequence;
};

struct RoutineEntry {
    RoutineId id;
    WeakRef owner;
    std::coroutine_handle<Routine::promise_type> handle;
};

struct PendingLoad {
    std::string name;
    std::function<void()> beforeUnload;
};

struct Runtime {
    bool running = false;
    // clocks
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frame = 0;
    bool inFixed = false;
    double fixedAccumulator = 0;
    // application
    int targetFrameRate = -1;
    int vSync = 1;
    Application::ThreadPriority loadingPriority = Application::ThreadPriority::Normal;
    bool paused = false;
    bool quitRequested = false;
    // scenes
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> assets;
    Scene* buildTarget = nullptr;
    std::map<std::string, SceneManager::Builder> sceneBuilders;
    std::map<std::string, Prefabs::Builder> prefabBuilders;
    std::map<std::string, GameObject*> prefabTemplates;
    std::optional<PendingLoad> pendingLoad;
    int loadCount = 0;
    // build scopes
    int buildDepth = 0;
    std::vector<WeakRef> pendingAwake;
    std::vector<WeakRef> pendingActivation;
    // components
    uint64_t nextSequence = 1;
    std::vector<std::pair<WeakRef, Component*>> registry;
    size_t registryDead = 0;
    std::vector<HookEntry> hooks[3];
    bool hooksDirty[3] = {false, false, false};
    std::vector<HookEntry> hookScratch;
    std::vector<WeakRef> startQueue;
    std::vector<WeakRef> destroyQueue;
    // timers and routines
    TimerQueue timers;
    std::vector<RoutineEntry> routines;
    RoutineId nextRoutine = 1;
    uint64_t objectCount = 0;
};

Runtime& R() {
    static Runtime r;
    return r;
}

void CallHook(Component* c, const char* what, void (Component::*hook)()) {
    Guarded(what, c, [&] { (c->*hook)(); });
}

}  // namespace

// Private access for the free functions of this file.
struct EngineAccess {
    static void UnloadActiveScene();
    static void RunHookList(int kind);
    static void DestroyObject(GameObject* o);
    static void DestroyComponent(Component* c);
    static void MakePersistent(GameObject* o);
    static void ClearAssets();
    static GameObject* BuildTemplate(const std::string& name);
    static GameObject* InstantiatePrefab(GameObject* original, Vec3 position, Vec3 euler, Transform* parent);
    static bool IsAssetComponent(Component* c) { return c->m_object->m_isAsset; }
    static void JoinHook(Component* c, int kind) {
        if (!(c->m_hookMask & (1u << kind))) return;
        c->m_hookWanted[kind] = true;
        if (c->m_hookListed[kind]) return;
        auto& list = R().hooks[kind];
        HookEntry e{c, WeakRef(c), c->m_executionOrder, c->m_sequence};
        auto it = std::upper_bound(list.begin(), list.end(), e, [](const HookEntry& a, const HookEntry& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        list.insert(it, e);
        c->m_hookListed[kind] = true;
    }
    static void LeaveHook(Component* c, int kind) {
        if (!c->m_hookWanted[kind]) return;
        c->m_hookWanted[kind] = false;
        R().hooksDirty[kind] = true;
    }
    static void JoinHooks(Component* c) {
        for (int k = 0; k < 3; ++k) JoinHook(c, k);
    }
    static void LeaveHooks(Component* c) {
        for (int k = 0; k < 3; ++k) LeaveHook(c, k);
    }

    static void EnableLive(Component* c) {
        if (c->m_liveEnabled || c->m_destroying) return;
        c->m_liveEnabled = true;
        CallHook(c, "OnEnable", &Component::OnEnable);
        if (!c->m_liveEnabled) return;  // disabled again from OnEnable
        if (c->m_started) {
            JoinHooks(c);
        } else if (!c->m_startQueued) {
            c->m_startQueued = true;
            R().startQueue.push_back(WeakRef(c));
        }
    }
    static void DisableLive(Component* c) {
        if (!c->m_liveEnabled) return;
        c->m_liveEnabled = false;
        LeaveHooks(c);
        CallHook(c, "OnDisable", &Component::OnDisable);
    }
    // The object is active in the hierarchy: Awake once, then OnEnable when the component is on.
    static void ActivateComponent(Component* c) {
        if (c->m_destroying || !c->m_object || !c->m_object->m_activeInHierarchy) return;
        if (!c->m_awoken) {
            c->m_awoken = true;
            CallHook(c, "Awake", &Component::Awake);
        }
        if (c->m_enabled && c->m_object->m_activeInHierarchy) EnableLive(c);
    }
    static void StopRoutinesOf(const Component* c) {
        WeakRef owner(c);
        for (auto& r : R().routines)
            if (r.owner == owner && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
    }

    static void SetHierarchyActive(GameObject* o, bool parentActive) {
        const bool now = parentActive && o->m_activeSelf && !o->m_isAsset;
        if (now == o->m_activeInHierarchy) return;
        o->m_activeInHierarchy = now;
        auto& r = R();
        if (r.buildDepth > 0) {
            if (now) r.pendingActivation.push_back(WeakRef(o));
        } else {
            // Snapshot: hooks may add components.
            std::vector<Component*> comps;
            comps.reserve(o->m_components.size());
            for (auto& c : o->m_components) comps.push_back(c.get());
            for (Component* c : comps) {
                if (now) {
                    ActivateComponent(c);
                } else {
                    StopRoutinesOf(c);
                    DisableLive(c);
                }
            }
        }
        std::vector<GameObject*> kids;
        kids.reserve(o->m_children.size());
        for (auto& ch : o->m_children) kids.push_back(ch.get());
        for (GameObject* ch : kids)
            if (ch->m_parent == o) SetHierarchyActive(ch, o->m_activeInHierarchy);
    }

    static void SetSceneRecursive(GameObject* o, Scene* s, bool asset) {
        o->m_scene = s;
        o->m_isAsset = asset;
        for (auto& ch : o->m_children) SetSceneRecursive(ch.get(), s, asset);
    }

    static void CloseBuild() {
        auto& r = R();
        // Objects activated during the build first, in the order they came, then every component
        // added during the build: Awake and OnEnable run now, as after a scene or prefab load.
        auto objects = std::move(r.pendingActivation);
        r.pendingActivation.clear();
        auto comps = std::move(r.pendingAwake);
        r.pendingAwake.clear();
        for (const WeakRef& ref : objects) {
            auto* o = static_cast<GameObject*>(ref.Get());
            if (!o || !o->m_activeInHierarchy) continue;
            std::vector<Component*> list;
            for (auto& c : o->m_components) list.push_back(c.get());
            for (Component* c : list) ActivateComponent(c);
        }
        for (const WeakRef& ref : comps) {
            auto* c = static_cast<Component*>(ref.Get());
            if (c) ActivateComponent(c);
        }
    }

    static void MarkDestroying(GameObject* o) {
        o->m_destroying = true;
        for (auto& c : o->m_components) {
            c->m_destroying = true;
            R().timers.Cancel(WeakRef(c.get()));
        }
        for (auto& ch : o->m_children) MarkDestroying(ch.get());
    }

    static void DisableTree(GameObject* o) {
        std::vector<Component*> comps;
        for (auto& c : o->m_components) comps.push_back(c.get());
        for (Component* c : comps) {
            StopRoutinesOf(c);
            DisableLive(c);
        }
        std::vector<GameObject*> kids;
        for (auto& ch : o->m_children) kids.push_back(ch.get());
        for (GameObject* ch : kids) DisableTree(ch);
    }
    static void DestroyHooksTree(GameObject* o) {
        std::vector<Component*> comps;
        for (auto& c : o->m_components) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->m_awoken) CallHook(c, "OnDestroy", &Component::OnDestroy);
        std::vector<GameObject*> kids;
        for (auto& ch : o->m_children) kids.push_back(ch.get());
        for (GameObject* ch : kids) DestroyHooksTree(ch);
        o->m_activeInHierarchy = false;
    }

    static std::unique_ptr<GameObject> Detach(GameObject* o) {
        std::vector<std::unique_ptr<GameObject>>* list =
            o->m_parent ? &o->m_parent->m_children : (o->m_scene ? &o->m_scene->m_roots : nullptr);
        if (!list) return nullptr;
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->get() == o) {
                std::unique_ptr<GameObject> owned = std::move(*it);
                list->erase(it);
                o->m_parent = nullptr;
                return owned;
            }
        }
        return nullptr;
    }

    static void ProcessDestroyQueue() {
        auto& r = R();
        while (!r.destroyQueue.empty()) {
            auto batch = std::move(r.destroyQueue);
            r.destroyQueue.clear();
            std::vector<WeakRef> dying;
            for (const WeakRef& ref : batch) {
                Identity* id = ref.Get();
                if (!id) continue;
                if (auto* o = dynamic_cast<GameObject*>(id)) {
                    DisableTree(o);
                    DestroyHooksTree(o);
                    dying.push_back(ref);
                } else if (auto* c = dynamic_cast<Component*>(id)) {
                    StopRoutinesOf(c);
                    DisableLive(c);
                    if (c->m_awoken) CallHook(c, "OnDestroy", &Component::OnDestroy);
                    if (!ref.Alive()) continue;
                    auto& list = c->m_object->m_components;
                    for (auto it = list.begin(); it != list.end(); ++it)
                        if (it->get() == c) {
                            std::unique_ptr<Component> owned = std::move(*it);
                            list.erase(it);
                            owned.reset();
                            break;
                        }
                }
            }
            FreeObjects(dying);
        }
    }

    // Takes the objects out of their parents' child lists (or their scenes' root lists) in one
    // pass per list, then frees them: destroying many siblings stays linear.
    static void FreeObjects(const std::vector<WeakRef>& dying) {
        std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
        for (const WeakRef& ref : dying) {
            auto* o = static_cast<GameObject*>(ref.Get());
            if (!o || o->m_freeMarked) continue;
            auto* list =
                o->m_parent ? &o->m_parent->m_children : (o->m_scene ? &o->m_scene->m_roots : nullptr);
            if (!list) continue;
            o->m_freeMarked = true;
            lists.push_back(list);
        }
        std::sort(lists.begin(), lists.end());
        lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        std::vector<std::unique_ptr<GameObject>> graveyard;
        for (auto* list : lists) {
            auto keep =
                std::stable_partition(list->begin(), list->end(),
                                      [](const std::unique_ptr<GameObject>& p) { return !p->m_freeMarked; });
            for (auto it = keep; it != list->end(); ++it) {
                (*it)->m_parent = nullptr;
                graveyard.push_back(std::move(*it));
            }
            list->erase(keep, list->end());
        }
        graveyard.clear();
    }

    static void StartOne(Component* c) {
        c->m_startQueued = false;
        if (!c->m_liveEnabled || c->m_started || c->m_destroying) return;
        c->m_started = true;
        CallHook(c, "Start", &Component::Start);
        if (c->m_liveEnabled) JoinHooks(c);
    }

    static void RegisterComponent(Component* c) { R().registry.emplace_back(WeakRef(c), c); }
};

// ---------------------------------------------------------------------------------------------
// Time and Application

float Time::DeltaTime() {
    return R().inFixed ? kFixedDeltaTime : R().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return R().unscaledDeltaTime;
}
float Time::ScaledTime() {
    return static_cast<float>(R().time);
}
float Time::UnscaledTime() {
    return static_cast<float>(R().unscaledTime);
}
double Time::ScaledTimeAsDouble() {
    return R().time;
}
double Time::UnscaledTimeAsDouble() {
    return R().unscaledTime;
}
float Time::TimeScale() {
    return R().timeScale;
}
void Time::SetTimeScale(float s) {
    R().timeScale = s > 0.0f ? s : 0.0f;
}
uint64_t Time::FrameCount() {
    return R().frame;
}
bool Time::InFixedStep() {
    return R().inFixed;
}

void Application::SetTargetFrameRate(int fps) {
    R().targetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return R().targetFrameRate;
}
void Application::SetVSyncCount(int c) {
    R().vSync = c;
}
int Application::VSyncCount() {
    return R().vSync;
}
void Application::SetBackgroundLoadingPriority(ThreadPriority p) {
    R().loadingPriority = p;
}
Application::ThreadPriority Application::BackgroundLoadingPriority() {
    return R().loadingPriority;
}
bool Application::IsPaused() {
    return R().paused;
}
void Application::Quit() {
    R().quitRequested = true;
}
bool Application::QuitRequested() {
    return R().quitRequested;
}

// ---------------------------------------------------------------------------------------------
// Component

Component::~Component() = default;

Transform& Component::transform() const {
    return m_object->transform();
}
const std::string& Component::name() const {
    return m_object->name();
}

void Component::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    if (!m_object || m_object->m_isAsset) return;
    if (on) {
        if (m_object->m_activeInHierarchy && R().buildDepth == 0) EngineAccess::ActivateComponent(this);
    } else {
        EngineAccess::DisableLive(this);
    }
}

void Component::Invoke(std::string_view method, float delay, std::function<void()> fn, bool unscaled) {
    if (m_destroying) return;
    R().timers.Schedule(WeakRef(this), method, delay, -1.0, unscaled, std::move(fn));
}
void Component::InvokeRepeating(std::string_view method, float delay, float period, std::function<void()> fn,
                                bool unscaled) {
    if (m_destroying) return;
    R().timers.Schedule(WeakRef(this), method, delay, period < 0 ? 0.0 : period, unscaled, std::move(fn));
}
void Component::CancelInvoke() {
    R().timers.Cancel(WeakRef(this));
}
void Component::CancelInvoke(std::string_view method) {
    R().timers.Cancel(WeakRef(this), method);
}
bool Component::IsInvoking(std::string_view method) const {
    return R().timers.IsPending(WeakRef(this), method);
}
bool Component::IsInvoking() const {
    return R().timers.IsPending(WeakRef(this));
}

// --- routines ---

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

namespace {
// Resumes one routine; returns false when it has finished (or failed) and was destroyed.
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

// Resumes every routine whose wait of the given kinds is over.
void RunRoutines(bool fixedPhase, bool endOfFramePhase) {
    auto& r = R();
    const uint64_t frame = r.frame;
    // Index loop: routines started meanwhile are appended and wait for their own phase.
    const size_t count = r.routines.size();
    for (size_t i = 0; i < count && i < r.routines.size(); ++i) {
        RoutineEntry& e = r.routines[i];
        if (!e.handle) continue;
        auto* owner = static_cast<Component*>(e.owner.Get());
        if (!owner || owner->IsDestroying()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        const auto& p = e.handle.promise();
        bool due = false;
        switch (p.wait) {
            case RoutineWait::Scaled:
                due = !fixedPhase && !endOfFramePhase && p.frame < frame && r.time + 1e-6 >= p.until;
                break;
            case RoutineWait::Realtime:
                due = !fixedPhase && !endOfFramePhase && p.frame < frame && r.unscaledTime + 1e-6 >= p.until;
                break;
            case RoutineWait::NextFrame:
                due = !fixedPhase && !endOfFramePhase && p.frame < frame;
                break;
            case RoutineWait::Fixed:
                due = fixedPhase;
                break;
            case RoutineWait::EndOfFrame:
                due = endOfFramePhase;
                break;
            case RoutineWait::None:
                due = false;
                break;
        }
        if (!due) continue;
        RoutineEntry copy = e;
        bool alive = ResumeRoutine(copy);
        // The vector may have grown while the routine ran.
        r.routines[i].handle = alive ? copy.handle : std::coroutine_handle<Routine::promise_type>{};
    }
    r.routines.erase(
        std::remove_if(r.routines.begin(), r.routines.end(), [](const RoutineEntry& e) { return !e.handle; }),
        r.routines.end());
}
}  // namespace

RoutineId Component::StartCoroutine(Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    if (m_destroying || !m_object || !m_object->activeInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive object", this);
        h.destroy();
        return 0;
    }
    RoutineEntry e{R().nextRoutine++, WeakRef(this), h};
    if (!ResumeRoutine(e)) return e.id;
    R().routines.push_back(e);
    return e.id;
}

void Component::StopCoroutine(RoutineId id) {
    for (auto& e : R().routines)
        if (e.id == id && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
}

void Component::StopAllCoroutines() {
    EngineAccess::StopRoutinesOf(this);
}

// ---------------------------------------------------------------------------------------------
// GameObject and Transform

GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    ++R().objectCount;
}
GameObject::~GameObject() {
    // Children first, then components, so nothing outlives its parent.
    m_children.clear();
    m_components.clear();
    --R().objectCount;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& r = R();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* o = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        o->m_parent = p;
        o->m_scene = p->m_scene;
        o->m_isAsset = p->m_isAsset;
        o->m_activeInHierarchy = p->m_activeInHierarchy && !o->m_isAsset;
        p->m_children.push_back(std::move(owned));
    } else {
        Scene* s = r.buildTarget ? r.buildTarget : r.active.get();
        if (!s) {
            r.active = std::make_unique<Scene>("");
            s = r.active.get();
        }
        o->m_scene = s;
        o->m_isAsset = s == r.assets.get();
        o->m_activeInHierarchy = !o->m_isAsset;
        s->m_roots.push_back(std::move(owned));
    }
    return o;
}

bool GameObject::IsPersistent() const {
    return m_scene && m_scene == R().persistent.get();
}

void GameObject::SetActive(bool on) {
    if (m_activeSelf == on) return;
    m_activeSelf = on;
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    EngineAccess::SetHierarchyActive(this, parentActive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hookMask) {
    auto& r = R();
    Component* raw = c.get();
    raw->m_object = this;
    raw->m_sequence = r.nextSequence++;
    raw->m_hookMask = hookMask;
    m_components.push_back(std::move(c));
    EngineAccess::RegisterComponent(raw);
    if (m_isAsset || m_destroying) return;
    if (r.buildDepth > 0) {
        r.pendingAwake.push_back(WeakRef(raw));
        return;
    }
    if (m_activeInHierarchy) EngineAccess::ActivateComponent(raw);
}

Transform* Transform::parent() const {
    return m_object->m_parent ? &m_object->m_parent->m_transform : nullptr;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = LocalMatrix();
    const GameObject* p = m_object->m_parent;
    return p ? p->m_transform.LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    const GameObject* p = m_object->m_parent;
    return p ? p->m_transform.LocalToWorld().MultiplyPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* p = m_object->m_parent;
    m_localPosition = p ? p->m_transform.WorldToLocal().MultiplyPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = m_localEuler;
    for (const GameObject* p = m_object->m_parent; p; p = p->m_parent) e += p->m_transform.m_localEuler;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    const GameObject* p = m_object->m_parent;
    m_localEuler = p ? world - p->m_transform.eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = m_localScale;
    for (const GameObject* p = m_object->m_parent; p; p = p->m_parent) {
        const Vec3 ps = p->m_transform.m_localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* o = m_object;
    GameObject* np = newParent ? newParent->m_object : nullptr;
    if (np == o->m_parent) {
        return;
    }
    for (GameObject* a = np; a; a = a->m_parent)
        if (a == o) return;  // cannot move under its own child
    const Vec3 wp = position();
    const Vec3 we = eulerAngles();
    const Vec3 ws = lossyScale();
    Scene* scene = o->m_scene;
    std::unique_ptr<GameObject> owned = EngineAccess::Detach(o);
    if (!owned) return;
    if (np) {
        o->m_parent = np;
        EngineAccess::SetSceneRecursive(o, np->m_scene, np->m_isAsset);
        np->m_children.push_back(std::move(owned));
    } else {
        o->m_parent = nullptr;
        scene->m_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetEulerAngles(we);
        if (np) {
            const Vec3 ps = np->m_transform.lossyScale();
            m_localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            m_localScale = ws;
        }
    }
    EngineAccess::SetHierarchyActive(o, np ? np->m_activeInHierarchy : true);
}

size_t Transform::childCount() const {
    return m_object->m_children.size();
}
Transform* Transform::GetChild(size_t i) const {
    return i < m_object->m_children.size() ? &m_object->m_children[i]->m_transform : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* cur = m_object;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& ch : cur->m_children)
            if (ch->m_name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == m_object ? nullptr : const_cast<Transform*>(&cur->m_transform);
}

int Transform::GetSiblingIndex() const {
    const auto* list = m_object->m_parent ? &m_object->m_parent->m_children
                                          : (m_object->m_scene ? &m_object->m_scene->m_roots : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == m_object) return static_cast<int>(i);
    return 0;
}

void Transform::SetAsLastSibling() {
    auto* list = m_object->m_parent ? &m_object->m_parent->m_children
                                    : (m_object->m_scene ? &m_object->m_scene->m_roots : nullptr);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == m_object) {
            auto owned = std::move(*it);
            list->erase(it);
            list->push_back(std::move(owned));
            return;
        }
}

void Destroy(GameObject* o) {
    EngineAccess::DestroyObject(o);
}
void EngineAccess::DestroyObject(GameObject* o) {
    if (!o || o->m_destroying) return;
    if (o->m_isAsset) {
        Log::Warning("Prefab templates cannot be destroyed", o);
        return;
    }
    EngineAccess::MarkDestroying(o);
    R().destroyQueue.push_back(WeakRef(o));
}

void Destroy(Component* c) {
    EngineAccess::DestroyComponent(c);
}
void EngineAccess::DestroyComponent(Component* c) {
    if (!c || c->m_destroying) return;
    c->m_destroying = true;
    R().timers.Cancel(WeakRef(c));
    R().destroyQueue.push_back(WeakRef(c));
}

void DontDestroyOnLoad(GameObject* o) {
    EngineAccess::MakePersistent(o);
}
void EngineAccess::MakePersistent(GameObject* o) {
    if (!o) return;
    auto& r = R();
    GameObject* root = o;
    while (root->m_parent) root = root->m_parent;
    if (root->m_isAsset || root->m_scene == r.persistent.get()) return;
    Scene* from = root->m_scene;
    for (auto it = from->m_roots.begin(); it != from->m_roots.end(); ++it)
        if (it->get() == root) {
            auto owned = std::move(*it);
            from->m_roots.erase(it);
            EngineAccess::SetSceneRecursive(root, r.persistent.get(), false);
            r.persistent->m_roots.push_back(std::move(owned));
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Scenes, prefabs, build scopes, find

Scene::~Scene() {
    m_roots.clear();
}

BuildScope::BuildScope() {
    ++R().buildDepth;
}
BuildScope::~BuildScope() {
    if (--R().buildDepth == 0) EngineAccess::CloseBuild();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    R().sceneBuilders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
    return R().sceneBuilders.count(name) > 0;
}
void SceneManager::LoadScene(const std::string& name, std::function<void()> beforeUnload) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    R().pendingLoad = PendingLoad{name, std::move(beforeUnload)};
}
bool SceneManager::HasPendingLoad() {
    return R().pendingLoad.has_value();
}
Scene* SceneManager::ActiveScene() {
    return R().active.get();
}
Scene* SceneManager::PersistentScene() {
    return R().persistent.get();
}
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    if (R().active) out.push_back(R().active.get());
    if (R().persistent) out.push_back(R().persistent.get());
    return out;
}
int SceneManager::LoadCount() {
    return R().loadCount;
}

namespace {
void BuildScene(const std::string& name) {
    auto& r = R();
    r.active = std::make_unique<Scene>(name);
    ++r.loadCount;
    BuildScope scope;
    Scene* previous = r.buildTarget;
    r.buildTarget = r.active.get();
    Guarded("Building scene", nullptr, [&] { r.sceneBuilders[name](); });
    r.buildTarget = previous;
}

void UnloadActiveScene() {
    EngineAccess::UnloadActiveScene();
}
}  // namespace
void EngineAccess::UnloadActiveScene() {
    auto& r = R();
    if (!r.active) return;
    for (auto& root : r.active->m_roots) Destroy(root.get());
    EngineAccess::ProcessDestroyQueue();
    r.active.reset();
}
namespace {

void CarryOutPendingLoad() {
    auto& r = R();
    while (r.pendingLoad) {
        PendingLoad load = std::move(*r.pendingLoad);
        r.pendingLoad.reset();
        if (load.beforeUnload) Guarded("Before scene load", nullptr, load.beforeUnload);
        UnloadActiveScene();
        BuildScene(load.name);
    }
}
}  // namespace

void Prefabs::Register(const std::string& name, Builder builder) {
    R().prefabBuilders[name] = std::move(builder);
}
bool Prefabs::IsRegistered(const std::string& name) {
    return R().prefabBuilders.count(name) > 0;
}
void Prefabs::Clear() {
    EngineAccess::ClearAssets();
}
void EngineAccess::ClearAssets() {
    auto& r = R();
    r.prefabTemplates.clear();
    if (r.assets) r.assets->m_roots.clear();
}

GameObject* Prefabs::Template(const std::string& name) {
    return EngineAccess::BuildTemplate(name);
}
GameObject* EngineAccess::BuildTemplate(const std::string& name) {
    auto& r = R();
    auto it = r.prefabTemplates.find(name);
    if (it != r.prefabTemplates.end()) return it->second;
    auto b = r.prefabBuilders.find(name);
    if (b == r.prefabBuilders.end()) {
        Log::Error("Prefab '" + name + "' is not registered");
        return nullptr;
    }
    if (!r.assets) r.assets = std::make_unique<Scene>("Assets");
    Scene* previous = r.buildTarget;
    r.buildTarget = r.assets.get();
    GameObject* root = nullptr;
    {
        BuildScope scope;
        Guarded("Building prefab", nullptr, [&] { root = b->second(nullptr); });
    }
    r.buildTarget = previous;
    if (!root) return nullptr;
    root->m_prefabName = name;
    r.prefabTemplates[name] = root;
    return root;
}

GameObject* Instantiate(GameObject* original, Vec3 position, Vec3 euler, Transform* parent) {
    return EngineAccess::InstantiatePrefab(original, position, euler, parent);
}
GameObject* EngineAccess::InstantiatePrefab(GameObject* original, Vec3 position, Vec3 euler,
                                            Transform* parent) {
    if (!original) return nullptr;
    auto& r = R();
    const std::string& prefab = original->prefabName();
    auto b = r.prefabBuilders.find(prefab);
    if (prefab.empty() || b == r.prefabBuilders.end()) {
        Log::Error("'" + original->name() + "' is not a prefab and cannot be copied", original);
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        BuildScope scope;
        Scene* previous = r.buildTarget;
        r.buildTarget = nullptr;
        Guarded("Instantiating prefab", nullptr, [&] { root = b->second(nullptr); });
        r.buildTarget = previous;
        if (root) {
            root->m_prefabName = prefab;
            root->SetName(original->name());
            root->SetActive(original->activeSelf());
            root->transform().SetPosition(position);
            root->transform().SetEulerAngles(euler);
            if (parent) root->transform().SetParent(parent, true);
        }
    }
    return root;
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* o = Instantiate(original, original->transform().localPosition(),
                                original->transform().localEulerAngles(), nullptr);
    if (o && parent) o->transform().SetParent(parent, false);
    return o;
}

namespace detail {
void ForEachLiveComponent(const std::function<bool(Component*)>& visit) {
    auto& r = R();
    // Compact now and then; entries of freed components test dead through their handle.
    if (r.registry.size() > 64 && r.registryDead * 2 > r.registry.size()) {
        r.registry.erase(std::remove_if(r.registry.begin(), r.registry.end(),
                                        [](const auto& e) { return !e.first.Alive(); }),
                         r.registry.end());
        r.registryDead = 0;
    }
    size_t dead = 0;
    const size_t n = r.registry.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& e = r.registry[i];
        if (!e.first.Alive()) {
            ++dead;
            continue;
        }
        Component* c = e.second;
        if (c->IsDestroying() || c->gameObject()->isAsset()) continue;
        if (!visit(c)) break;
    }
    r.registryDead = std::max(r.registryDead, dead);
}
}  // namespace detail

GameObject* FindObjectByName(std::string_view name, bool includeInactive) {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        if (o->IsDestroying()) return nullptr;
        if (!includeInactive && !o->activeInHierarchy()) return nullptr;
        if (o->name() == name) return o;
        for (const auto& ch : o->children())
            if (GameObject* f = walk(ch.get())) return f;
        return nullptr;
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& root : s->roots())
            if (GameObject* f = walk(root.get())) return f;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Engine

void EngineAccess::RunHookList(int kind) {
    auto& r = R();
    auto& list = r.hooks[kind];
    if (r.hooksDirty[kind]) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [kind](const HookEntry& e) {
                                      if (!e.ref.Alive()) return true;
                                      if (!e.component->m_hookWanted[kind]) {
                                          e.component->m_hookListed[kind] = false;
                                          return true;
                                      }
                                      return false;
                                  }),
                   list.end());
        r.hooksDirty[kind] = false;
    }
    std::vector<HookEntry> scratch;
    scratch.swap(r.hookScratch);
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
    r.hookScratch.swap(scratch);
}

namespace {
void RunHookList(int kind) {
    EngineAccess::RunHookList(kind);
}

void RunStarts() {
    auto& r = R();
    if (r.startQueue.empty()) return;
    auto queue = std::move(r.startQueue);
    r.startQueue.clear();
    std::vector<Component*> list;
    for (const WeakRef& ref : queue)
        if (auto* c = static_cast<Component*>(ref.Get())) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
        return a->CreationSequence() < b->CreationSequence();
    });
    for (Component* c : list) {
        if (!WeakRef(c).Alive()) continue;
        EngineAccess::StartOne(c);
    }
}
}  // namespace

void Engine::Init(const EngineConfig& config) {
    if (R().running) Shutdown();
    auto& r = R();
    r.running = true;
    r.time = r.unscaledTime = 0;
    r.deltaTime = r.unscaledDeltaTime = 0;
    r.timeScale = 1;
    r.frame = 0;
    r.fixedAccumulator = 0;
    r.inFixed = false;
    r.paused = false;
    r.quitRequested = false;
    r.loadCount = 0;
    r.targetFrameRate = -1;
    r.vSync = 1;
    r.active = std::make_unique<Scene>("");
    r.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    r.assets = std::make_unique<Scene>("Assets");
    Random::Seed(config.seed);
    SetScreenSize(config.screenWidth, config.screenHeight);
}

void Engine::Shutdown() {
    auto& r = R();
    if (!r.running) return;
    r.pendingLoad.reset();
    for (Scene* s : {r.active.get(), r.persistent.get()})
        if (s)
            for (auto& root : s->m_roots) Destroy(root.get());
    EngineAccess::ProcessDestroyQueue();
    for (auto& e : r.routines)
        if (e.handle) e.handle.destroy();
    r.routines.clear();
    r.timers.Clear();
    modules::TweensReset();
    modules::PhysicsReset();
    modules::InputReset();
    modules::RenderersReset();
    r.prefabTemplates.clear();
    r.active.reset();
    r.persistent.reset();
    r.assets.reset();
    r.startQueue.clear();
    r.destroyQueue.clear();
    r.pendingAwake.clear();
    r.pendingActivation.clear();
    for (auto& h : r.hooks) h.clear();
    r.registry.clear();
    r.registryDead = 0;
    r.running = false;
}

bool Engine::IsRunning() {
    return R().running;
}

bool Engine::LoadFirstScene(const std::string& name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    UnloadActiveScene();
    BuildScene(name);
    return true;
}

void Engine::RunFrame(double realDelta) {
    auto& r = R();
    if (realDelta < 0) realDelta = 0;
    if (realDelta > Time::kMaxFrameTime) realDelta = Time::kMaxFrameTime;
    ++r.frame;
    r.unscaledDeltaTime = static_cast<float>(realDelta);
    r.deltaTime = static_cast<float>(realDelta) * r.timeScale;
    r.unscaledTime += realDelta;
    r.time += realDelta * static_cast<double>(r.timeScale);

    // 1. input and UI pointer events
    modules::InputBeginFrame();
    // 2. first frames
    RunStarts();
    // 3. fixed steps
    r.fixedAccumulator += r.deltaTime;
    while (r.fixedAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
        r.fixedAccumulator -= Time::kFixedDeltaTime;
        r.inFixed = true;
        RunHookList(kHookFixed);
        modules::PhysicsStep(Time::kFixedDeltaTime);
        RunRoutines(true, false);
        r.inFixed = false;
    }
    // 4. per-frame hooks (the dispatcher runs last by its execution order)
    RunHookList(kHookUpdate);
    // 5. timers
    r.timers.Run(r.time, r.unscaledTime);
    // 6. routines, then tweens
    RunRoutines(false, false);
    modules::TweensUpdate(r.deltaTime, r.unscaledDeltaTime);
    // 7. late hooks, then visibility and animators
    RunHookList(kHookLate);
    modules::RenderersUpdate(r.deltaTime, r.unscaledDeltaTime);
    // 8. end of frame, destruction, scene load
    RunRoutines(false, true);
    EngineAccess::ProcessDestroyQueue();
    CarryOutPendingLoad();
    // 9. store
    modules::StoreFlushIfDirty();
}

void Engine::SetApplicationPaused(bool paused) {
    auto& r = R();
    if (r.paused == paused) return;
    r.paused = paused;
    std::vector<Component*> list;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) list.push_back(c);
        return true;
    });
    for (Component* c : list)
        if (WeakRef(c).Alive()) Guarded("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
    std::vector<Component*> list;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) list.push_back(c);
        return true;
    });
    for (Component* c : list)
        if (WeakRef(c).Alive()) Guarded("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
}

void Engine::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}

uint64_t Engine::ObjectCount() {
    return R().objectCount;
}
uint64_t Engine::ComponentCount() {
    uint64_t n = 0;
    for (const auto& e : R().registry) n += e.first.Alive();
    return n;
}

}  // namespace eng
