/*
 * Flattens the UI into two parallel lists for the renderer. Build takes the root canvases in draw
 * order, has UiLayout::Walk produce element records for each, and turns the visible graphics among
 * them into items. Canvases and items refer to each other by index, so neither list may be
 * reordered alone.
 */
#include "engine/ui/DrawList.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace eng::ui {
namespace {
const Outline* EnabledOutline(const GameObject* o) {
    for (const auto& c : o->components())
        if (auto* out = ComponentCast<const Outline>(c.get()); out && out->isActiveAndEnabled()) return out;
    return nullptr;
}

// Measures the element's edge on screen against its length in canvas units, so scaling of the
// element itself counts: a left edge of 200 pixels for a height of 100 gives 2. Width stands in
// when the height is 0, and the fallback when both are.
float PixelsPerUnit(const ElementRecord& r, float fallback) {
    const Vec2 across = r.corners[3] - r.corners[0];
    const Vec2 up = r.corners[1] - r.corners[0];
    if (r.localRect.height > 0.0f) return up.Magnitude() / r.localRect.height;
    if (r.localRect.width > 0.0f) return across.Magnitude() / r.localRect.width;
    return fallback;
}
}  // namespace

void DrawList::Build() {
    canvases.clear();
    items.clear();
    // Has to precede the loop, which copies drawColor into the items.
    Selectable::RefreshAllTints();
    std::vector<ElementRecord> records;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        records.clear();
        UiLayout::Walk(*c, records);
        DrawCanvas dc;
        dc.canvas = c;
        dc.mode = c->renderMode();
        dc.sortingOrder = c->sortingOrder();
        dc.scaleFactor = c->scaleFactor();
        dc.firstItem = items.size();
        for (const ElementRecord& r : records) {
            if (!r.graphic || !r.onScreen) continue;
            DrawItem item;
            item.graphic = r.graphic;
            item.image = ComponentCast<const Image>(r.graphic);
            item.text = ComponentCast<const Text>(r.graphic);
            item.outline = EnabledOutline(r.object);
            // The canvas is pushed only after its items, so the present size is the index it will
            // get.
            item.canvas = canvases.size();
            for (int i = 0; i < 4; ++i) item.corners[i] = r.corners[i];
            item.screenRect = r.screenRect;
            item.color = r.graphic->drawColor();
            item.alpha = r.group.alpha;
            item.clipped = r.clipped;
            item.clipRect = r.clip;
            item.pixelsPerUnit = PixelsPerUnit(r, dc.scaleFactor);
            items.push_back(item);
        }
        dc.itemCount = items.size() - dc.firstItem;
        canvases.push_back(dc);
    }
}

}  // namespace eng::ui
