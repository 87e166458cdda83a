#pragma once
// What the UI looks like this frame, for the renderer: the root canvases bottom-most first, and
// for each its graphics in draw order with their screen geometry and colours. Build it right
// before drawing: the component pointers are valid until the hierarchy next changes.
#include <cstddef>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

class Graphic;
class Image;
class Text;
class Outline;

struct DrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;      // the graphic as an image (sprite, fill), or nullptr
    const Text* text = nullptr;        // the graphic as a label, or nullptr
    const Outline* outline = nullptr;  // an enabled outline on the same object, or nullptr
    size_t canvas = 0;                 // index into DrawList::canvases
    Vec2 corners[4];                   // screen pixels, origin bottom-left: bl, tl, tr, br
    Rect screenRect;                   // bounding box of the corners
    Color color;                       // the graphic's colour times its button tint
    float alpha = 1.0f;                // canvas-group alpha; multiply color.a by it
    bool clipped = false;              // draw only inside clipRect
    Rect clipRect;
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit (font sizes, outline offsets)
};

struct DrawCanvas {
    const Canvas* canvas = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;
    size_t firstItem = 0;
    size_t itemCount = 0;
};

class DrawList {
public:
    std::vector<DrawCanvas> canvases;
    std::vector<DrawItem> items;

    // Refreshes button tints, lays out every enabled root canvas and lists its active graphics
    // (transparent ones included; the renderer may skip what has alpha 0).
    void Build();
};

}  // namespace eng::ui
