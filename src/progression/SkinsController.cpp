/*
 * Turns the stored skin numbers into one visible rocket skin and one visible planet, and answers
 * lookups from the buttons of the skins panels. Start collects the active buttons first and then
 * shows both stored skins. The SetNew methods write the store and call the matching SetCurrent
 * method, which reads the number back, so the store is the single source of the selection. The
 * static lookups go through Single() and the button lists, and fall back to "none" or 0 when
 * nothing matches.
 */
#include "progression/SkinsController.h"

#include <array>
#include <limits>
#include <string_view>

#include "data/Numbers.h"
#include "data/StoreKeys.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "flight/MainObject.h"
#include "flight/SkinBox.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"

namespace {

// Indexed by the enum's value, so the order must follow ListRockets exactly: value 1 gives
// "Rocket_VIP" and value 2 gives "Rocket_0". A new enumerator needs its name at the same position
// and a larger array size.
constexpr std::array<std::string_view, 27> kNames = {"none",
                                                     "Rocket_VIP",
                                                     "Rocket_0",
                                                     "Rocket_1",
                                                     "Rocket_2",
                                                     "Rocket_3",
                                                     "Rocket_4",
                                                     "Rocket_5",
                                                     "Rocket_6",
                                                     "Rocket_7",
                                                     "Rocket_8",
                                                     "Rocket_9",
                                                     "Rocket_10",
                                                     "Rocket_World_1",
                                                     "Rocket_World_2",
                                                     "Rocket_World_3",
                                                     "Rocket_World_4",
                                                     "Rocket_World_5",
                                                     "Rocket_World_6",
                                                     "Rocket_World_7",
                                                     "Rocket_Unique_1",
                                                     "Rocket_Unique_2",
                                                     "Rocket_Unique_3",
                                                     "Rocket_Unique_4",
                                                     "Rocket_Unique_5",
                                                     "Rocket_Buy_1",
                                                     "Rocket_Buy_2"};

// The listed rocket buttons, or none before the manager's first frame.
std::vector<SkinOpen*> RocketButtons() {
    // Buttons that no longer exist are skipped, so callers get no null pointers; the list order is
    // kept, which decides who wins in a first-match search.
    std::vector<SkinOpen*> out;
    for (const auto& h : SkinsController::Single()->_skinsRocketDataList)
        if (SkinOpen* b = h.Get()) out.push_back(b);
    return out;
}

// When several buttons share a percentage the earliest in the list wins; null when none has it.
SkinOpen* FirstWithPercent(int percentage) {
    for (SkinOpen* b : RocketButtons())
        if (b->NeedPercentHeightOpen == percentage) return b;
    return nullptr;
}

// Keeps only objects active in the hierarchy at the moment of the call; a button activated later
// does not join a list already taken.
template <class T>
std::vector<eng::Handle<T>> ActiveButtons() {
    std::vector<eng::Handle<T>> out;
    for (T* b : Extensions::FindObjectsOfTypeAll<T>())
        if (b->gameObject()->activeInHierarchy()) out.emplace_back(b);
    return out;
}

// The true argument includes inactive skins. It is needed because SetCurrentSkinRocket leaves just
// one active, and without the others the skin numbers would no longer match the positions.
std::vector<SkinBox*> RocketSkins(eng::GameObject* holder) {
    return holder ? holder->GetComponentsInChildren<SkinBox>(true) : std::vector<SkinBox*>{};
}

}  // namespace

std::string ListRocketsName(ListRockets rocket) {
    const int32_t i = static_cast<int32_t>(rocket);
    // The sign is tested before the cast, since a negative number would become a huge index. A
    // value of 27 is past the end and gives "27".
    if (i < 0 || static_cast<size_t>(i) >= kNames.size()) return std::to_string(i);
    return std::string(kNames[static_cast<size_t>(i)]);
}

