#pragma once
// The rocket and planet skins manager. So far only what the height record and the analytics read
// is here: the identity of the selected rocket, and the lookups from an unlock percentage to the
// rocket it opens and the displayed height it needs. Until the skins panel brings its buttons, the
// panel's rocket list is a fixed one in skin-number order (RocketOfSkin).
#include <cstdint>
#include <string>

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

class SkinsController : public MonoSingleton<SkinsController> {
public:
    // Identity of the selected rocket; none until the first scene load of a run has picked it up.
    // Only a selection on the panel changes it afterwards.
    static inline ListRockets CurrentSkinRocket = ListRockets::none;

    // Number of rocket skins in the list (skin numbers 0 .. kRocketSkins - 1).
    static constexpr int kRocketSkins = 26;
    // The rocket of a skin number; none outside the list.
    static ListRockets RocketOfSkin(int skinNumber);

    // Name of the first listed rocket whose unlock percentage is `percentage`; "none" when there is
    // none.
    static std::string GetRocketID(int percentage);
    // The displayed height (metres) that rocket needs; 0 when there is none.
    static int32_t GetRocketHeight(int percentage);
    // One percent of the second planet's displayed opening height, truncated twice.
    static int32_t HeightUnit();

    // Takes the identity of the stored rocket skin ("NumSkin") on the first load of a run.
    void Start() override;
};
