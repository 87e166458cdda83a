/*
 * Pops the offer button in and out and takes a press through the rewarded video.
 * StartFinalExplosion starts the video, pauses the game and subscribes ExplosionEnable, which
 * resumes the game and, after a finished video, sets isExplosionRV; the rocket's Update picks that
 * flag up and starts the explosion. _isHiding blocks presses while the button shrinks.
 */
#include "flight/FinalExplosionButton.h"

#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "flight/SkinBox.h"
#include "flight/VideoPause.h"
#include "services/AdRewardController.h"

namespace tween = eng::tween;

void FinalExplosionButton::Start() {
    if (eng::GameObject* button = MainButton.Get()) button->SetActive(false);
    // Raised once per scene: never removed.
    MainObject::LaunchBeganAction.Add(this, &FinalExplosionButton::LaunchBegun);
}

void FinalExplosionButton::OnDestroy() {
    MainObject::LaunchBeganAction.Remove(this, &FinalExplosionButton::LaunchBegun);
    MonoSingleton<FinalExplosionButton>::OnDestroy();
}

void FinalExplosionButton::LaunchBegun() {
    MainObject* rocket = MainObject::Single();
    if (SkinBox* skin = rocket ? rocket->Skin.Get() : nullptr)
        transform().SetParent(&skin->transform(), true);
}

void FinalExplosionButton::ShowButton() {
    eng::GameObject* button = MainButton.Get();
    if (!button || button->activeSelf()) return;
    eng::Transform& t = button->transform();
    // Scaled to zero before it is activated, so it does not flash at full size ahead of the pop,
    // which overshoots to 1.15 and settles at 1.
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    button->SetActive(true);
    tween::KillTarget(t);
    tween::NewSequence(this).Append(tween::Scale(t, 1.15f, 0.15f)).Append(tween::Scale(t, 1.0f, 0.1f));
}

void FinalExplosionButton::HiddenButton() {
    eng::GameObject* button = MainButton.Get();
    if (!button || !button->activeSelf()) return;
    _isHiding = true;
    tween::KillTarget(button->transform());
    // The callback runs 0.1 s later, when the button or this component may be gone, so it holds
    // handles and checks them.
    eng::Handle<eng::GameObject> handle = button;
    eng::Handle<FinalExplosionButton> self = this;
    tween::Scale(button->transform(), 0.0f, 0.1f).OnComplete([handle, self] {
        if (eng::GameObject* o = handle.Get()) o->SetActive(false);
        if (FinalExplosionButton* b = self.Get()) b->_isHiding = false;
    });
}

bool FinalExplosionButton::Offered() const {
    const eng::GameObject* button = MainButton.Get();
    return button && button->activeInHierarchy() && !_isHiding;
}

void FinalExplosionButton::StartFinalExplosion() {
    MainObject* rocket = MainObject::Single();
    if (!rocket || !rocket->isStart || rocket->isFaling || rocket->isUp || rocket->isExplosionCompleted ||
        _isHiding)
        return;
    AdRewardController* ads = AdRewardController::Single();
    // A video that cannot be shown leaves the game running and adds no listener.
    if (!ads->ShowRewardAd(ListRewardAds::final_explosion)) return;
    GamePause();
    ads->VideoCompleted.Add(this, &FinalExplosionButton::ExplosionEnable);
}

void FinalExplosionButton::GamePause() {
    _DTcache = VideoPause::Pause();
}

void FinalExplosionButton::GameStart() {
    VideoPause::Resume(_DTcache);
}

void FinalExplosionButton::ExplosionEnable(bool apply) {
    // Resumes before the result is looked at, so an unfinished video does not leave the game
    // paused.
    GameStart();
    if (!apply) return;
    if (MainObject* rocket = MainObject::Single()) rocket->isExplosionRV = true;
    HiddenButton();
}
