/*
 * Decides whether a rocket button is open, draws its state and handles its selection. Refresh does
 * the deciding: it takes the height result first, lets the force-open key or the first-start list
 * override it, then lets the world stage replace it where one is set. SetSkin acts on the
 * resulting _skinOpen flag. The percentage table and the selected frame are static, so all buttons
 * share them, and RecordController reads the same table when it counts unlocks.
 */
#include "progression/SkinOpen.h"

#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "progression/DailyRewardController.h"
#include "services/SoundController.h"

namespace {

void SetActive(const eng::Handle<eng::GameObject>& handle, bool on) {
    if (eng::GameObject* o = handle.Get()) o->SetActive(on);
}

}  // namespace

// The returned reference is to the shared table itself, so SetPercentHeight empties it for a
// caller that still holds it. The position in the list is the skin number, so entries must not be
// reordered.
const std::vector<int32_t>& SkinOpen::PercentHeight() {
    if (_percentHeight.empty()) {
        using P = OutsideParameters;
        _percentHeight = {0,
                          P::HeightOpenRocket_1(),
                          P::HeightOpenRocket_2(),
                          P::HeightOpenRocket_3(),
                          P::HeightOpenRocket_4(),
                          P::HeightOpenRocket_5(),
                          P::HeightOpenRocket_6(),
                          P::HeightOpenRocket_7(),
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          -1,
                          P::RocketEnable_WW2() ? P::HeightOpenRocket_8() : -1,
                          P::RocketEnable_Falcon() ? P::HeightOpenRocket_9() : -1,
                          P::RocketEnable_Apollo() ? P::HeightOpenRocket_10() : -1};
    }
    return _percentHeight;
}

void SkinOpen::SetPercentHeight(const std::vector<int32_t>&) {
    _percentHeight.clear();
}

int32_t SkinOpen::MaxHeight() {
    return OutsideParameters::HeightOpenPlanet_2();
}

bool SkinOpen::OpenFromFirstStart(ListRockets rocket) {
    const int32_t id = static_cast<int32_t>(rocket);
    // The range test depends on the numeric order of ListRockets: a value placed between Rocket_1
    // and Rocket_Buy_1 becomes open from the first start.
    return rocket == ListRockets::Rocket_VIP || (id >= static_cast<int32_t>(ListRockets::Rocket_1) &&
                                                 id <= static_cast<int32_t>(ListRockets::Rocket_Buy_1));
}

void SkinOpen::Awake() {
    Refresh();
    _awake = true;
}

void SkinOpen::OnEnable() {
    // The creation's own refresh has just run.
    if (!_awake) return;
    if (SettingRocket != SettingsRocketList::None) CheckEnableRocket();
    // An open rocket is not judged again on enabling; a locked one is, as the record or a
    // force-open key may have changed meanwhile.
    if (!_skinOpen) Refresh();
}

void SkinOpen::CheckEnableRocket() {
    bool on = true;
    switch (SettingRocket) {
        case SettingsRocketList::WW2:
            on = OutsideParameters::RocketEnable_WW2();
            break;
        case SettingsRocketList::Falcon:
            on = OutsideParameters::RocketEnable_Falcon();
            break;
        case SettingsRocketList::Apollo:
            on = OutsideParameters::RocketEnable_Apollo();
            break;
        case SettingsRocketList::None:
            break;
    }
    gameObject()->SetActive(on);
}

