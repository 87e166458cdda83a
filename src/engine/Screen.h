#pragma once
// The device screen in pixels, origin at the bottom left, and its safe area (the part free of
// cut-outs). The hosts set both; the headless host uses 1080x1920 with no cut-outs.
#include "engine/MathTypes.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static void SetSize(int width, int height);
    // Resets to the whole screen when `area` is empty.
    static void SetSafeArea(Rect area);
};

}  // namespace eng
