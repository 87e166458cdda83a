#pragma once
// A canvas is the root of a tree of UI elements. A screen-space canvas covers the screen: its
// area in canvas units is the screen divided by the scale factor, which fits the 1080x1920
// reference canvas to the screen by width, by height or in between (matchWidthOrHeight 0 = by
// width, 1 = by height, blended logarithmically). The canvas drives its own Transform so that
// world positions under it are screen pixels (origin at the bottom left).
//
// Only root canvases (no canvas above them) take part in drawing and pointer input; a canvas
// component under another canvas is laid out as part of its root. A canvas takes pointer input
// only while a GraphicRaycaster on its object is enabled.
//
// Screen-space-camera canvases are laid out like overlay canvases (the camera is assumed to cover
// the whole screen); the renderer draws them behind the overlay ones. World-space canvases are
// laid out in world units and reach the screen through their camera (the main camera when none
// is set); without a camera they are neither drawn nor hit.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"

namespace eng {
class Camera;
}

namespace eng::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    // Higher draws on top and is hit first.
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // The rendering camera of a screen-space-camera canvas, or the event camera of a world-space one
    // (empty: the main camera).
    const Handle<Camera>& worldCamera() const { return m_worldCamera; }
    void SetWorldCamera(Handle<Camera> camera) { m_worldCamera = camera; }

    Vec2 referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_referenceResolution = r; }
    float matchWidthOrHeight() const { return m_match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);

    // Canvas units to screen pixels (screen-space canvases; 1 for world-space ones).
    float scaleFactor() const;
    bool isRootCanvas() const;
    // True for an enabled root canvas that is not world-space: it sizes and places itself.
    bool DrivesLayout() const;
    // The canvas area in canvas units, centred on the canvas object.
    Rect CanvasRect() const;
    // Places and scales the canvas object for the current screen (screen-space root canvases).
    void ApplyScreen() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled root canvases, bottom-most first: screen-space-camera and world-space canvases below
    // overlay ones, then by sorting order, then in hierarchy order (later on top).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    // A world point of a world-space canvas in screen pixels, through the canvas's camera or the
    // main camera; false when there is none.
    static bool ProjectToScreen(const Canvas& canvas, Vec3 world, Vec2* screen);
    static void ResetRegistry();

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    Handle<Camera> m_worldCamera;
    Vec2 m_referenceResolution = kReferenceResolution;
    float m_match = 0.0f;
};

// The raycaster switch of a canvas: disabled, the canvas takes no pointer input (what is under it
// on lower canvases is hit instead).
class GraphicRaycaster : public Component {};

}  // namespace eng::ui
