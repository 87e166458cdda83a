#pragma once
// A cloud group: an object with its own (never faded) sprite, whose visibility is the group's, and
// child cloud sprites that thin out as they near the space line. The group jumps a step ahead
// whenever it leaves the screen, so the climb never runs out of clouds.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/render/SpriteRenderer.h"

class SkyScript : public eng::Component {
public:
    static constexpr const char* kChangeColor = "ChangeColor";
    // Vertical step of a jump.
    static constexpr float kJump = 60.0f;

    // Chooses the fade offset: 1.1 when true, 1.2 when false.
    bool ToAlpha = true;
    std::vector<eng::Handle<eng::SpriteRenderer>> _sprites;
    std::vector<float> _defaultAlpha;
    eng::Handle<eng::SpriteRenderer> _currentSprite;
    eng::Color _fadeColor = eng::Color::White();
    float _minHeight = 200.0f;
    float _maxHeight = 0.0f;
    float _n = 1.1f;
    bool _enable = false;
    bool _willShow = false;
    bool isVisible = false;
    // The local position before the last jump (the scene may set it).
    eng::Vec3 _lastPosition;

    // The height at which the clouds are gone, for the current space line.
    static float MaxHeight();
    // The cloud's alpha at height share t (0 at 200, 1 at the gone height), capped by its first alpha.
    static float FadeAlpha(float t, float n, float defaultAlpha);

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
