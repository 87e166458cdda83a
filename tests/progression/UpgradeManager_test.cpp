/*
 * Checks what upgrades cost and give, how their panel shows and sells them, and how a level is
 * granted free after a video. Tests write levels and money through SaveManager, replace remote
 * settings with Live, and then read the results from the save, the labels and the recorded events.
 * Prices and values are static and work without a panel; the rest needs LoadPanel first, and money
 * changed after that reaches the buttons only through a refresh such as ChangeActive. The
 * free-offer counters are static too, so they carry on from one panel load to the next.
 */
#include "progression/UpgradeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/Extensions.h"
#include "progression/UpgradesTestSupport.h"

namespace {

using upgrades::test::UpgradesTest;

// Sets the current level only and leaves the old levels used by the flight values as they are. An
// upgrade outside the four cases is ignored without a failure.
void SetLevel(ListUpgrade upgrade, int32_t level) {
    switch (upgrade) {
        case ListUpgrade::Speed:
            SaveManager::SetSpeedUpdate(level);
            break;
        case ListUpgrade::Fuel:
            SaveManager::SetFuelUpdate(level);
            break;
        case ListUpgrade::Earn:
            SaveManager::SetEarnUpdate(level);
            break;
        case ListUpgrade::Offline:
            SaveManager::SetOfflineUpdate(level);
            break;
        default:
            break;
    }
}

// A missing label comes back as readable text, so the comparison fails with the object's name in
// the message instead of the test crashing on a null pointer.
std::string Text(const std::string& name) {
    auto* text = UpgradesTest::On<eng::ui::Text>(name);
    return text ? text->text() : "<missing " + name + ">";
}

// ---- values and prices ------------------------------------------------------------------------

TEST_F(UpgradesTest, DefaultPricesOfTheFirstSixLevels) {
    // The position in each list is the level already owned, so the first number is the price of
    // going from level 0 to level 1.
    const struct {
        ListUpgrade upgrade;
        std::vector<int64_t> prices;
    } cases[] = {
        {ListUpgrade::Speed, {60, 240, 560, 1020, 1600, 2300}},
        {ListUpgrade::Fuel, {60, 300, 700, 1260, 1980, 2860}},
        {ListUpgrade::Earn, {40, 180, 420, 760, 1200, 1720}},
        {ListUpgrade::Offline, {40, 120, 280, 520, 800, 1160}},
    };
    for (const auto& c : cases) {
        for (int32_t level = 0; level < 6; ++level) {
            SetLevel(c.upgrade, level);
            EXPECT_EQ(UpgradeManager::GetPrice(c.upgrade), c.prices[static_cast<size_t>(level)])
                << ListUpgradeName(c.upgrade) << " level " << level;
        }
    }
    // A level far up the curve, yet its price is still under the limit where cutting begins, so
    // the computed and the charged price must be equal.
    SetLevel(ListUpgrade::Speed, 299);
    EXPECT_EQ(UpgradeManager::GetSpeedPrice(), 5'760'000);
    EXPECT_EQ(UpgradeManager::ChargedPrice(ListUpgrade::Speed), 5'760'000)
        << "below 10,000,001 nothing is cut";
}

// The steps are: work out the bracket, round it up to a multiple of 5, then multiply. Rounding
// comes before the multiplier, so 7 becomes 10 and then 20; the other order would give 14 and then
// 15.
TEST_F(UpgradesTest, PriceFormulaRoundsUpToFiveAndNeverGoesNegativeOrWraps) {
    // a = 1 x (10 x 1 - 3) = 7 -> next multiple of 5 is 10 -> x 2.
    EXPECT_EQ(UpgradeManager::PriceFor(0, 1.0f, 10.0f, 3.0f, 2.0f), 20);
    // A multiple of 5 stays.
    EXPECT_EQ(UpgradeManager::PriceFor(0, 1.0f, 10.0f, 0.0f, 1.0f), 10);
    // Bad remote values: a negative formula counts as a free level, not as a payment.
    EXPECT_EQ(UpgradeManager::PriceFor(0, 1.0f, 10.0f, 100.0f, 4.0f), 0);
    // Here the bracket is a valid 10 and the multiplier alone makes the result -40, so the floor
    // at 0 has to cover the final product as well.
    EXPECT_EQ(UpgradeManager::PriceFor(0, 1.0f, 10.0f, 0.0f, -4.0f), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN fails every ordinary comparison, so a plain "below zero" test would let it through. It
    // is tried both inside the bracket and as the multiplier.
    EXPECT_EQ(UpgradeManager::PriceFor(0, nan, 10.0f, 0.0f, 4.0f), 0);
    EXPECT_EQ(UpgradeManager::PriceFor(0, 1.0f, 10.0f, 0.0f, nan), 0);
    // Huge values saturate instead of overflowing on the way.
    EXPECT_EQ(UpgradeManager::PriceFor(std::numeric_limits<int32_t>::max(), 1e30f, 1e30f, 0.0f, 4.0f),
              std::numeric_limits<int64_t>::max());
    // Converting an infinite float to an integer is undefined in C++, so the limit must apply
    // before the cast. The result is a price nobody can pay, not a negative one.
    EXPECT_EQ(UpgradeManager::PriceFor(0, inf, 10.0f, 0.0f, 1.0f), std::numeric_limits<int64_t>::max());
}

// The flag picks the level that enters the formula. The panel takes the current level plus 1; the
// flight takes the levels gained since the world move, plus 4 for each world, plus 1.
TEST_F(UpgradesTest, ValuesUseThePanelLevelOrTheFlightLevelAfterAWorldMove) {
    SaveManager::SetSpeedUpdate(12);
    SaveManager::SetOldSpeedUpdate(10);
    SaveManager::SetFuelUpdate(3);
    SaveManager::SetOldFuelUpdate(3);
    SaveManager::SetCurrentWipe(1);
    float speed = 0.0f;
    UpgradeManager::GetSpeed(speed, true);
    EXPECT_FLOAT_EQ(speed, 3.4f * (7.0f + 1.0f * 13.0f)) << "panel: level + 1";
    UpgradeManager::GetSpeed(speed, false);
    EXPECT_FLOAT_EQ(speed, 3.4f * (7.0f + 1.0f * 7.0f)) << "flight: 12 - 10 + 4 x 1 + 1";
    float fuel = 0.0f;
    UpgradeManager::GetFuel(fuel, false);
    // Fuel follows the flight rule as well: 3 - 3 + 4 x 1 + 1 = 5.
    EXPECT_FLOAT_EQ(fuel, 3.4f * (6.0f + 2.0f * 5.0f));

    const float mining[] = {1.0f, 2.2f, 4.2f};
    for (int32_t level = 0; level < 3; ++level) {
        SaveManager::SetOfflineUpdate(level);
        // The mining values are decimals that a float cannot hold exactly, hence the small
        // tolerance.
        EXPECT_NEAR(UpgradeManager::GetMining(), mining[level], 1e-5f) << level;
    }
    SaveManager::SetEarnUpdate(3);
    // Earnings grow by 2 percent a level from nothing, so level 3 gives 6 and level 0 gives no
    // bonus.
    EXPECT_FLOAT_EQ(UpgradeManager::GetEarnings(), 6.0f) << "the level itself, not level + 1";
    float plus = 0.0f, minus = 0.0f;
    UpgradeManager::GetTemp(plus, minus);
    EXPECT_FLOAT_EQ(plus, OutsideParameters::OverheatSpeed());
    EXPECT_FLOAT_EQ(minus, OutsideParameters::OverheatCooldownSpeed());
}

// ---- the panel ------------------------------------------------------------------------------------

TEST_F(UpgradesTest, PanelTextsAtTheFirstThreeLevels) {
    // The offline label shows whole dollars: the mining values 1, 2.2 and 4.2 for these levels
    // appear as 1, 2 and 4.
    const struct {
        int32_t level;
        const char* speed;
        const char* fuel;
        const char* earn;
        const char* offline;
        const char* speedPrice;
    } cases[] = {
        {0, "2 700 mph", "30 kgal", "+0%", "+$1/min", "$ 60"},
        {1, "3 040 mph", "37 kgal", "+2%", "+$2/min", "$ 240"},
        {2, "3 380 mph", "43 kgal", "+4%", "+$4/min", "$ 560"},
    };
    LoadPanel();
    for (const auto& c : cases) {
        for (ListUpgrade u : {ListUpgrade::Speed, ListUpgrade::Fuel, ListUpgrade::Earn, ListUpgrade::Offline})
            SetLevel(u, c.level);
        // The levels were written straight to the save, so the labels have to be refreshed by hand
        // before they are read.
        Manager()->UpdateText();
        EXPECT_EQ(Text("ValueSpeed"), c.speed) << c.level;
        EXPECT_EQ(Text("ValueFuel"), c.fuel) << c.level;
        EXPECT_EQ(Text("ValueEarnings"), c.earn) << c.level;
        EXPECT_EQ(Text("ValueOffline"), c.offline) << c.level;
        EXPECT_EQ(Text("PriceSpeed"), c.speedPrice) << c.level;
    }
}

// Money and a due offer are both in place, so nothing but the cap can explain why the button is
// off.
TEST_F(UpgradesTest, ALevelAtItsCapIsOffAndShowsMaxLevelAndItsFreeBoxIsLeftAlone) {
    Live(R"({"upgradeSettings":{"speed":{"MaxLevelSpeed":3}}})");
    SaveManager::SetSpeedUpdate(3);
    SaveManager::SetMoney(1'000'000);
    UpgradeManager::CountFreeSpeed = 10;  // an offer that would be due
    LoadPanel();
    UpgradeManager* m = Manager();
    EXPECT_EQ(Text("PriceSpeed"), "Max level");
    EXPECT_FALSE(m->LevelSpeedButton->interactable());
    EXPECT_EQ(m->SpeedFonImage->sprite(), m->OffFonSprite);
    EXPECT_EQ(m->LevelSpeedTitle->color(), m->_offColorTitle);
    EXPECT_FALSE(Object("FreeBox")->activeSelf()) << "the scene's state: never updated at the cap";
    // The cap belongs to one upgrade: fuel on the same panel stays on sale with its normal title
    // colour.
    EXPECT_TRUE(m->LevelFuelButton->interactable());
    EXPECT_NE(m->LevelFuelTitle->color(), m->_offColorTitle);

    // Even a direct call cannot pass the cap.
    m->UpgradeSpeedStart(true);
    // UpgradeSpeedStart is called without going through the disabled button, so the cap has to be
    // checked again inside the purchase, before money is taken.
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 3);
    EXPECT_EQ(SaveManager::GetMoney(), 1'000'000);
}

TEST_F(UpgradesTest, ChangeUpdateRaisesFourStatesInPanelOrderAndBayBeforeTheRefresh) {
    SaveManager::SetMoney(100);
    LoadPanel();
    std::vector<std::pair<ListStatArrow, ListUpgrade>> seen;
    UpgradeManager* m = Manager();
    // The listener is added after LoadPanel, so the refresh made while loading is not recorded and
    // the list starts with the ChangeActive call below.
    m->ChangeUpdate.Add(
        eng::Callback<ListStatArrow, ListUpgrade>::Bind(m, 99, [&](ListStatArrow s, ListUpgrade u) {
            seen.push_back({s, u});
        }));
    m->ChangeActive(false, true);
    using S = ListStatArrow;
    using U = ListUpgrade;
    // 100 buys speed (60), fuel (60), earnings (40) and offline (40).
    const std::vector<std::pair<S, U>> refresh = {
        {S::MoneyOn, U::Speed}, {S::MoneyOn, U::Fuel}, {S::MoneyOn, U::Earn}, {S::MoneyOn, U::Offline}};
    EXPECT_EQ(seen, refresh);

    seen.clear();
    // After the purchase speed costs 240 and fuel 60, both above the 40 left. Earnings and offline
    // cost exactly 40 and stay on, because an equal amount is enough.
    m->UpgradeSpeedOn();  // 60 paid, 40 left
    const std::vector<std::pair<S, U>> afterBuy = {{S::Bay, U::Speed},
                                                   {S::MoneyOff, U::Speed},
                                                   {S::MoneyOff, U::Fuel},
                                                   {S::MoneyOn, U::Earn},
                                                   {S::MoneyOn, U::Offline}};
    EXPECT_EQ(seen, afterBuy);
}

// Covers the boundary through a real tap: 60 against a price of 60 buys the level, leaves 0, and
// turns the button off because the next level costs 240.
TEST_F(UpgradesTest, MoneyExactlyEqualToThePriceBuysAPaidLevel) {
    SaveManager::SetMoney(60);
    LoadPanel();
    UpgradeManager* m = Manager();
    EXPECT_TRUE(m->LevelSpeedButton->interactable());
    Tap("LevelSpeedButton");
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 1);
    EXPECT_EQ(SaveManager::GetMoney(), 0);
    EXPECT_EQ(Text("ValueSpeed"), "3 040 mph");
    EXPECT_EQ(Text("PriceSpeed"), "$ 240");
    EXPECT_FALSE(m->LevelSpeedButton->interactable());

