#include "services/AdRewardController.h"

#include <array>
#include <string>

#include "engine/Routine.h"
#include "frame/Constant.h"
#include "frame/SafetyAction.h"
#include "platform/Device.h"
#include "platform/ServicesKit.h"
#include "services/NoConnectionController.h"

std::string_view ListRewardAdsName(ListRewardAds placement) {
    static constexpr std::array<std::string_view, 5> kNames = {"double_game_over", "double_while_away",
                                                               "reward_upgrade", "extra_fuel", "final_explosion"};
    const auto index = static_cast<int32_t>(placement);
    if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return {};
    return kNames[static_cast<size_t>(index)];
}

namespace {
eng::Routine CheckInternetConnection(eng::Handle<AdRewardController> self) {
    // Forever: the routine dies with the controller.
    for (;;) {
        if (AdRewardController* controller = self.Get()) controller->PollConnection();
        co_await eng::WaitForSecondsRealtime{AdRewardController::kPollSeconds};
    }
}
}  // namespace

void AdRewardController::Awake() {
    CheckConnection();
}

void AdRewardController::OnDestroy() {
    MonoSingleton<AdRewardController>::OnDestroy();
}

void AdRewardController::CheckConnection() {
    StartCoroutine(CheckInternetConnection(eng::Handle<AdRewardController>(this)));
}

void AdRewardController::PollConnection() {
    const bool online = Device::Get().IsOnline();
    if (online != InternetConnection) {
        InternetConnection = online;
        SafetyAction::SafeInvoke(InternetChanges, online);
    }
    // Until someone has asked whether a reward can be had, online keeps being reported: the first
    // listener that asks sets RewardAvailable during the raise above and ends this.
    if (InternetConnection && !RewardAvailable) SafetyAction::SafeInvoke(InternetChanges, online);
}

bool AdRewardController::ShowRewardAd(ListRewardAds placement) {
    const bool online = InternetConnection;
    if (!online) {
        NoConnectionController::Single()->OpenWindow();
        return false;
    }
    _rewardOk = false;
    const eng::Handle<AdRewardController> self(this);
    ServicesKit::Get().WatchRewardedVideo(std::string(ListRewardAdsName(placement)), [self](VideoOutcome outcome) {
        // A scene load in the meantime took the requesters with it: nobody is left to grant.
        if (AdRewardController* controller = self.Get()) controller->OnVideoOutcome(outcome);
    });
    // Input comes back after 3 s even without a result (the timer waits while the game is paused).
    Invoke("EnableTouch", kTouchLockSeconds, [this] { EnableTouch(); });
    Constant::EventSystem(false);
    return true;
}

void AdRewardController::OnVideoOutcome(VideoOutcome outcome) {
    if (outcome == VideoOutcome::Finished) {
        _rewardOk = true;
        RewardCompleted();
        return;
    }
    const eng::Handle<AdRewardController> self(this);
    ServicesKit::Get().ShowInfoNotice(ServicesKit::Get().TextForKey("PopupNoConnection.NoAdToShow"), [self] {
        if (AdRewardController* controller = self.Get()) controller->RewardCompleted();
    });
}

void AdRewardController::RewardCompleted() {
    // The subscribers are taken before any of them runs: a handler that subscribes during the
    // raise (a requester asking again) belongs to the next video, not to this result.
    const eng::Event<bool> subscribers = VideoCompleted;
    VideoCompleted.Clear();
    const bool granted = _rewardOk;
    _rewardOk = false;
    SafetyAction::SafeInvoke(subscribers, granted);
    EnableTouch();
}

bool AdRewardController::isAvailableReward(ListRewardAds) {
    if (InternetConnection) RewardAvailable = true;
    return true;
}

void AdRewardController::EnableTouch() {
    Constant::EventSystem(true);
}

void AdRewardController::ResetForTests() {
    InternetConnection = false;
    RewardAvailable = false;
}
