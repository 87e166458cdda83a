#pragma once
// The air dome and the fire dome around the rocket: from launch the dome grows and shows with the
// throttle, and turns from air to fire as the engine heats; both fade out at the overheat
// explosion.
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"

class DomeController : public eng::Component {
public:
    static constexpr const char* kSpriteFade = "_SpriteFade";

    std::shared_ptr<eng::Material> DomeMaterial;
    eng::Handle<eng::SpriteRenderer> AirDome;
    eng::Handle<eng::SpriteRenderer> FireDome;

    eng::Handle<eng::ui::Slider> _aceleratorBar;
    eng::Vec3 _scale;
    eng::Color _toAlpha = eng::Color::White();
    float _minimumTemp = 0.6f;
    float _minimumAccel = 0.0f;
    float _startScale = 1.0f;
    bool _enable = true;

    // "_SpriteFade" at throttle a (1, the dome hidden, when the threshold leaves no range).
    static float SpriteFade(float a, float minimumAccel);
    // The fire share at temperature t (0 when the threshold leaves no range).
    static float FireShare(float t, float minimumTemp);

    void Start() override;
    void OnDestroy() override;
    void LaunchBegun();
    void UpdateThis();
};
