/*
 * Turns the time between leaving and returning into money and runs the window that pays it out.
 * StartMining writes a time stamp and a flag; EndMining consumes the flag, measures the absence
 * and, if it pays, opens the window with the amount in _plusMining. CloseWindowMining, called
 * directly or by the video result, multiplies and credits that amount and fades the window.
 * _isOpen holds off a new payout until then, and a zero _plusMining makes a repeated close credit
 * nothing.
 */
#include "progression/MiningController.h"

#include <charconv>
#include <limits>

#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "platform/Device.h"
#include "progression/DoublingBadge.h"
#include "progression/OpenWindows.h"
#include "progression/StarTextController.h"
#include "progression/UICounts.h"
#include "progression/UpgradeManager.h"
#include "services/AdButtonController.h"
#include "services/AdRewardController.h"
#include "services/SoundController.h"

namespace tween = eng::tween;

namespace {

// 100 ns ticks from 0001-01-01 to 1970-01-01, and the largest tick count a moment can have
// (9999-12-31 23:59:59.9999999).
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kMaxTicks = 3155378975999999999LL;
constexpr int64_t kTicksPerSecond = 10000000LL;
constexpr uint64_t kLocalMark = 1ULL << 63;
// Keeps the low 62 bits. The largest tick count, about 3.16e18, lies below 2^62, about 4.61e18, so
// no valid moment loses a bit.
constexpr uint64_t kTicksMask = (1ULL << 62) - 1;

}  // namespace

// Shifts the clock's epoch to year 1: 1970-01-01 00:00:01 UTC gives 621355968010000000.
int64_t MiningController::Ticks(std::chrono::system_clock::time_point moment) {
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
            moment.time_since_epoch());
    return ticks.count() + kUnixEpochTicks;
}

namespace {

bool InMenu() {
    MainObject* rocket = MainObject::Single();
    return rocket && rocket->inMenu;
}

}  // namespace

std::string MiningController::TimeCode(std::chrono::system_clock::time_point moment) {
    const uint64_t ticks = static_cast<uint64_t>(Ticks(moment)) & kTicksMask;
    // Bit 63 is also the sign bit, hence the negative decimal text; ParseTimeCode masks it off
    // again.
    return std::to_string(static_cast<int64_t>(ticks | kLocalMark));
}

std::optional<int64_t> MiningController::ParseTimeCode(std::string_view text) {
    int64_t code = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, code);
    // The whole text must be one number: an empty text, "12x" or a value beyond 64 bits is refused
    // rather than read in part.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // The two top bits mark the kind of moment; the ticks below them name the instant.
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(code) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

// With a grace of 300 and a cap of 7200, 360 seconds away leave 60 and pay nothing, 361 leave 61
// and pay for all 61, and 10000 leave 9700 and are cut to 7200.
int32_t MiningController::SecondsToPay(int64_t secondsAway, int32_t grace, int32_t cap) {
    // The grace comes off before anything is narrowed: only then is the value cut to the cap.
    int64_t t = 0;
    // The subtraction overflows only at the far ends of the range, where the sign of the absence
    // alone tells whether the answer is nothing or the cap.
    if (__builtin_sub_overflow(secondsAway, static_cast<int64_t>(grace), &t))
        return secondsAway < 0 ? 0 : cap;
    // Also catches a negative result, as when the clock was set back since the stamp.
    if (t < 61) return 0;
    return t < static_cast<int64_t>(cap) ? static_cast<int32_t>(t) : cap;
}

// At 30 a minute, 90 seconds give 0.5 x 90 = 45. The floor of 1 keeps _plusMining nonzero, which
// CloseWindowMining needs in order to credit and fade out.
int64_t MiningController::AmountFor(int32_t seconds) {
    const float perSecond = UpgradeManager::GetMining() / 60.0f;
    const int64_t amount = TruncToInt64(perSecond * static_cast<float>(seconds));
    return amount < 1 ? 1 : amount;
}

MiningController::MiningState MiningController::Report() {
    // Found, not created: the state line must not add a window to a scene without one.
    MiningController* mining = eng::FindObjectOfType<MiningController>();
    if (!mining) return {};
    return {mining->isShow, mining->_plusMining};
}

