/*
 * Runs the window that offers a move to the next world and carries the move out. Start prepares
 * the hidden window for the stage in force, ShowWindowWipe opens it, and then either StartWipe or
 * CancelWipe ends it. StartWipe pays from the old stage and base height, overwrites both in
 * SaveManager, and reloads the scene so that everything is built from the new values. Two flags
 * guard the buttons: _moved stops a second payout, _shown a second decline.
 */
#include "progression/WipeController.h"

#include <string>

#include "data/Numbers.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/GameObject.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/StartSceneSetting.h"
#include "progression/BotsRecord.h"
#include "progression/FinalWindow.h"
#include "progression/OpenWindows.h"
#include "progression/RecordController.h"
#include "progression/SkinOpen.h"
#include "progression/SkinsController.h"
#include "progression/UICounts.h"
#include "progression/UpgradeManager.h"
#include "services/AnalyticEventsController.h"
#include "services/StatisticController.h"

namespace tween = eng::tween;

namespace {

void FadeGroup(eng::ui::CanvasGroup* group, float alpha, float duration) {
    if (!group) return;
    tween::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration);
}

// The main menu's text groups, faded while the window is opened from the planet list.
void FadeMenu(float alpha) {
    UICounts* counts = UICounts::Single();
    FadeGroup(counts->StartMenu.Get(), alpha, 0.2f);
    FadeGroup(counts->BarIndicator.Get(), alpha, 0.2f);
}

}  // namespace

// Reads the stored stage at the moment of the call, so StartWipe has to call it before storing the
// new stage.
float WipeController::GetBonusEarning() {
    return static_cast<float>(SaveManager::GetCurrentWipe() + 1);
}

// Example: record 1234 over base 500 is 1734 in all, 17 whole hundreds, so the new base is 1600.
// An absolute height below 200 gives base 0.
int32_t WipeController::RebaseHeight(float record, float oldHeight) {
    const int32_t hundreds = TruncToInt32((record + oldHeight) / 100.0f);
    const int64_t n = static_cast<int64_t>(hundreds) * 100 - 100;
    // A low record (after an explosion, or a move from the planet list) must not pull the new
    // world's base below the ground: every later credit would shrink.
    return n < 0 ? 0 : static_cast<int32_t>(n);
}

void WipeController::Start() {
    gameObject()->SetActive(false);
    _isMenu = false;
    const int32_t stage = SaveManager::GetCurrentWipe();
    if (stage >= MaxWipe || stage < 0) return;
    if (eng::ui::Text* label = BonusEarning.Get()) {
        const std::string next = std::to_string(stage + 2);
        // Every "2" in the label is replaced, so the scene text must hold that digit only where
        // the multiplier stands. At stage 3 "x2" becomes "x5", the value GetBonusEarning returns
        // after the move.
        std::string text;
        for (char c : label->text()) text += c == '2' ? next : std::string(1, c);
        label->SetText(text);
    }
    const size_t icon = static_cast<size_t>(stage + 1);
    if (eng::ui::Image* image = IconImage.Get())
        if (icon < SkinsSprite.size()) image->SetSprite(SkinsSprite[icon]);
}

bool WipeController::ShowWindowWipe(bool isMenu) {
    if (SaveManager::GetCurrentWipe() >= MaxWipe) return false;
    gameObject()->SetActive(true);
    transform().SetLocalPosition({0.0f, 0.0f, -70.0f});
    _shown = true;
    // Re-arms StartWipe for this opening.
    _moved = false;
    OpenWindows::Opened("WipeController", this);
    if (eng::ui::CanvasGroup* group = FadeWindow.Get()) {
        eng::Transform& t = group->transform();
        t.SetLocalScale({0.85f, 0.85f, 1.0f});
        tween::NewSequence(group->gameObject())
            .Append(tween::Scale(t, 1.07f, 0.3f))
            .Append(tween::Scale(t, 1.0f, 0.2f));
        // No input until the window is fully there.
        tween::To<float>(
            group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, 0.25f)
            .OnComplete([group] {
                // Runs when the fade ends at 0.25 s; the scale pop lasts until 0.5 s, so presses
                // count while it settles.
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            });
    }
    if (isMenu) {
        _isMenu = true;
        FadeMenu(0.0f);
    }
    return true;
}

