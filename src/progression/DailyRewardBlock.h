#pragma once
// One day of the special event. A day opens at the event's start plus (day - 1) days, one second
// early, and closes at the end of its day: collected it stays collected, missed it stays missed.
// Days are counted on the local clock (a day from noon opens at noon, summer time or not).
// The stage is derived afresh from the clock and the stored keys whenever the block is enabled,
// every second while it waits for its opening, and when a later day opens while the window shows.
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

// The stage of a day, also the index of its status object.
enum class StatusStageList : int32_t { ready = 0, completed = 1, fail = 2, notAllow = 3 };
std::string_view StatusStageListName(StatusStageList stage);

class DailyRewardBlock : public eng::Component {
public:
    int32_t DayNumber = 1;  // 1 to 7
    eng::Handle<eng::GameObject> Content;
    eng::Handle<eng::ui::Text> TitleText;
    eng::Handle<eng::ui::Text> TimerText;
    eng::Handle<eng::ui::Text> RewardText;
    // One object per stage, shown one at a time.
    std::vector<eng::Handle<eng::GameObject>> StatusList;
    // Days 2 and 4: the free reward's button and the extra reward's marks of the ready and the
    // fail stage.
    eng::Handle<eng::GameObject> FreeRewardButton;
    eng::Handle<eng::GameObject> ExtraRewardReady;
    eng::Handle<eng::GameObject> ExtraRewardFail;

    StatusStageList CurrentStage = StatusStageList::notAllow;
    // The day's opening on the local clock (see DailyRewardController::LocalSeconds).
    std::chrono::seconds _timeOpen{0};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Derives the stage from the clock and the stored keys; a ready day scrolls the list to
    // itself when asked.
    void CheckStage(bool scrollTo);
    // Every block that is ready now checks its stage again (a day that ended turns fail).
    static void CheckStageAll();
    void OpenStage(StatusStageList stage);
    // The countdown while the day is not open yet; it runs again every second.
    void UpdateTimer();
    // The day's collect button: grants the day's reward once.
    void GetRewards_1();

    // The countdown text of `seconds` to go: "hh:mm:ss", with the days in front from one day on.
    static std::string CountdownText(int64_t seconds);

private:
    void SetRewardText();
    // The day's last moment (one second before the next day opens).
    std::chrono::seconds LastMoment() const;
    void ComputeTimes();
};
