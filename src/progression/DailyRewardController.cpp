/*
 * Keeps the event's start in the store as local date text, turns it into seconds on the local
 * clock and runs the window that holds the day blocks. EnsureStart writes the start, StartTime
 * reads and caches it, and the blocks derive their opening times from it and compare them with
 * LocalNow on the same local scale. Opening and closing switch Constant::EventSystem off while the
 * window fades. For the scroll list, ProgressSnap remembers the direction of the last movement and
 * StartSnap uses it to choose the block to rest on.
 */
#include "progression/DailyRewardController.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "data/StoreKeys.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "frame/Constant.h"
#include "platform/Device.h"
#include "progression/DailyRewardBlock.h"
#include "progression/OpenWindows.h"
#include "services/SoundController.h"

namespace tween = eng::tween;

using Clock = std::chrono::system_clock;

namespace {

// The local calendar's fields of the second that holds `moment`; false when the time zone cannot
// place it.
bool LocalFields(Clock::time_point moment, std::tm& local) {
    // Floor rounds down on both sides of 1970, where a plain cast would round earlier moments up
    // towards zero.
    const std::time_t t = std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
    return localtime_r(&t, &local) != nullptr;
}

}  // namespace

// The fields of std::tm count months from 0 and years from 1900, hence the two corrections. The
// order and separators must match what ParseStart scans, or the stored start could not be read
// back.
std::string DailyRewardController::FormatStart(Clock::time_point moment) {
    std::tm local{};
    LocalFields(moment, local);
    char text[96];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Treats the local date as a plain calendar label, with no time zone offset applied: 1970-01-02
// 01:00:00 gives 1 * 86400 + 3600 = 90000. The date must be a real one; ParseStart checks that
// before calling.
DailyRewardController::LocalSeconds DailyRewardController::LocalSecondsOf(int year, int month, int day,
                                                                          int hour, int minute, int second) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    const int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    return LocalSeconds{days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second};
}

DailyRewardController::LocalTime DailyRewardController::ToLocalTime(Clock::time_point moment) {
    const auto second = std::chrono::floor<std::chrono::seconds>(moment);
    // The calendar fields hold whole seconds only, so the fraction is set aside here and added
    // back at the end.
    const LocalTime fraction = std::chrono::duration_cast<LocalTime>(moment - second);
    std::tm local{};
    // A moment the time zone cannot place (none the device's clock gives) counts as universal time.
    if (!LocalFields(moment, local)) return std::chrono::duration_cast<LocalTime>(moment.time_since_epoch());
    return LocalSecondsOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec) +
           fraction;
}

DailyRewardController::LocalTime DailyRewardController::LocalNow() {
    return ToLocalTime(Device::Get().Now());
}

std::optional<DailyRewardController::LocalSeconds> DailyRewardController::ParseStart(std::string_view text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    // The trailing %c catches leftovers: a text that ends after the seconds fills exactly 6
    // fields, while one more character makes it 7 and the text is refused.
    if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    // %2d also accepts a sign, so negative values have to be refused too. The ranges are checked
    // before month and day are cast to unsigned below.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999 || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // A day past its month's end (the 30th of February) was not written by us.
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    return LocalSecondsOf(year, month, day, hour, minute, second);
}

// A readable start is left untouched, so calling this again never moves the event. The text counts
// only when the flag key is 1; otherwise both are written anew.
void DailyRewardController::EnsureStart() {
    if (eng::Store::GetInt(StoreKeys::DailyRewardTime) == 1) {
        if (ParseStart(eng::Store::GetString(StoreKeys::DailyRewardTimeStart))) return;
        // Unreadable: the event starts over from now rather than stopping the game.
        eng::Log::Warning("The special event's start \"" +
                          eng::Store::GetString(StoreKeys::DailyRewardTimeStart) +
                          "\" cannot be read; it starts now");
    }
    eng::Store::SetInt(StoreKeys::DailyRewardTime, 1);
    eng::Store::SetString(StoreKeys::DailyRewardTimeStart, FormatStart(Device::Get().Now()));
}

DailyRewardController::LocalSeconds DailyRewardController::StartTime() {
    // The first call fixes the value for the lifetime of this object; a later change in the store
    // is not picked up. EnsureStart goes first so that there is a text to parse.
    if (!_startTime) {
        EnsureStart();
        _startTime = ParseStart(eng::Store::GetString(StoreKeys::DailyRewardTimeStart));
        // A start that reads back unchanged cannot fail; now stands in all the same.
        if (!_startTime) _startTime = std::chrono::floor<LocalSeconds>(LocalNow());
    }
    return *_startTime;
}

void DailyRewardController::Awake() {
    EnsureStart();
}

void DailyRewardController::Start() {
    gameObject()->SetActive(false);
    if (eng::ui::CanvasGroup* fade = FadeWindow.Get()) {
        // The group takes no input until the fade in OpenWindow has finished.
        fade->SetInteractable(false);
        fade->SetBlocksRaycasts(false);
    }
}

const std::vector<eng::Handle<DailyRewardBlock>>& DailyRewardController::Blocks() {
    // Gathered on first use and then kept, so blocks added later are not found once the list has
    // entries.
    if (_rewardBlockList.empty())
        for (DailyRewardBlock* block : gameObject()->GetComponentsInChildren<DailyRewardBlock>(true))
            _rewardBlockList.emplace_back(block);
    return _rewardBlockList;
}

