#pragma once
// Draws one sprite at its object's transform, tinted by `color` (multiplied by the material's
// "_Color" when the host draws it). Sliced mode stretches the sprite to `size` world units keeping
// its 9-slice borders at their size.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced };

// One textured quad in the renderer's local space; uv runs 0..1 over the sprite with (0, 0) at
// its lower left pixel corner.
struct SpriteQuad {
    Rect local;
    Rect uv;
};

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // By registered name; an unknown name is logged and clears the sprite (nothing is drawn).
    void SetSprite(std::string_view name);

    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    bool flipY() const { return m_flipY; }
    void SetFlipX(bool on) {
        m_flipX = on;
        m_hasCache = false;
    }
    void SetFlipY(bool on) {
        m_flipY = on;
        m_hasCache = false;
    }

    SpriteDrawMode drawMode() const { return m_drawMode; }
    // Switching to Sliced with no size yet takes the sprite's size.
    void SetDrawMode(SpriteDrawMode mode);
    // World units at scale 1, used in Sliced mode; set to the sprite's size when a sprite is given
    // in Simple mode.
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 s) {
        m_size = s;
        m_hasCache = false;
    }

    // The drawn rectangle in local space (the pivot at the origin), flips applied.
    Rect localRect() const;
    Bounds bounds() const override;
    bool HasContent() const override { return m_sprite != nullptr; }

    // The quads to draw in local space: one in Simple mode, up to nine in Sliced mode (borders
    // shrink evenly when the size is smaller than the two borders together).
    void BuildQuads(std::vector<SpriteQuad>& out) const;

private:
    std::shared_ptr<Sprite> m_sprite;
    // The last world bounds, with the sprite's pivot and the transform clock they were worked out
    // from: a sprite that neither moved nor changed shape gives them again unchanged (the
    // visibility pass asks every renderer every frame).
    mutable Bounds m_cachedBounds;
    mutable Vec2 m_cachedPivot;
    mutable uint64_t m_cachedAt = 0;
    mutable bool m_hasCache = false;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
    Vec2 m_size;
};

}  // namespace eng
