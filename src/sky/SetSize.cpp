/*
 * Multiplies each scale axis by 0.5, so 2 becomes 1.
 */
#include "sky/SetSize.h"

#include "engine/GameObject.h"

void SetSize::Awake() {
    const eng::Vec3 s = transform().localScale();
    transform().SetLocalScale({s.x * 0.5f, s.y * 0.5f, s.z * 0.5f});
}
