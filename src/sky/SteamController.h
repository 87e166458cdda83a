#pragma once
// The steam around a hot engine and its looping hiss: from launch the steam grows with the
// temperature above a threshold that rises with the speed level, and the hiss starts and fades with
// it. The steam is hidden at the overheat explosion.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Slider.h"

class SteamController : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> SteamParticle;
    eng::Handle<eng::ui::Slider> _temperatureSlider;

    // The system's shipped values, recorded on the first frame.
    float _countParticle = 0.0f;
    float _startSpeenUp = 0.0f;
    float _startSpeenDown = 0.0f;
    float _startLifeTimeUp = 0.0f;
    float _startLifeTimeDown = 0.0f;
    float _startSpeedSimulated = 1.0f;

    eng::Vec2 _size;      // (lower, upper) start size
    eng::Vec2 _lifeTime;  // (lower, upper) start lifetime
    float _speed = 0.0f;
    float _minimumTemp = 0.4f;
    bool _soundOn = false;
    bool _on = false;

    // The steam share at temperature v: 1 from 0.8 up, 0 at the threshold, negative below.
    static float SteamShare(float v, float minimumTemp);
    // The hiss volume's target at temperature t (0 when the threshold leaves no range).
    static float VolumeTarget(float t, float minimumTemp);

    void Start() override;
    void OnDestroy() override;
    void LaunchBegun();
    void ChangeSteam(float v);
    void UpdateThis();
};
