#pragma once
// The main camera: its base size for the screen's shape, the follow of the rocket, the sky
// background coloured by the rocket's height with the selected planet skin's gradients, and two
// helpers that place sky objects against the current world's space line. The flight's zooms are
// tweened by the rocket around the base size set here.
#include <vector>
#include <memory>

#include "engine/MathTypes.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "frame/MonoSingleton.h"
#include "sky/BackGradients.h"

class CameraManager : public MonoSingleton<CameraManager> {
public:
    // Base orthographic size for this screen; every zoom of the flight is this plus an offset.
    static inline float StandartCamera = 8.5f;

    // One record per planet skin, indexed by the stored planet skin number (set in the scene).
    std::vector<BackGradients> BackColorGradients;
    // The sky background's material: "_Color" is its top colour, "_Color2" its bottom one.
    std::shared_ptr<eng::Material> ColorGradientMaterial;
    // The camera follows the rocket and the background follows its height.
    bool Enable = true;
    eng::Gradient _currentGradientUp;
    eng::Gradient _currentGradientDown;
    // World height where the background gradient starts (progress 0).
    float MinHeight = 20.0f;
    // Where it ends (progress 1): the space line.
    float _maxHeight = 0.0f;
    eng::Vec3 _pos;

    static constexpr const char* kColorTop = "_Color";
    static constexpr const char* kColorBottom = "_Color2";

    // The space line of the current world in world units; 0 for a world stage outside 0..7. Read
    // anew on every call.
    static int GetHeightSpace();
    // `val` where the space line is 2500 or more; otherwise scaled down with the space line, but
    // never below `min` x val.
    static float GetAdaptiveValue(float val, float min);
    // The base size for a screen of this width-over-height shape.
    static float BaseSizeFor(float aspect);

    void Awake() override;
    void OnDestroy() override;

    // Takes the gradients of the selected planet skin ("NumSkinPlanet").
    void SetNewGradient();
    // The background colouring, every 0.05 s of scaled time ("SetColor").
    void SetColor();
    // The follow, each frame from the dispatcher.
    void UpdateThis();
    void LaunchBegun();
};
