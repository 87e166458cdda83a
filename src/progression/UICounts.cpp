/*
 * Keeps the main screen's labels and fuel bar in step with the save and the flight. Awake
 * subscribes to the launch and reward events, shows the stored totals and starts a repeating
 * refresh, which does nothing until the rocket has started. Start replays the money count-up when
 * the results window left an old total in FinalWindow::OldCounts. Rewards go into the save first
 * and the label is then redrawn from it.
 */
#include "progression/UICounts.h"

#include <string>

#include "data/NumberText.h"
#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "flight/RocketBarController.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "platform/ServicesKit.h"
#include "progression/FinalWindow.h"
#include "progression/UpgradeManager.h"
#include "progression/WipeController.h"

namespace tween = eng::tween;

namespace {
// U+200A, between the count-up's digits and its unit letter.
constexpr const char* kHairSpace = "\xE2\x80\x8A";
}  // namespace

void UICounts::Awake() {
    // Comes before the money and the record are read from the save below.
    SaveManager::AdaptiveOldSave();
    MainObject::LaunchBeganAction.Add(this, &UICounts::LaunchBegun);
    ServicesKit::AdBreakRewardGranted.Add(this, &UICounts::HandleAdBreakFinished);
    ServicesKit::SocialFollowRewardGranted.Add(this, &UICounts::AddSocialFollowReward);
    UpdateTotalScore(false);
    if (eng::ui::Text* record = RecordText.Get()) record->gameObject()->SetActive(false);
    InvokeRepeating("UpdateCouts", 0.0f, kRefreshPeriod, [this] { UpdateCouts(); });
    ShowHeight(SaveManager::GetCurrentRecord());
}

void UICounts::Start() {
    if (FinalWindow::OldCounts == -1) return;
    // After a results credit: the old total first, then the count up to the new one, later when a
    // video multiplied the award.
    if (eng::ui::Text* money = _totalScoreText.Get())
        money->SetText(Extensions::GetThiusendString(FinalWindow::OldCounts));
    // The field is static, so it is put back to -1, the mark for no pending count-up; otherwise
    // the next scene load would replay this one.
    FinalWindow::OldCounts = -1;
    tween::NewSequence(this).AppendInterval(FinalWindow::Double ? 0.5f : 0.3f).AppendCallback([this] {
        UpdateTotalScore(true);
    });
}

void UICounts::OnDestroy() {
    ServicesKit::AdBreakRewardGranted.Remove(this, &UICounts::HandleAdBreakFinished);
    ServicesKit::SocialFollowRewardGranted.Remove(this, &UICounts::AddSocialFollowReward);
    MonoSingleton<UICounts>::OnDestroy();
}

void UICounts::UpdateTotalScore(bool anim) {
    eng::ui::Text* money = _totalScoreText.Get();
    if (!money) return;
    if (!anim) {
        money->SetText(Extensions::GetThiusendString(SaveManager::GetMoney()));
        return;
    }
    int64_t total = SaveManager::GetMoney();
    const std::string letter = Extensions::CutNumber(total);
    // The count starts from every digit the label shows now, its group spaces and letter dropped.
    std::string digits;
    for (char c : money->text())
        if (c >= '0' && c <= '9') digits += c;
    // A label of "12 500" counts up from 12500; one without digits counts from 0.
    const int64_t start = NumberText::ParseInt64(digits, NumberText::Style::Integer).value_or(0);
    Extensions::ChangeNumberIncrease(money, start, total, 0.5f, std::string(kHairSpace) + letter, "", 15);
}

