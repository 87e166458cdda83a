/*
 * Moves a coin down each frame and ends it in one of two ways: caught by the rocket, which pays
 * and leaves a label, or popped once the camera stops following. Both ways hand the object back to
 * the pool, so OnEnable prepares the catch flag and a new speed for each use.
 */
#include "flight/Coin.h"

#include <algorithm>

#include "data/Numbers.h"
#include "data/SaveManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "flight/CameraManager.h"
#include "flight/CoinController.h"
#include "flight/MainObject.h"
#include "flight/ScoreLabel.h"
#include "frame/Constant.h"
#include "frame/VornPool.h"
#include "progression/WipeController.h"
#include "services/SoundController.h"

namespace tween = eng::tween;
using VornPoolObject::VornPool;

int32_t Coin::Value() {
    // Level 0 with a bonus of 1.25 gives 7.5, cut to 7, so the coin pays 17; the fraction is
    // dropped before the fixed 10 is added.
    const float level = static_cast<float>(SaveManager::GetEarnUpdate());
    const float product = (2.0f * level + 1.0f) * 6.0f * WipeController::GetBonusEarning();
    return TruncToInt32(product) + 10;
}

void Coin::OnEnable() {
    _isCollect = false;
    _step = static_cast<float>(eng::Random::Range(7, 10));
}

void Coin::LateUpdate() {
    CameraManager* camera = Constant::GetCameraManager();
    if (camera && !camera->Enable && !_isHidden) Hidden();
    // Never more than one unit in a frame, however long the frame.
    eng::Transform& t = transform();
    // At speed 8 a frame of 0.05 s moves the coin 0.4; a frame of 0.5 s would move it 4 and is
    // held to 1.
    const eng::Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y - std::min(_step * eng::Time::DeltaTime(), 1.0f), p.z});
}

void Coin::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kCatchTag) || _isCollect) return;
    MainObject* rocket = MainObject::Single();
    if (!rocket || !rocket->CollectFalling) return;
    // Set before paying, so another contact during the same use cannot pay twice.
    _isCollect = true;
    SoundController::PlaySound(Sounds::GetPrise, 0.25f);
    AddLabel();
    VornPool::Despawn(gameObject());
}

// Reads the coin's position and parent, so it has to run before the coin is despawned.
void Coin::AddLabel() {
    const eng::Vec3 p = transform().localPosition();
    eng::GameObject* label = VornPool::Spawn(LabelPrefab, {p.x, p.y, 0.0f}, {}, transform().parent());
    const int32_t value = Value();
    CoinController* coins = CoinController::Single();
    coins->CoinMoney += value;
    ++coins->CaughtCoins;
    if (label)
        if (ScoreLabel* score = label->GetComponent<ScoreLabel>()) score->SetLabel(value);
}

void Coin::Hidden() {
    _isHidden = true;
    eng::Handle<eng::GameObject> self = gameObject();
    tween::NewSequence(this)
        .Append(tween::Scale(transform(), 1.25f, 0.2f))
        .Append(tween::Scale(transform(), 0.0f, 0.15f))
        .AppendCallback([self] { VornPool::Despawn(self); });
}
