// The rocket and planet skins through the real scene: which buttons are open, what they need, the
// selection and how it reaches the rocket and the sky, the sliding panels, the special event's
// rocket and planet, and stored numbers that name no skin.
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "flight/CameraManager.h"
#include "flight/SkinBox.h"
#include "frame/StartSceneSetting.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "progression/SkinWindowOpen.h"
#include "progression/WipeController.h"
#include "scene/art/ArtNames.h"
#include "scene/art/SkinSprites.h"

namespace progression::test {
namespace {

// The button lookups go by scene object name on every call, so after a reload they find the new
// scene's buttons and not the old ones.
class SkinsTest : public GameRun {
protected:
    static SkinOpen& RocketButton(int n) {
        return *game::test::On<SkinOpen>("RocketButton_" + std::to_string(n));
    }
    static SkinPlanet& PlanetButton(int n) {
        return *game::test::On<SkinPlanet>("PlanetButton_" + std::to_string(n));
    }
    // Saved values outlive the load while the scene's objects are built anew, which is how a test
    // tells what was stored from what was only shown.
    void Reload() {
        StartSceneSetting::LoadScene("MainScene");
        Frames(2);
    }
    // The panel slides in, so the 20 frames give it time to arrive before a test taps a button
    // inside it.
    void OpenPanel(const std::string& button) {
        Tap(button);
        Frames(20);
    }
};

TEST_F(SkinsTest, EveryRocketButIsOpenFromTheFirstStartAndNeedsItsShareOfTheSecondPlanet) {
    Boot();
    // One percent of 5 000 displayed metres is 50: the rocket of skin 3 (20 %) needs 1 000 m.
    EXPECT_EQ(RocketButton(3).NeedHeightOpen, 1000);
    // The argument 20 passed to GetRocketID and GetRocketHeight further down is this same
    // percentage, and both answers agree with this button: Rocket_3 and 1000.
    EXPECT_EQ(RocketButton(3).NeedPercentHeightOpen, 20);
    for (int n = 0; n < 25; ++n) EXPECT_TRUE(RocketButton(n)._skinOpen) << n;
    EXPECT_FALSE(RocketButton(25)._skinOpen) << "the special event's prize";
    EXPECT_TRUE(Object("RocketButton_25")->transform().Find("Lock")->gameObject()->activeSelf());
    EXPECT_EQ(SkinsController::GetRocketID(20), "Rocket_3");
    EXPECT_EQ(SkinsController::GetRocketHeight(20), 1000);
    // A number with no rocket behind it gives the text "none", so a caller can compare the result
    // without a separate check.
    EXPECT_EQ(SkinsController::GetRocketID(33), "none");
    EXPECT_EQ(SkinsController::CurrentSkinRocket, ListRockets::Rocket_0);
    EXPECT_TRUE(Active("Rocket_0"));
    EXPECT_FALSE(Object("Rocket_World_1")->activeSelf());
}

// A button outside the first-start set that its world decides: the height test passes (entry -1),
// the world stage still keeps it locked until it is reached.
TEST_F(SkinsTest, AWorldRocketStaysLockedBelowItsWorldWhateverItsHeight) {
    // Each stage restarts the fixture by hand. The stage and the record go in between SetUp and
    // Boot, because the scene's start-up is what reads them.
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        TearDown();
        SetUp();
        SaveManager::SetCurrentWipe(stage);
        SaveManager::SetCurrentRecord(5000.0f);
        Boot();
        eng::GameObject* o = eng::GameObject::Create("TestRocket");
        eng::GameObject* lock = eng::GameObject::Create("TestLock");
        // The lambda fills the fields before the component's start-up decides the lock. No frame
        // runs between this call and the checks, so fields set afterwards would come too late.
        auto* button = o->AddComponent<SkinOpen>([&](SkinOpen& s) {
            s.ThisRocket = ListRockets::Rocket_0;
            s.NumberSkin = 10;
            s.WipeNumberOpen = 3;
            s.LockGO = lock;
        });
        // With WipeNumberOpen at 3, stage 2 stays locked although the record of 5000 is high, and
        // stage 3 opens: the stage test includes its own limit.
        EXPECT_EQ(button->_skinOpen, stage >= 3);
        EXPECT_EQ(lock->activeSelf(), stage < 3);
    }
}

// The choice is checked twice: right after the tap, when the store, the static selection, the
// rocket and the button frames must agree, and again after a reload, when only the stored number
// can bring it back.
TEST_F(SkinsTest, SelectingARocketStoresItAndTheRocketFliesItAfterAReload) {
    Boot();
    OpenPanel("RocketSkinsButton");
    EXPECT_TRUE(Active("RocketButton_5"));
    Tap("RocketButton_5");
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkin), 5);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::New(5)), 1);
    EXPECT_EQ(SkinsController::CurrentSkinRocket, ListRockets::Rocket_5);
    EXPECT_EQ(Rocket().Skin->gameObject()->name(), "Rocket_5");
    EXPECT_TRUE(RocketButton(5).SelectedRamka->activeSelf());
    EXPECT_FALSE(RocketButton(0).SelectedRamka->activeSelf());
    // Pressing it again changes nothing.
    Tap("RocketButton_5");
    // The frame must not work as a toggle: a second press on the selected rocket leaves it on.
    EXPECT_TRUE(RocketButton(5).SelectedRamka->activeSelf());

    Tap("SkinsCloseButton");
    Frames(20);
    EXPECT_FALSE(Active("SkinsCloseButton")) << "the panel slid out";
    Reload();
    EXPECT_TRUE(Active("Rocket_5"));
    EXPECT_FALSE(Object("Rocket_0")->activeSelf());
    EXPECT_EQ(Rocket().Skin->gameObject()->name(), "Rocket_5");
    EXPECT_TRUE(RocketButton(5).SelectedRamka->activeSelf());
}

