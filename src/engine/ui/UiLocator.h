#pragma once
// Where UI elements are on the screen, for the hosts' scripted taps ("tap NAME", "press NAME").
#include <string_view>

#include "engine/MathTypes.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class RectTransform;

class UiLocator {
public:
    // The active UI element named `nameOrPath` (an object name, or a tail of the object path such
    // as "FinalWindow/Continue"), on the top-most canvas that has one; visible elements that take
    // touches are preferred over transparent or non-blocking ones. nullptr when there is none.
    static GameObject* Find(std::string_view nameOrPath);
    // The screen-space centre (pixels, origin bottom-left) of that element.
    static bool FindScreenCenter(std::string_view nameOrPath, Vec2* center);
    // The screen-space bounding box of an element; false when it is not under an enabled canvas.
    static bool ScreenRect(const RectTransform& rect, Rect* out);
};

}  // namespace eng::ui
