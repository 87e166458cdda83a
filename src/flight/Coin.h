#pragma once
// One falling coin of the collect phase. It falls relative to the coin container at its own speed,
// pays once when the rocket's catching collider meets it during the collect phase, and pops and
// goes back to the pool when the camera stops following at the end of the flight.
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class Coin : public eng::Component {
public:
    // The tag of the rocket's catching collider.
    static constexpr const char* kCatchTag = "CoinTrigger";

    // The score-label template; set in the scene.
    eng::Handle<eng::GameObject> LabelPrefab;
    float _step = 0.0f;  // fall speed, units per second, drawn at every spawn
    bool _isHidden = false;
    bool _isCollect = false;

    // What one coin pays now: the stored earnings level and the world's bonus, in 32-bit floats.
    static int32_t Value();

    void OnEnable() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // The label where the coin was, and the coin's value added to the flight's coin money.
    void AddLabel();
    // Pops, then goes back to the pool.
    void Hidden();
};
