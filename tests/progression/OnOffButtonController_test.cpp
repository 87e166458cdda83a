/*
 * Checks that remote settings can take single upgrade buttons out of the panel, and that a button
 * controller with no upgrade assigned leaves its object alone.
 */
#include "progression/OnOffButtonController.h"

#include <gtest/gtest.h>

#include <string>

#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/FreeUpgradeController.h"
#include "progression/LearnUpgradeController.h"
#include "progression/UpgradesTestSupport.h"

namespace {

using eng::Store;
using upgrades::test::UpgradesTest;

// ---- remote switches ------------------------------------------------------------------------------

TEST_F(UpgradesTest, RemoteSwitchesHideUpgradeButtonsFromTheirCreation) {
    // The settings go in before the panel loads, since the buttons are switched as they are
    // created. 0 and 2 both hide; speed and earnings are not mentioned and stay visible.
    Live(R"({"upgradeSettings":{"fuel":{"OnButtonUpgradeFuel":0},"offline":{"OnButtonUpgradeOffline":2}}})");
    LoadPanel();
    EXPECT_FALSE(Object("FuelUpgrade")->activeSelf());
    EXPECT_FALSE(Object("OfflineUpgrade")->activeSelf()) << "anything but 1 hides";
    EXPECT_TRUE(Object("SpeedUpgrade")->activeSelf());
    EXPECT_TRUE(Object("EarningsUpgrade")->activeSelf());

    eng::GameObject* plain = eng::GameObject::Create("Plain");
    plain->AddComponent<OnOffButtonController>();
    EXPECT_TRUE(plain->activeSelf()) << "None leaves the object as it is";
}

}  // namespace
