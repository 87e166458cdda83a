/*
 * Works out the stage of one event day, shows the objects that belong to it and pays out the day's
 * reward. When the block is enabled, CheckStage sets the local time against the day's opening,
 * counted from the start that DailyRewardController keeps, and combines it with the stored stage
 * key: 0 undecided, 1 collected, 2 missed. OpenStage then switches the objects, and UpdateTimer
 * keeps a waiting day counting down until it opens. After granting a reward, GetRewards_1 writes
 * the keys and lets CheckStage derive the new stage from them.
 */
#include "progression/DailyRewardBlock.h"

#include <cstdio>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "frame/Extensions.h"
#include "platform/ServicesKit.h"
#include "progression/DailyRewardController.h"
#include "progression/RewardOnOffController.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "progression/UICounts.h"
#include "services/AnalyticEventsController.h"
#include "services/SoundController.h"

namespace {

// The custom planet and the rocket Rocket_Buy_2 by their skin numbers in the scene.
constexpr int kCustomPlanet = 8;
constexpr int kRocketBuy2 = 25;

// Only days 2 to 4 pay money; the 0 for other days tells SetRewardText that there is no amount to
// show.
int32_t DayCash(int32_t day) {
    switch (day) {
        case 2:
            return OutsideParameters::MoneyRewardDay2();
        case 3:
            return OutsideParameters::MoneyRewardDay3();
        case 4:
            return OutsideParameters::MoneyRewardDay4();
        default:
            return 0;
    }
}

}  // namespace

std::string_view StatusStageListName(StatusStageList stage) {
    switch (stage) {
        case StatusStageList::ready:
            return "ready";
        case StatusStageList::completed:
            return "completed";
        case StatusStageList::fail:
            return "fail";
        case StatusStageList::notAllow:
            return "notAllow";
    }
    return "";
}

// Integer division cuts each unit to a whole number, and the remainder drops what the next larger
// unit already holds; the days have no upper limit. 93784 seconds are 1 day, 2 hours, 3 minutes
// and 4 seconds, so the text is "1:02:03:04"; 59 seconds give "00:00:59".
std::string DailyRewardBlock::CountdownText(int64_t seconds) {
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds / 3600 % 24;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t secs = seconds % 60;
    char text[48];
    if (days >= 1)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld:%02lld", static_cast<long long>(days),
                      static_cast<long long>(hours), static_cast<long long>(minutes),
                      static_cast<long long>(secs));
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(secs));
    return text;
}

void DailyRewardBlock::Awake() {
    if (eng::ui::Text* title = TitleText.Get()) {
        std::string text = ServicesKit::Get().TextForKey("SpecialEvent.Title2");
        const std::string day = std::to_string(DayNumber);
        // The search resumes behind the inserted digits, so each X is replaced once and the loop
        // ends.
        for (size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + day.size()))
            text.replace(at, 1, day);
        title->SetText(text);
    }
    SetRewardText();
}

void DailyRewardBlock::OnEnable() {
    SetRewardText();
    // The stage must come first: UpdateTimer counts only while it is notAllow, and needs the
    // _timeOpen computed on the way.
    CheckStage(true);
    UpdateTimer();
}

void DailyRewardBlock::OnDisable() {
    // Drops the pending one-second call; OnEnable starts the countdown again.
    CancelInvoke();
}

void DailyRewardBlock::SetRewardText() {
    const int32_t cash = DayCash(DayNumber);
    // A configured amount of 0 on days 2 to 4 is still written out; the other days keep the text
    // they have.
    if (cash == 0 && (DayNumber < 2 || DayNumber > 4)) return;
    if (eng::ui::Text* reward = RewardText.Get()) reward->SetText("$ " + Extensions::GetThiusendString(cash));
}

void DailyRewardBlock::ComputeTimes() {
    DailyRewardController* window = DailyRewardController::Single();
    const std::chrono::seconds range{window->DailyRangeSecond};
    // Day 1 opens at the start itself; with a range of 86400 seconds, day 3 opens 172800 seconds
    // after it.
    _timeOpen = window->StartTime() + (DayNumber - 1) * range;
}

// Needs ComputeTimes to have run. The next day is let in one second before its own opening, so
// ending here keeps two neighbours from being ready together: a day that opens at 12:00:00 is
// ready from 11:59:59 until just before 11:59:59 on the next day.
std::chrono::seconds DailyRewardBlock::LastMoment() const {
    const std::chrono::seconds range{DailyRewardController::Single()->DailyRangeSecond};
    return _timeOpen + range - std::chrono::seconds(1);
}

void DailyRewardBlock::CheckStage(bool scrollTo) {
    ComputeTimes();
    SetRewardText();
    const DailyRewardController::LocalTime now = DailyRewardController::LocalNow();
    // The clock is asked before the store, so a day that has not opened shows notAllow whatever
    // its key holds.
    if (now < _timeOpen - std::chrono::seconds(1)) {
        OpenStage(StatusStageList::notAllow);
        return;
    }
    const int stored = eng::Store::GetInt(StoreKeys::DRStage(DayNumber));
    if (stored == 1) {
        OpenStage(StatusStageList::completed);
    } else if (now < LastMoment() && stored != 2) {
        OpenStage(StatusStageList::ready);
        if (scrollTo) DailyRewardController::Single()->SetScroll(DayNumber - 1, false);
    } else {
        // Storing the miss makes it final: with 2 in the store the day stays failed even if the
        // clock is set back into it.
        eng::Store::SetInt(StoreKeys::DRStage(DayNumber), 2);
        OpenStage(StatusStageList::fail);
    }
}

