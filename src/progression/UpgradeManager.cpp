/*
 * Runs the four upgrades of the main menu: their values, prices, buttons and purchases. SlotOf
 * gives the table row that holds what differs between them, so the panel and buying code is
 * written once. A press goes through UpgradeOn, which either pays or asks for a reward video, and
 * both paths end in ApplyLevel, where the level is stored and the rocket, texts and buttons are
 * refreshed. The static counters of unaffordable menu starts decide when a video offer is due;
 * ChangeActive raises them and both it and ApplyLevel reset them.
 */
#include "progression/UpgradeManager.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <string>

#include "data/NumberText.h"
#include "data/Numbers.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/UpgradePrice.h"
#include "flight/MainObject.h"
#include "frame/Extensions.h"
#include "frame/SafetyAction.h"
#include "progression/FreeUpgradeController.h"
#include "progression/LearnUpgradeController.h"
#include "progression/UICounts.h"
#include "services/AdRewardController.h"
#include "services/AnalyticEventsController.h"
#include "services/SoundController.h"
#include "services/StatisticController.h"

// A value outside the list leaves the switch and gives an empty view, while None gives its own
// name.
std::string_view ListUpgradeName(ListUpgrade upgrade) {
    switch (upgrade) {
        case ListUpgrade::None:
            return "None";
        case ListUpgrade::Speed:
            return "Speed";
        case ListUpgrade::Fuel:
            return "Fuel";
        case ListUpgrade::Earn:
            return "Earn";
        case ListUpgrade::Offline:
            return "Offline";
    }
    return {};
}

// Everything that differs between the four upgrades, so that each step is written once.
struct UpgradeManager::Slot {
    ListUpgrade upgrade;
    // Plain function pointers, so level, cap, price and threshold are read afresh at each use and
    // never cached in the row.
    int32_t (*level)();
    void (*setLevel)(int32_t);
    int32_t (*cap)();
    int64_t (*price)();
    // Once the counter reaches this number, the next level is offered for a video.
    int32_t (*threshold)();
    // Points at the static counter of this upgrade, so a change made through the row is seen by
    // CountFree too.
    int32_t* counter;
    // ApplyLevel adds " (FREE)" to this name for a level won by video.
    const char* appEvent;
    const char* analyticsId;
    // Pointers to members, because the rows are shared and static while the widgets belong to an
    // instance; they are resolved with this->*.
    eng::Handle<eng::ui::Text> UpgradeManager::*title;
    eng::Handle<eng::ui::Text> UpgradeManager::*value;
    eng::Handle<eng::ui::Button> UpgradeManager::*button;
    eng::Handle<eng::ui::Text> UpgradeManager::*priceText;
    eng::Handle<eng::ui::Image> UpgradeManager::*fonImage;
    std::string UpgradeManager::*fonSprite;
    // The colour the title had at Awake, given back whenever the upgrade is buyable.
    eng::Color UpgradeManager::*titleColor;
    eng::Handle<eng::ui::Outline> UpgradeManager::*titleOutline;
    // Called with the counter to update the offer's indicator for this upgrade.
    void (FreeUpgradeController::*freeIndicator)(int32_t);
};

namespace {
constexpr std::array<ListUpgrade, 4> kPanelOrder = {ListUpgrade::Speed, ListUpgrade::Fuel, ListUpgrade::Earn,
                                                    ListUpgrade::Offline};
constexpr float kSoundVolume = 0.7f;

// Level counts in 64 bits: a damaged save or remote value must not overflow on the way.
int64_t FlightLevel(int32_t level, int32_t levelAtLastMove) {
    // Levels gained since the last world move, plus four for each move made, plus one. With level
    // 12, level 10 at the last move and 2 moves: 2 + 8 + 1 = 11. The first operand is widened, so
    // the subtraction is done in 64 bits.
    return static_cast<int64_t>(level) - levelAtLastMove +
           4 * static_cast<int64_t>(SaveManager::GetCurrentWipe()) + 1;
}

// Stays at the maximum, since signed overflow is undefined and a wrapped count would withdraw the
// offer.
int32_t Increment(int32_t count) {
    return count == std::numeric_limits<int32_t>::max() ? count : count + 1;
}

std::string SpeedText() {
    float speed = 0.0f;
    UpgradeManager::GetSpeed(speed, true);
    // Scaling and offset are for display only. A speed of 10.25 gives 1025 - 20 = 1005, split into
    // 1 and 5 and shown as "1 005 mph".
    const float v = speed * 100.0f - 20.0f;
    const int64_t thousands = TruncToInt64(v) / 1000;
    const int64_t rest = TruncToInt64(v - static_cast<float>(thousands * 1000));
    std::string digits = std::to_string(std::llabs(rest));
    // Zeros keep the group three digits wide; without them 1005 would read "1 5".
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return std::to_string(thousands) + " " + (rest < 0 ? "-" : "") + digits + " mph";
}

std::string FuelText() {
    float fuel = 0.0f;
    UpgradeManager::GetFuel(fuel, true);
    // The 3 is added to the shown text only, and the fraction is cut: 20.5 shows "23 kgal".
    return std::to_string(TruncToInt64(fuel + 3.0f)) + " kgal";
}

std::string EarningsText() {
    return "+" + NumberText::FormatFloat(UpgradeManager::GetEarnings()) + "%";
}

std::string MiningText() {
    return "+$" + std::to_string(TruncToInt64(UpgradeManager::GetMining())) + "/min";
}
}  // namespace

