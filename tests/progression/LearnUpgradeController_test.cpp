/*
 * Checks the hint arrows that point at upgrades the player can afford. Money is set before the
 * panel loads, since the menu start decides which arrows appear and counts those loads in the
 * store. A purchase or a lack of money then hides an arrow, and reloading the panel shows what
 * lasts beyond the scene and what starts afresh.
 */
#include "progression/LearnUpgradeController.h"

#include <gtest/gtest.h>

#include <string>

#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/FreeUpgradeController.h"
#include "progression/OnOffButtonController.h"
#include "progression/UpgradesTestSupport.h"

namespace {

using eng::Store;
using upgrades::test::UpgradesTest;

// An arrow still fading in counts as shown, because any alpha above zero is enough; a missing
// arrow or canvas group counts as not shown.
bool ArrowShown(const std::string& name) {
    eng::GameObject* arrow = UpgradesTest::Object(name);
    auto* group = arrow ? arrow->GetComponent<eng::ui::CanvasGroup>() : nullptr;
    return arrow && arrow->activeSelf() && group && group->alpha() > 0.0f;
}

// ---- hint arrows ----------------------------------------------------------------------------------

TEST_F(UpgradesTest, AnArrowPointsAtABuyableUpgradeUntilItIsBought) {
    // 40 pays for just one of the two cheap upgrades, so buying earnings leaves 0 and takes
    // offline out of reach as well.
    SaveManager::SetMoney(40);  // earnings and offline cost 40, speed and fuel 60
    LoadPanel();
    EXPECT_TRUE(ArrowShown("ArrowEarnings"));
    EXPECT_TRUE(ArrowShown("ArrowOffline"));
    EXPECT_FALSE(ArrowShown("ArrowSpeed"));
    EXPECT_EQ(Store::GetInt(StoreKeys::CountToLabel("Earn")), 1) << "counted at this menu start";
    EXPECT_EQ(Store::GetInt(StoreKeys::CountToLabel("Speed")), 0);

    // A purchase marks the hint as learned and restarts its count at 0.
    Manager()->UpgradeEarningsOn();
    Frames(15);  // the 0.2 s fade
    EXPECT_FALSE(Object("ArrowEarnings")->activeSelf());
    EXPECT_EQ(Store::GetInt(StoreKeys::UpgradeLearn("Earn")), 1);
    EXPECT_EQ(Store::GetInt(StoreKeys::CountToLabel("Earn")), 0);
    EXPECT_FALSE(Object("ArrowOffline")->activeSelf())
        << "offline became unaffordable: its first MoneyOff hides it";
    // Hiding for lack of money is not learning: only a purchase sets the flag.
    EXPECT_EQ(Store::GetInt(StoreKeys::UpgradeLearn("Offline")), 0);
}

TEST_F(UpgradesTest, AnArrowHiddenByItsFirstMoneyOffStaysHiddenForTheScene) {
    LoadPanel();  // nothing affordable
    Frames(15);
    EXPECT_FALSE(Object("ArrowSpeed")->activeSelf());
    // Money that arrives later in the same scene does not bring the arrow back; only the reload
    // below does.
    SaveManager::SetMoney(1000);
    Manager()->ChangeActive(false, true);
    Frames(2);
    EXPECT_FALSE(Object("ArrowSpeed")->activeSelf()) << "it stopped listening";
    ReloadPanel();
    EXPECT_TRUE(ArrowShown("ArrowSpeed")) << "a new scene, a new arrow";
}

// The purchase resets the count to 0, and the large balance keeps the upgrade buyable at each
// load. Loads 1 to 4 only raise the count; the arrow needs it to go past 4.
TEST_F(UpgradesTest, AfterAPurchaseTheArrowReturnsAtTheFifthLoadAtWhichTheUpgradeIsBuyable) {
    SaveManager::SetMoney(1'000'000);
    LoadPanel();
    Manager()->UpgradeEarningsOn();
    for (int load = 1; load <= 4; ++load) {
        ReloadPanel();
        EXPECT_FALSE(Object("ArrowEarnings")->activeSelf()) << "load " << load;
        EXPECT_EQ(Store::GetInt(StoreKeys::CountToLabel("Earn")), load);
    }
    ReloadPanel();
    EXPECT_TRUE(ArrowShown("ArrowEarnings"));
}

TEST_F(UpgradesTest, AnArrowNeverShowsAtTheCap) {
    Live(R"({"upgradeSettings":{"offline":{"MaxLevelOffline":2}}})");
    SaveManager::SetOfflineUpdate(2);
    SaveManager::SetMoney(1'000'000);
    LoadPanel();
    auto* arrow = On<LearnUpgradeController>("ArrowOffline");
    ASSERT_NE(arrow, nullptr);
    // Money is announced to the arrow directly, so only the level cap (level 2 of 2) can keep it
    // hidden; the speed arrow proves that the balance suffices.
    arrow->UpdateArrow(ListStatArrow::MoneyOn, ListUpgrade::Offline);
    EXPECT_FALSE(ArrowShown("ArrowOffline"));
    EXPECT_TRUE(ArrowShown("ArrowSpeed"));
}

TEST_F(UpgradesTest, ArrowThresholdsByType) {
    Live(R"({"upgradeSettings":{"fuel":{"CountToUpgradeLabelFuel":7}}})");
    // A bare arrow without a panel is enough here, as the threshold depends only on the type and
    // the remote settings. Fuel takes the remote 7, while speed, left out of the settings, keeps
    // its default of 4.
    eng::GameObject* o = eng::GameObject::Create("Arrow");
    auto* arrow = o->AddComponent<LearnUpgradeController>();
    EXPECT_EQ(arrow->GetCount(), 999) << "no upgrade";
    arrow->Type = ListUpgrade::Fuel;
    EXPECT_EQ(arrow->GetCount(), 7);
    arrow->Type = ListUpgrade::Speed;
    EXPECT_EQ(arrow->GetCount(), 4);
}

}  // namespace
