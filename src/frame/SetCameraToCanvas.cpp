/*
 * Looks for the canvas once; an object without one is left alone.
 */
#include "frame/SetCameraToCanvas.h"

#include "engine/ui/Canvas.h"
#include "frame/Constant.h"

void SetCameraToCanvas::Start() {
    if (auto* canvas = GetComponent<eng::ui::Canvas>()) canvas->SetWorldCamera(Constant::GetMainCamera());
}