// ---- values -------------------------------------------------------------------------------------

void UpgradeManager::GetSpeed(float& speed, bool fullLevel) {
    const int32_t level = SaveManager::GetSpeedUpdate();
    // The full level is what the panel shows, and the other branch discounts levels from before
    // the last world move. Stored level 12 gives 13 here, against 11 in the FlightLevel example.
    // The added 1 means level 0 already has one increase.
    const int64_t n =
        fullLevel ? static_cast<int64_t>(level) + 1 : FlightLevel(level, SaveManager::GetOldSpeedUpdate());
    speed = OutsideParameters::FirstConstantSpeed() *
            (OutsideParameters::DefaultSpeed() + OutsideParameters::IncreaseSpeed() * static_cast<float>(n));
}

// Works like GetSpeed, with the fuel level, the fuel level at the last move and the fuel
// constants.
void UpgradeManager::GetFuel(float& fuel, bool fullLevel) {
    const int32_t level = SaveManager::GetFuelUpdate();
    const int64_t n =
        fullLevel ? static_cast<int64_t>(level) + 1 : FlightLevel(level, SaveManager::GetOldFuelUpdate());
    fuel = OutsideParameters::FirstConstantFuel() *
           (OutsideParameters::DefaultFuel() + OutsideParameters::IncreaseFuel() * static_cast<float>(n));
}

// A percentage that callers add to 100. Unlike speed and fuel there is no added 1, so level 0
// gives just the default.
float UpgradeManager::GetEarnings() {
    return OutsideParameters::DefaultEarn() +
           OutsideParameters::IncreaseEarn() * static_cast<float>(SaveManager::GetEarnUpdate());
}

float UpgradeManager::GetMining() {
    // The increase grows with the square: level 3 gives n = 4 and a factor of 16. In 64 bits even
    // the highest 32-bit level fits, as its square is 2 to the power 62.
    const int64_t n = static_cast<int64_t>(SaveManager::GetOfflineUpdate()) + 1;
    return OutsideParameters::FirstConstantOffline() *
           (OutsideParameters::DefaultOffline() +
            OutsideParameters::IncreaseOffline() * static_cast<float>(n * n));
}

void UpgradeManager::GetTemp(float& plus, float& minus) {
    plus = OutsideParameters::OverheatSpeed();
    minus = OutsideParameters::OverheatCooldownSpeed();
}

// The four price getters go through here, so the floor of 0 holds for each of them.
int64_t UpgradeManager::PriceFor(int32_t level, float firstConstant, float defaultCost, float secondConstant,
                                 float multiplier) {
    const int64_t price = UpgradePriceFormula(level, firstConstant, defaultCost, secondConstant, multiplier);
    // Bad remote values can make the formula negative; a price never pays the player.
    return price < 0 ? 0 : price;
}

// Worked out from the stored level at each call, so it must be read before a purchase raises that
// level if the price of that purchase is wanted.
int64_t UpgradeManager::GetSpeedPrice() {
    return PriceFor(SaveManager::GetSpeedUpdate(), OutsideParameters::FirstConstantCostSpeed(),
                    OutsideParameters::DefaultCostSpeed(), OutsideParameters::SecondConstantCostSpeed(),
                    OutsideParameters::MultiplierSpeed());
}

int64_t UpgradeManager::GetFuelPrice() {
    return PriceFor(SaveManager::GetFuelUpdate(), OutsideParameters::FirstConstantCostFuel(),
                    OutsideParameters::DefaultCostFuel(), OutsideParameters::SecondConstantCostFuel(),
                    OutsideParameters::MultiplierFuel());
}