// Reads the stages as the blocks last set them and does not check the clock; a block that has
// never been enabled still reports its initial notAllow. Without a window the default state is
// returned.
DailyRewardController::DailyState DailyRewardController::Report() {
    DailyState state;
    auto all = eng::FindObjectsOfTypeAll<DailyRewardController>();
    if (all.empty()) return state;
    DailyRewardController* window = all.front();
    state.shown = window->_shown && window->gameObject()->activeInHierarchy();
    std::vector<DailyRewardBlock*> blocks;
    for (const auto& handle : window->Blocks())
        if (DailyRewardBlock* block = handle.Get()) blocks.push_back(block);
    // Sorts a separate list, because Blocks hands out the window's own list in standing order.
    std::sort(blocks.begin(), blocks.end(), [](const DailyRewardBlock* a, const DailyRewardBlock* b) {
        return a->DayNumber < b->DayNumber;
    });
    for (const DailyRewardBlock* block : blocks)
        state.stages.emplace_back(StatusStageListName(block->CurrentStage));
    return state;
}

void DailyRewardController::OpenWindow() {
    gameObject()->SetActive(true);
    _shown = true;
    OpenWindows::Opened("DailyRewardController", this);
    Constant::EventSystem(false);
    transform().SetLocalPosition({0.0f, 0.0f, -70.0f});
    SoundController::PlaySound(Sounds::OpenVip, 0.6f);
    if (eng::GameObject* animate = AnimateWindow.Get()) {
        eng::Transform& t = animate->transform();
        // CloseWindow scales the box towards 1.1, so a leftover tween is ended and the size reset
        // before the pop: up to 1.1 in 0.3 seconds, back to 1 in 0.15.
        tween::KillTarget(t);
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        tween::NewSequence(animate).Append(tween::Scale(t, 1.1f, 0.3f)).Append(tween::Scale(t, 1.0f, 0.15f));
    }
    if (eng::ui::CanvasGroup* fade = FadeWindow.Get()) {
        // A closing fade may still be pulling the same alpha towards 0, so it is ended before the
        // new one starts.
        tween::KillTarget(fade);
        tween::To<float>(
            fade, [fade] { return fade->alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 1.0f, 0.3f)
            .OnComplete([fade] {
                // Input comes back only with the window fully visible; until then a tap cannot
                // reach a half-faded button.
                fade->SetInteractable(true);
                fade->SetBlocksRaycasts(true);
                Constant::EventSystem(true);
            });
    }
}

// With a fade group the window stays active, and _shown stays true, until the 0.2-second fade
// completes; the object has to remain active for the fade to be seen.
void DailyRewardController::CloseWindow(bool withSound) {
    Constant::EventSystem(false);
    if (eng::GameObject* animate = AnimateWindow.Get()) tween::Scale(animate->transform(), 1.1f, 0.25f);
    if (eng::ui::CanvasGroup* fade = FadeWindow.Get()) {
        tween::KillTarget(fade);
        tween::To<float>(
            fade, [fade] { return fade->alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 0.0f, 0.2f)
            .OnComplete([this, fade] {
                fade->SetInteractable(false);
                fade->SetBlocksRaycasts(false);
                Constant::EventSystem(true);
                _shown = false;
                gameObject()->SetActive(false);
            });
    } else {
        // Without a fade group there is no completion to wait for, so the same closing steps run
        // at once.
        Constant::EventSystem(true);
        _shown = false;
        gameObject()->SetActive(false);
    }
    if (withSound) SoundController::PlaySound(Sounds::Button, 0.7f);
}

void DailyRewardController::SetScroll(int32_t index, bool animated) {
    eng::ui::ScrollRect* scroll = ScrollList.Get();
    // An index with no stored position is ignored, so a short list leaves the scroll where it is.
    if (!scroll || index < 0 || static_cast<size_t>(index) >= ListScrollBlock.size()) return;
    // Ends a running snap or scroll first; otherwise it would keep moving the list away from the
    // new target.
    tween::KillTarget(scroll);
    const float target = ListScrollBlock[static_cast<size_t>(index)];
    if (!animated) {
        scroll->SetVerticalNormalizedPosition(target);
        return;
    }
    tween::To<float>(
        scroll, [scroll] { return scroll->verticalNormalizedPosition(); },
        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, target, 0.25f);
}

void DailyRewardController::ProgressSnap() {
    eng::ui::ScrollRect* scroll = ScrollList.Get();
    if (!scroll) return;
    const float position = scroll->verticalNormalizedPosition();
    // Positions decrease towards later days, so a positive difference means movement to a later
    // day: from 0.80 to 0.75 gives 0.05.
    _vectorScroll = _oldVerticalNormalPos - position;
    _oldVerticalNormalPos = position;
}

void DailyRewardController::CancelSnap() {
    // A snap still running would work against the finger that has just begun to drag.
    if (eng::ui::ScrollRect* scroll = ScrollList.Get()) tween::KillTarget(scroll);
}

void DailyRewardController::StartSnap() {
    eng::ui::ScrollRect* scroll = ScrollList.Get();
    if (!scroll) return;
    const float position = scroll->verticalNormalizedPosition();
    float target = 0.0f;
    // Written as i + 1 < size because size - 1 would wrap round to a huge number on an empty list.
    for (size_t i = 0; i + 1 < ListScrollBlock.size(); ++i) {
        // A position beyond either end of the list leaves the method here, with no snap started.
        if (position > 1.0f || position < 0.0f) return;
        if (ListScrollBlock[i] > position && position > ListScrollBlock[i + 1]) {
            // Between two blocks the last direction decides, not the nearer one. With neighbours
            // at 1.0 and 0.8 and the list at 0.95, a positive _vectorScroll goes on to 0.8 and any
            // other value returns to 1.0.
            target = _vectorScroll > 0.0f ? ListScrollBlock[i + 1] : ListScrollBlock[i];
            target = std::clamp(target, 0.0f, 1.0f);
            break;
        }
    }
    tween::To<float>(
        scroll, [scroll] { return scroll->verticalNormalizedPosition(); },
        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, target, 0.25f);
}
