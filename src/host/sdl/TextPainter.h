#pragma once
// Labels with SDL2_ttf: DejaVu Sans (its bold face for bold runs and titles), the label markup
// (<b>, <i>, <size=N>, <color=...>), word wrap, alignment, line spacing, truncation and outlines.
// A label is laid out and its runs rendered to textures only when something that shapes it changes
// (text, size, style, box, alignment); colour and alpha changes reuse the textures. Layouts of
// labels that are not drawn for a while are dropped.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

class GeometryBatch;

namespace eng::ui {
struct DrawItem;
}

class TextPainter {
public:
    // `batch` (which outlives this) hears of textures that go.
    TextPainter(SDL_Renderer* renderer, GeometryBatch* batch) : m_renderer(renderer), m_batch(batch) {}
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Opens SDL_ttf and finds the fonts; false (logged once) when they are missing: labels are
    // then not drawn, everything else is.
    bool Init();

    // How a label came out: where the letters landed (render-target pixels, y down; empty when
    // nothing was drawn), the pixel size they were drawn at (below the asked one when best fit
    // stepped it down) and the outline's width in pixels (0: none).
    struct Drawn {
        SDL_FRect ink{0, 0, 0, 0};
        int pixelSize = 0;
        float outlinePixels = 0.0f;
    };
    // A UI label of the draw list.
    Drawn DrawLabel(GeometryBatch& batch, const eng::ui::DrawItem& item);
    // The widest an outline may be, as a share of the letters' pixel size: wider, it swamps the
    // strokes of small letters.
    static constexpr float kMaxOutlineShare = 1.0f / 12.0f;

    // A plain string in a box of render-target pixels (origin top left), for the host's own screens.
    // `slot` names the cache entry (any number the caller keeps for this string's place).
    struct Plain {
        int pixelSize = 32;
        bool bold = false;
        bool wrap = true;
        eng::ui::TextAnchor alignment = eng::ui::TextAnchor::MiddleCenter;
        SDL_Color color{255, 255, 255, 255};
        SDL_Color outline{0, 0, 0, 0};  // alpha 0: none
        float outlinePixels = 0.0f;
    };
    void DrawString(GeometryBatch& batch, int slot, std::string_view text, SDL_FRect box, const Plain& style);

    // The render target's height in pixels (labels come in with the origin at the bottom left).
    void SetOutputHeight(int height) { m_outputHeight = height; }

    // Once a frame: forget layouts not drawn for a while.
    void EndFrame();
    size_t cachedLayouts() const { return m_layouts.size(); }
    // The pixel width a string would take (for the host's own screens).
    float MeasureWidth(std::string_view text, int pixelSize, bool bold);

private:
    struct Segment {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0;  // in the box, pixels, y down
    };
    struct LayoutKey {
        std::string text;
        int pixelSize = 0;
        int boxW = 0, boxH = 0;
        int style = 0;
        int alignment = 0;
        bool rich = false;
        bool wrap = false;
        bool truncate = false;
        float lineSpacing = 1.0f;
        float unitScale = 1.0f;  // render pixels per canvas unit (for <size=N>)
        // Colours are baked into the textures (one blit per run, outline included); alpha is not.
        uint32_t color = 0xffffffff;  // the label's colour, RGBA
        uint32_t outline = 0;         // the outline's colour, RGBA; alpha 0: none
        float outlineRadius = 0.0f;   // the outline's width asked for, pixels (kept to kMaxOutlineShare)
        int fitMin = 0;               // best fit: the smallest pixel size it may step down to; 0: off
        bool operator==(const LayoutKey&) const = default;
    };
    struct Layout {
        LayoutKey key;    // what the segments were baked for
        LayoutKey asked;  // what the label asked for last, when that was not `key`
        std::vector<Segment> segments;
        int pixelSize = 0;           // the size the letters were laid out at
        float outlinePixels = 0.0f;  // the outline's width as baked
        uint64_t lastUsed = 0;
    };
    // A piece of a line: a word, a run of spaces or a line break, in one style.
    struct Piece {
        std::string text;
        TTF_Font* font = nullptr;
        int run = 0;
        float width = 0;
        bool space = false;
        bool newline = false;
    };
    struct Line {
        size_t first = 0, last = 0;  // pieces [first, last)
        float width = 0;
        int ascent = 0, height = 0;
    };
    // The runs of `key` (parsed into m_runs) broken into lines at `pixelSize`; answers the height
    // of the lines shown and sets `*shown` to their count.
    float LayOut(const LayoutKey& key, int pixelSize, std::vector<Piece>& pieces, std::vector<Line>& lines,
                 size_t* shown);

    TTF_Font* Font(int pixelSize, bool bold, bool italic);
    TTF_Font* OpenFont(const std::string& path, int pixelSize);
    void Build(Layout& layout);
    void FreeSegments(Layout& layout);
    // `scaled`: the segments are stretched with the box (a label drawn at a size it was not baked for).
    SDL_FRect Emit(GeometryBatch& batch, const Layout& layout, const eng::Vec2 corners[4], float boxW,
                   float boxH, float alpha, bool scaled = false);
    // A new label takes the textures of an idle one laid out the same, if there is one.
    void Adopt(Layout& layout, const LayoutKey& key);
    // The label asked for differs from the one baked only in its size.
    static bool OnlyScaled(const LayoutKey& built, const LayoutKey& asked);
    // One run's texture: the letters in `color` over their outline, `outlineRadius` pixels wide
    // all round (the glyphs grown by a disc, so an accent gets one rim, not one copy per side).
    SDL_Texture* Bake(TTF_Font* font, const std::string& text, uint32_t color, uint32_t outline,
                      float outlineRadius, int* pad, float* w, float* h);

    SDL_Renderer* m_renderer;
    GeometryBatch* m_batch;
    int m_outputHeight = 0;
    bool m_ready = false;
    bool m_failed = false;
    std::string m_regular, m_bold, m_italic, m_boldItalic;
    std::map<int, TTF_Font*> m_fonts;
    // Each face's file, read once: every size opens from these bytes, so a glyph loads from memory
    // (from the file, each glyph cost a seek and a read). The fonts are closed before these go.
    std::map<std::string, std::vector<unsigned char>> m_fontFiles;
    std::unordered_map<int, Layout> m_layouts;
    uint64_t m_frame = 0;
    std::vector<eng::ui::RichRun> m_runs;
    LayoutKey m_scratch;
};
