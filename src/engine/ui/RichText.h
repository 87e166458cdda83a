#pragma once
// The label markup: <b>, <i>, <size=N> and <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME>
// (black, blue, cyan, gray, grey, green, magenta, orange, red, white, yellow), nested in order and
// closed with </b>, </i>, </size>, </color>. A tag that is unknown, malformed or not closed in
// order is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/MathTypes.h"

namespace eng::ui {

struct RichRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the label's own colour
    Color color;
    int size = 0;  // 0: the label's own font size
};

class RichText {
public:
    // Runs of one style each, in order; empty text gives no runs.
    static std::vector<RichRun> Parse(std::string_view text);
    // The text without its markup.
    static std::string Strip(std::string_view text);
};

}  // namespace eng::ui