eng::GameObject* MiningController::Panel() const {
    eng::Transform* panel = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    return panel ? panel->gameObject() : nullptr;
}

void MiningController::Start() {
    if (eng::GameObject* box = x2Box.Get()) box->SetActive(false);
    EndMining();
}

void MiningController::OnApplicationPause(bool paused) {
    if (paused) {
        StartMining();
    } else if (InMenu()) {
        // A resume during a flight leaves the stamp waiting for the next menu.
        EndMining();
    }
}

void MiningController::OnApplicationQuit() {
    StartMining();
    // Quitting may be the last thing the process does: the stamp cannot wait for the frame's end.
    eng::Store::Save();
}

void MiningController::OnDestroy() {
    // Looked up rather than taken from Single, and skipped when none exists; handlers bound to
    // this object must not outlive it.
    if (AdRewardController* ads = eng::FindObjectOfType<AdRewardController>()) {
        ads->InternetChanges.Remove(this, &MiningController::InternetCheck);
        ads->VideoCompleted.Remove(this, &MiningController::CloseWindowMining);
    }
    MonoSingleton<MiningController>::OnDestroy();
}

void MiningController::StartMining() {
    eng::Store::SetString(StoreKeys::TimeStartMining, TimeCode(Device::Get().Now()));
    eng::Store::SetInt(StoreKeys::MiningOn, 1);
}

void MiningController::EndMining() {
    // The amount on display is not yet collected; leaving the flag and stamp untouched keeps them
    // for a later call.
    if (_isOpen) return;
    if (eng::Store::GetInt(StoreKeys::MiningOn) != 1) {
        if (eng::GameObject* panel = Panel()) panel->SetActive(false);
        return;
    }
    // Cleared before the checks below, so one stamp cannot be paid twice, even when it turns out
    // too short to pay.
    eng::Store::SetInt(StoreKeys::MiningOn, 0);
    // A stamp that is missing or unreadable pays nothing; it is consumed all the same.
    const auto stamped = ParseTimeCode(eng::Store::GetString(StoreKeys::TimeStartMining));
    if (!stamped) return;
    // Both tick counts lie between 0 and the year 9999's, so their difference cannot overflow.
    const int64_t away = (Ticks(Device::Get().Now()) - *stamped) / kTicksPerSecond;
    const int32_t t =
        SecondsToPay(away, OutsideParameters::StartOfflineSecond(), OutsideParameters::EndOfflineSecond());
    if (t <= 0) return;
    const int64_t amount = AmountFor(t);
    _plusMining = amount;
    if (eng::ui::Text* label = CountMining.Get())
        label->SetText("$ " + Extensions::GetThiusendString(amount));
    OpenWindowMining();
    SetDouble(amount);
}

