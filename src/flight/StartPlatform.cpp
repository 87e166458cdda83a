/*
 * Publishes the pad as Single and slides it by a relative distance: from local x = 0 it ends at
 * -0.75.
 */
#include "flight/StartPlatform.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace tween = eng::tween;

void StartPlatform::OnEnable() { Single = this; }

void StartPlatform::Start() { Single = this; }

void StartPlatform::StartPlatformOn() {
    eng::Transform& t = transform();
    tween::LocalMoveX(t, t.localPosition().x - 0.75f, 0.7f).SetEase(tween::Ease::OutSine);
}