// Ready is the stage that runs out with time; waiting blocks follow their own timer. Nothing
// scrolls here, so the list does not jump to an older day.
void DailyRewardBlock::CheckStageAll() {
    for (const auto& handle : DailyRewardController::Single()->Blocks())
        if (DailyRewardBlock* block = handle.Get())
            if (block->CurrentStage == StatusStageList::ready) block->CheckStage(false);
}

void DailyRewardBlock::OpenStage(StatusStageList stage) {
    CurrentStage = stage;
    // All status objects go off before one goes on; a stage without an entry in the list leaves
    // them all hidden.
    for (const auto& handle : StatusList)
        if (eng::GameObject* o = handle.Get()) o->SetActive(false);
    if (eng::GameObject* content = Content.Get()) content->SetActive(stage != StatusStageList::notAllow);
    const size_t index = static_cast<size_t>(stage);
    if (index < StatusList.size())
        if (eng::GameObject* o = StatusList[index].Get()) o->SetActive(true);
    if (DayNumber != 2 && DayNumber != 4) return;
    // This button depends on the collected flag and not on the stage.
    if (eng::GameObject* free = FreeRewardButton.Get())
        free->SetActive(eng::Store::GetInt(StoreKeys::DRStageIsGet(DayNumber)) != 1);
    if (eng::GameObject* ready = ExtraRewardReady.Get()) ready->SetActive(stage == StatusStageList::ready);
    if (eng::GameObject* fail = ExtraRewardFail.Get()) fail->SetActive(stage == StatusStageList::fail);
}

void DailyRewardBlock::UpdateTimer() {
    if (CurrentStage != StatusStageList::notAllow) return;
    const auto span =
        std::chrono::duration_cast<std::chrono::seconds>(_timeOpen - DailyRewardController::LocalNow());
    // The span is cut to whole seconds, so 0.4 seconds to go count as 0 and the day opens. The day
    // before is then past its LastMoment, and the re-check turns it to fail if it was still ready.
    if (span.count() < 1) {
        CheckStageAll();
        DailyRewardController::Single()->SetScroll(DayNumber - 1, true);
        OpenStage(StatusStageList::ready);
        CancelInvoke();
        return;
    }
    if (eng::ui::Text* timer = TimerText.Get()) timer->SetText(CountdownText(span.count()));
    // Each run arms a single next call, so the chain ends once the stage is no longer notAllow.
    Invoke("UpdateTimer", 1.0f, [this] { UpdateTimer(); });
}

void DailyRewardBlock::GetRewards_1() {
    // A key other than 0 means collected or missed, so a second press grants nothing.
    if (eng::Store::GetInt(StoreKeys::DRStage(DayNumber)) != 0) return;
    switch (DayNumber) {
        case 1:
            eng::Store::SetInt(StoreKeys::GetTrail_1, 1);
            eng::Store::SetInt(StoreKeys::Trail_1_Enable, 1);
            RewardOnOffController::ChangeTrailStatus(RewardOnOffList::Trail_1_Enable);
            break;
        case 2:
        case 3:
        case 4:
            SaveManager::SetMoney(DayCash(DayNumber));
            if (UICounts* counts = eng::FindObjectOfType<UICounts>()) counts->UpdateTotalScore(false);
            break;
        case 5:
            eng::Store::SetInt(StoreKeys::GetPlanet_1, 1);
            eng::Store::SetInt(StoreKeys::OpenCustomPlanet_1, 1);
            SkinPlanet::SelectPlanet(kCustomPlanet);
            break;
        case 6:
            eng::Store::SetInt(StoreKeys::GetTrail_2, 1);
            eng::Store::SetInt(StoreKeys::Trail_2_Enable, 1);
            RewardOnOffController::ChangeTrailStatus(RewardOnOffList::Trail_2_Enable);
            break;
        case 7:
            eng::Store::SetInt(StoreKeys::ForceOpen("Rocket_Buy_2"), 1);
            for (SkinOpen* button : Extensions::FindObjectsOfTypeAll<SkinOpen>()) button->Refresh();
            SkinOpen::SelectRocket(kRocketBuy2);
            break;
        default:
            break;
    }
    // Both keys must be written before CheckStage below, which reads the first to reach completed,
    // while OpenStage reads the second to hide the free button.
    eng::Store::SetInt(StoreKeys::DRStage(DayNumber), 1);
    eng::Store::SetInt(StoreKeys::DRStageIsGet(DayNumber), 1);
    SoundController::PlaySound(Sounds::GetPrise, 0.25f);
    CheckStage(false);
    AnalyticEventsController::Send_DailyReward(DayNumber);
}
