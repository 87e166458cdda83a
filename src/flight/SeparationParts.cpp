/*
 * Keeps a shared list of the enabled pieces and throws a piece away from its centre with a random
 * impulse and torque. AddExplosionForce needs the body fetched in Awake, and it also arms the
 * switch-off that OnBecameInvisible performs.
 */
#include "flight/SeparationParts.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace {
// Away from the centre: dist × 2/3 kept within 0.6..0.8, times the drawn strength.
float Away(float centre, float piece, int strength) {
    // The share grows only between distances 0.9 and 1.2: at 0.75 the raw 0.5 is raised to 0.6,
    // and a strength of 12 gives 7.2.
    const float share =
        std::clamp(std::fabs(centre - piece) * 0.6666667f, 0.6f, 0.8f) * static_cast<float>(strength);
    return centre > piece ? -share : share;
}
}  // namespace

void SeparationParts::Awake() {
    PartRigidbody = GetComponent<eng::Rigidbody>();
    // Thrown pieces pass through everything.
    if (eng::Rigidbody* body = PartRigidbody.Get()) body->SetDetectCollisions(false);
}

void SeparationParts::OnEnable() {
    SeparationPartsCache.emplace_back(this);
}

void SeparationParts::OnDisable() {
    const eng::Handle<SeparationParts> self(this);
    auto& cache = SeparationPartsCache;
    cache.erase(std::remove(cache.begin(), cache.end(), self), cache.end());
}

void SeparationParts::OnBecameInvisible() {
    // A piece still attached to its rocket may leave the view without being switched off, as the
    // flag is set only by the throw.
    if (_isExplosion) gameObject()->SetActive(false);
}

void SeparationParts::AddExplosionForce() {
    _isExplosion = true;
    const eng::GameObject* centreObject = ExplosionCenter.Get();
    // Without a centre object the piece is its own centre: both distances are 0, so it goes upward
    // with a small sideways push.
    const eng::Vec3 centre = centreObject ? centreObject->transform().position() : transform().position();
    const eng::Vec3 piece = transform().position();
    const int c = eng::Random::Range(10, 14);
    const int d = eng::Random::Range(10, 14);
    const float vertical = Away(centre.y, piece.y, d);
    float horizontal;
    if (std::fabs(centre.x - piece.x) < 0.1f) {
        // Straight above or below the centre: a small push to either side.
        const int g = eng::Random::Range(2, 4);
        const int h = eng::Random::Range(0, 100);
        horizontal = static_cast<float>(h < 50 ? g : -g);
    } else {
        horizontal = Away(centre.x, piece.x, c);
    }
    eng::Rigidbody* body = PartRigidbody.Get();
    if (!body) return;
    body->AddForce({horizontal, vertical, 0.0f}, eng::ForceMode::Impulse);
    const float x = static_cast<float>(eng::Random::Range(0, 360));
    const float y = static_cast<float>(eng::Random::Range(0, 360));
    const float z = static_cast<float>(eng::Random::Range(0, 360));
    body->AddTorque({x, y, z});
}
