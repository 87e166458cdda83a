#pragma once
// What the host draws this frame: a read-only list built on request from the live renderers, and
// the main camera's view. Everything here is valid until game code runs again.
#include <vector>

#include "engine/MathTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

class Renderer;
class Sprite;

struct DrawMaterial {
    const Material* material = nullptr;  // may be nullptr (an empty slot)
    MaterialProperties properties;       // the material's, with the renderer's property blocks applied
};

struct DrawItem {
    // The renderer itself; hosts look at its own type for what is not a sprite (particles, trails,
    // lines) with ComponentCast.
    const Renderer* renderer = nullptr;
    Mat4 localToWorld;
    Bounds bounds;
    int sortingLayer = 0;  // draw-order value of the layer
    int sortingOrder = 0;
    bool visible = false;  // seen by a camera at the last visibility pass
    std::vector<DrawMaterial> materials;
    // Sprite renderers only (else sprite is nullptr and quads empty).
    const Sprite* sprite = nullptr;
    Color color = Color::White();   // the renderer's tint
    std::vector<SpriteQuad> quads;  // in local space
};

struct CameraView {
    bool exists = false;  // false: the scene has no main camera
    Vec3 position;
    float orthographicSize = 5.0f;
    float aspect = 1.0f;
    Rect worldRect;
    Color background = Color::Black();
};

class RenderQueue {
public:
    // Fills `out` with every enabled renderer with content on an active object, back to front:
    // by sorting layer, then order in layer, then farther from the camera first (greater z, as the
    // camera looks along +z), then creation order.
    static void Build(std::vector<DrawItem>& out);
    static CameraView MainView();
};

}  // namespace eng
