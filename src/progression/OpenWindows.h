#pragma once
// Which windows are open now, by their class names, for the headless host's state line. A window
// adds itself when it opens; an entry counts only while its component lives and its object is
// active, so windows that close by hiding or die with a scene load drop out by themselves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

class OpenWindows {
public:
    // `window` opened as `className`; a second opening of the same window is not listed twice.
    static void Opened(std::string_view className, eng::Component* window);
    static void Closed(const eng::Component* window);
    // Class names of the open windows, in the order they opened.
    static std::vector<std::string> Names();
    static void Clear();
};
