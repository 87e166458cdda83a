/*
 * Holds one shared screen size and safe area; sizes below 1 become 1, so neither dimension is ever
 * zero.
 */
#include "engine/Screen.h"

namespace eng {
namespace {
int g_width = 1080;
int g_height = 1920;
Rect g_safe{0, 0, 1080, 1920};
bool g_customSafe = false;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
Rect Screen::safeArea() {
    // Without a custom area this follows every SetSize; a custom one stays as given.
    return g_customSafe ? g_safe : Rect(0, 0, float(g_width), float(g_height));
}
void Screen::SetSize(int w, int h) {
    g_width = w > 0 ? w : 1;
    g_height = h > 0 ? h : 1;
}
void Screen::SetSafeArea(Rect area) {
    g_customSafe = area.width > 0 && area.height > 0;
    g_safe = area;
}

}  // namespace eng
