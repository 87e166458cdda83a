/*
 * Builds the scene tree, switches parts of it on and off, and frees them. Create hangs an object
 * from its parent or a scene's root list, and AttachComponent wakes components at once or, inside
 * a build, leaves them in an EngineRuntime queue. Active state travels downwards through
 * SetHierarchyActive. Destroy only marks a subtree and queues a weak reference; FlushDestroyQueue
 * later disables that subtree, runs its destroy hooks and then frees it.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/EngineRuntime.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

using detail::EngineRuntime;

GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    ++EngineRuntime::Get().objectCount;
}
GameObject::~GameObject() {
    // Children first, then components, so nothing outlives its parent.
    m_children.clear();
    // Left to the implicit member destruction, the reverse declaration order would free components
    // before children.
    m_components.clear();
    --EngineRuntime::Get().objectCount;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& rt = EngineRuntime::Get();
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* o = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        o->m_parent = p;
        o->m_scene = p->m_scene;
        o->m_isAsset = p->m_isAsset;
        // A child of an inactive parent starts inactive although its own flag is on, and nothing
        // under a template is active.
        o->m_activeInHierarchy = p->m_activeInHierarchy && !o->m_isAsset;
        if (p->m_children.capacity() == 0) p->m_children.reserve(3);
        p->m_children.push_back(std::move(owned));
    } else {
        Scene* s = rt.buildTarget ? rt.buildTarget : rt.active.get();
        if (!s) {
            // A root needs a scene to own it, so one is made when there is neither a build target
            // nor an active scene.
            rt.active = std::make_unique<Scene>("");
            s = rt.active.get();
        }
        o->m_scene = s;
        o->m_isAsset = s == rt.assets.get();
        o->m_activeInHierarchy = !o->m_isAsset;
        s->m_roots.push_back(std::move(owned));
    }
    return o;
}

// Without the null test, an object with no scene would count as persistent while no persistent
// scene exists.
bool GameObject::IsPersistent() const {
    return m_scene && m_scene == EngineRuntime::Get().persistent.get();
}

void GameObject::SetActive(bool on) {
    if (m_activeSelf == on) return;
    m_activeSelf = on;
    // A root behaves as if its parent were active. Switching on a child of an inactive parent
    // changes only its own flag, because SetHierarchyActive then finds nothing to update.
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    SetHierarchyActive(parentActive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hookMask, uint32_t classId) {
    auto& rt = EngineRuntime::Get();
    Component* raw = c.get();
    // These fields are filled in before RegisterLive and Activate run on the component.
    raw->m_object = this;
    raw->m_sequence = rt.nextSequence++;
    raw->m_hookMask = hookMask;
    raw->m_classId = classId;
    // Three pointers take the heap's smallest block anyway: most objects never grow past it.
    if (m_components.capacity() == 0) m_components.reserve(3);
    m_components.push_back(std::move(c));
    raw->RegisterLive();
    if (m_isAsset || m_destroying) return;
    if (rt.buildDepth > 0) {
        // A weak reference, so a component freed before the queue is processed leaves a dead entry
        // and not a dangling pointer.
        rt.pendingAwake.push_back(WeakRef(raw));
        return;
    }
    if (m_activeInHierarchy) raw->Activate();
}

namespace {
// A copy of the raw pointers of a short list of owners on the stack (a long one on the heap), so
// that switching a pooled object on or off allocates nothing in the usual case.
template <class T, size_t N = 16>
class ShortSnapshot {
public:
    // Copies pointers, not ownership. 16 entries fit in the fixed array; 17 go to the heap, and
    // begin() repeats the same size test to pick the buffer.
    template <class List>
    explicit ShortSnapshot(const List& list) : m_size(list.size()) {
        T* out = m_fixed;
        if (m_size > N) {
            m_heap.resize(m_size);
            out = m_heap.data();
        }
        for (const auto& e : list) *out++ = e.get();
    }
    T* begin() { return m_size > N ? m_heap.data() : m_fixed; }
    T* end() { return begin() + m_size; }

private:
    T m_fixed[N];
    std::vector<T> m_heap;
    size_t m_size;
};
}  // namespace

void GameObject::SetHierarchyActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf && !m_isAsset;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    auto& rt = EngineRuntime::Get();
    if (rt.buildDepth > 0) {
        // Inside a build, switching off changes only the flags and runs no hooks.
        if (now) rt.pendingActivation.push_back(WeakRef(this));
    } else {
        // Snapshot: hooks may add components.
        ShortSnapshot<Component*> comps(m_components);
        for (Component* c : comps) {
            if (now) {
                c->Activate();
            } else {
                if (c->m_startedRoutines) detail::StopRoutinesOf(c);
                c->DisableLive();
            }
        }
    }
    ShortSnapshot<GameObject*> kids(m_children);
    // A hook may have moved a child elsewhere or toggled this object again, so the parent link and
    // the active flag are both read afresh.
    for (GameObject* ch : kids)
        if (ch->m_parent == this) ch->SetHierarchyActive(m_activeInHierarchy);
}

void GameObject::SetSceneRecursive(Scene* s, bool asset) {
    m_scene = s;
    m_isAsset = asset;
    for (auto& ch : m_children) ch->SetSceneRecursive(s, asset);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::OwningList() {
    return m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
}

std::unique_ptr<GameObject> GameObject::Detach() {
    std::vector<std::unique_ptr<GameObject>>* list = OwningList();
    if (!list) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken before the erase, which would otherwise delete this object while
            // its own method is running. The caller must keep the result, or the subtree dies with
            // it.
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            m_parent = nullptr;
            m_transform.Touch();
            return owned;
        }
    }
    return nullptr;
}

// --- destruction ---

void Destroy(GameObject* o) {
    // MarkDestroying reaches all descendants, so Destroy on a parent and then on its child queues
    // only the parent.
    if (!o || o->m_destroying) return;
    if (o->m_isAsset) {
        Log::Warning("Prefab templates cannot be destroyed", o);
        return;
    }
    o->MarkDestroying();
    EngineRuntime::Get().destroyQueue.push_back(WeakRef(o));
}

void GameObject::MarkDestroying() {
    m_destroying = true;
    for (auto& c : m_components) {
        // From here GetComponent and CollectInChildren skip the component, though its memory stays
        // until the flush.
        c->m_destroying = true;
        if (c->m_scheduledTimers) EngineRuntime::Get().timers.Cancel(WeakRef(c.get()));
    }
    for (auto& ch : m_children) ch->MarkDestroying();
}

void GameObject::DisableTree() {
    // Snapshots: hooks may add components or children.
    ShortSnapshot<Component*> comps(m_components);
    for (Component* c : comps) {
        if (c->m_startedRoutines) detail::StopRoutinesOf(c);
        c->DisableLive();
    }
    ShortSnapshot<GameObject*> kids(m_children);
    for (GameObject* ch : kids) ch->DisableTree();
}

void GameObject::DestroyHooksTree() {
    ShortSnapshot<Component*> comps(m_components);
    for (Component* c : comps) c->NotifyDestroy();
    ShortSnapshot<GameObject*> kids(m_children);
    for (GameObject* ch : kids) ch->DestroyHooksTree();
    // Cleared last, so destroy hooks here and in the children still see this object's flag as it
    // was.
    m_activeInHierarchy = false;
}

void GameObject::FlushDestroyQueue() {
    auto& rt = EngineRuntime::Get();
    while (!rt.destroyQueue.empty()) {
        // Hooks may call Destroy again. Moving the queue out keeps this iteration valid, and the
        // outer loop picks up what they add.
        auto batch = std::move(rt.destroyQueue);
        rt.destroyQueue.clear();
        std::vector<WeakRef> dying;
        for (const WeakRef& ref : batch) {
            Identity* id = ref.Get();
            if (!id) continue;
            if (auto* o = dynamic_cast<GameObject*>(id)) {
                o->DisableTree();
                o->DestroyHooksTree();
                dying.push_back(ref);
            } else if (auto* c = dynamic_cast<Component*>(id)) {
                if (c->m_startedRoutines) detail::StopRoutinesOf(c);
                c->DisableLive();
                c->NotifyDestroy();
                // The hooks above ran arbitrary code, so the component is checked again before its
                // owner is read.
                if (!ref.Alive()) continue;
                auto& list = c->m_object->m_components;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (it->get() == c) {
                        // Taken out of the list first, so the component's destructor runs when the
                        // list no longer contains it.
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

// One pass per list keeps destroying many siblings linear.
void GameObject::FreeObjects(const std::vector<WeakRef>& dying) {
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (const WeakRef& ref : dying) {
        auto* o = static_cast<GameObject*>(ref.Get());
        if (!o || o->m_freeMarked) continue;
        auto* list = o->OwningList();
        if (!list) continue;
        o->m_freeMarked = true;
        lists.push_back(list);
    }
    std::sort(lists.begin(), lists.end());
    // Objects from lists A, B and A leave just A and B, each scanned once.
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // Holds everything until all lists are done. If a parent and its child are both dying, the
    // child's list lives inside the parent, so freeing the parent early would leave a dangling
    // list pointer.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto* list : lists) {
        // Stable, so the surviving siblings keep their order.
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

void DontDestroyOnLoad(GameObject* o) {
    if (o) o->MakePersistent();
}

void GameObject::MakePersistent() {
    auto& rt = EngineRuntime::Get();
    GameObject* root = this;
    while (root->m_parent) root = root->m_parent;
    // Templates and objects already in the persistent scene stay where they are. A move runs no
    // hooks and leaves active states alone.
    if (root->m_isAsset || root->m_scene == rt.persistent.get()) return;
    Scene* from = root->m_scene;
    for (auto it = from->m_roots.begin(); it != from->m_roots.end(); ++it)
        if (it->get() == root) {
            auto owned = std::move(*it);
            from->m_roots.erase(it);
            root->SetSceneRecursive(rt.persistent.get(), false);
            rt.persistent->m_roots.push_back(std::move(owned));
            return;
        }
}

}  // namespace eng