    ASSERT_EQ(social_->events.size(), 1u);
    EXPECT_EQ(social_->events[0].name, "Upgrade Speed");
    // The event carries a single pair, with the new level in the key and the money left after
    // payment in the value, so both are read after the purchase is stored.
    const std::map<std::string, std::string> parameters = {{"Level: 1", "Money:0"}};
    EXPECT_EQ(social_->events[0].parameters, parameters);
    const auto upgrade = Events("upgrade");
    ASSERT_EQ(upgrade.size(), 1u);
    EXPECT_EQ(upgrade[0]["strings"], nlohmann::json({"speed"}));
    EXPECT_EQ(upgrade[0]["ints"], nlohmann::json({1}));
    // The flag tells a paid level from a free one; it is false here and true after a finished
    // video.
    EXPECT_EQ(upgrade[0]["bools"], nlohmann::json({false}));
}

TEST_F(UpgradesTest, APriceAboveTenMillionIsComparedAndChargedAsShown) {
    // 1 x (1,234,567 x 1 - 0) -> 1,234,570 -> x 10 = 12,345,700, shown and charged as 12,345K.
    Live(R"({"upgradeSettings":{"speed":{"cost":{"FirstConstantCostSpeed":1.0,"DefaultCostSpeed":1234567,
             "SecondConstantCostSpeed":0,"MultiplierCostSpeed":10.0}}}})");
    EXPECT_EQ(UpgradeManager::GetSpeedPrice(), 12'345'700);
    // Above ten million the part below a thousand is dropped, so the 700 is never asked for and
    // the player pays what the label says.
    EXPECT_EQ(UpgradeManager::ChargedPrice(ListUpgrade::Speed), 12'345'000);

    SaveManager::SetMoney(12'344'999);
    LoadPanel();
    UpgradeManager* m = Manager();
    EXPECT_FALSE(m->LevelSpeedButton->interactable()) << "one short of the rounded price";
    EXPECT_EQ(Text("PriceSpeed"),
              "$ 12\xE2\x80\x8A"
              "345K");
    m->UpgradeSpeedStart(true);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 0) << "refused: nothing charged or stored";
    EXPECT_EQ(SaveManager::GetMoney(), 12'344'999);

    // SetMoney adds to the balance and does not replace it: 12,344,999 + 1 makes exactly the
    // 12,345,000 needed.
    SaveManager::SetMoney(1);
    // The button keeps its earlier state until the panel compares the money with the price again.
    m->ChangeActive(false, true);
    EXPECT_TRUE(m->LevelSpeedButton->interactable());
    m->UpgradeSpeedOn();
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 1);
    EXPECT_EQ(SaveManager::GetMoney(), 0) << "charged 12,345,000, not 12,345,700";

    // The charge itself, with the example amount.
    SaveManager::SetMoney(12'345'000);
    // CheckPoint cuts the amount itself: 12,345,678 becomes 12,345,000, which the balance just
    // covers. It both tests and charges, and on false it takes nothing.
    EXPECT_TRUE(m->CheckPoint(12'345'678));
    EXPECT_EQ(SaveManager::GetMoney(), 0);
    SaveManager::SetMoney(12'344'999);
    EXPECT_FALSE(m->CheckPoint(12'345'678));
    EXPECT_EQ(SaveManager::GetMoney(), 12'344'999);
    // A negative amount brings the balance back to 0, so that the next line leaves exactly
    // 10,000,000.
    SaveManager::SetMoney(-12'344'999);
    SaveManager::SetMoney(10'000'000);
    EXPECT_TRUE(m->CheckPoint(10'000'000)) << "up to 10,000,000 the price is charged as computed";
    EXPECT_EQ(SaveManager::GetMoney(), 0);
}

