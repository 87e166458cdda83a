#pragma once
// The red overheat glow: it brightens while the press is held hot and fades out on release; while
// ForceRed holds (the final explosion's scripted throttle) it follows the throttle instead.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"

class FireTempAlpha : public eng::Component {
public:
    static constexpr const char* kHiddenRed = "HiddenRed";

    eng::Handle<eng::SpriteRenderer> _spriteRender;
    eng::Handle<eng::ui::Slider> _temperatureSliderCache;
    eng::Color _color = eng::Color::White();
    float _minimumTemp = 0.4f;
    bool _enable = false;

    // True makes the glow follow the throttle (the final explosion's scripted throttle); cleared by
    // the throttle on its first frame, so it survives a reload until then.
    static inline bool ForceRed = false;

    // The temperature bar, taken again when the cached one is gone.
    eng::ui::Slider* _temperatureSlider();
    // The glow's alpha target at temperature t (0 when the threshold leaves no range).
    static float TargetAlpha(float t, float minimumTemp);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LaunchBegun();
    void UpdateThis();

private:
    void KillFade();
};
