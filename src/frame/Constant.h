#pragma once
// The game's one unit factor and cached access to scene objects that many components need: the
// main camera, the camera manager and the main menu's UI input switch. A cached object that has
// been destroyed counts as missing, so each accessor looks it up again after a scene load.
#include "engine/Find.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

class CameraManager;

class Constant {
public:
    // World height units to displayed metres: texts, reports and the height money of a flight.
    static constexpr float ScoreX = 4.0f;

    // The main camera, or nullptr when the scene has none. Valid for the current call.
    static eng::Camera* GetMainCamera();

    // The first camera manager on an active object, or nullptr. A template only because the
    // camera manager belongs to the flight code, which builds on this one: callers that use the
    // result include its header and call it as Constant::GetCameraManager().
    template <class T = CameraManager>
    static T* GetCameraManager() {
        T* cached = dynamic_cast<T*>(_getCameraManager.Get());
        if (!cached) {
            cached = eng::FindObjectOfType<T>();
            _getCameraManager = eng::WeakRef(cached);
        }
        return cached;
    }

    // Switches the main menu's UI input on or off while windows animate over it. Other canvases
    // keep taking input. Without an object named "MainMenu" nothing happens, and the next call
    // looks again.
    static void EventSystem(bool status);

    // The caches, empty at first.
    static inline eng::Handle<eng::Camera> _getMainCamera;
    static inline eng::WeakRef _getCameraManager;
    static inline eng::Handle<eng::ui::GraphicRaycaster> _eventSystem;
};