TEST_F(UpgradesTest, ThePanelStopsListeningAtLaunchAndRefreshesOnConnectivityReports) {
    LoadPanel();
    int refreshes = 0;
    UpgradeManager* m = Manager();
    // One refresh raises an event for each of the four upgrades, so only the speed event is
    // counted to get one per refresh.
    m->ChangeUpdate.Add(eng::Callback<ListStatArrow, ListUpgrade>::Bind(
        m, 99, [&](ListStatArrow, ListUpgrade u) { refreshes += u == ListUpgrade::Speed; }));
    AdRewardController* ads = AdRewardController::Single();
    ads->InternetChanges.Invoke(true);
    EXPECT_EQ(refreshes, 1);
    MainObject::LaunchBeganAction.Invoke();
    ads->InternetChanges.Invoke(true);
    EXPECT_EQ(refreshes, 1) << "no refresh during a flight";
    // The panel must also remove its own launch listener while that very event is being raised; an
    // empty list shows that it did.
    EXPECT_TRUE(MainObject::LaunchBeganAction.Empty());
}

// ---- free offers --------------------------------------------------------------------------------

TEST_F(UpgradesTest, AnOfferBecomesDueAtTheFifthMenuStartOfAnUnaffordableUpgrade) {
    // No money is set, so the first fuel price of 60 stays out of reach and each menu start moves
    // the counter on by one.
    LoadPanel();  // menu start 1: -1 -> 0
    EXPECT_EQ(UpgradeManager::CountFreeFuel, 0);
    for (int start = 2; start <= 4; ++start) ReloadPanel();
    EXPECT_EQ(UpgradeManager::CountFreeFuel, 3);
    EXPECT_FALSE(Manager()->LevelFuelButton->interactable());
    ReloadPanel();
    EXPECT_EQ(UpgradeManager::CountFreeFuel, 4);
    UpgradeManager* m = Manager();
    // The money is still missing, so only the counter at 4 can have turned the button on.
    EXPECT_TRUE(m->LevelFuelButton->interactable()) << "due: buyable without the money";
    EXPECT_EQ(m->FuelFonImage->sprite(), m->FielFonSprite);
    eng::GameObject* fuelCard = Object("LevelFuelButton");
    EXPECT_TRUE(fuelCard->transform().Find("FreeBox")->gameObject()->activeSelf());
    // The two boxes share the card and swap places: while the offer is due, the price is hidden.
    EXPECT_FALSE(fuelCard->transform().Find("PriceBox")->gameObject()->activeSelf());
    EXPECT_TRUE(AdRewardController::RewardAvailable) << "the availability query was made online";
}

