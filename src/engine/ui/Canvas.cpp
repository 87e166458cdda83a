/*
 * Works out how a canvas maps onto the screen and keeps the shared registry from which the list of
 * root canvases is made. OnEnable adds a weak reference and OnDisable takes it out;
 * RootCanvasesInDrawOrder filters and sorts afresh on each call, so a change of mode, order or
 * parent needs no notice to the registry. CanvasRect divides the screen by scaleFactor and
 * ApplyScreen scales the object by the same value, so the two must stay in step.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

std::vector<WeakRef>& Registry() {
    static std::vector<WeakRef> canvases;
    return canvases;
}

// Position of an object in the hierarchy of the loaded scenes, for ordering canvases.
std::vector<int> HierarchyPath(const GameObject* o) {
    // Indices are gathered from the object upwards, then the scene, and the whole is reversed:
    // child 2 of root 1 in scene 0 gives {0, 1, 2}. A parent's path is a prefix of its child's, so
    // the parent sorts first.
    std::vector<int> path;
    for (const GameObject* a = o; a; a = a->parent()) path.push_back(a->transform().GetSiblingIndex());
    // An object whose scene is not in the loaded list keeps the maximum and sorts after those that
    // are.
    int sceneIndex = std::numeric_limits<int>::max();
    const auto scenes = SceneManager::LoadedScenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == o->scene()) sceneIndex = static_cast<int>(i);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void Canvas::SetMatchWidthOrHeight(float match) {
    // NaN becomes 0 (match by width), which keeps it out of the scale factor.
    m_match = std::isnan(match) ? 0.0f : Clamp01(match);
}

float Canvas::scaleFactor() const {
    if (m_renderMode == RenderMode::WorldSpace) return 1.0f;
    // The negated comparison refuses NaN as well as zero and negative sizes, which have no usable
    // logarithm.
    if (!(m_referenceResolution.x > 0.0f) || !(m_referenceResolution.y > 0.0f)) return 1.0f;
    // Blending the logarithms keeps a 2x wider and 2x shorter screen at scale 1 with match 0.5.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / m_referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / m_referenceResolution.y);
    // A 2160x1920 screen on the 1080x1920 reference has logarithms 1 and 0: match 0 gives 2, match
    // 1 gives 1, match 0.5 about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, m_match));
}

bool Canvas::isRootCanvas() const {
    const GameObject* o = gameObject();
    if (!o) return false;
    // A disabled canvas above does not count, so a nested canvas acts as a root while those above
    // it are switched off.
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (const auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

bool Canvas::DrivesLayout() const {
    return gameObject() && enabled() && !IsDestroying() && m_renderMode != RenderMode::WorldSpace &&
           isRootCanvas();
}

Rect Canvas::CanvasRect() const {
    if (m_renderMode == RenderMode::WorldSpace) {
        const auto* rt = GetComponent<RectTransform>();
        return rt ? rt->RectIn(Rect()) : Rect();
    }
    const float s = scaleFactor();
    const float w = static_cast<float>(Screen::width()) / s;
    const float h = static_cast<float>(Screen::height()) / s;
    // A 2160x3840 screen at scale 2 gives {-540, -960, 1080, 1920}.
    return {-w * 0.5f, -h * 0.5f, w, h};
}

void Canvas::ApplyScreen() const {
    if (!DrivesLayout()) return;
    Transform& t = gameObject()->transform();
    const float s = scaleFactor();
    t.SetPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f});
    t.SetEulerAngles(Vec3::Zero());
    Vec3 scale{s, s, 1.0f};
    // The parent's scale is divided out so that the world scale comes to s: with s = 2 under a
    // parent scaled 4, the local scale is 0.5. An axis on which the parent is scaled to 0 skips
    // the division.
    if (const Transform* p = t.parent()) {
        const Vec3 ps = p->lossyScale();
        scale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? 1.0f / ps.z : 1.0f};
    }
    t.SetLocalScale(scale);
}

void Canvas::OnEnable() {
    auto& reg = Registry();
    const WeakRef self(this);
    // A canvas listed twice would be drawn and hit-tested twice.
    if (std::find(reg.begin(), reg.end(), self) == reg.end()) reg.push_back(self);
    ApplyScreen();
}

void Canvas::OnDisable() {
    auto& reg = Registry();
    const WeakRef self(this);
    reg.erase(
        std::remove_if(reg.begin(), reg.end(), [&](const WeakRef& r) { return r == self || !r.Alive(); }),
        reg.end());
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    struct Entry {
        Canvas* canvas;
        bool overlay;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    auto& reg = Registry();
    // Dead references must go first, as the loop below uses the pointers without a null check.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const WeakRef& r) { return !r.Alive(); }), reg.end());
    for (const WeakRef& r : reg) {
        auto* c = static_cast<Canvas*>(r.Get());
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        entries.push_back(
            {c, c->m_renderMode == RenderMode::ScreenSpaceOverlay, HierarchyPath(c->gameObject())});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Overlay outranks the sorting order: a camera canvas of order 100 still lies below an
        // overlay one of order 0.
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.canvas->m_sortingOrder != b.canvas->m_sortingOrder)
            return a.canvas->m_sortingOrder < b.canvas->m_sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

bool Canvas::ProjectToScreen(const Canvas& canvas, Vec3 world, Vec2* screen) {
    const Camera* camera = canvas.m_worldCamera.Get();
    if (!camera) camera = Camera::main();
    if (!camera) return false;
    *screen = camera->WorldToScreenPoint(world).XY();
    return true;
}

void Canvas::ResetRegistry() {
    Registry().clear();
}

}  // namespace eng::ui
