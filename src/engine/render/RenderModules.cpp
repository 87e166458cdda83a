// The render pass of every frame: jobs of other render modules, then the visibility notices.
#include "engine/render/RenderModules.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

using detail::Guarded;

// Renderer names this struct a friend, so the private registry index and visibility flag are
// written through here alone in this file.
struct RenderAccess {
    static size_t& Index(Renderer* r) { return r->m_registryIndex; }
    static size_t& Index(Camera* c) { return c->m_registryIndex; }
    static bool& Visible(Renderer* r) { return r->m_isVisible; }
};

namespace {

// Creation-ordered list with holes: freeing leaves a hole so that a visit in progress keeps its
// place; holes are squeezed out between visits.
template <class T>
class Registry {
public:
    // The returned index is where the item sits now, not a lasting handle: Squeeze rewrites it in
    // the item itself when the list is packed.
    size_t Add(T* item) {
        m_items.push_back(item);
        return m_items.size() - 1;
    }
    void Remove(size_t index, T* item) {
        // The slot must still hold this very item. After Clear, an object destroyed late brings an
        // index that is out of range or belongs to a newer item, and then nothing happens.
        if (index < m_items.size() && m_items[index] == item) {
            m_items[index] = nullptr;
            ++m_holes;
        }
    }
    template <class F>
    void ForEach(F&& visit) {
        // Counts nested visits, as a callback may start another one. Only the outermost visit,
        // back at zero, may move items; packing earlier would shift them under an outer loop's
        // index.
        ++m_visiting;
        // Index loop: a visit may add items (they are visited too) or free some (now holes).
        for (size_t i = 0; i < m_items.size(); ++i)
            if (T* item = m_items[i])
                if (!visit(item)) break;
        --m_visiting;
        Squeeze();
    }
    void Clear() {
        m_items.clear();
        m_holes = 0;
    }
    size_t size() const { return m_items.size() - m_holes; }

private:
    void Squeeze() {
        // Packs only once at least half the slots are holes, which keeps the cost per removal low:
        // with 10 slots, 4 holes are left alone (8 < 10) and 5 are squeezed out.
        if (m_visiting > 0 || m_holes * 2 < m_items.size()) return;
        size_t out = 0;
        for (T* item : m_items)
            if (item) {
                // Each survivor learns its new slot, or its later Remove would miss it and leave a
                // dangling pointer in the list. Order is kept, since items only move towards the
                // front.
                RenderAccess::Index(item) = out;
                m_items[out++] = item;
            }
        m_items.resize(out);
        m_holes = 0;
    }
    std::vector<T*> m_items;
    size_t m_holes = 0;
    int m_visiting = 0;
};

// A function-local static is built on first use, so an object may register however early it is
// constructed.
Registry<Camera>& Cameras() {
    static Registry<Camera> r;
    return r;
}
Registry<Renderer>& Renderers() {
    static Registry<Renderer> r;
    return r;
}

struct Job {
    std::string name;
    int order;
    // Taken from g_jobSequence, which only counts up; it breaks ties between jobs of equal order.
    uint64_t added;
    RenderModules::UpdateFn update;
    RenderModules::ResetFn reset;
};
std::vector<Job>& Jobs() {
    static std::vector<Job> jobs;
    return jobs;
}
uint64_t g_jobSequence = 0;

// Runs one half of the job list: negative orders when beforeVisibility is true, the rest when it
// is false. Because of the copy, a job removed during this half still gets its turn, and one added
// to the same half waits for the next frame.
void RunJobs(bool beforeVisibility, float scaled, float unscaled) {
    // Copy: a job may add or remove jobs.
    const std::vector<Job> jobs = Jobs();
    for (const Job& j : jobs)
        if ((j.order < 0) == beforeVisibility && j.update)
            Guarded(("Render job " + j.name).c_str(), nullptr, [&] { j.update(scaled, unscaled); });
}

void Notify(GameObject* object, bool visible) {
    // Callbacks may add or destroy components, so the list is fixed first and held by weak
    // references. A component added by a callback does not get this notice, and one that has gone
    // or is being destroyed by its turn is skipped.
    std::vector<WeakRef> targets;
    targets.reserve(object->components().size());
    for (const auto& c : object->components())
        if (!c->IsDestroying()) targets.emplace_back(c.get());
    for (const WeakRef& ref : targets) {
        auto* c = static_cast<Component*>(ref.Get());
        if (!c || c->IsDestroying()) continue;
        if (visible)
            Guarded("OnBecameVisible", c, [&] { c->OnBecameVisible(); });
        else
            Guarded("OnBecameInvisible", c, [&] { c->OnBecameInvisible(); });
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// registries

namespace render_detail {
size_t RegisterCamera(Camera* c) {
    return Cameras().Add(c);
}
void UnregisterCamera(size_t index, Camera* c) {
    Cameras().Remove(index, c);
}
void ForEachCamera(const std::function<bool(Camera*)>& visit) {
    Cameras().ForEach(visit);
}

size_t RegisterRenderer(Renderer* r) {
    return Renderers().Add(r);
}
void UnregisterRenderer(size_t index, Renderer* r) {
    Renderers().Remove(index, r);
}
void ForEachRenderer(const std::function<bool(Renderer*)>& visit) {
    Renderers().ForEach(visit);
}

void UpdateVisibility() {
    // Views are gathered once, before any notice goes out, so a camera moved or enabled by a
    // callback counts from the next pass.
    std::vector<Bounds> views;
    for (Camera* c : Camera::allCameras()) views.push_back(c->ViewBounds());

    Renderers().ForEach([&](Renderer* r) {
        GameObject* object = r->gameObject();
        if (!object) return true;
        // A renderer that fails the checks below stays unseen without being asked for its bounds,
        // and so still gets its OnBecameInvisible if it was visible before.
        bool seen = false;
        if (r->isActiveAndEnabled() && !r->IsDestroying() && !object->IsDestroying() && r->HasContent()) {
            Bounds b;
            Guarded("Renderer bounds", r, [&] { b = r->bounds(); });
            for (const Bounds& v : views)
                if (v.Intersects(b)) {
                    seen = true;
                    break;
                }
        }
        bool& visible = RenderAccess::Visible(r);
        if (seen == visible) return true;
        // Stored before the callbacks run: they can then read the new state from isVisible(), and
        // they may destroy the renderer, after which this reference must not be touched.
        visible = seen;
        Notify(object, seen);
        return true;
    });
}

// Leaves the objects themselves alone; any that are destroyed afterwards unregister without
// effect.
void ResetRegistries() {
    Cameras().Clear();
    Renderers().Clear();
}
}  // namespace render_detail

// ---------------------------------------------------------------------------------------------
// jobs

void RenderModules::AddUpdater(std::string name, int order, UpdateFn update, ResetFn reset) {
    auto& jobs = Jobs();
    for (Job& j : jobs)
        if (j.name == name) {
            // Only the two functions are replaced. The order passed in is ignored here, so moving
            // a job to another order takes RemoveUpdater first.
            j.update = std::move(update);
            j.reset = std::move(reset);
            return;
        }
    Job job{std::move(name), order, g_jobSequence++, std::move(update), std::move(reset)};
    // Keeps the list sorted by order, then by age. With orders -1, 0, 0, 5 in the list, a new job
    // of order 0 has the highest sequence number and goes in at index 3, just before the 5.
    auto at = std::upper_bound(jobs.begin(), jobs.end(), job, [](const Job& a, const Job& b) {
        return a.order != b.order ? a.order < b.order : a.added < b.added;
    });
    jobs.insert(at, std::move(job));
}

// An unknown name changes nothing.
void RenderModules::RemoveUpdater(std::string_view name) {
    auto& jobs = Jobs();
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == name; }),
               jobs.end());
}

bool RenderModules::HasUpdater(std::string_view name) {
    for (const Job& j : Jobs())
        if (j.name == name) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// frame entry points

void modules::RenderersUpdate(float scaledDelta, float unscaledDelta) {
    RunJobs(true, scaledDelta, unscaledDelta);
    render_detail::UpdateVisibility();
    // Takes a fresh copy of the list, so a job of order 0 or more that was added by an early job
    // or a visibility callback already runs this frame.
    RunJobs(false, scaledDelta, unscaledDelta);
}

void modules::RenderersReset() {
    // Copied because a reset may add or remove jobs. The jobs stay in the list; only their own
    // state is reset.
    const std::vector<Job> jobs = Jobs();
    for (const Job& j : jobs)
        if (j.reset) Guarded(("Render job reset " + j.name).c_str(), nullptr, j.reset);
    // Comes after the job resets, which can therefore still reach the live renderers, materials,
    // sprites and layers.
    render_detail::ResetRegistries();
    Material::ClearRegistry();
    Sprites::Clear();
    SortingLayers::Reset();
}

}  // namespace eng