// Starts each test with a fuel offer that is already due, which saves the five menu starts.
class FreeOfferTest : public UpgradesTest {
protected:
    void SetUp() override {
        UpgradesTest::SetUp();
        // The counter is set before the panel loads because the load decides from it whether the
        // offer is due.
        UpgradeManager::CountFreeFuel = 4;
        LoadPanel();
        ASSERT_TRUE(AdRewardController::InternetConnection);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // real offer.
        ASSERT_TRUE(Manager()->LevelFuelButton->interactable());
    }
};

TEST_F(FreeOfferTest, AFinishedVideoGrantsExactlyOneFreeLevel) {
    UpgradeManager* m = Manager();
    m->UpgradeFuelOn();
    m->UpgradeFuelOn();  // a second press while the video runs asks nothing more
    ASSERT_EQ(screens_.placements, std::vector<std::string>{"reward_upgrade"});
    // Asking for the video grants nothing yet; the level waits for the answer.
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 0);
    screens_.Answer(VideoOutcome::Finished);
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 1);
    EXPECT_EQ(SaveManager::GetMoney(), 0);
    // The grant uses the offer up, so the counter starts again from 0.
    EXPECT_EQ(UpgradeManager::CountFreeFuel, 0);
    ASSERT_EQ(social_->events.size(), 1u);
    EXPECT_EQ(social_->events[0].name, "Upgrade Fuel (FREE)");
    const auto upgrade = Events("upgrade");
    ASSERT_EQ(upgrade.size(), 1u);
    EXPECT_EQ(upgrade[0]["strings"], nlohmann::json({"fuel"}));
    EXPECT_EQ(upgrade[0]["bools"], nlohmann::json({true}));

    // Later results of other videos find nothing of the panel's subscribed.
    AdRewardController::Single()->VideoCompleted.Add(eng::Callback<bool>::Bind(m, 7, [](bool) {}));
    // A further result arrives with no press before it. A listener left over from the first video
    // would raise the level to 2 here.
    AdRewardController::Single()->RewardCompleted();
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 1);
}

