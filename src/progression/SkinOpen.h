#pragma once
// A rocket button of the skins panel: whether its rocket is open (by the record's height, by the
// world stage, by a force-open key, or from the first start), its lock, needed height, icon and new
// label, and the selection of its rocket. The unlock table and the selected button's frame live on
// in statics across scene loads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/SkinsController.h"

// Real-life rockets, shown only while their remote switch is on.
enum class SettingsRocketList : int32_t { None = 0, WW2 = 1, Falcon = 2, Apollo = 3 };

class SkinOpen : public eng::Component {
public:
    bool _AllOpen = false;     // always open
    bool OnlyBuy = false;      // opened only by its force-open key (or from the first start)
    bool DailyRocket = false;  // the special event's prize
    ListRockets ThisRocket = ListRockets::none;
    int32_t NeedPercentHeightOpen = 0;  // its unlock-table entry (set by the refresh)
    int32_t NeedHeightOpen = 0;         // displayed metres needed to open it by height (set by the refresh)
    // Index into the rocket skin list and the unlock table, and the value stored as the selection.
    int32_t NumberSkin = 0;
    eng::Handle<eng::GameObject> SelectedRamka;  // selection frame
    eng::Handle<eng::GameObject> CloseBox;       // shown while locked, with the needed height
    eng::Handle<eng::ui::Text> TextHeight;       // the needed height of a locked rocket
    eng::Handle<eng::ui::Image> RocketIcon;
    std::string RocketOnSprite;              // the icon's sprite once open
    eng::Handle<eng::GameObject> NewLabels;  // the "new" label
    int32_t WipeNumberOpen = 0;              // the world stage that opens it; 0: the world does not decide
    eng::Handle<eng::GameObject> LockGO;     // the lock overlay
    SettingsRocketList SettingRocket = SettingsRocketList::None;

    // The selected button's frame, shared by all buttons; a frame of an unloaded scene is absent.
    static inline eng::Handle<eng::GameObject> _cacheSelectedRamka;

    bool _skinOpen = false;

    // Unlock percentage of each rocket skin number (19 entries; -1: decided otherwise), built from
    // the settings on the first read of a run.
    static const std::vector<int32_t>& PercentHeight();
    // Any assignment rebuilds the table from the current settings at the next read; the value given
    // is ignored.
    static void SetPercentHeight(const std::vector<int32_t>& ignored = {});
    // The height the percentages refer to: the second planet's opening height, world units.
    static int32_t MaxHeight();

    // Creation: the first refresh. Enabling again: the switch, then a refresh while locked.
    void Awake() override;
    void OnEnable() override;

    // Recomputes the open state, lock, needed height, icon and new label.
    void Refresh();
    // Shows the button only while its real-life rocket's switch is on.
    void CheckEnableRocket();
    // The button's press.
    void SelectSkin();
    // Selects the rocket when it is open; a locked prize opens the special event's window.
    void SetSkin(bool sound);

    // The first rocket button, inactive ones included, with skin number `n` selects its rocket
    // silently; nothing when there is none.
    static void SelectRocket(int n);
    // Marks skin `n` as opened once ("OpenSaveRocket_" + n).
    static void OpenSaveRocket(int n);
    // Rockets open from the first start, whatever their height or world.
    static bool OpenFromFirstStart(ListRockets rocket);

private:
    static inline std::vector<int32_t> _percentHeight;
    bool _awake = false;
};