int64_t UpgradeManager::GetEarningsPrice() {
    return PriceFor(SaveManager::GetEarnUpdate(), OutsideParameters::FirstConstantCostEarn(),
                    OutsideParameters::DefaultCostEarn(), OutsideParameters::SecondConstantCostEarn(),
                    OutsideParameters::MultiplierEarn());
}

int64_t UpgradeManager::GetMiningPrice() {
    return PriceFor(SaveManager::GetOfflineUpdate(), OutsideParameters::FirstConstantCostOffline(),
                    OutsideParameters::DefaultCostOffline(), OutsideParameters::SecondConstantCostOffline(),
                    OutsideParameters::MultiplierOffline());
}

const UpgradeManager::Slot& UpgradeManager::SlotOf(ListUpgrade upgrade) {
    // Built once, at the first call. The rows must stand in the order of the enum's values,
    // because the lookup below uses the value minus one as the index.
    static const std::array<Slot, 4> kSlots = {{
        {ListUpgrade::Speed, &SaveManager::GetSpeedUpdate, &SaveManager::SetSpeedUpdate,
         &OutsideParameters::MaxLevelSpeed, &UpgradeManager::GetSpeedPrice,
         &OutsideParameters::CountToFreeSpeed, &CountFreeSpeed, "Upgrade Speed", "speed",
         &UpgradeManager::LevelSpeedTitle, &UpgradeManager::LevelSpeed, &UpgradeManager::LevelSpeedButton,
         &UpgradeManager::CountUpgradeSpeed, &UpgradeManager::SpeedFonImage, &UpgradeManager::SpeedFonSprite,
         &UpgradeManager::_speedColorTitle, &UpgradeManager::_outlineSpeedTitle,
         &FreeUpgradeController::UpdateFreeIndicatorSpeed},
        {ListUpgrade::Fuel, &SaveManager::GetFuelUpdate, &SaveManager::SetFuelUpdate,
         &OutsideParameters::MaxLevelFuel, &UpgradeManager::GetFuelPrice, &OutsideParameters::CountToFreeFuel,
         &CountFreeFuel, "Upgrade Fuel", "fuel", &UpgradeManager::LevelFuelTitle, &UpgradeManager::LevelFuel,
         &UpgradeManager::LevelFuelButton, &UpgradeManager::CountUpgradeFuel, &UpgradeManager::FuelFonImage,
         &UpgradeManager::FielFonSprite, &UpgradeManager::_fuelColorTitle, &UpgradeManager::_outlineFuelTitle,
         &FreeUpgradeController::UpdateFreeIndicatorFuel},
        {ListUpgrade::Earn, &SaveManager::GetEarnUpdate, &SaveManager::SetEarnUpdate,
         &OutsideParameters::MaxLevelEarning, &UpgradeManager::GetEarningsPrice,
         &OutsideParameters::CountToFreeEarn, &CountFreeEarn, "Upgrade Earnings", "earnings",
         &UpgradeManager::LevelEarningsTitle, &UpgradeManager::LevelEarnings,
         &UpgradeManager::LevelEarningsButton, &UpgradeManager::CountUpgradeEarnings,
         &UpgradeManager::EarningsFonImage, &UpgradeManager::EarningsFonSprite,
         &UpgradeManager::_earnColorTitle, &UpgradeManager::_outlineEarningsTitle,
         &FreeUpgradeController::UpdateFreeIndicatorEarn},
        {ListUpgrade::Offline, &SaveManager::GetOfflineUpdate, &SaveManager::SetOfflineUpdate,
         &OutsideParameters::MaxLevelOffline, &UpgradeManager::GetMiningPrice,
         &OutsideParameters::CountToFreeOffline, &CountFreeOffline, "Upgrade Mining", "offline",
         &UpgradeManager::LevelMiningTitle, &UpgradeManager::LevelMining, &UpgradeManager::LevelOfflineButton,
         &UpgradeManager::CountUpgradeMining, &UpgradeManager::MiningFonImage,
         &UpgradeManager::MiningFonSprite, &UpgradeManager::_offlineColorTitle,
         &UpgradeManager::_outlineMiningTitle, &FreeUpgradeController::UpdateFreeIndicatorOffline},
    }};
    // None and values outside the list land on the first row, Speed, and not on an error. A caller
    // that must tell them apart asks CountFree, as GetPrice does.
    const auto index = static_cast<int32_t>(upgrade) - 1;
    return kSlots[index >= 0 && index < 4 ? static_cast<size_t>(index) : 0];
}