// The displayed height is raised by the earnings percentage and the world bonus, then scaled by
// two remote values. With 1003 displayed metres, earnings of 20 and factors of 1: 10.03 * 120 =
// 1203.6, cut to 1203, and down to 1200 as a multiple of 5.
int64_t UICounts::RecordBonus(float score) {
    float a = (SaveManager::GetOldHeight() + score) * Constant::ScoreX;
    a = a / 100.0f;
    a = a * (UpgradeManager::GetEarnings() + 100.0f);
    a = a * WipeController::GetBonusEarning();
    // Cut to a whole number before the remote factors apply; moving this step would change the
    // bonus.
    const float whole = static_cast<float>(TruncToInt64(a));
    const float m = OutsideParameters::EarningsAtNewRecordMultiplier() *
                    (OutsideParameters::EarningsAtNewRecord() * whole);
    // Integer division drops the remainder, so 4 becomes 0 and the next line lifts it to 5, as it
    // does a negative result.
    int64_t n = TruncToInt64(m) / 5 * 5;
    if (n <= 0) n = 5;
    return n;
}

void UICounts::SetRecordPoint(float score) {
    const int64_t bonus = RecordBonus(score);
    // Handed to the results window ahead of the label, so the bonus counts even when there is no
    // label.
    FinalWindow::Single()->Bonus = bonus;
    if (eng::ui::Text* record = RecordText.Get()) {
        record->gameObject()->SetActive(true);
        record->SetText(ServicesKit::Get().TextForKey("ResultsScreen.NewBest") + " +$" +
                        Extensions::GetThiusendString(bonus));
    }
}

void UICounts::ChangeUI() {
    if (eng::ui::CanvasGroup* menu = StartMenu.Get()) {
        // Input stops at once although the fade takes 0.35 s, so a fading menu takes no presses;
        // the object goes inactive only when the fade is over.
        menu->SetInteractable(false);
        menu->SetBlocksRaycasts(false);
        tween::To<float>(
            menu, [menu] { return menu->alpha(); }, [menu](float a) { menu->SetAlpha(a); }, 0.0f, 0.35f)
            .OnComplete([menu] { menu->gameObject()->SetActive(false); });
    }
    for (const auto& handle : OutlinesText) {
        eng::ui::Outline* outline = handle.Get();
        if (!outline) continue;
        tween::To<float>(
            outline, [outline] { return outline->effectColor().a; },
            [outline](float a) { outline->SetEffectColor(outline->effectColor().WithAlpha(a)); }, 0.0f, 0.1f);
    }
}

void UICounts::LaunchBegun() {
    // One launch per scene load is enough, so the handler removes itself.
    MainObject::LaunchBeganAction.Remove(this, &UICounts::LaunchBegun);
    if (RocketBarController* bars = RocketBarController::InitSingle.Get()) _fuelRocketSlider = bars->BarFuel;
}

void UICounts::HandleAdBreakFinished(int64_t amount) {
    // SetMoney takes a change and not a new total: UpgradeManager::CheckPoint passes it the
    // negated price.
    SaveManager::SetMoney(amount);
    UpdateTotalScore(false);
}

void UICounts::AddSocialFollowReward(int64_t amount) {
    if (amount <= 0) return;
    SaveManager::SetMoney(amount);
    UpdateTotalScore(false);
}

void UICounts::UpdateCouts() {
    MainObject* rocket = MainObject::Single();
    if (!rocket || !rocket->isStart) return;
    if (eng::ui::Slider* fuel = _fuelRocketSlider.Get()) {
        // Whole percent of a full tank: 151 of 200 is 151 / 2 = 75.5, shown as 75. The tween lasts
        // one refresh period, so the bar glides from one reading to the next.
        const float percent =
            static_cast<float>(TruncToInt32(rocket->CurrentFuel() / (rocket->TotalFuel / 100.0f)));
        tween::To<float>(
            fuel, [fuel] { return fuel->value(); }, [fuel](float v) { fuel->SetValue(v); }, percent,
            kRefreshPeriod);
    }
    ShowHeight(rocket->CurrentHeight());
}

void UICounts::ShowHeight(float height) const {
    if (eng::ui::Text* label = _heightRocketText.Get()) {
        // The base height is added in world units, before scaling and truncation, as in
        // RecordBonus.
        const int32_t metres = TruncToInt32((height + SaveManager::GetOldHeight()) * Constant::ScoreX);
        label->SetText(Extensions::GetThiusendString(metres, true));
    }
}
