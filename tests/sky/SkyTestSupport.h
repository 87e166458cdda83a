#pragma once
// The booted game for the sky's tests: "MainScene" on its first frames, with the flight's inputs
// (temperature, throttle, the press) set by hand while the rocket stands on the pad, where the
// flight tick leaves them alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "flight/AccelBarControlle.h"
#include "flight/AcelleratorManager.h"
#include "flight/FlightTestSupport.h"
#include "flight/RocketBarController.h"

namespace sky::test {

class SkyTest : public flight::test::FlightTest {
protected:
    // Boots the scene and runs its first frames.
    void BootScene() {
        Boot();
        Frames(2);
    }
    static void SetTemperature(float t) {
        RocketBarController::InitSingle->BarTemp->SetValueWithoutNotify(t);
    }
    static void SetThrottle(float a) { AccelBarControlle::Single()->Bar->SetValueWithoutNotify(a); }
    static void Hold(bool held) { AcelleratorManager::AcceleratorOn = held; }
    // A new root object of the scene.
    static eng::GameObject* Object(const std::string& name, eng::Vec3 at = {}) {
        eng::GameObject* o = eng::GameObject::Create(name);
        o->transform().SetPosition(at);
        return o;
    }
};

}  // namespace sky::test
