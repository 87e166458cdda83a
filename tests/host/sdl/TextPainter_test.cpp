// How labels come out: a label too long for its box steps its size down as far as its floor, an
// outline is one even rim round the letters (accents included) and never wider than its share of
// the letters' size, and the report gives where the letters are in the window's own pixels.
#include "host/sdl/TextPainter.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/sdl/SdlTestSupport.h"

namespace sdl_test {
namespace {

using eng::Color;
using eng::GameObject;

const Rgb kWhite{255, 255, 255};

class TextPainterTest : public OffscreenTest {
protected:
    // A label of the 1080 x 1920 reference canvas (ten canvas units a pixel here) in the box given
    // by its lower left corner and size.
    eng::ui::Text* Label(const char* text, eng::Rect box, int size) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::ui::RectTransform>();
        canvas->AddComponent<eng::ui::Canvas>();
        GameObject* o = GameObject::Create("Label", &canvas->transform());
        o->AddComponent<eng::ui::RectTransform>([&](eng::ui::RectTransform& t) {
            t.SetAnchors({0, 0}, {0, 0});
            t.SetPivot({0, 0});
            t.SetSizeDelta({box.width, box.height});
            t.SetAnchoredPosition({box.x, box.y});
        });
        return o->AddComponent<eng::ui::Text>([&](eng::ui::Text& t) {
            t.SetText(text);
            t.SetFontSize(size);
            t.SetColor(Color::White());
            t.SetAlignment(eng::ui::TextAnchor::MiddleCenter);
            t.SetFontStyle(eng::ui::FontStyle::Bold);
            t.SetHorizontalOverflow(eng::ui::HorizontalWrapMode::Overflow);
        });
    }
    const DrawReport::Entry* LabelEntry() const {
        for (const DrawReport::Entry& e : m_frame->report().entries)
            if (e.kind == "text") return &e;
        return nullptr;
    }
};

TEST_F(TextPainterTest, ALabelTooLongForItsBoxStepsDownToFitButNotBelowItsFloor) {
    struct Case {
        const char* text;
        int size;
        bool fit;
        int minPixels, maxPixels;  // the size it is drawn at (ten canvas units a pixel)
        bool inside;               // its letters keep to the box's width
    } cases[] = {
        {"MMM", 200, true, 20, 20, true},             // fits already: drawn as asked
        {"MMMMM", 200, true, 14, 19, true},           // a little long: smaller, inside
        {"MMMMMMMMMMMMM", 200, true, 14, 14, false},  // far too long: stops at 70 %
        {"MMMMM", 200, false, 20, 20, false},         // without best fit it runs out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::ui::Text* t = Label(c.text, {140, 800, 800, 300}, c.size);
        t->SetResizeTextForBestFit(c.fit);
        m_frame->SetRecordReport(true);
        Draw();
        const DrawReport::Entry* e = LabelEntry();
        ASSERT_NE(e, nullptr);
        EXPECT_GE(e->fontPixels, c.minPixels);
        EXPECT_LE(e->fontPixels, c.maxPixels);
        const bool inside =
            e->ink.x >= e->rect.x - 0.5f && e->ink.x + e->ink.w <= e->rect.x + e->rect.w + 0.5f;
        EXPECT_EQ(inside, c.inside) << "ink " << e->ink.x << "+" << e->ink.w << " in box " << e->rect.x << "+"
                                    << e->rect.w;
        eng::Destroy(t->gameObject()->parent());
        Draw();
    }
}

TEST_F(TextPainterTest, TheFloorIsSeventyPercentOfTheSizeUnlessSet) {
    eng::ui::Text t;
    t.SetFontSize(76);
    EXPECT_EQ(t.resizeTextMinSize(), 54);
    t.SetFontSize(50);
    EXPECT_EQ(t.resizeTextMinSize(), 35);
    t.SetResizeTextMinSize(20);
    EXPECT_EQ(t.resizeTextMinSize(), 20);
    t.SetResizeTextMinSize(80);
    EXPECT_EQ(t.resizeTextMinSize(), 50) << "never above the font size";
}

// An accent is thinner than the outline is wide: stamped on the four diagonals, its outline shows
// as two accents side by side with bare sky between them (an Ó reads as Ő).
TEST_F(TextPainterTest, AnOutlineIsOneEvenRimRoundEveryLetterAccentsIncluded) {
    eng::ui::Text* t = Label("Ó", {0, 0, 1080, 1920}, 1000);
    t->SetFontStyle(eng::ui::FontStyle::Normal);
    auto* outline = t->gameObject()->AddComponent<eng::ui::Outline>();
    outline->SetEffectColor(Color(1, 0, 0, 1));
    outline->SetEffectDistance({150, -150});  // wider than its share: kept to a twelfth
    m_frame->SetRecordReport(true);
    Draw();
    const DrawReport::Entry* e = LabelEntry();
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->outlinePixels, e->fontPixels / 12.0f, 0.01f);
    const int reach = static_cast<int>(std::floor(e->outlinePixels)) - 1;
    ASSERT_GE(reach, 3);

    std::vector<int> letter;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) letter.push_back(Near(At(x, y), kWhite, 30) ? 1 : 0);
    int bare = 0, painted = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!letter[y * kW + x]) continue;
            ++painted;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (dx * dx + dy * dy > reach * reach || px < 0 || py < 0 || px >= kW || py >= kH)
                        continue;
                    const Rgb p = At(px, py);
                    if (p.r + p.g + p.b < 60) ++bare;
                }
        }
    EXPECT_GT(painted, 50);
    EXPECT_EQ(bare, 0) << "every pixel near a letter is painted, letter or rim";
}

TEST_F(TextPainterTest, TheReportGivesTheLettersInTheWindowsPixelsBesideASideBar) {
    // The game's picture in a frame 20 pixels in from the left, as beside a side bar.
    const SDL_Rect frame{20, 0, kW - 20, kH};
    eng::Engine::SetScreenSize(frame.w, frame.h);
    SDL_RenderSetViewport(m_renderer, &frame);
    Label("MM", {0, 800, 1080, 300}, 100);
    m_frame->SetRecordReport(true);
    Draw();
    const DrawReport::Entry* e = LabelEntry();
    ASSERT_NE(e, nullptr);
    ASSERT_GT(e->ink.w, 0);
    EXPECT_GE(e->rect.x, 20.0f);
    EXPECT_NEAR(e->ink.x + e->ink.w * 0.5f, e->rect.x + e->rect.w * 0.5f, 1.5f)
        << "a centred label's letters sit in the middle of its box";
}

}  // namespace
}  // namespace sdl_test