// Whether the level is free is settled by the press, not by the state when the video ends. Reading
// the counter again at the end would find 0 and charge 60, leaving 940.
TEST_F(FreeOfferTest, TheLevelStaysFreeWhenTheMoneyArrivesWhileTheVideoRuns) {
    UpgradeManager* m = Manager();
    m->UpgradeFuelOn();
    // An offline credit meanwhile: the refresh finds the upgrade affordable and resets the counter.
    SaveManager::SetMoney(1000);
    m->ChangeActive(false, true);
    ASSERT_EQ(UpgradeManager::CountFreeFuel, 0);
    screens_.Answer(VideoOutcome::Finished);
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 1);
    EXPECT_EQ(SaveManager::GetMoney(), 1000) << "a finished video never charges";
    EXPECT_EQ(social_->events.back().name, "Upgrade Fuel (FREE)");
}

TEST_F(FreeOfferTest, AVideoThatEndsPastTheCapGrantsNothing) {
    // The cap of 1 still allows the press at level 0. It is reached only while the video runs, so
    // the cap must be checked again when the answer comes.
    Live(R"({"upgradeSettings":{"fuel":{"MaxLevelFuel":1}}})");
    UpgradeManager* m = Manager();
    m->UpgradeFuelOn();
    SaveManager::SetFuelUpdate(1);  // the last level came another way meanwhile
    screens_.Answer(VideoOutcome::Finished);
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 1);
    EXPECT_TRUE(social_->events.empty());
}