// Skin 25 has no height or world that opens it here. A press while it is locked leaves the stored
// number at 0 and leads to another window.
TEST_F(SkinsTest, TheEventPrizeOpensOnlyByItsForceOpenKey) {
    Boot();
    RocketButton(25).SetSkin(false);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkin), 0) << "locked: the event window opens instead";
    EXPECT_EQ(OpenWindows::Names(), (std::vector<std::string>{"DailyRewardController"}));
    eng::Store::SetInt(StoreKeys::ForceOpen("Rocket_Buy_2"), 1);
    // Setting the key does not change a button that already exists; Refresh makes it read the key
    // again and drop its lock.
    RocketButton(25).Refresh();
    EXPECT_TRUE(RocketButton(25)._skinOpen);
    EXPECT_FALSE(RocketButton(25).LockGO->activeSelf());
    SkinOpen::SelectRocket(25);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkin), 25);
    EXPECT_EQ(SkinsController::CurrentSkinRocket, ListRockets::Rocket_Buy_2);
    EXPECT_EQ(Rocket().Skin->gameObject()->name(), "Rocket_Buy_2");
}

TEST_F(SkinsTest, ARealLifeRocketFollowsItsSwitch) {
    // The switch is set before Boot because the buttons take it when the scene loads.
    Live(R"({"gameAssetsSettings": {"realLifeRockets": {"spaceX": false}}})");
    Boot();
    EXPECT_FALSE(Object("RocketButton_17")->activeSelf());
    EXPECT_TRUE(Object("RocketButton_16")->activeSelf());
    // Switching a rocket off also turns its table entry to -1, so no percentage is left for a
    // record to reach. Its neighbour 16 keeps 66, which shows that the switch does not spill over
    // to other entries.
    EXPECT_EQ(SkinOpen::PercentHeight()[17], -1);
    EXPECT_EQ(SkinOpen::PercentHeight()[16], 66);
}

// One stored number lies above the range and one below it, so both ends are covered. The fallback
// affects what is shown and selected, while the stored rocket number is not overwritten.
TEST_F(SkinsTest, StoredNumbersThatNameNoSkinShowTheDefaults) {
    eng::Store::SetInt(StoreKeys::NumSkin, 99);
    eng::Store::SetInt(StoreKeys::NumSkinPlanet, -3);
    Boot();
    EXPECT_TRUE(Active("Rocket_0"));
    EXPECT_EQ(Rocket().Skin->gameObject()->name(), "Rocket_0");
    EXPECT_EQ(SkinsController::CurrentSkinRocket, ListRockets::Rocket_0);
    EXPECT_TRUE(Active("Planet_0"));
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkin), 99) << "the stored value is left as it was";
}

TEST_F(SkinsTest, PlanetOneBecomesReachableAtItsOpeningHeight) {
    // Displayed metres are world units times 4: 1249 gives 4996, just short of the 5000 needed,
    // and 1250 gives exactly 5000, which is enough.
    for (float record : {1249.0f, 1250.0f}) {
        SCOPED_TRACE(record);
        TearDown();
        SetUp();
        SaveManager::SetCurrentRecord(record);
        Boot();
        const bool reached = record >= 1250.0f;
        EXPECT_EQ(PlanetButton(1).NeedHeightOpen, 5000);
        // Reaching the height does not open the planet. It only sets _heightCorrect, which changes
        // the icon and the label and lets the tap below bring up WipeWindow.
        EXPECT_FALSE(PlanetButton(1).isSkinOpen);
        EXPECT_EQ(PlanetButton(1)._heightCorrect, reached);
        EXPECT_EQ(PlanetButton(1).RocketIcon->sprite(), reached ? art::kPlanets[1] : art::kPlanetShadow);
        EXPECT_EQ(PlanetButton(1).NewLabels->activeSelf(), reached);
        EXPECT_FALSE(PlanetButton(1).LockGO->activeSelf()) << "the next planet keeps its height box";
        EXPECT_TRUE(PlanetButton(2).LockGO->activeSelf());
        OpenPanel("PlanetSkinsButton");
        Tap("PlanetButton_1");
        Frames(30);
        EXPECT_EQ(Active("WipeWindow"), reached);
    }
}

