/*
 * Converts points between screen pixels, the 0..1 viewport and world units, and finds cameras
 * through a registry that the constructor joins and the destructor leaves. The viewport is the
 * middle step: the screen conversions only scale by the pixel size and hand on to the viewport
 * ones, which apply the object's position, the orthographic size and the aspect. A camera with no
 * object is treated as standing at the origin. The view rectangle comes from the same values, and
 * the view box adds depth to it.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/RenderInternal.h"

namespace eng {

Camera::Camera() {
    m_registryIndex = render_detail::RegisterCamera(this);
}
Camera::~Camera() {
    render_detail::UnregisterCamera(m_registryIndex, this);
}

Camera* Camera::main() {
    Camera* found = nullptr;
    render_detail::ForEachCamera([&](Camera* c) {
        // A camera whose destruction has begun is passed over even while it still counts as
        // enabled.
        if (c->isActiveAndEnabled() && !c->IsDestroying() && c->gameObject()->CompareTag(kMainCameraTag)) {
            found = c;
            // Ends the walk, so a later tagged camera can't replace this one.
            return false;
        }
        return true;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    render_detail::ForEachCamera([&](Camera* c) {
        if (c->isActiveAndEnabled() && !c->IsDestroying()) out.push_back(c);
        return true;
    });
    return out;
}

float Camera::aspect() const {
    if (m_aspectSet) return m_aspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void Camera::SetAspect(float aspect) {
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
        Log::Error("Camera aspect must be a positive number; keeping the current one", this);
        return;
    }
    m_aspect = aspect;
    m_aspectSet = true;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

namespace {
// Offsets from the centre of the view divided by the half extents; a degenerate view maps
// everything to its centre instead of dividing by zero.
float SafeRatio(float num, float half) {
    return half != 0.0f ? num / half : 0.0f;
}
}  // namespace

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 p = gameObject() ? transform().position() : Vec3{};
    const float halfH = m_orthographicSize;
    const float halfW = m_orthographicSize * aspect();
    // With size 5, aspect 2 and the camera at x = 3, viewport x 0.75 gives 3 + 0.5 * 10 = 8.
    return {p.x + (v.x * 2.0f - 1.0f) * halfW, p.y + (v.y * 2.0f - 1.0f) * halfH, p.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Vec3 p = gameObject() ? transform().position() : Vec3{};
    const float halfH = m_orthographicSize;
    const float halfW = m_orthographicSize * aspect();
    // The inverse of ViewportToWorldPoint: world x 8 in that example gives (5 / 10 + 1) * 0.5 =
    // 0.75.
    return {(SafeRatio(w.x - p.x, halfW) + 1.0f) * 0.5f, (SafeRatio(w.y - p.y, halfH) + 1.0f) * 0.5f,
            w.z - p.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}
Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}
Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Rect Camera::OrthographicRect() const {
    const Vec3 p = gameObject() ? transform().position() : Vec3{};
    // The absolute value keeps the rectangle's height from going negative; the point conversions
    // use the signed size, so a negative one mirrors them.
    const float halfH = std::fabs(m_orthographicSize);
    const float halfW = halfH * aspect();
    return {p.x - halfW, p.y - halfH, halfW * 2.0f, halfH * 2.0f};
}

Bounds Camera::ViewBounds() const {
    const Rect r = OrthographicRect();
    const float z = gameObject() ? transform().position().z : 0.0f;
    return Bounds::FromMinMax({r.x, r.y, z + m_near}, {r.xMax(), r.yMax(), z + m_far});
}

}  // namespace eng
