#pragma once
// The outline glow: from launch its intensity follows the temperature above the remote threshold;
// after the overheat explosion it is dark.
#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"

class OutlineController : public eng::Component {
public:
    static constexpr const char* kIntensity = "_AlphaIntensity_Fade_2";
    static constexpr const char* kSpriteFade = "_SpriteFade";

    std::shared_ptr<eng::Material> OutlineMaterial;
    bool _test = false;
    float _minimumTemp = 0.55f;
    float _alpha = 0.65f;

    // The intensity at temperature t (0 when the threshold leaves no range).
    static float Intensity(float t, float minimumTemp, float top);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LaunchBegun();
    void UpdateThis();
};
