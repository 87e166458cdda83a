#pragma once
// The game's one door to the services kit's rewarded videos. A requester asks ShowRewardAd for a
// placement; offline it is refused at once (the no-connection window opens), online the main
// menu's input is locked, the kit plays the video, and the one result is raised later through
// VideoCompleted (true grants). Beside this, connectivity is polled every 1.5 s of real time and
// reported through InternetChanges. Rebuilt with every scene load; the two statics live on.
#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "frame/MonoSingleton.h"
#include "platform/VideoOutcome.h"

// Rewarded-video placements; the enumerator name is sent to the kit as the placement.
enum class ListRewardAds : int32_t {
    double_game_over = 0,
    double_while_away = 1,
    reward_upgrade = 2,
    extra_fuel = 3,
    final_explosion = 4,
};
// The placement text, "double_game_over" and so on ("" for a value outside the list).
std::string_view ListRewardAdsName(ListRewardAds placement);

// Which window a reward button belongs to.
enum class TypeWindow : int32_t { FinalWindow = 0, OfflineWindow = 1 };

class AdRewardController : public MonoSingleton<AdRewardController> {
public:
    static constexpr float kTouchLockSeconds = 3.0f;  // scaled time
    static constexpr float kPollSeconds = 1.5f;       // real time

    // The polled connectivity (true = online): once per change, and again on every poll while
    // online before any reward-availability query was made.
    eng::Event<bool> InternetChanges;
    // The one result of the current video (true: watched to the end). Every subscriber is
    // forgotten at each raise, before any of them runs: a handler subscribed while a result is
    // being raised waits for the next one.
    eng::Event<bool> VideoCompleted;

    // Connectivity as last polled; false until the first poll. Lives for the whole run.
    static inline bool InternetConnection = false;
    // Set by any availability query made while online; never cleared. Lives for the whole run.
    static inline bool RewardAvailable = false;

    // The current video was watched to the end.
    bool _rewardOk = false;

    // True when the video was asked of the kit: subscribe the grant handler to VideoCompleted
    // right after. False when offline: the no-connection window is open and nothing else changed.
    bool ShowRewardAd(ListRewardAds placement);
    // Rewarded videos count as always available: answers true, and while online marks
    // RewardAvailable. The placement is not looked at.
    static bool isAvailableReward(ListRewardAds placement);
    // The main menu takes input again.
    void EnableTouch();
    // Raises the result (the finished mark decides it), unlocks input.
    void RewardCompleted();
    // Starts the connectivity poll; its first step runs at once.
    void CheckConnection();
    // One poll step (the routine runs it every 1.5 s).
    void PollConnection();

    void Awake() override;
    void OnDestroy() override;

    // The two statics back to the program start (tests).
    static void ResetForTests();

private:
    void OnVideoOutcome(VideoOutcome outcome);
};
