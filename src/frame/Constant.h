#pragma once
// TEMPORARY stand-in until the frame branch brings its own cached accessors.
#include "engine/render/Camera.h"
#include "engine/Scene.h"

class CameraManager;

class Constant {
public:
    static constexpr float ScoreX = 4.0f;
    static eng::Camera* GetMainCamera() { return eng::Camera::main(); }
    static CameraManager* GetCameraManager();
};
