/*
 * Checks when an upgrade card offers its upgrade for free instead of for its price. The run
 * counters of UpgradeManager are seeded before the panel loads, because each menu start counts
 * them up by one before the boxes are chosen. A second load then shows whether an offer that was
 * on screen survives leaving the menu.
 */
#include "progression/FreeUpgradeController.h"

#include <gtest/gtest.h>

#include <string>

#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/LearnUpgradeController.h"
#include "progression/OnOffButtonController.h"
#include "progression/UpgradesTestSupport.h"

namespace {

using eng::Store;
using upgrades::test::UpgradesTest;

// ---- free boxes -----------------------------------------------------------------------------------

eng::GameObject* Box(const std::string& card, const char* box) {
    // The card and its child must both exist, since neither lookup is checked before use.
    return UpgradesTest::Object(card)->transform().Find(box)->gameObject();
}

TEST_F(UpgradesTest, FreeBoxesFollowTheCountersAndOffIconsStayHidden) {
    // Speed goes from 2 to 3 at the load, one short of the free offer, so it keeps its price box.
    UpgradeManager::CountFreeSpeed = 2;
    UpgradeManager::CountFreeEarn = 3;  // due after this start: 4
    LoadPanel();
    EXPECT_TRUE(Box("LevelEarningsButton", "FreeBox")->activeSelf());
    EXPECT_FALSE(Box("LevelEarningsButton", "PriceBox")->activeSelf());
    EXPECT_FALSE(Box("LevelSpeedButton", "FreeBox")->activeSelf());
    EXPECT_TRUE(Box("LevelSpeedButton", "PriceBox")->activeSelf());
    Manager()->InternetCheck(true);
    for (const char* card :
         {"LevelSpeedButton", "LevelFuelButton", "LevelEarningsButton", "LevelOfflineButton"})
        EXPECT_FALSE(Box(card, "OffIcon")->activeSelf()) << card;
}

class OnceOnlyTest : public UpgradesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OnceOnlyTest, LeavingTheMenuWhileAFreeBoxShowsEndsTheOfferOnlyWithTheOnceOnlySetting) {
    const bool once = GetParam();
    Live(std::string(R"({"upgradeSettings":{"ShowFreeButtonOnce":)") + (once ? "true" : "false") + "}}");
    // The load counts 3 up to 4, which is what makes the fuel box free before the menu is left.
    UpgradeManager::CountFreeFuel = 3;
    LoadPanel();
    ASSERT_TRUE(Box("LevelFuelButton", "FreeBox")->activeSelf());
    ReloadPanel();  // the unload disables the controller while the free box shows
    // Reset to 0 and counted once at the new menu start, or kept due and counted on.
    EXPECT_EQ(UpgradeManager::CountFreeFuel, once ? 1 : 5);
}

INSTANTIATE_TEST_SUITE_P(ShowFreeButtonOnce, OnceOnlyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "OnceOnly" : "EveryTime");
                         });

}  // namespace
