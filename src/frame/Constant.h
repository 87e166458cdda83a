#pragma once
// Shared constants and cached scene access. The caches point into the current scene; a cached
// object that was destroyed counts as empty, so each accessor looks it up again after a load.
class CameraManager;

namespace eng {
class Camera;
}

class Constant {
public:
    // World height units to displayed metres: texts, reports and the height money of a flight.
    static constexpr float ScoreX = 4.0f;

    // The main camera, or nullptr when the scene has none.
    static eng::Camera* GetMainCamera();
    // The first camera manager on an active object, or nullptr.
    static CameraManager* GetCameraManager();
    // Switches the main menu's UI input on or off while windows animate; only the raycaster of
    // the object "MainMenu" is switched. Without that object nothing happens (and later calls
    // look again).
    static void EventSystem(bool status);
};