int64_t UpgradeManager::GetPrice(ListUpgrade upgrade) {
    if (!CountFree(upgrade)) return 0;  // None, or a value outside the list
    return SlotOf(upgrade).price();
}

// Uses the same rounding as CheckPoint, so the amount given here is the one that a purchase takes.
int64_t UpgradeManager::ChargedPrice(ListUpgrade upgrade) {
    return Extensions::UpdatePriceNumber(GetPrice(upgrade));
}

// Null marks None or an unknown value; GetPrice relies on that.
int32_t* UpgradeManager::CountFree(ListUpgrade upgrade) {
    switch (upgrade) {
        case ListUpgrade::Speed:
            return &CountFreeSpeed;
        case ListUpgrade::Fuel:
            return &CountFreeFuel;
        case ListUpgrade::Earn:
            return &CountFreeEarn;
        case ListUpgrade::Offline:
            return &CountFreeOffline;
        default:
            return nullptr;
    }
}

// From -1 the first unaffordable menu start brings a counter to 0, so it takes one start more to
// reach a threshold than from 0.
void UpgradeManager::ResetForTests() {
    CountFreeSpeed = CountFreeFuel = CountFreeEarn = CountFreeOffline = -1;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void UpgradeManager::Awake() {
    for (ListUpgrade upgrade : kPanelOrder) {
        const Slot& slot = SlotOf(upgrade);
        // Title colours are saved before Start first calls ChangeActive, which overwrites them;
        // read later, the off colour could be kept as the normal one.
        if (eng::ui::Text* title = (this->*slot.title).Get()) {
            this->*slot.titleColor = title->color();
            this->*slot.titleOutline = title->gameObject()->GetComponent<eng::ui::Outline>();
        }
    }
    // Precedes UpdateText and the rocket's refresh, so that both come after the save has been
    // adapted.
    SaveManager::AdaptiveOldSave();
    UpdateText();
    if (MainObject* rocket = MainObject::Single()) rocket->RefreshUpgrade();
}

void UpgradeManager::Start() {
    // One menu start: this is where the free-offer counters count.
    ChangeActive(true, true);
    AdRewardController* ads = AdRewardController::Single();
    ads->InternetChanges.Add(this, &UpgradeManager::InternetCheck);
    // Remembers the very object subscribed to, so that Unsubscribe leaves that one and does not
    // have to ask for the singleton again.
    _internetSource = ads;
    MainObject::LaunchBeganAction.Add(this, &UpgradeManager::LaunchBegun);
    _launchSubscribed = true;
}

// Reached from the launch and again from OnDestroy. The cleared handle and flag make the second
// call do nothing.
void UpgradeManager::Unsubscribe() {
    if (AdRewardController* ads = _internetSource.Get())
        ads->InternetChanges.Remove(this, &UpgradeManager::InternetCheck);
    _internetSource = nullptr;
    if (_launchSubscribed) MainObject::LaunchBeganAction.Remove(this, &UpgradeManager::LaunchBegun);
    _launchSubscribed = false;
}

// From the launch on, connection changes no longer refresh the panel.
void UpgradeManager::LaunchBegun() {
    Unsubscribe();
}

// The argument is not needed, because ChangeActive asks for the video's availability itself. The
// first false keeps a connection change from counting as a menu start.
void UpgradeManager::InternetCheck(bool) {
    ChangeActive(false, false);
}

void UpgradeManager::OnDestroy() {
    Unsubscribe();
    MonoSingleton<UpgradeManager>::OnDestroy();
}

// ---- the panel ----------------------------------------------------------------------------------

void UpgradeManager::UpdateText() {
    for (ListUpgrade upgrade : kPanelOrder) {
        const Slot& slot = SlotOf(upgrade);
        if (eng::ui::Text* value = (this->*slot.value).Get()) {
            // Only the wording of the value differs here; Offline takes the default branch, as the
            // loop has just the four upgrades of kPanelOrder.
            switch (upgrade) {
                case ListUpgrade::Speed:
                    value->SetText(SpeedText());
                    break;
                case ListUpgrade::Fuel:
                    value->SetText(FuelText());
                    break;
                case ListUpgrade::Earn:
                    value->SetText(EarningsText());
                    break;
                default:
                    value->SetText(MiningText());
                    break;
            }
        }
        if (eng::ui::Text* price = (this->*slot.priceText).Get()) {
            // The unrounded price: the K/M/B cut of the text shows the rounded amount anyway.
            price->SetText(slot.level() >= slot.cap() ? std::string("Max level")
                                                      : "$ " + Extensions::GetThiusendString(slot.price()));
        }
    }
}

// Decides for each upgrade whether its button can be pressed, and repaints it to match. isStart
// marks a menu start, which raises the offer counters and the learning counts; isFree selects
// between updating the offer indicators and calling ChangeOffIcon.
void UpgradeManager::ChangeActive(bool isStart, bool isFree) {
    const int64_t money = SaveManager::GetMoney();
    for (ListUpgrade upgrade : kPanelOrder) {
        const Slot& slot = SlotOf(upgrade);
        int32_t& counter = *slot.counter;
        int64_t price = slot.price();
        // Counts a menu start on which the unrounded price is out of reach. It comes before the
        // offer test below, so the start that reaches the threshold can already show the offer.
        if (isStart && money < price) counter = Increment(counter);
        // From here on the price is rounded as in CheckPoint, so a button lit as affordable
        // matches what the purchase will ask for.
        price = Extensions::UpdatePriceNumber(price);
        const bool affordable = money >= price;
        // With threshold 3, counter 3, money 80 and price 100 the button is on only if a video is
        // available. At the cap it is off whatever the money. Availability is asked for only when
        // the level is unaffordable and the offer is due.
        const bool buyable =
            slot.level() < slot.cap() &&
            (affordable || (counter >= slot.threshold() &&
                            AdRewardController::isAvailableReward(ListRewardAds::reward_upgrade)));
        eng::ui::Image* fon = (this->*slot.fonImage).Get();
        eng::ui::Text* title = (this->*slot.title).Get();
        eng::ui::Button* button = (this->*slot.button).Get();
        if (buyable) {
            if (fon) fon->SetSprite(this->*slot.fonSprite);
            SafetyAction::SafeInvoke(ChangeUpdate, ListStatArrow::MoneyOn, upgrade);
            if (isStart) LearnUpgradeController::IncrementCount(upgrade);
            // Being able to pay ends the wait for an offer. A level buyable only by video keeps
            // its counter, because UpgradeOn reads it to choose the video over a payment.
            if (affordable) counter = 0;
            if (title) title->SetColor(this->*slot.titleColor);
            if (button) button->SetInteractable(true);
        } else {
            if (fon) fon->SetSprite(OffFonSprite);
            SafetyAction::SafeInvoke(ChangeUpdate, ListStatArrow::MoneyOff, upgrade);
            if (title) title->SetColor(_offColorTitle);
            if (button) button->SetInteractable(false);
        }
        // Follows the title's colour, so it has to come after both branches have set it.
        if (eng::ui::Outline* outline = (this->*slot.titleOutline).Get(); outline && title)
            outline->SetEffectColor(title->color());
    }
    FreeUpgradeController* free = FreeUpgradeController::Single();
    if (isFree) {
        for (ListUpgrade upgrade : kPanelOrder) {
            // A second loop, so the indicators get the counters after the first loop has raised or
            // reset them. Upgrades at their cap are left out.
            const Slot& slot = SlotOf(upgrade);
            if (slot.level() < slot.cap()) (free->*slot.freeIndicator)(*slot.counter);
        }
    } else {
        free->ChangeOffIcon();
    }
}

// Takes the rounded price if the money covers it. Exactly enough passes: 500 against 500 leaves 0.
// On false neither the save nor the label has changed.
bool UpgradeManager::CheckPoint(int64_t price) {
    const int64_t charged = Extensions::UpdatePriceNumber(price);
    const int64_t money = SaveManager::GetMoney();
    if (money < charged) return false;
    // Negated, because SetMoney adds its argument to the total.
    SaveManager::SetMoney(-charged);
    UICounts::Single()->UpdateTotalScore(false);
    return true;
}

// ---- buying -------------------------------------------------------------------------------------

void UpgradeManager::UpgradeSpeedOn() {
    UpgradeOn(ListUpgrade::Speed);
}
void UpgradeManager::UpgradeFuelOn() {
    UpgradeOn(ListUpgrade::Fuel);
}
void UpgradeManager::UpgradeEarningsOn() {
    UpgradeOn(ListUpgrade::Earn);
}
void UpgradeManager::UpgradeMiningOn() {
    UpgradeOn(ListUpgrade::Offline);
}

// The Start variants go straight to a paid level, without looking at the offer counter; false does
// nothing.
void UpgradeManager::UpgradeSpeedStart(bool apply) {
    if (apply) ApplyLevel(ListUpgrade::Speed, false);
}
void UpgradeManager::UpgradeFuelStart(bool apply) {
    if (apply) ApplyLevel(ListUpgrade::Fuel, false);
}
void UpgradeManager::UpgradeEarningsStart(bool apply) {
    if (apply) ApplyLevel(ListUpgrade::Earn, false);
}
void UpgradeManager::UpgradeOfflineStart(bool apply) {
    if (apply) ApplyLevel(ListUpgrade::Offline, false);
}

void UpgradeManager::UpgradeOn(ListUpgrade upgrade) {
    const Slot& slot = SlotOf(upgrade);
    // Below the threshold the level is paid for. ChangeActive sets the counter of an affordable,
    // uncapped upgrade to 0, so with a positive threshold a level affordable at the last refresh
    // takes this path.
    if (*slot.counter < slot.threshold()) {
        ApplyLevel(upgrade, false);
        return;
    }
    // The offer is due: the level comes from a video. One video per button at a time, so a second
    // press while the first video runs cannot stack a second grant on one result.
    const auto index = static_cast<size_t>(upgrade);
    // Indexed by the enum's value itself, not by the value minus one as in SlotOf.
    if (_freeVideoPending[index]) return;
    AdRewardController* ads = AdRewardController::Single();
    // If no video starts, the pending flag stays false and the button can be tried again.
    if (!ads->ShowRewardAd(ListRewardAds::reward_upgrade)) return;
    _freeVideoPending[index] = true;
    // The event carries only whether the video finished, so the upgrade is captured here to bring
    // the result back to the right button.
    ads->VideoCompleted.Add(
        eng::Callback<bool>::Bind(this, static_cast<int>(index),
                                  [this, upgrade](bool finished) { FreeVideoResult(upgrade, finished); }));
}

void UpgradeManager::FreeVideoResult(ListUpgrade upgrade, bool finished) {
    // Cleared for an unfinished video too, otherwise this button could not start another one.
    _freeVideoPending[static_cast<size_t>(upgrade)] = false;
    // The level was free when the video was asked for; whatever the counter says now, a finished
    // video grants exactly that one free level.
    if (finished) ApplyLevel(upgrade, true);
}

// The one place where a level is raised, for payments and videos alike. It checks the cap, takes
// the payment, stores the level, then refreshes and reports. Both refusals return before the
// counter or the level changes.
void UpgradeManager::ApplyLevel(ListUpgrade upgrade, bool free) {
    const Slot& slot = SlotOf(upgrade);
    const int32_t level = slot.level();
    // Read before the level is stored, because the analytics event below reports the price of the
    // level being bought and not of the next one.
    const int64_t price = slot.price();
    // The cap holds even for a press that raced the panel's refresh, or a video result that came
    // after the last level was bought.
    if (level >= slot.cap()) {
        // Repaints the buttons so that one at its cap goes off; the first false keeps this from
        // counting as a menu start.
        ChangeActive(false, true);
        return;
    }
    // For a free level CheckPoint is not called at all, so no money is taken.
    if (!free && !CheckPoint(price)) {
        SoundController::PlaySound(Sounds::Unavail, kSoundVolume);
        ChangeActive(false, true);
        return;
    }
    *slot.counter = 0;
    // Stored before the refreshes below, since the texts read the level from the save. The level
    // is below the cap here, so adding 1 cannot overflow.
    slot.setLevel(level + 1);
    if (MainObject* rocket = MainObject::Single()) rocket->RefreshUpgrade();
    UpdateText();
    SafetyAction::SafeInvoke(ChangeUpdate, ListStatArrow::Bay, upgrade);
    SoundController::PlaySound(Sounds::PurchaseSound, kSoundVolume);
    StatisticController::SendEvent(std::string(slot.appEvent) + (free ? " (FREE)" : ""),
                                   {"Level: " + std::to_string(level + 1)});
    // Sends the unrounded price even for a free level; the last argument tells the two apart.
    AnalyticEventsController::Send_Upgrade(slot.analyticsId, level + 1, price, free);
    // Refreshes all four buttons, since paying for one upgrade can put the others out of reach. It
    // runs last, after the new level and money are stored.
    ChangeActive(false, true);
}
