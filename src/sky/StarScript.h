#pragma once
// A star: it brightens as the rocket climbs past the space line (its own height does not matter)
// and jumps a step ahead whenever it leaves the screen.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/render/SpriteRenderer.h"

class StarScript : public eng::Component {
public:
    static constexpr const char* kChangeColor = "ChangeColor";
    static constexpr float kJump = 40.0f;

    eng::Handle<eng::SpriteRenderer> Sprite;
    eng::Color _fadeColor = eng::Color::White();
    int32_t _maxHeight = 0;
    int32_t _minHeight = 0;
    bool _active = false;
    bool isVisible = false;
    eng::Vec3 _lastPosition;

    // The bounds for the current space line.
    static int32_t MaxHeight();
    static int32_t MinHeight();
    // The star's alpha for the rocket's tracker at height h.
    static float AlphaAt(float h, int32_t minHeight, int32_t maxHeight);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void LaunchBegan();
    void ChangeCollider();
    void ChangeColor();
    void ChangePosition();
};