TEST_F(SkinsTest, AtTheFourthWorldThreePlanetsCountAsOpen) {
    SaveManager::SetCurrentWipe(3);
    eng::Store::SetInt(StoreKeys::NumSkinPlanet, 3);
    Boot();
    // The count is 3 although the four buttons 0 to 3 are open, so it equals the number of the
    // highest open planet.
    EXPECT_EQ(SkinPlanet::CurrentOpen, 3);
    for (int n = 0; n <= 3; ++n) EXPECT_TRUE(PlanetButton(n).isSkinOpen) << n;
    EXPECT_FALSE(PlanetButton(4).isSkinOpen);
    // The planet right after the open ones shows its CloseBox and no lock; the lock starts one
    // further on, at planet 5.
    EXPECT_TRUE(PlanetButton(4).CloseBox->activeSelf());
    EXPECT_FALSE(PlanetButton(4).LockGO->activeSelf());
    EXPECT_TRUE(PlanetButton(5).LockGO->activeSelf());
    EXPECT_TRUE(Active("Planet_3"));
    EXPECT_EQ(SkinsController::GetPlanetHeight(3), 15000);
    // Reloads count afresh.
    Reload();
    // CurrentOpen is static and survives the load. Adding to the old total would give 6 here.
    EXPECT_EQ(SkinPlanet::CurrentOpen, 3);
}

TEST_F(SkinsTest, SelectingAnOpenPlanetShowsItAndItsSky) {
    SaveManager::SetCurrentWipe(2);
    Boot();
    OpenPanel("PlanetSkinsButton");
    Tap("PlanetButton_2");
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkinPlanet), 2);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NewPlanet(2)), 1);
    EXPECT_TRUE(Active("Planet_2"));
    EXPECT_FALSE(Object("Planet_0")->activeSelf());
    CameraManager& camera = *CameraManager::Single();
    // Gradients are compared by their colour at 0, which ties the running sky to entry 2 of the
    // camera's list without a reload.
    EXPECT_EQ(camera._currentGradientUp.Evaluate(0.0f),
              camera.BackColorGradients[2].ColorGradientUp.Evaluate(0.0f));
    EXPECT_TRUE(PlanetButton(2).CheckGO->activeSelf());
    EXPECT_FALSE(PlanetButton(0).CheckGO->activeSelf());
    // A locked planet out of reach neither selects nor offers the move.
    Tap("PlanetButton_4");
    Frames(30);
    // With no record, planet 4 fails both the open test and the height test, so the tap must leave
    // planet 2 selected and WipeWindow closed.
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkinPlanet), 2);
    EXPECT_FALSE(Active("WipeWindow"));
}

TEST_F(SkinsTest, TheSpecialPlanetShowsOnceItsKeyIsSet) {
    Boot();
    EXPECT_FALSE(Object("PlanetButton_8")->activeSelf());
    // The event's day selects it at once, while its button is still hidden.
    eng::Store::SetInt("OpenCustomPlanet_1", 1);
    // SelectPlanet does not depend on the button being visible: the button's visibility is settled
    // at the load, and the key was set after that.
    SkinPlanet::SelectPlanet(8);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkinPlanet), 8);
    EXPECT_TRUE(Active("Planet_8"));
    // Going back to planet 0 first makes the second selection a real change, not a leftover of the
    // first.
    eng::Store::SetInt(StoreKeys::NumSkinPlanet, 0);
    Reload();
    EXPECT_TRUE(Object("PlanetButton_8")->activeSelf());
    SkinPlanet::SelectPlanet(8);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::NumSkinPlanet), 8);
    EXPECT_TRUE(Active("Planet_8"));
}

// A pending count opens its panel at the load, except the rockets' once past the first world.
TEST_F(SkinsTest, PendingNewSkinsOpenTheirPanelAtTheLoad) {
    struct Case {
        int stage;
        const char* key;
        const char* button;
        bool opens;
    } cases[] = {
        {0, "Rocket", "RocketSkinsButton", true},
        {1, "Rocket", "RocketSkinsButton", false},
        {1, "Planet", "PlanetSkinsButton", true},
    };
    // The same pending count of 2 is used in each case, so the stage and the kind of skin alone
    // decide the outcome.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stage));
        TearDown();
        SetUp();
        SaveManager::SetCurrentWipe(c.stage);
        eng::Store::SetInt(StoreKeys::NewSkins(c.key), 2);
        Boot();
        Frames(40);
        const SkinWindowOpen& panel = *game::test::On<SkinWindowOpen>(c.button);
        eng::GameObject* window = panel.SkinWindow.Get();
        // An active window is not proof enough, since it may still stand at its start position. It
        // counts as open only when it has also moved more than 340 units from there.
        EXPECT_EQ(
            window->activeInHierarchy() && window->transform().localPosition().x > panel._startPos + 340.0f,
            c.opens);
        // Opening the panel uses the count up, while a panel that stays shut keeps its 2 pending.
        EXPECT_EQ(eng::Store::GetInt(StoreKeys::NewSkins(c.key)), c.opens ? 0 : 2);
    }
}

}  // namespace
}  // namespace progression::test
