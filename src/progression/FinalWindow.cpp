/*
 * Opens the results window after a flight, prices the flight and credits it once. ShowWindow picks
 * the x2 or x3 offer, computes the shown amount, starts the animations and subscribes to
 * connectivity changes. From there Restart is reached either directly or through DoubleScore,
 * which subscribes it to the video result. Restart computes the earnings afresh rather than
 * reusing the shown amount, credits them and reloads the scene, with _credited barring a second
 * pass and _rewardOn mirroring the video subscription.
 */
#include "progression/FinalWindow.h"

#include <limits>
#include <string>

#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "flight/AcelleratorManager.h"
#include "flight/CoinController.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "frame/StartSceneSetting.h"
#include "platform/ServicesKit.h"
#include "progression/DoublingBadge.h"
#include "progression/OpenWindows.h"
#include "progression/RecordController.h"
#include "progression/UpgradeManager.h"
#include "progression/WipeController.h"
#include "services/AdButtonController.h"
#include "services/AdRewardController.h"
#include "services/AnalyticEventsController.h"
#include "services/StatisticController.h"

namespace tween = eng::tween;

namespace {

// Without a rocket in the scene the flight counts as not exploded, so neither the game-over factor
// nor the title applies.
bool FlightExploded() {
    MainObject* rocket = MainObject::Single();
    return rocket && rocket->Boom;
}

}  // namespace

void FinalWindow::Start() {
    gameObject()->SetActive(false);
    if (eng::ui::CanvasGroup* group = ToAlpha.Get()) {
        group->SetInteractable(false);
        group->SetAlpha(0.0f);
    }
    if (eng::GameObject* box = x2Box.Get()) box->SetActive(false);
}

// Stays in float so that EarnedAmount decides where fractions are dropped; with no rocket only the
// stored old height counts.
float FinalWindow::HeightMoney() {
    MainObject* rocket = MainObject::Single();
    const float best = rocket ? rocket->CurrentHeight() : 0.0f;
    float b = (best + SaveManager::GetOldHeight()) * Constant::ScoreX;
    b = b * WipeController::GetBonusEarning();
    return b;
}

int64_t FinalWindow::EarnedAmount() {
    int64_t h = TruncToInt64(HeightMoney());
    if (FlightExploded()) h = TruncToInt64(OutsideParameters::EarningsAtGameOver() * static_cast<float>(h));
    const int64_t e = TruncToInt64(static_cast<float>(h) / 100.0f * (UpgradeManager::GetEarnings() + 100.0f));
    // Remote factors below 0 must not turn a flight into a charge.
    return e < 0 ? 0 : e;
}

int32_t FinalWindow::CoinMoney() {
    // Found, not created: reading the coins must not add a controller to a scene without one.
    CoinController* coins = eng::FindObjectOfType<CoinController>();
    return coins ? coins->CoinMoney : 0;
}

std::optional<FinalWindow::ResultsState> FinalWindow::OpenState() {
    // Found among active objects only: a window that hid itself, or never opened, is not open.
    FinalWindow* window = eng::FindObjectOfType<FinalWindow>();
    if (!window || !window->_opened) return std::nullopt;
    return ResultsState{window->_shown, window->Bonus, window->_x3};
}