TEST_F(FreeOfferTest, AVideoThatDoesNotFinishChangesNothingAndTheButtonCanAskAgain) {
    UpgradeManager* m = Manager();
    // The counter is compared with its own earlier value, so the test does not depend on what
    // loading the panel did to it.
    const int32_t counter = UpgradeManager::CountFreeFuel;
    m->UpgradeFuelOn();
    screens_.Answer(VideoOutcome::Skipped);
    ASSERT_EQ(screens_.notices.size(), 1u);
    EXPECT_TRUE(screens_.CloseNotice());
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 0);
    EXPECT_EQ(UpgradeManager::CountFreeFuel, counter) << "still due";
    m->UpgradeFuelOn();
    // The second request proves that the block on repeated presses is lifted after a skipped video
    // as well as after a finished one.
    EXPECT_EQ(screens_.placements.size(), 2u);
}

TEST_F(FreeOfferTest, AFreePressOfflineOpensTheNoConnectionWindowAndSubscribesNothing) {
    device_->SetOnline(false);
    // Going offline shows in InternetConnection only after the next poll; a press before that
    // would still ask for a video.
    Frames(95);  // the next connectivity poll
    ASSERT_FALSE(AdRewardController::InternetConnection);
    Manager()->UpgradeFuelOn();
    EXPECT_EQ(NoConnectionController::OpenRequests(), 1);
    EXPECT_TRUE(screens_.placements.empty());
    // The press must stop before it subscribes. A listener left here would grant a level when some
    // other video finished later.
    EXPECT_TRUE(AdRewardController::Single()->VideoCompleted.Empty());
}

}  // namespace
