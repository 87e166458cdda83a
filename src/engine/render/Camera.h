#pragma once
// An orthographic camera looking along +z from its object's position (rotation is not used: the
// game's camera never turns). It sees a rectangle of 2 * orthographicSize world units in height
// and aspect times that in width, centred on its position, between near and far clip distances.
//
// Screen points are in pixels of eng::Screen (origin bottom left), viewport points run 0..1 over
// the screen; the z of a screen or viewport point is the distance in front of the camera.
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/render/Bounds.h"

namespace eng {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    // The first enabled camera, in creation order, on an active object tagged "MainCamera";
    // nullptr when there is none. Valid for the current call only.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();

    // Half the visible height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    // Width over height: the screen's unless set; ResetAspect goes back to following the screen.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspectSet = false; }
    bool orthographic() const { return true; }

    float nearClipPlane() const { return m_near; }
    float farClipPlane() const { return m_far; }
    void SetNearClipPlane(float d) { m_near = d; }
    void SetFarClipPlane(float d) { m_far = d; }

    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }

    int pixelWidth() const;
    int pixelHeight() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // The world rectangle the camera sees (x, y: lower left corner).
    Rect OrthographicRect() const;
    // The box it sees, near to far clip distance along z.
    Bounds ViewBounds() const;
    bool Sees(const Bounds& b) const { return ViewBounds().Intersects(b); }

private:
    friend struct RenderAccess;
    float m_orthographicSize = 5.0f;
    float m_aspect = 1.0f;
    bool m_aspectSet = false;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Color m_background{0.192f, 0.302f, 0.475f, 0.0f};
    size_t m_registryIndex = 0;
};

}  // namespace eng