void FinalWindow::ShowWindow() {
    // Which offer: x3 once enough windows have passed without a multiplied award.
    const int stored = eng::Store::GetInt(StoreKeys::CountNoDouble);
    // The counter stops at the largest int instead of overflowing. With a threshold of 3, a stored
    // 2 becomes 3 and brings the x3 offer.
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    eng::Store::SetInt(StoreKeys::CountNoDouble, count);
    _x3 = count >= OutsideParameters::CountWithoutDoubleScore();
    if (eng::GameObject* x2 = DoubleButton.Get()) x2->SetActive(!_x3);
    if (eng::GameObject* x3 = TripleButton.Get()) x3->SetActive(_x3);
    // With the once-only setting the run starts over as soon as x3 is shown, taken or not;
    // otherwise the count stands until a multiplied award clears it.
    if (_x3 && OutsideParameters::ShowTripleButtonOnce()) eng::Store::SetInt(StoreKeys::CountNoDouble, 0);

    const bool exploded = FlightExploded();
    if (exploded)
        if (eng::ui::Text* title = TextTitle.Get())
            title->SetText(ServicesKit::Get().TextForKey("GameOver.Title"));

    _shown = AddSaturated(EarnedAmount(), CoinMoney());
    if (eng::ui::Text* score = Score.Get()) score->SetText("$ " + Extensions::GetThiusendString(_shown));

    gameObject()->SetActive(true);
    transform().SetLocalPosition({0.0f, 0.0f, -70.0f});
    _opened = true;
    OpenWindows::Opened("FinalWindow", this);

    MainObject* rocket = MainObject::Single();
    RecordController::SetRecord(rocket ? rocket->CurrentHeight() : 0.0f);
    if (exploded) AcelleratorManager::Single()->ShowCool(true);

    if (eng::GameObject* animate = AnimateWindow.Get()) {
        eng::Transform& t = animate->transform();
        t.SetLocalScale({0.85f, 0.85f, 1.0f});
        tween::NewSequence(animate).Append(tween::Scale(t, 1.07f, 0.3f)).Append(tween::Scale(t, 1.0f, 0.2f));
    }
    if (eng::ui::CanvasGroup* group = ToAlpha.Get()) {
        // No input until the window is fully there.
        tween::To<float>(
            group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, 0.25f)
            .OnComplete([group] { group->SetInteractable(true); });
    }

    AdButtonController::Check(TypeWindow::FinalWindow);
    AdRewardController::Single()->InternetChanges.Add(this, &FinalWindow::InternetCheck);
    // The reported height includes the score factor and the world bonus, as HeightMoney returns
    // it.
    StatisticController::SendEvent("End Fly", {"Height: " + std::to_string(TruncToInt32(HeightMoney()))});
    ServicesKit::Get().RecordPlay();
    SetDouble(_shown);
}

void FinalWindow::SetDouble(int64_t count) {
    DoublingBadge::Play(this, x2Box, x2BoxToAnim, Score, count);
}

void FinalWindow::DoubleScore() {
    if (_credited) return;
    AdRewardController* ads = AdRewardController::Single();
    // Drops the subscription of an earlier request first, so repeated presses do not stack
    // handlers that would each call Restart.
    if (_rewardOn) {
        _rewardOn = false;
        ads->VideoCompleted.Remove(this, &FinalWindow::Restart);
    }
    if (ads->ShowRewardAd(ListRewardAds::double_game_over)) {
        _rewardOn = true;
        ads->VideoCompleted.Add(this, &FinalWindow::Restart);
    }
}

void FinalWindow::Restart(bool isMultiply) {
    // One award per opening, however many continues and video results arrive before the reload.
    if (_credited) return;
    // Set before anything is credited, so a call arriving during the steps below is turned away
    // too.
    _credited = true;
    if (isMultiply) eng::Store::SetInt(StoreKeys::CountNoDouble, 0);
    Double = isMultiply;
    AdRewardController* ads = AdRewardController::Single();
    if (_rewardOn) {
        _rewardOn = false;
        ads->VideoCompleted.Remove(this, &FinalWindow::Restart);
    }
    const int64_t earned = EarnedAmount();
    const int64_t m = !isMultiply ? 1 : (_x3 ? 3 : 2);
    // Must be read before SetMoney, since the count-up after the reload starts from the old total.
    OldCounts = SaveManager::GetMoney();
    // Bonus joins here though the shown amount leaves it out. Bonus 100, coins 50 and earned 150
    // make 300; the x3 video makes that 900 and the fixed doubling 1800, against 600 without a
    // video. Saturating steps hold at the limit instead of wrapping.
    const int64_t award = AddSaturated(AddSaturated(Bonus, CoinMoney()), earned);
    SaveManager::SetMoney(MulSaturated(MulSaturated(award, m), 2));
    ads->InternetChanges.Remove(this, &FinalWindow::InternetCheck);
    AnalyticEventsController::Send_LevelEnd(0);
    StartSceneSetting::LoadScene("MainScene");
}

void FinalWindow::InternetCheck(bool) {
    AdButtonController::Check(TypeWindow::FinalWindow);
}
