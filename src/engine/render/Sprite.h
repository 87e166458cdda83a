#pragma once
// Sprites: named RGBA8 pixel images that scene code paints at start (see PixelCanvas). The SDL
// host uploads them to textures; the engine only holds the pixels. Sprites are shared assets
// held through std::shared_ptr; a renderer keeps the sprite it was given alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/render/Bounds.h"

namespace eng {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// 9-slice borders in pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    constexpr bool operator==(const SpriteBorder&) const = default;
    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

class Sprite {
public:
    static constexpr int kMaxSide = 4096;

    // Sides outside 1..kMaxSide are logged and clamped; pixels per unit must be positive (else 100).
    Sprite(std::string name, int width, int height, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    float pixelsPerUnit() const { return m_ppu; }
    // Normalised: (0, 0) the lower left corner, (1, 1) the upper right.
    Vec2 pivot() const { return m_pivot; }
    void SetPivot(Vec2 p) { m_pivot = p; }
    const SpriteBorder& border() const { return m_border; }
    // Borders are clamped so that opposite ones never overlap.
    void SetBorder(SpriteBorder b);

    // Size in world units at scale 1.
    Vec2 size() const { return {m_width / m_ppu, m_height / m_ppu}; }
    // The sprite's rectangle in its own space (the pivot at the origin).
    Rect localRect() const;

    // Pixels are addressed with y up from the bottom row, as the canvas draws them. The buffer is
    // stored top row first (the usual texture layout), 4 bytes per pixel.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<uint8_t>& pixels() const { return Buffer(); }
    std::vector<uint8_t>& mutablePixels() {
        ++m_revision;
        return Buffer();
    }
    size_t ByteOffset(int x, int y) const {
        return (static_cast<size_t>(m_height - 1 - y) * m_width + static_cast<size_t>(x)) * 4;
    }
    // Grows every time the pixels may have changed, so the host knows to upload again.
    uint64_t revision() const { return m_revision; }
    void MarkChanged() { ++m_revision; }
    // Takes over the pixels painted on `painted`, a copy of this sprite (same size), and leaves it
    // with this one's old buffer.
    void TakePixels(Sprite& painted);

private:
    // The buffer is made (transparent) the first time anything reads or writes a pixel: a sprite
    // that is never painted nor drawn, as on the headless host, costs no pixel memory.
    std::vector<uint8_t>& Buffer() const {
        if (m_pixels.empty())
            m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
        return m_pixels;
    }

    std::string m_name;
    int m_width;
    int m_height;
    float m_ppu;
    Vec2 m_pivot;
    SpriteBorder m_border;
    mutable std::vector<uint8_t> m_pixels;
    uint64_t m_revision = 1;
};

// The named sprites of the run.
class Sprites {
public:
    // A new transparent sprite, registered under `name` (replacing an earlier one of that name:
    // renderers that hold the old one keep drawing it).
    static std::shared_ptr<Sprite> Create(std::string_view name, int width, int height,
                                          float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
    // The sprite of this name, or nullptr.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    static std::vector<std::string> Names();
    // Forgets every sprite (a fresh run); stops the background painters first.
    static void Clear();

    // Pixels made on demand: `paint` fills `sprite` the first time its pixels are asked for
    // (PaintIfDue, PaintAllDue), so a run that never draws never pays for painting. Replaces an
    // earlier painter of the same sprite.
    static void DeferPaint(const std::shared_ptr<Sprite>& sprite, std::function<void(Sprite&)> paint);
    // Paints `sprite` now if its painting is still due; true when it painted. Call before its
    // pixels are read.
    static bool PaintIfDue(Sprite& sprite);
    // Paints every sprite whose painting is due (before a run's first frame, so none hitches later).
    static void PaintAllDue();
    // Paints due sprites one after another until `seconds` have been spent (at least one);
    // true while some are still due. A host calls it in a frame's spare time.
    static bool PaintDueFor(double seconds);
    // Paints those of `sprites` whose painting is due, side by side on worker threads, and returns
    // once all are painted: a frame about to draw them waits for the slowest one instead of their
    // sum. Painters touch only their own sprite; the store is asked and told on the calling thread.
    static void PaintDueNow(const std::vector<std::shared_ptr<Sprite>>& sprites);
    // Installs what the background painters have finished (on the calling thread: the pixels, the
    // revision, the store), then hands due sprites to them, asking the store first for up to
    // `seconds` (at least one sprite); true while some painting is due or in progress. A host calls
    // it once a frame; a sprite the frame needs meanwhile (PaintIfDue, PaintDueNow, PaintAllDue) is
    // waited for or painted right then. Painters paint a private copy, never the sprite itself.
    static bool PaintDueAside(double seconds);
    // Stops the background painters (at quit, and in Clear): painting in progress is waited for and
    // installed, what was not started is due again.
    static void StopPaintingAside();
    // True while some painting is due or in progress.
    static bool AnyDue();

    // Where painted pixels can come from instead of their painter, and where they go once painted:
    // a host's cache of the art an earlier run painted. It outlives its installation.
    class PaintStore {
    public:
        virtual ~PaintStore() = default;
        // Fills the sprite's pixels (its registered size) and returns true, or returns false and
        // leaves them as they were.
        virtual bool Fetch(Sprite& sprite) = 0;
        // The sprite has just been painted by its painter.
        virtual void Keep(const Sprite& sprite) = 0;
        // True when Fetch may also be called on the background painters' threads (with a copy
        // of the sprite), beside calls on the game's thread: the sprites painted aside are then
        // read from the store there as well, and no frame waits for the reading. Keep is only
        // ever called on the game's thread.
        virtual bool FetchesOnAnyThread() const { return false; }
    };
    // nullptr: painters only.
    static void SetPaintStore(PaintStore* store);

    // The sprite a particle system draws when its material names none (empty: plain squares).
    static void SetDefaultParticleSprite(std::string_view name);
    static const std::string& DefaultParticleSprite();
};

}  // namespace eng