void SkinOpen::Refresh() {
    if (SettingRocket != SettingsRocketList::None) CheckEnableRocket();
    SaveManager::AdaptiveOldSave();
    // Clears the opened-once mark of skin 0 on each refresh; the new-label step below leaves skin
    // 0 out too.
    eng::Store::SetInt(StoreKeys::OpenSaveRocket(0), 0);
    const int32_t unit = SkinsController::HeightUnit();
    if (eng::Store::GetInt(StoreKeys::NumSkin) == NumberSkin) {
        SetActive(SelectedRamka, true);
        // Remembered so that the next selection, made by another button, can switch this frame
        // off.
        _cacheSelectedRamka = SelectedRamka;
    }
    if (ThisRocket == ListRockets::Rocket_VIP && !_AllOpen) {
        _skinOpen = true;
        return;
    }

    // Stays 0 for OnlyBuy rockets, which skip the height test and keep _skinOpen as it was.
    int64_t needed = 0;
    if (!OnlyBuy) {
        const std::vector<int32_t>& table = PercentHeight();
        int32_t p = -1;
        if (NumberSkin >= 0 && static_cast<size_t>(NumberSkin) < table.size()) {
            p = table[static_cast<size_t>(NumberSkin)];
        } else {
            // Scene data fault: a height-decided button outside the table is decided otherwise.
            eng::Log::Warning("Rocket skin " + std::to_string(NumberSkin) + " has no unlock-table entry",
                              this);
        }
        NeedPercentHeightOpen = p;
        // Multiplied in 64 bits so a large percentage cannot overflow. An entry of -1 gives a
        // negative need: with a unit of 10, a reached height of 0 passes -10. Such a rocket
        // therefore counts as open here, and the world-stage branch below has to lock it.
        needed = static_cast<int64_t>(p) * unit;
        NeedHeightOpen = static_cast<int32_t>(needed);
        // Adds the height of earlier worlds to the current record, then converts to displayed
        // metres. With a record of 120, an old height of 300 and a ScoreX of 2, reached is 840.
        const int32_t reached =
            TruncToInt32((SaveManager::GetCurrentRecord() + SaveManager::GetOldHeight()) * Constant::ScoreX);
        _skinOpen = reached >= needed;
    }

    const bool forced = eng::Store::GetInt(StoreKeys::ForceOpen(ListRocketsName(ThisRocket))) == 1 ||
                        OpenFromFirstStart(ThisRocket);
    if (forced) _skinOpen = true;

    if (OnlyBuy) {
        SetActive(LockGO, !_skinOpen);
    } else if (WipeNumberOpen > 0) {
        // Replaces the height result completely, which is why forced is joined in again. A rocket
        // with WipeNumberOpen 2 stays locked at stage 1 however high the record is.
        _skinOpen = forced || SaveManager::GetCurrentWipe() >= WipeNumberOpen;
        SetActive(LockGO, !_skinOpen);
    }

    if (_AllOpen) {
        _skinOpen = true;
    } else if (!_skinOpen) {
        if (eng::ui::Text* text = TextHeight.Get()) text->SetText(Extensions::GetThiusendString(needed));
        return;
    }

    if (eng::ui::Image* icon = RocketIcon.Get()) icon->SetSprite(RocketOnSprite);
    SetActive(CloseBox, false);
    // The New key stays 0 until SetSkin selects the rocket, so the label returns on later loads
    // until then.
    if (NumberSkin != 0 && eng::Store::GetInt(StoreKeys::New(NumberSkin)) == 0) {
        OpenSaveRocket(NumberSkin);
        SetActive(NewLabels, true);
    }
}

void SkinOpen::SelectSkin() {
    SetSkin(true);
}

void SkinOpen::SetSkin(bool sound) {
    if (_skinOpen) {
        // Pressing the selected rocket again does nothing. The second test matters when both
        // handles are empty: they may compare equal, yet the rocket must still be selectable.
        if (SelectedRamka == _cacheSelectedRamka && _cacheSelectedRamka) return;
        SetActive(SelectedRamka, true);
        if (_cacheSelectedRamka != SelectedRamka) SetActive(_cacheSelectedRamka, false);
        _cacheSelectedRamka = SelectedRamka;
        SkinsController::Single()->SetNewSkin(NumberSkin);
        SkinsController::CurrentSkinRocket = ThisRocket;
        SetActive(NewLabels, false);
        eng::Store::SetInt(StoreKeys::New(NumberSkin), 1);
        if (sound) SoundController::PlaySound(Sounds::Button, 0.7f);
        return;
    }
    // A locked prize leads to the event window instead of the refusal sound.
    if (OnlyBuy && DailyRocket) {
        DailyRewardController::Single()->OpenWindow();
        return;
    }
    if (sound) SoundController::PlaySound(Sounds::Unavail, 0.6f);
}

void SkinOpen::SelectRocket(int n) {
    for (SkinOpen* button : Extensions::FindObjectsOfTypeAll<SkinOpen>())
        if (button->NumberSkin == n) {
            // Goes through SetSkin, so a locked rocket is not selected, and a locked prize opens
            // the event window instead.
            button->SetSkin(false);
            return;
        }
}

void SkinOpen::OpenSaveRocket(int n) {
    const std::string key = StoreKeys::OpenSaveRocket(n);
    if (eng::Store::GetInt(key) == 0) eng::Store::SetInt(key, 1);
}
