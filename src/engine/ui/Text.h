#pragma once
// A label. With rich text on, the renderer reads the markup tags <b>, <i>, <size=N> and
// <color=#RRGGBB[AA] or a colour name> (see RichText.h); with it off, the text is shown as written.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
// Wrap: lines break at the rectangle's width. Overflow: lines run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines below the rectangle are not shown. Overflow: they are.
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // In canvas units; at least 1.
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle s) { m_fontStyle = s; }
    bool bold() const;
    bool italic() const;
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool on) { m_richText = on; }
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_horizontalOverflow = m; }
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_verticalOverflow = m; }
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; }
    // Best fit: a text too long for its box is drawn at a smaller size, stepped down until its
    // lines fit the box's width (and, when lines below the box are cut, its height), but never below
    // resizeTextMinSize. For labels whose text depends on the language.
    bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool on) { m_bestFit = on; }
    // In canvas units; unless set, 70 % of the font size (rounded up), so a fitted label stays
    // readable beside its neighbours. Never above the font size.
    int resizeTextMinSize() const;
    void SetResizeTextMinSize(int size) { m_bestFitMin = size < 1 ? 1 : size; }
    static constexpr float kBestFitFloor = 0.7f;

private:
    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_bestFit = false;
    int m_bestFitMin = 0;  // 0: kBestFitFloor of the font size
};

}  // namespace eng::ui
