/*
 * Turns the live renderers into a sorted draw list and reads the main camera's view. Build makes
 * one pass over the renderer registry, filling an item and a small sort key for each drawable one,
 * then sorts the keys and swaps the items into the caller's list in that order. Materials and
 * sprites are passed as raw pointers that the list does not own.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Renderer.h"

namespace eng {

void RenderQueue::Build(std::vector<DrawItem>& out) {
    // The items are filled in place, in this scratch list and then in `out`, whose items trade
    // places with them: every item (and its lists) is used again frame after frame, so a scene
    // that holds still allocates no item here.
    struct Key {
        int layer, order;
        float z;
        uint64_t sequence;
        size_t index;
    };
    static thread_local std::vector<Key> keys;
    static thread_local std::vector<DrawItem> items;
    keys.clear();
    // Counts the items used this frame; the scratch list itself never shrinks.
    size_t count = 0;
    render_detail::ForEachRenderer([&](Renderer* r) {
        GameObject* o = r->gameObject();
        if (!o || !r->isActiveAndEnabled() || r->IsDestroying() || o->IsDestroying() || !r->HasContent())
            return true;
        if (count == items.size()) items.emplace_back();
        DrawItem& item = items[count];
        item.renderer = r;
        item.localToWorld = r->transform().LocalToWorld();
        item.bounds = r->bounds();
        item.sortingLayer = r->sortingLayerValue();
        item.sortingOrder = r->sortingOrder();
        // Only reported, not used as a filter: renderers out of view are listed too.
        item.visible = r->isVisible();
        const auto shared = r->sharedMaterials();
        item.materials.resize(shared.size());
        for (size_t i = 0; i < shared.size(); ++i)
            item.materials[i] = {shared[i].get(), r->ResolvedProperties(i)};
        if (auto* sr = ComponentCast<const SpriteRenderer>(r)) {
            item.sprite = sr->sprite().get();
            item.color = sr->color();
            sr->BuildQuads(item.quads);
        } else {
            // The item may have served a sprite renderer last frame, so its sprite fields must be
            // reset.
            item.sprite = nullptr;
            item.color = Color::White();
            item.quads.clear();
        }
        keys.push_back({item.sortingLayer, item.sortingOrder, item.localToWorld.Translation().z,
                        r->CreationSequence(), count});
        ++count;
        return true;
    });
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    out.resize(count);
    // Each index occurs once, so no item is moved twice. With sorted indices 2, 0, 1, out[0] takes
    // items[2], and the old out[0] goes back there for reuse.
    for (size_t i = 0; i < count; ++i) std::swap(out[i], items[keys[i].index]);
}

CameraView RenderQueue::MainView() {
    CameraView v;
    Camera* c = Camera::main();
    // Without a main camera the default view is returned, with exists false.
    if (!c) return v;
    v.exists = true;
    v.position = c->transform().position();
    v.orthographicSize = c->orthographicSize();
    v.aspect = c->aspect();
    v.worldRect = c->OrthographicRect();
    v.background = c->backgroundColor();
    return v;
}

}  // namespace eng