void MiningController::OpenWindowMining() {
    _isOpen = true;
    if (eng::GameObject* panel = Panel()) panel->SetActive(true);
    // The offer as the results window chooses it: x3 once enough windows passed unmultiplied.
    const int stored = eng::Store::GetInt(StoreKeys::CountNoDouble);
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    // The results window uses the same stored counter, so openings of either window bring the x3
    // offer nearer.
    eng::Store::SetInt(StoreKeys::CountNoDouble, count);
    _x3 = count >= OutsideParameters::CountWithoutDoubleScore();
    if (eng::GameObject* x2 = DoubleButton.Get()) x2->SetActive(!_x3);
    if (eng::GameObject* x3 = TripleButton.Get()) x3->SetActive(_x3);
    if (_x3 && OutsideParameters::ShowTripleButtonOnce()) eng::Store::SetInt(StoreKeys::CountNoDouble, 0);

    gameObject()->SetActive(true);
    isShow = true;
    OpenWindows::Opened("MiningController", this);
    AdButtonController::Check(TypeWindow::OfflineWindow);
    AdRewardController* ads = AdRewardController::Single();
    // Removing first keeps a single subscription when the window opens again without a close
    // between.
    ads->InternetChanges.Remove(this, &MiningController::InternetCheck);
    ads->InternetChanges.Add(this, &MiningController::InternetCheck);
    if (eng::ui::CanvasGroup* group = ToAlpha.Get()) {
        // A closing fade may still be running; left alive it would pull the alpha back to 0 and
        // then hide the reopened panel.
        tween::KillTarget(group);
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        group->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Closing switches this off until its fade completes; switching it on here does not rely on
    // that completion.
    Constant::EventSystem(true);
    transform().SetLocalPosition({0.0f, 0.0f, -70.0f});
    if (InMenu()) {
        FadeMenu(0.0f);
        if (StarTextController* texts = StarTextController::Single.Get()) texts->Hidden();
    }
}

void MiningController::FadeMenu(float alpha) const {
    UICounts* counts = eng::FindObjectOfType<UICounts>();
    eng::ui::CanvasGroup* menu = counts ? counts->StartMenu.Get() : nullptr;
    if (!menu) return;
    tween::To<float>(
        menu, [menu] { return menu->alpha(); }, [menu](float a) { menu->SetAlpha(a); }, alpha, 0.2f);
}

void MiningController::SetDouble(int64_t count) {
    DoublingBadge::Play(this, x2Box, x2BoxToAnim, CountMining, count);
}

void MiningController::DoubleScore() {
    // Nothing to multiply once the window was collected (a late press during the closing fade).
    if (!_isOpen) return;
    AdRewardController* ads = AdRewardController::Single();
    if (_rewardOn) {
        _rewardOn = false;
        ads->VideoCompleted.Remove(this, &MiningController::CloseWindowMining);
    }
    if (ads->ShowRewardAd(ListRewardAds::double_while_away)) {
        _rewardOn = true;
        ads->VideoCompleted.Add(this, &MiningController::CloseWindowMining);
    }
}

void MiningController::CloseWindowMining(bool isMultiply) {
    _isOpen = false;
    if (isMultiply) eng::Store::SetInt(StoreKeys::CountNoDouble, 0);
    isShow = false;
    OpenWindows::Closed(this);
    AdRewardController* ads = AdRewardController::Single();
    if (_rewardOn) {
        _rewardOn = false;
        ads->VideoCompleted.Remove(this, &MiningController::CloseWindowMining);
    }
    if (_plusMining != 0) {
        const int64_t m = !isMultiply ? 1 : (_x3 ? 3 : 2);
        _plusMining = MulSaturated(_plusMining, m);
        // An amount of 45 with the x3 offer becomes 135, and the fixed doubling credits 270;
        // without a video it credits 90.
        SaveManager::SetMoney(MulSaturated(_plusMining, 2));
        if (UICounts* counts = eng::FindObjectOfType<UICounts>()) counts->UpdateTotalScore(true);

        Constant::EventSystem(false);
        if (eng::ui::CanvasGroup* group = ToAlpha.Get()) {
            tween::Scale(group->transform(), 0.85f, 0.3f);
            tween::To<float>(
                group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                0.3f)
                .OnComplete([this, group] {
                    // The panel is switched off only now, since hiding it at the start would cut
                    // the fade short.
                    group->SetInteractable(false);
                    group->SetBlocksRaycasts(false);
                    Constant::EventSystem(true);
                    if (eng::GameObject* panel = Panel()) panel->SetActive(false);
                    if (eng::GameObject* box = x2Box.Get()) box->SetActive(false);
                });
        }
        if (InMenu()) {
            FadeMenu(1.0f);
            SoundController::PlaySound(Sounds::GetPrise, 0.4f);
            // Comes after the credit, so the upgrade panel is refreshed against the new total.
            UpgradeManager::Single()->ChangeActive(false, true);
            if (StarTextController* texts = StarTextController::Single.Get()) texts->Show();
        }
        _plusMining = 0;
    }
    // Outside the block above, so listening ends even when there was nothing to credit.
    ads->InternetChanges.Remove(this, &MiningController::InternetCheck);
}

// The flag itself is not used; a change in either direction just repeats the button check.
void MiningController::InternetCheck(bool) {
    AdButtonController::Check(TypeWindow::OfflineWindow);
}
