/*
 * Sets the parent's vertical scale to 1 just for the move to the grandparent, then restores it.
 */
#include "sky/TrailMaskController.h"

#include "engine/GameObject.h"

void TrailMaskController::Awake() {
    eng::Transform* parent = transform().parent();
    if (!parent) return;
    const eng::Vec3 scale = parent->localScale();
    parent->SetLocalScale({scale.x, 1.0f, scale.z});
    transform().SetParent(parent->parent(), true);
    parent->SetLocalScale(scale);
}
