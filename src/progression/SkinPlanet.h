#pragma once
// A planet button of the skins panel: whether its world is open (by the world stage), whether the
// record has reached the next planet (then the button offers the world move), its height box, lock,
// icon, check mark and new label, and the selection of its planet. The opening-height table and the
// count of open planets are read by the end of a flight and the planet background.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkinPlanet : public eng::Component {
public:
    int32_t NumSkin = 0;    // the planet number: index of the height table and the planet skins
    int32_t WipeCount = 0;  // the world stage that opens it; 0: open from the start
    bool isSkinOpen = false;
    eng::Handle<eng::GameObject> SelectedRamka;  // selection frame
    eng::Handle<eng::GameObject> CloseBox;       // the needed height of a locked planet
    eng::Handle<eng::ui::Text> TextHeight;
    eng::Handle<eng::ui::Image> RocketIcon;
    std::string RocketOnSprite;  // the icon's sprite once open or reachable
    eng::Handle<eng::GameObject> NewLabels;
    eng::Handle<eng::GameObject> LockGO;
    eng::Handle<eng::GameObject> CheckGO;  // check mark of the selected planet
    int32_t NeedHeightOpen = 0;            // displayed metres at which the planet becomes reachable

    // Frame and check mark of the selected planet button, kept across scene loads.
    static inline eng::Handle<eng::GameObject> _cacheSelectedRamka;
    static inline eng::Handle<eng::GameObject> _cacheCheckGO;

    // Open planets that have a world-stage requirement, counted by the planet buttons at their
    // creation; back to 0 when a planet button is destroyed.
    static inline int32_t CurrentOpen = 0;

    bool _heightCorrect = false;  // locked, but the record has reached its needed height

    // Opening height of each planet in world units, from the current world's base: { 0, planet 2,
    // ..., planet 8 }. Built from the settings on the first read of a run.
    static const std::vector<int32_t>& HeightOpen();
    // Any assignment rebuilds the table from the current settings at the next read; the value given
    // is ignored.
    static void SetHeightOpen(const std::vector<int32_t>& ignored = {});

    // Creation: open state, needed height, icon and the count of open planets.
    void Awake() override;
    // First frame, once every planet is counted: planets beyond the next one show the lock.
    void Start() override;
    void OnDestroy() override;

    // The button's press: selects an open planet, or offers the world move for a reachable one.
    void SelectSkin(bool withSound);
    // The first planet button, inactive ones included, with planet number `n` selects its planet
    // silently; nothing when there is none.
    static void SelectPlanet(int n);

private:
    static inline std::vector<int32_t> _heightOpen;
    bool _iconOn = false;
};
