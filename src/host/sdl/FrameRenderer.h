#pragma once
// Draws one frame of the engine's state with SDL2's renderer: the world through the main camera
// (sprite renderers in sorting order with their materials' colours, particle systems, trails) and
// then the UI canvases (images with their fill and slicing, labels, outlines, canvas-group alpha,
// clipping). The host's own screens draw on top through the helpers at the end.
//
// Shaders the world knows (engine/render/Shaders.h): plain sprites; the back gradient, a full-screen
// vertical gradient from "_Color" (top) to "_Color2" (bottom); domes that fade with "_SpriteFade";
// the heat outline ("_AlphaIntensity_Fade_2" times "_SpriteFade"); lit parts ("_BaseColor",
// "_Metallic"); additive light.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/ui/DrawList.h"
#include "host/sdl/GeometryBatch.h"
#include "host/sdl/SpriteTextures.h"
#include "host/sdl/TextPainter.h"

// What was drawn where in the last frame, for the window test: screen rectangles in render-target
// pixels (origin top left), the whole picture's, side bars included; `frame` is where the game's own
// picture (its screen) lies in it.
struct DrawReport {
    struct Entry {
        std::string kind;  // "sprite", "particles", "trail", "gradient", "image", "text"
        std::string name;  // the object's name
        std::string path;  // the object's path from its root, names joined by '/'
        std::string tag;
        std::string sprite;
        std::string text;  // labels: the text without its markup
        SDL_FRect rect{};
        float alpha = 1.0f;
        eng::Color color;
        // UI entries: on a canvas drawn over the world (screen space) rather than in it.
        bool overlay = false;
        // Labels: where the letters are, outline included (the rect is the label's box); with an
        // outline effect; the pixel size the letters were drawn at (best fit may have made it
        // smaller than asked) and the outline's width in pixels.
        SDL_FRect ink{};
        bool outline = false;
        int fontPixels = 0;
        float outlinePixels = 0.0f;
        // UI entries inside a clipping mask (a scroll view): only what lies in `clip` is seen.
        bool clipped = false;
        SDL_FRect clip{};
    };
    int width = 0, height = 0;
    SDL_FRect frame{};
    bool hasCamera = false;
    eng::Color gradientTop, gradientBottom;
    bool hasGradient = false;
    std::vector<Entry> entries;
    std::string ToJson() const;
};

class FrameRenderer {
public:
    // `target`: the surface a software renderer made with SDL_CreateSoftwareRenderer draws into
    // (a window's renderer finds its own).
    explicit FrameRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the world and the UI into the render target (the caller presents).
    void Draw();
    // Once a frame, after presenting.
    void EndFrame();

    // Keeps a DrawReport of every frame drawn (off by default: it costs allocations).
    void SetRecordReport(bool on) { m_record = on; }
    const DrawReport& report() const { return m_report; }

    // The size of the game's picture now: the renderer's viewport (the host's frame in the window).
    int outputWidth() const;
    int outputHeight() const;
    int lastDrawCalls() const { return m_lastDrawCalls; }

    // --- helpers for the host's own screens (pixels of the game's picture, origin its top left) ---
    GeometryBatch& batch() { return m_batch; }
    TextPainter& text() { return m_text; }
    void FillRect(SDL_FRect r, SDL_Color c);
    // A registered sprite stretched over `r`; sliced keeps its 9-slice borders at `borderScale`
    // render pixels per sprite pixel.
    void DrawSprite(const char* name, SDL_FRect r, SDL_Color c, bool sliced = false,
                    float borderScale = 1.0f);
    // Puts a label the host drew itself into the report, as a "text" entry named `name` over the
    // picture (`r` in the same pixels as the helpers).
    void ReportHostText(const char* name, const std::string& text, SDL_FRect r);

private:
    // Paints the due art of the frame about to be drawn (its lists built).
    void PaintDueArt();
    void DrawWorld();
    void DrawSpriteItem(const eng::DrawItem& item);
    void DrawParticles(const eng::DrawItem& item);
    void DrawTrail(const eng::DrawItem& item);
    void DrawBackGradient(const eng::DrawItem& item);
    void DrawGradientTexture(eng::Color top, eng::Color bottom, bool opaque);
    void DrawUi();
    void DrawUiImage(const eng::ui::DrawItem& item);
    bool Overlay(const eng::ui::DrawItem& item) const;
    void EmitImage(const eng::ui::DrawItem& item, SDL_Texture* tex, const eng::Sprite* sprite,
                   eng::Color color, eng::Vec2 offset);
    SDL_FPoint WorldToScreen(eng::Vec3 w) const;
    // The clipping rectangle of the UI item just recorded, if it has one.
    void RecordClip(const eng::ui::DrawItem& item);
    void Record(const char* kind, const eng::Component* c, SDL_FRect rect, float alpha, eng::Color color,
                const std::string& sprite, const std::string& text);

    SDL_Renderer* m_renderer;
    bool m_software = false;
    std::vector<std::shared_ptr<eng::Sprite>> m_frameSprites;  // what the frame draws, kept for its capacity
    GeometryBatch m_batch;
    SpriteTextures m_textures;
    TextPainter m_text;
    std::vector<eng::DrawItem> m_items;
    eng::ui::DrawList m_ui;
    eng::CameraView m_view;
    int m_w = 0, m_h = 0;
    SDL_Texture* m_gradient = nullptr;
    eng::Color m_gradientTop{-1, -1, -1, -1}, m_gradientBottom{-1, -1, -1, -1};
    std::vector<SDL_FPoint> m_points, m_uvs;
    bool m_record = false;
    DrawReport m_report;
    int m_lastDrawCalls = 0;
};
