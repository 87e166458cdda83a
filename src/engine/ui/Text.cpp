/*
 * Supplies a label's starting colour and derives its size limits and style flags from stored
 * settings.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace eng::ui {

// Labels start dark grey.
Text::Text() {
    m_color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f);
}

void Text::SetFontSize(int size) {
    m_fontSize = size < 1 ? 1 : size;
}

int Text::resizeTextMinSize() const {
    // Capped on reading, so a later, smaller font size still holds: minimum 20 at size 14 gives
    // 14.
    if (m_bestFitMin > 0) return m_bestFitMin < m_fontSize ? m_bestFitMin : m_fontSize;
    // Size 14 gives 9.8, hence 10; the subtraction stops a product barely above a whole number
    // from rounding up.
    return static_cast<int>(std::ceil(static_cast<float>(m_fontSize) * kBestFitFloor - 1e-4f));
}

bool Text::bold() const {
    return m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
}

bool Text::italic() const {
    return m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
}

}  // namespace eng::ui
