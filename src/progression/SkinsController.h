#pragma once
// The rocket and planet skins manager: it shows the stored rocket skin and hands it to the rocket,
// shows the stored planet skin, and answers the lookups of the record, the world move and the
// analytics from the buttons of the skins panels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

#include "frame/MonoSingleton.h"

// Rocket identities. The names are stored as they stand ("ForceOpen" + name) and sent as analytics
// ids, so they are spelled exactly as declared.
enum class ListRockets : int32_t {
    none = 0,
    Rocket_VIP = 1,
    Rocket_0 = 2,
    Rocket_1 = 3,
    Rocket_2 = 4,
    Rocket_3 = 5,
    Rocket_4 = 6,
    Rocket_5 = 7,
    Rocket_6 = 8,
    Rocket_7 = 9,
    Rocket_8 = 10,
    Rocket_9 = 11,
    Rocket_10 = 12,
    Rocket_World_1 = 13,
    Rocket_World_2 = 14,
    Rocket_World_3 = 15,
    Rocket_World_4 = 16,
    Rocket_World_5 = 17,
    Rocket_World_6 = 18,
    Rocket_World_7 = 19,
    Rocket_Unique_1 = 20,
    Rocket_Unique_2 = 21,
    Rocket_Unique_3 = 22,
    Rocket_Unique_4 = 23,
    Rocket_Unique_5 = 24,
    Rocket_Buy_1 = 25,
    Rocket_Buy_2 = 26,
};
// The enumerator name exactly as declared; a value outside the list gives its number as text.
std::string ListRocketsName(ListRockets rocket);

class SkinOpen;
class SkinPlanet;

class SkinsController : public MonoSingleton<SkinsController> {
public:
    // The holder of every rocket skin: its SkinBox components, inactive ones included, in hierarchy
    // order are the rocket skins by skin number.
    eng::Handle<eng::GameObject> SkinBox;
    // The planet skin objects by planet number.
    std::vector<eng::Handle<eng::GameObject>> SkinListPlanet;
    // The rocket and planet buttons that were active at the first frame, in hierarchy order.
    std::vector<eng::Handle<SkinOpen>> _skinsRocketDataList;
    std::vector<eng::Handle<SkinPlanet>> _skinsPlanetDataList;

    // Identity of the selected rocket; none until the first scene load of a run has picked it up.
    // Only a selection on the panel changes it afterwards (a world move stores a number only).
    static inline ListRockets CurrentSkinRocket = ListRockets::none;

    // Takes the active buttons, then shows the stored rocket and planet skins; the rocket gets its
    // skin here, before its flight tick first reads it.
    void Start() override;

    // Stores and shows rocket skin `n`.
    void SetNewSkin(int n);
    // Shows the stored rocket skin ("NumSkin") and hands it to the rocket.
    void SetCurrentSkinRocket();
    // Stores and shows planet skin `n`.
    void SetNewSkinPlanet(int n);
    // Shows the stored planet skin ("NumSkinPlanet").
    void SetCurrentSkinPlanet();

    // Name of the first listed rocket whose unlock percentage is `percentage`; "none" when there is
    // none.
    static std::string GetRocketID(int percentage);
    // The displayed height (metres) that rocket needs; 0 when there is none.
    static int32_t GetRocketHeight(int percentage);
    // The displayed height the planet of world stage `stage` needs; 0 when there is none.
    static int32_t GetPlanetHeight(int stage);
    // One percent of the second planet's displayed opening height, truncated twice.
    static int32_t HeightUnit();

    // The stored rocket skin number when it names a skin, else 0.
    int ValidRocketSkin() const;
};