void WipeController::StartWipe() {
    const int32_t d = SaveManager::GetCurrentWipe();
    if (_moved || d >= MaxWipe) return;
    _moved = true;
    const int32_t s = d + 1;
    MainObject* rocket = MainObject::Single();
    const float best = rocket ? rocket->CurrentHeight() : 0.0f;
    // Kept in a local because the rebase below replaces the stored base, while the level-end event
    // still needs the old one.
    const float baseBefore = SaveManager::GetOldHeight();

    // Height money doubled plus the coins; no game-over factor, no new-record bonus. Remote factors
    // below 0 must not turn a move into a charge.
    const float b = ((best + baseBefore) * Constant::ScoreX) * GetBonusEarning();
    const int64_t h = TruncToInt64(b);
    // With 1000 of height money and an earnings percentage of 20 this gives 1000 / 100 * 120 =
    // 1200, credited twice as 2400 before coins.
    const int64_t e = TruncToInt64(static_cast<float>(h) / 100.0f * (UpgradeManager::GetEarnings() + 100.0f));
    const int64_t earned = e < 0 ? 0 : e;
    SaveManager::SetMoney(AddSaturated(AddSaturated(earned, earned), FinalWindow::CoinMoney()));

    SaveManager::SetCurrentWipe(s);
    StatisticController::SendEvent("Open Planet", {"Planet \xE2\x84\x96" + std::to_string(s + 1)});
    // Storing the present levels as the old ones makes the flight level restart from the stage
    // alone: speed level 10 on entering stage 1 flies at 10 - 10 + 4 + 1 = 5.
    SaveManager::SetOldFuelUpdate(SaveManager::GetFuelUpdate());
    SaveManager::SetOldSpeedUpdate(SaveManager::GetSpeedUpdate());

    // Comes before the record is read back, so that the rebase works on what this call leaves
    // stored.
    RecordController::SetRecord(best);
    const float r = SaveManager::GetCurrentRecord();
    const float o = SaveManager::GetOldHeight();
    const int32_t n = RebaseHeight(r, o);
    // Record plus base stays the same across the move: 1234 over 500 becomes 134 over 1600, both
    // 1734.
    SaveManager::SetCurrentRecord(o + (r - static_cast<float>(n)));
    SaveManager::SetOldHeight(n);

    BotsRecord::CountReload = 0;

    eng::Store::SetInt(StoreKeys::NewPlanet(s), 1);
    eng::Store::SetInt(StoreKeys::NumSkinPlanet, s);
    eng::Store::SetInt(StoreKeys::NewSkins("Planet"), 1);
    // World rockets sit 7 above their stage in the skin numbering, so stage 1 selects skin 8.
    eng::Store::SetInt(StoreKeys::NumSkin, s + 7);
    eng::Store::SetInt(StoreKeys::New(s + 7), 1);
    SkinOpen::OpenSaveRocket(s + 7);

    AnalyticEventsController::Send_LevelEnd(TruncToInt32((best + baseBefore) * Constant::ScoreX));
    const int32_t needed = SkinsController::GetPlanetHeight(s);
    AnalyticEventsController::Send_CosmeticUnlock("World_" + std::to_string(s), "world", needed);
    AnalyticEventsController::Send_CosmeticUnlock("Rocket_World_" + std::to_string(s), "rocket", needed);

    StartSceneSetting::LoadScene("MainScene");
}

void WipeController::CancelWipe() {
    if (!_shown) return;
    _shown = false;
    Constant::EventSystem(false);
    // Copied because the static flag is cleared in the completion step, which still has to know
    // where the window was opened from.
    const bool fromMenu = _isMenu;
    if (fromMenu) FadeMenu(1.0f);
    eng::ui::CanvasGroup* group = FadeWindow.Get();
    auto done = [this, fromMenu] {
        if (!fromMenu) FinalWindow::Single()->ShowWindow();
        if (eng::ui::CanvasGroup* g = FadeWindow.Get()) {
            g->SetInteractable(false);
            g->SetBlocksRaycasts(false);
        }
        Constant::EventSystem(true);
        gameObject()->SetActive(false);
        OpenWindows::Closed(this);
        _isMenu = false;
    };
    // Without a group there is nothing to fade, yet the closing steps must still run, or the event
    // system would stay switched off.
    if (!group) {
        done();
        return;
    }
    tween::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, 0.4f)
        .OnComplete(done);
}
