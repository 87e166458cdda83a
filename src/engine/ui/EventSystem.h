#pragma once
// Pointer input of the UI, run at frame step 1 right after the frame's touches become visible.
// For each touch, in the order the fingers went down:
// - Began: the touch is raycast against the root canvases, top-most first (overlay above the
//   others, then higher sorting order, then later in the hierarchy); a canvas takes part only
//   while its GraphicRaycaster is enabled, and within it the last-drawn graphic under the finger
//   that is a raycast target and whose canvas groups block raycasts is hit. The hit element's
//   first handler object up the parents gets pointer-down (or, when none takes it, the click
//   handler stands as the pressed object); the first drag handler up the parents is prepared.
// - Moved: a drag begins once the finger is kDragThreshold pixels from where it went down
//   (at once when the drag handler asked so); a drag taken by another object than the pressed one
//   sends pointer-up to the pressed object and rules out the click.
// - Ended: the movement of the last frame is handled as above; then pointer-up goes to the pressed object;
// the click goes to it when the finger is released
//   over it (its click handler is the pressed object) and the press is still eligible; the drag
//   ends. Canceled: the same without the click.
// Handlers run inside the engine's error boundary: a failing handler is logged and the frame goes
// on. Objects destroyed or switched off by an earlier handler receive nothing more.
#include "engine/MathTypes.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // The element a touch at this screen point would hit, or nullptr. Valid for the call.
    static GameObject* Raycast(Vec2 screenPosition);

    // --- the frame loop ---
    static void ProcessFrame();
    static void Reset();
};

}  // namespace eng::ui
