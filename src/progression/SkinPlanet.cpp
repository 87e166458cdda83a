/*
 * Decides whether a planet button is open, reachable or locked, and handles its selection. Awake
 * judges the planet by world stage, then by height, and adds open planets to the static
 * CurrentOpen. Start needs that count complete to tell which planets lie beyond the next one.
 * SelectSkin acts on what Awake found: it selects an open planet, offers the world move for a
 * reached one, or plays the refusal sound. The selected frame and check mark are static and shared
 * by the buttons.
 */
#include "progression/SkinPlanet.h"

#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "flight/CameraManager.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "progression/SkinsController.h"
#include "progression/WipeController.h"
#include "services/SoundController.h"

namespace {

void SetActive(const eng::Handle<eng::GameObject>& handle, bool on) {
    if (eng::GameObject* o = handle.Get()) o->SetActive(on);
}

}  // namespace

// The position is the planet number, so the order must hold. The static table is filled once and
// keeps its values until SetHeightOpen clears it.
const std::vector<int32_t>& SkinPlanet::HeightOpen() {
    if (_heightOpen.empty()) {
        _heightOpen = {0,
                       OutsideParameters::HeightOpenPlanet_2(),
                       OutsideParameters::HeightOpenPlanet_3(),
                       OutsideParameters::HeightOpenPlanet_4(),
                       OutsideParameters::HeightOpenPlanet_5(),
                       OutsideParameters::HeightOpenPlanet_6(),
                       OutsideParameters::HeightOpenPlanet_7(),
                       OutsideParameters::HeightOpenPlanet_8()};
    }
    return _heightOpen;
}

void SkinPlanet::SetHeightOpen(const std::vector<int32_t>&) {
    _heightOpen.clear();
}

void SkinPlanet::Awake() {
    SaveManager::AdaptiveOldSave();
    int32_t needed = 0;
    if (WipeCount != 0) {
        const std::vector<int32_t>& table = HeightOpen();
        // A stage-opened planet outside the table is scene data gone wrong: it opens at the base.
        const float open = NumSkin >= 0 && static_cast<size_t>(NumSkin) < table.size()
                               ? static_cast<float>(table[static_cast<size_t>(NumSkin)])
                               : 0.0f;
        // The old height is part of both this value and reached below, so they compare in the same
        // displayed units. With an old height of 300, an opening height of 500 and a ScoreX of 2,
        // needed is 1600; a record of 520 gives 1640 and reaches it.
        needed = TruncToInt32((SaveManager::GetOldHeight() + open) * Constant::ScoreX);
    }
    NeedHeightOpen = needed;

    if (eng::Store::GetInt(StoreKeys::NumSkinPlanet) == NumSkin) {
        SetActive(SelectedRamka, true);
        SetActive(CheckGO, true);
        // Both handles are kept so that selecting another planet can switch this frame and check
        // mark off.
        _cacheSelectedRamka = SelectedRamka;
        _cacheCheckGO = CheckGO;
    } else {
        SetActive(CheckGO, false);
    }

    const int32_t stage = SaveManager::GetCurrentWipe();
    // Only the world stage opens a planet; height alone makes it reachable.
    isSkinOpen = stage >= WipeCount;
    if (!isSkinOpen) {
        const int32_t reached =
            TruncToInt32((SaveManager::GetCurrentRecord() + SaveManager::GetOldHeight()) * Constant::ScoreX);
        _heightCorrect = reached >= needed;
        // Just the planet right after the current stage gets its icon early: at stage 1 that is
        // planet 2, while planet 3 waits even if the record is high enough.
        if (_heightCorrect && NumSkin == stage + 1) {
            if (eng::ui::Image* icon = RocketIcon.Get()) icon->SetSprite(RocketOnSprite);
            _iconOn = true;
            SetActive(LockGO, false);
            if (NumSkin != 0 && eng::Store::GetInt(StoreKeys::NewPlanet(NumSkin)) == 0) {
                SetActive(NewLabels, true);
                SetActive(CloseBox, false);
            }
        }
        if (eng::ui::Text* text = TextHeight.Get()) text->SetText(Extensions::GetThiusendString(needed));
        return;
    }

    if (eng::ui::Image* icon = RocketIcon.Get()) icon->SetSprite(RocketOnSprite);
    _iconOn = true;
    SetActive(CloseBox, false);
    // Planets open from the start are not counted, so CurrentOpen is the number of stage-opened
    // planets and Start can add 1 to find the next.
    if (WipeCount != 0) CurrentOpen += 1;
    if (NumSkin != 0 && eng::Store::GetInt(StoreKeys::NewPlanet(NumSkin)) == 0) SetActive(NewLabels, true);
}

void SkinPlanet::Start() {
    // With CurrentOpen at 2, planet 3 keeps its height box and a locked planet 4 swaps the box for
    // the lock. A planet whose icon was already switched on is left alone.
    if (!isSkinOpen && NumSkin != CurrentOpen + 1 && !_iconOn) {
        SetActive(LockGO, true);
        SetActive(CloseBox, false);
    }
}

void SkinPlanet::OnDestroy() {
    // The count is static and Awake only adds to it, so without the reset the next scene would
    // start from the old number.
    CurrentOpen = 0;
}

void SkinPlanet::SelectSkin(bool withSound) {
    if (isSkinOpen) {
        if (SelectedRamka == _cacheSelectedRamka && _cacheSelectedRamka) return;
        SetActive(SelectedRamka, true);
        // The old frame must go off before the cache is overwritten, as the cache is the only link
        // to it here.
        SetActive(_cacheSelectedRamka, false);
        _cacheSelectedRamka = SelectedRamka;
        SetActive(CheckGO, true);
        // The comparison keeps the mark just switched on from being switched off when it is also
        // the cached one.
        if (!(_cacheCheckGO == CheckGO)) SetActive(_cacheCheckGO, false);
        _cacheCheckGO = CheckGO;
        SkinsController::Single()->SetNewSkinPlanet(NumSkin);
        SetActive(NewLabels, false);
        // Ends the new label for good: Awake shows it only while this key is 0.
        eng::Store::SetInt(StoreKeys::NewPlanet(NumSkin), 1);
        CameraManager::Single()->SetNewGradient();
        if (withSound) SoundController::PlaySound(Sounds::Button, 0.7f);
        return;
    }
    if (_heightCorrect) {
        WipeController::Single()->ShowWindowWipe(true);
        return;
    }
    SoundController::PlaySound(Sounds::Unavail, 0.6f);
}

void SkinPlanet::SelectPlanet(int n) {
    for (SkinPlanet* button : Extensions::FindObjectsOfTypeAll<SkinPlanet>())
        if (button->NumSkin == n) {
            // Goes through SelectSkin, so a planet that is reached but not open brings up the
            // world-move window instead of being selected.
            button->SelectSkin(false);
            return;
        }
}
