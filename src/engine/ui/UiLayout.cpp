/*
 * Places the active elements of a canvas tree on the screen and answers geometric questions about
 * them. Walk prepares the canvas and the root's rectangle, then Walker goes depth first, handing
 * down the world matrix, local rectangle, canvas group effect and clip area, and appends each
 * element's record before its children's. ScreenCorners computes the corners of a single element
 * without a walk, and InsideQuad, BoundsOf and ScreenToLocal work on corners in that same order.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Areas that do not meet get size 0 instead of a negative one: 0..10 and 20..30 start at 20
    // with max(0, 10 - 20) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// What the walk needs of one object's components, read in one pass: its rectangle, its graphic,
// whether it masks its children, and its canvas groups applied to what it inherits.
struct ObjectParts {
    const RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    bool mask = false;
    CanvasGroup::Effect group;
};

ObjectParts PartsOf(const GameObject* o, const CanvasGroup::Effect& inherited) {
    ObjectParts parts;
    parts.group = inherited;
    bool groups = false;
    for (const auto& owned : o->components()) {
        Component* c = owned.get();
        if (c->IsDestroying()) continue;
        if (!parts.rect)
            if (auto* rt = ComponentCast<const RectTransform>(c)) {
                parts.rect = rt;
                continue;
            }
        if (!parts.graphic)
            if (auto* g = ComponentCast<Graphic>(c)) {
                // A disabled graphic leaves the slot empty, so a later enabled one on the same
                // object can still take it.
                if (g->isActiveAndEnabled()) parts.graphic = g;
                continue;
            }
        if (ComponentCast<const CanvasGroup>(c)) {
            groups = true;
        } else if (ComponentCast<const RectMask2D>(c)) {
            parts.mask = parts.mask || c->isActiveAndEnabled();
        }
    }
    // Combine takes the object, not a component, so one call after the loop serves however many
    // groups were seen.
    if (groups) parts.group = CanvasGroup::Combine(o, inherited);
    return parts;
}

// Each object is named once, so a scene mistake does not flood the log every frame.
void WarnNoRect(const GameObject* o) {
    static std::unordered_set<int> warned;
    if (warned.insert(o->GetInstanceID()).second)
        Log::Warning("UI element '" + o->name() + "' has no RectTransform; it is laid out with no size", o);
}

struct Walker {
    Canvas& canvas;
    bool worldSpace;
    std::vector<ElementRecord>& out;

    void Corners(ElementRecord& rec, const Mat4& world) const {
        const Rect& r = rec.localRect;
        const Vec3 local[4] = {
            {r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
        for (int i = 0; i < 4; ++i) {
            const Vec3 w = world.MultiplyPoint(local[i]);
            if (!worldSpace) {
                rec.corners[i] = w.XY();
            } else if (!Canvas::ProjectToScreen(canvas, w, &rec.corners[i])) {
                // One corner that cannot be projected marks the whole element as off screen. Its
                // corner becomes the origin, which also stretches screenRect, so Visit does not
                // use that rectangle as a mask.
                rec.onScreen = false;
                rec.corners[i] = Vec2::Zero();
            }
        }
        rec.screenRect = UiLayout::BoundsOf(rec.corners);
    }

    void Visit(GameObject* o, const ObjectParts& parts, const Mat4& world, const Rect& localRect,
               bool clipped, const Rect& clip) {
        ElementRecord rec;
        rec.object = o;
        rec.rect = parts.rect;
        rec.graphic = parts.graphic;
        rec.localRect = localRect;
        rec.group = parts.group;
        rec.clipped = clipped;
        rec.clip = clip;
        Corners(rec, world);
        const Rect screenRect = rec.screenRect;
        const bool onScreen = rec.onScreen;
        // Pushing before the recursion puts parents ahead of their children. The recursion grows
        // `out` and may move its storage, so what is needed further down is kept in locals, not in
        // references into it.
        out.push_back(rec);

        bool childClipped = clipped;
        Rect childClip = clip;
        // A mask limits its children, not itself: its own record already carries the inherited
        // clip. The limit is the upright bounding box, even for a rotated mask, and nested masks
        // intersect. An off-screen mask passes the inherited clip on unchanged.
        if (parts.mask && onScreen) {
            childClip = clipped ? Intersect(clip, screenRect) : screenRect;
            childClipped = true;
        }
        for (const auto& owned : o->children()) {
            GameObject* child = owned.get();
            if (!child->activeInHierarchy() || child->IsDestroying()) continue;
            const ObjectParts childParts = PartsOf(child, parts.group);
            Rect childRect;
            if (childParts.rect) {
                // The sync must precede the LocalMatrix call below, because it brings the local
                // position in line with the anchors; otherwise the child would be placed from its
                // old position.
                childParts.rect->SyncWith(localRect);
                childRect = childParts.rect->RectIn(localRect);
            } else {
                WarnNoRect(child);
            }
            const Mat4 childWorld = world * child->transform().LocalMatrix();
            Visit(child, childParts, childWorld, childRect, childClipped, childClip);
        }
    }
};

}  // namespace

Rect UiLayout::ParentRectOf(const GameObject* object) {
    const GameObject* p = object ? object->parent() : nullptr;
    if (!p) return {};
    if (const auto* c = p->GetComponent<Canvas>(); c && c->DrivesLayout()) return c->CanvasRect();
    if (const auto* rt = p->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Canvas* UiLayout::RootCanvasOf(const GameObject* object) {
    Canvas* root = nullptr;
    // The climb does not stop at the first match; each canvas found higher up replaces the last,
    // which leaves the outermost.
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled() && !c->IsDestroying()) root = c;
    return root;
}

void UiLayout::Walk(Canvas& canvas, std::vector<ElementRecord>& out) {
    GameObject* root = canvas.gameObject();
    if (!root || !root->activeInHierarchy()) return;
    canvas.ApplyScreen();
    const bool worldSpace = canvas.renderMode() == RenderMode::WorldSpace;
    const auto* rt = root->GetComponent<RectTransform>();
    if (rt && !canvas.DrivesLayout()) rt->SyncChain();
    const Rect rootRect = canvas.DrivesLayout() ? canvas.CanvasRect() : (rt ? rt->rect() : Rect());
    ObjectParts parts = PartsOf(root, CanvasGroup::Effect{});
    // PartsOf was given an empty effect, so its result is replaced by the one computed for the
    // root itself; the children inherit from this.
    parts.group = CanvasGroup::EffectOf(root);
    Walker w{canvas, worldSpace, out};
    w.Visit(root, parts, root->transform().LocalToWorld(), rootRect, false, Rect());
}

// On failure part of `out` may already be written, so callers must check the result before using
// the corners.
bool UiLayout::ScreenCorners(const RectTransform& rect, Vec2 out[4]) {
    const GameObject* o = rect.gameObject();
    Canvas* root = o ? RootCanvasOf(o) : nullptr;
    if (!root) return false;
    Vec3 world[4];
    rect.GetWorldCorners(world);
    const bool worldSpace = root->renderMode() == RenderMode::WorldSpace;
    for (int i = 0; i < 4; ++i) {
        if (!worldSpace)
            out[i] = world[i].XY();
        else if (!Canvas::ProjectToScreen(*root, world[i], &out[i]))
            return false;
    }
    return true;
}

bool UiLayout::InsideQuad(const Vec2 c[4], Vec2 p) {
    // Either winding (a mirrored element winds the other way); an empty quad contains nothing.
    const float area = Cross(c[2] - c[0], c[3] - c[1]);
    // The cross product of the diagonals is twice the signed area: -2 for a unit square in this
    // corner order. At zero, every side test could also be zero and accept the point.
    if (area == 0.0f) return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        // The sign tells on which side of the edge the point lies; inside, all signs agree. A
        // point exactly on an edge gives 0, sets neither flag there and counts as inside.
        const float side = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

Rect UiLayout::BoundsOf(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 UiLayout::ScreenToLocal(const Vec2 c[4], const Rect& localRect, Vec2 screen) {
    const Vec2 across = c[3] - c[0];
    const Vec2 up = c[1] - c[0];
    const float lenAcross = Dot(across, across), lenUp = Dot(up, up);
    // Projects the point onto the bottom edge as a fraction of its length. With the edge from x =
    // 100 to 300, a point at 150 gives 50 * 200 / 40000 = 0.25. The result is not clamped, so
    // points outside fall below 0 or above 1, and a collapsed edge gives 0 instead of dividing by
    // zero.
    const float u = lenAcross > 0.0f ? Dot(screen - c[0], across) / lenAcross : 0.0f;
    const float v = lenUp > 0.0f ? Dot(screen - c[0], up) / lenUp : 0.0f;
    return {localRect.x + u * localRect.width, localRect.y + v * localRect.height};
}

}  // namespace eng::ui
