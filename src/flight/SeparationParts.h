#pragma once
// One separable piece of a rocket skin: thrown away from its explosion centre with a random impulse
// and spin, and switched off once it has left every camera's view after the throw.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/physics/Rigidbody.h"

class SeparationParts : public eng::Component {
public:
    // Every piece whose object is enabled now, in the order they were enabled.
    static inline std::vector<eng::Handle<SeparationParts>> SeparationPartsCache;

    // The point the piece is thrown away from; set in the scene.
    eng::Handle<eng::GameObject> ExplosionCenter;
    eng::Handle<eng::Rigidbody> PartRigidbody;
    bool _isExplosion = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameInvisible() override;

    void AddExplosionForce();
};
