/*
 * Settles a decor piece once, in Start, in a fixed order: space pieces first get an adapted
 * height, then a roll hides the piece or nudges it, and last the ground pieces are checked against
 * the space line.
 */
#include "sky/RandomizeDecor.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "flight/CameraManager.h"

void RandomizeDecor::Start() {
    eng::Transform& t = transform();
    if (isSpace) {
        // Space decor is laid out for a space line of 2500 or more.
        const eng::Vec3 p = t.position();
        const float y = static_cast<float>(static_cast<int32_t>(p.y));
        t.SetPosition(
            {p.x, static_cast<float>(static_cast<int32_t>(CameraManager::GetAdaptiveValue(y, 0.1f))), p.z});
    }
    const int r = eng::Random::Range(0, 101);
    // A roll above 40 hides a space piece and one above 75 a ground piece, so space decor is the
    // sparser.
    if (r > (isSpace ? 40 : 75)) {
        gameObject()->SetActive(false);
    } else {
        const eng::Vec3 p = t.localPosition();
        const float dx = static_cast<float>(eng::Random::Range(-2, 2));
        const float dy = static_cast<float>(eng::Random::Range(-3, 3));
        t.SetLocalPosition({p.x + dx, p.y + dy, p.z});
    }
    // Tested after the nudge, which can itself carry a piece over the limit.
    if (!isSpace && t.position().y > static_cast<float>(CameraManager::GetHeightSpace() - 30))
        gameObject()->SetActive(false);
}
