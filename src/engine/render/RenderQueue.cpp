#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Renderer.h"

namespace eng {

void RenderQueue::Build(std::vector<DrawItem>& out) {
    out.clear();
    struct Key {
        int layer, order;
        float z;
        uint64_t sequence;
        size_t index;
    };
    std::vector<Key> keys;
    std::vector<DrawItem> items;
    render_detail::ForEachRenderer([&](Renderer* r) {
        GameObject* o = r->gameObject();
        if (!o || !r->isActiveAndEnabled() || r->IsDestroying() || o->IsDestroying() || !r->HasContent())
            return true;
        DrawItem item;
        item.renderer = r;
        item.localToWorld = r->transform().LocalToWorld();
        item.bounds = r->bounds();
        item.sortingLayer = r->sortingLayerValue();
        item.sortingOrder = r->sortingOrder();
        item.visible = r->isVisible();
        const auto shared = r->sharedMaterials();
        item.materials.reserve(shared.size());
        for (size_t i = 0; i < shared.size(); ++i)
            item.materials.push_back({shared[i].get(), r->ResolvedProperties(i)});
        if (auto* sr = ComponentCast<const SpriteRenderer>(r)) {
            item.sprite = sr->sprite().get();
            item.color = sr->color();
            sr->BuildQuads(item.quads);
        }
        keys.push_back({item.sortingLayer, item.sortingOrder, item.localToWorld.Translation().z,
                        r->CreationSequence(), items.size()});
        items.push_back(std::move(item));
        return true;
    });
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    out.reserve(keys.size());
    for (const Key& k : keys) out.push_back(std::move(items[k.index]));
}

CameraView RenderQueue::MainView() {
    CameraView v;
    Camera* c = Camera::main();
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
