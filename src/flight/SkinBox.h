#pragma once
// The parts of one rocket skin, all set in the scene. The rocket, the throttle, the camera, the
// steering, the separation and the sky drive them; the scene holds one SkinBox per rocket skin and
// the selected one is handed to the rocket. While enabled it keeps its flames pointing straight down
// whatever the rocket's tilt.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

class SkinBox : public eng::Component {
public:
    // Its world height is the rocket's height.
    eng::Handle<eng::GameObject> HeightTracker;
    // The body the climb moves: kinematic while the engine fires, dynamic when the rocket falls.
    eng::Handle<eng::Rigidbody2D> RigidbodyRocket;
    // Flame objects; their vertical scale is the flame size. The first one's sets the engine volume.
    std::vector<eng::Handle<eng::GameObject>> FireRocket;
    // Its sprite renderers open at the start of the descent and close at the landing.
    eng::Handle<eng::GameObject> Parachute;
    eng::Handle<eng::ParticleSystem> BoomFireParticle;           // shown at the overheat explosion
    eng::Handle<eng::ParticleSystem> BoomExplosionFireParticle;  // shown at the final explosion
    // A move-up skin drops its lower stage and flies on with the upper part.
    bool IsMoveUp = false;
    std::vector<eng::Handle<eng::GameObject>> RocketToDown;  // the lower stage's objects
    eng::Handle<eng::Rigidbody2D> RigidbodyRocketToDown;     // the lower stage's body
    // On a move-up skin the first is active before the detach and the second after it.
    std::vector<eng::Handle<eng::BoxCollider2D>> Colliders;
    // Moved sideways by the steering.
    eng::Handle<eng::GameObject> MoveBox;
    // The 3D model; absent on skins without one.
    eng::Handle<eng::GameObject> Skin_3D;
    // Optional; hidden with Skin_3D.
    eng::Handle<eng::GameObject> Skin_AdditionalGO;
    // Tilted by the steering.
    eng::Handle<eng::GameObject> RotateBox;
    // Hidden at the final explosion and when side parts separate.
    eng::Handle<eng::GameObject> Indicators;
    std::vector<eng::Handle<eng::GameObject>> ShowOnExplosion;
    std::vector<eng::Handle<eng::GameObject>> HiddenOnExplosion;
    // The central part, which stays when side parts separate.
    eng::Handle<eng::GameObject> MainRocketPart;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateThis();
};