int32_t SkinsController::HeightUnit() {
    // The first truncation makes a whole displayed height, the second a whole percent of it: 12345
    // gives 123.45 and so 123.
    const int32_t displayed = TruncToInt32(Constant::ScoreX * static_cast<float>(SkinOpen::MaxHeight()));
    return TruncToInt32(static_cast<float>(displayed) / 100.0f);
}

std::string SkinsController::GetRocketID(int percentage) {
    SkinOpen* b = FirstWithPercent(percentage);
    return b ? ListRocketsName(b->ThisRocket) : std::string("none");
}

int32_t SkinsController::GetRocketHeight(int percentage) {
    SkinOpen* b = FirstWithPercent(percentage);
    return b ? b->NeedHeightOpen : 0;
}

int32_t SkinsController::GetPlanetHeight(int stage) {
    for (const auto& h : Single()->_skinsPlanetDataList)
        if (SkinPlanet* p = h.Get())
            if (p->WipeCount == stage) return p->NeedHeightOpen;
    return 0;
}

void SkinsController::Start() {
    // Both lists come before the skins are shown, because SetCurrentSkinRocket searches the rocket
    // buttons for the identity of the stored skin.
    _skinsRocketDataList = ActiveButtons<SkinOpen>();
    _skinsPlanetDataList = ActiveButtons<SkinPlanet>();
    SetCurrentSkinRocket();
    SetCurrentSkinPlanet();
}

// With five skins the numbers 0 to 4 pass. The fallback 0 is returned even when there are no skins
// at all, so a caller that indexes with it must rule out an empty list first. The stored number
// itself is left as it is.
int SkinsController::ValidRocketSkin() const {
    const int n = eng::Store::GetInt(StoreKeys::NumSkin);
    const size_t count = RocketSkins(SkinBox.Get()).size();
    if (n >= 0 && static_cast<size_t>(n) < count) return n;
    eng::Log::Warning("Stored rocket skin " + std::to_string(n) + " names no skin; the default is shown",
                      this);
    return 0;
}

void SkinsController::SetNewSkin(int n) {
    // Stored before showing, because the next call takes its number from the store. The range is
    // checked there, not here.
    eng::Store::SetInt(StoreKeys::NumSkin, n);
    SetCurrentSkinRocket();
}

void SkinsController::SetCurrentSkinRocket() {
    const std::vector<::SkinBox*> skins = RocketSkins(SkinBox.Get());
    if (skins.empty()) return;
    for (::SkinBox* s : skins) s->gameObject()->SetActive(false);
    // A valid index into skins: the list is not empty, and ValidRocketSkin counts the skins of the
    // same holder.
    const int n = ValidRocketSkin();
    ::SkinBox* skin = skins[static_cast<size_t>(n)];
    skin->gameObject()->SetActive(true);
    if (MainObject* rocket = MainObject::Single()) rocket->Skin = skin;
    // Filled in only while it is still none. The field is static and outlives this object, so a
    // later scene load or SetNewSkin keeps the identity already held.
    if (CurrentSkinRocket == ListRockets::none)
        for (SkinOpen* b : RocketButtons())
            if (b->NumberSkin == n) {
                CurrentSkinRocket = b->ThisRocket;
                break;
            }
}

void SkinsController::SetNewSkinPlanet(int n) {
    eng::Store::SetInt(StoreKeys::NumSkinPlanet, n);
    SetCurrentSkinPlanet();
}

void SkinsController::SetCurrentSkinPlanet() {
    if (SkinListPlanet.empty()) return;
    for (const auto& h : SkinListPlanet)
        if (eng::GameObject* o = h.Get()) o->SetActive(false);
    int n = eng::Store::GetInt(StoreKeys::NumSkinPlanet);
    if (n < 0 || static_cast<size_t>(n) >= SkinListPlanet.size()) {
        eng::Log::Warning("Stored planet skin " + std::to_string(n) + " names no planet; the first is shown",
                          this);
        // Position 0 exists because an empty list returned at the top; the bad number stays in the
        // store.
        n = 0;
    }
    if (eng::GameObject* o = SkinListPlanet[static_cast<size_t>(n)].Get()) o->SetActive(true);
}
