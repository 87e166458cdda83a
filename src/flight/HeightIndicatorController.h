#pragma once
// The HUD's height indicator: its animation stands still in the menu and, from launch, plays at a
// speed that rises with the square of the throttle and with the speed upgrade; at launch its icon
// is swapped for the flight icon with a short fade.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/effects/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class HeightIndicatorController : public eng::Component {
public:
    eng::Handle<eng::ui::Image> Icon;
    eng::Handle<eng::Animator> MainAnimator;
    // The icon shown from launch (a sprite name).
    std::string SpritesIcon;
    eng::Handle<eng::ui::Slider> _accelSlider;
    // Top animation speed, 1.1 to 1.4 with the flight level of the speed upgrade.
    float _max = 0.0f;

    void Start() override;
    void OnDisable() override;
    void LaunchBegun();
    void UpdateThis();
};
