#pragma once
// The four upgrades that money buys between flights and the main-menu panel that sells them: what
// the next level costs, what a level gives (the values the rocket, the results, the world move and
// offline income read), how a level is bought (paid, or free after a rewarded video once its free
// offer is due) and which upgrades the panel shows as buyable. Rebuilt with every scene load; the
// free-offer counters live on in statics for the whole run.
#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "frame/MonoSingleton.h"

class AdRewardController;

// The upgrades, in panel order from Speed; the names go into stored keys.
enum class ListUpgrade : int32_t { None = 0, Speed = 1, Fuel = 2, Earn = 3, Offline = 4 };
// "None", "Speed", "Fuel", "Earn", "Offline".
std::string_view ListUpgradeName(ListUpgrade upgrade);

// What the panel reports of an upgrade: buyable, not buyable, or a level was just applied.
enum class ListStatArrow : int32_t { MoneyOn = 0, MoneyOff = 1, Bay = 2, None = 3 };

class UpgradeManager : public MonoSingleton<UpgradeManager> {
public:
    // ---- values ---------------------------------------------------------------------------------

    // Top speed in world units per second at full throttle. With `fullLevel` the panel's level
    // (speed level + 1); otherwise the flight level, which restarts after a world move: speed
    // level - level at the last move + 4 x world stage + 1.
    static void GetSpeed(float& speed, bool fullLevel);
    // Tank size in fuel units, with the levels counted as for the speed.
    static void GetFuel(float& fuel, bool fullLevel);
    // The earnings percentage: payouts are multiplied by (percentage + 100) / 100.
    static float GetEarnings();
    // Offline money per minute.
    static float GetMining();
    // The remote heat rates per flight tick, as the settings give them; no level enters.
    static void GetTemp(float& plus, float& minus);

    // Price of the next level, before rounding to what the panel shows. The amount compared with
    // money and charged is always Extensions::UpdatePriceNumber of it (ChargedPrice).
    static int64_t GetSpeedPrice();
    static int64_t GetFuelPrice();
    static int64_t GetEarningsPrice();
    static int64_t GetMiningPrice();
    // The price of `upgrade`'s next level (0 for None).
    static int64_t GetPrice(ListUpgrade upgrade);
    // The amount compared with money and charged for `upgrade`'s next level.
    static int64_t ChargedPrice(ListUpgrade upgrade);
    // The price formula on its own: four cost settings and the current level.
    static int64_t PriceFor(int32_t level, float firstConstant, float defaultCost, float secondConstant,
                            float multiplier);

    // ---- the panel ----------------------------------------------------------------------------

    // Raised with (state, upgrade): four times per ChangeActive in panel order, and with Bay when
    // a level was applied. The hint arrows listen.
    eng::Event<ListStatArrow, ListUpgrade> ChangeUpdate;

    eng::Handle<eng::ui::Text> LevelSpeedTitle, LevelFuelTitle, LevelEarningsTitle, LevelMiningTitle;
    eng::Handle<eng::ui::Text> LevelSpeed, LevelFuel, LevelEarnings, LevelMining;
    eng::Handle<eng::ui::Button> LevelSpeedButton, LevelFuelButton, LevelEarningsButton, LevelOfflineButton;
    eng::Handle<eng::ui::Text> CountUpgradeSpeed, CountUpgradeFuel, CountUpgradeEarnings, CountUpgradeMining;
    // Background of every upgrade that cannot be bought, and each buyable upgrade's own.
    std::string OffFonSprite, SpeedFonSprite, FielFonSprite, EarningsFonSprite, MiningFonSprite;
    eng::Handle<eng::ui::Image> SpeedFonImage, FuelFonImage, EarningsFonImage, MiningFonImage;
    // Title colour of an upgrade that cannot be bought.
    eng::Color _offColorTitle{0.55f, 0.58f, 0.62f, 1.0f};

    // Free-offer counters: -1 when the application starts, never stored, kept across loads.
    static inline int32_t CountFreeSpeed = -1;
    static inline int32_t CountFreeFuel = -1;
    static inline int32_t CountFreeEarn = -1;
    static inline int32_t CountFreeOffline = -1;
    // The counter of `upgrade` (None has none: nullptr).
    static int32_t* CountFree(ListUpgrade upgrade);

    // Each title's own colour and its outline, taken at creation.
    eng::Color _speedColorTitle, _fuelColorTitle, _earnColorTitle, _offlineColorTitle;
    eng::Handle<eng::ui::Outline> _outlineSpeedTitle, _outlineFuelTitle, _outlineEarningsTitle, _outlineMiningTitle;

    // The four value texts and price texts.
    void UpdateText();
    // Decides which upgrades can be bought and dresses the panel. (true, true) on the first frame,
    // (false, true) after a press that reached a level applier and after an offline credit,
    // (false, false) on connectivity reports.
    void ChangeActive(bool isStart, bool isFree);
    // Charges a paid level of price `price` (unrounded); false, nothing charged, when money is short.
    bool CheckPoint(int64_t price);

    // The buy buttons: a paid level at once, or the free-offer video when the offer is due.
    void UpgradeSpeedOn();
    void UpgradeFuelOn();
    void UpgradeEarningsOn();
    void UpgradeMiningOn();
    // The level appliers: true applies one paid level, false does nothing. A free level comes only
    // from a finished free-offer video, whose freeness was fixed when the video was asked for.
    // A level past the cap is refused either way.
    void UpgradeSpeedStart(bool apply);
    void UpgradeFuelStart(bool apply);
    void UpgradeEarningsStart(bool apply);
    void UpgradeOfflineStart(bool apply);

    // Connectivity reports refresh the panel (the argument is not used).
    void InternetCheck(bool online);
    // At launch the panel stops listening, so it is not refreshed during a flight.
    void LaunchBegun();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The free-offer counters back to the application start (tests).
    static void ResetForTests();

private:
    struct Slot;
    static const Slot& SlotOf(ListUpgrade upgrade);
    void UpgradeOn(ListUpgrade upgrade);
    // A finished free-offer video of one button, taken once.
    void FreeVideoResult(ListUpgrade upgrade, bool finished);
    void Unsubscribe();

    // Applies one level of `upgrade`: free, or paid when the money covers the rounded price.
    void ApplyLevel(ListUpgrade upgrade, bool free);

    // Per button (indexed by ListUpgrade): a free-offer video is waiting for its result.
    bool _freeVideoPending[5] = {false, false, false, false, false};
    // Where the connectivity reports come from, while listened to.
    eng::Handle<AdRewardController> _internetSource;
    bool _launchSubscribed = false;
};
