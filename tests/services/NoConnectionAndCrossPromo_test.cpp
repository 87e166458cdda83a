// The no-connection window over the menu, the offline window and the climb, and the
// cross-promotion container in the real scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/KitCrossPromoView.h"
#include "progression/MiningController.h"
#include "progression/ProgressionTestSupport.h"
#include "services/AdRewardController.h"
#include "services/CrossPromoController.h"
#include "services/NoConnectionController.h"

namespace {

using progression::test::GameRun;

// Looks the window up by name among the open windows. This can differ from whether its object is
// active, which is why the tests check both.
bool Listed(const char* window) {
    const auto names = OpenWindows::Names();
    return std::find(names.begin(), names.end(), window) != names.end();
}

class NoConnectionTest : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        // Set before Boot, so the game never sees a connection while it starts.
        device_->SetOnline(false);
        Boot();
        Frames(100);  // the video door has seen the device offline
    }
    static NoConnectionController& Window() { return *NoConnectionController::Single(); }
    static eng::ui::CanvasGroup& WindowGroup() { return *Window().FadeWindow.Get(); }
    static eng::ui::CanvasGroup& StartMenu() { return *UICounts::Single()->StartMenu.Get(); }
    // A disabled raycaster means the menu's canvas receives no touches, whatever its alpha is.
    static bool MenuInput() {
        return eng::FindObjectByName("MainMenu")->GetComponent<eng::ui::GraphicRaycaster>()->enabled();
    }
    void AskForVideo() {
        // Offline the request is refused with false, and the refusal is what opens the window.
        EXPECT_FALSE(AdRewardController::Single()->ShowRewardAd(ListRewardAds::reward_upgrade));
    }
};

TEST_F(NoConnectionTest, FromTheMenuItDimsTheMenuAndGivesItBack) {
    EXPECT_FALSE(Active("NoConnectionWindow")) << "hidden on its first frame";
    AskForVideo();
    EXPECT_TRUE(NoConnectionController::Shown());
    EXPECT_TRUE(Listed("NoConnectionController"));
    EXPECT_FALSE(MenuInput()) << "no input while it pops in";
    // Half a second at 60 frames per second, long enough for the fades to end.
    Frames(30);
    EXPECT_TRUE(MenuInput());
    EXPECT_FLOAT_EQ(WindowGroup().alpha(), 1.0f);
    EXPECT_TRUE(WindowGroup().blocksRaycasts());
    EXPECT_FLOAT_EQ(StartMenu().alpha(), 0.0f);

    Tap("NoConnectionClose");
    EXPECT_FALSE(NoConnectionController::Shown());
    EXPECT_FALSE(Listed("NoConnectionController")) << "closed, though its object stays active";
    Frames(30);
    EXPECT_TRUE(Active("NoConnectionWindow"));
    EXPECT_FLOAT_EQ(WindowGroup().alpha(), 0.0f);
    // The object stays active at alpha 0, so it would swallow the menu's touches if it still
    // blocked raycasts.
    EXPECT_FALSE(WindowGroup().blocksRaycasts());
    EXPECT_FALSE(WindowGroup().interactable());
    EXPECT_FLOAT_EQ(StartMenu().alpha(), 1.0f);
    EXPECT_TRUE(MenuInput());

    // It opens again from its transparent rest, and a close right after the open still ends
    // transparent and letting touches through.
    AskForVideo();
    Frames(2);
    Window().CloseWindow();
    Frames(40);
    EXPECT_FLOAT_EQ(WindowGroup().alpha(), 0.0f);
    EXPECT_FALSE(WindowGroup().blocksRaycasts());
    EXPECT_TRUE(MenuInput());
    // Two requests opened the window in this test; closing it does not count.
    EXPECT_EQ(NoConnectionController::OpenRequests(), 2);
}

TEST_F(NoConnectionTest, FromTheOfflineWindowItDimsThatWindowAndLeavesTheMenuGroup) {
    MiningController* mining = MiningController::Single();
    mining->OpenWindowMining();
    Frames(30);
    // Read after the offline window has settled, because that window changes the menu's group
    // itself. The test asks only that the value stays the same from here on.
    const float menuAlpha = StartMenu().alpha();
    // Doubling needs a video, so offline this tap ends in the no-connection window.
    Tap("MiningDoubleButton");
    ASSERT_TRUE(NoConnectionController::Shown());
    Frames(30);
    eng::ui::CanvasGroup* offline = mining->ToAlpha.Get();
    EXPECT_FLOAT_EQ(offline->alpha(), 0.0f);
    // The dimmed window also shrinks to 0.85 and must come back to exactly 1, or it would stay
    // small after closing.
    EXPECT_FLOAT_EQ(offline->transform().localScale().x, 0.85f);
    EXPECT_FLOAT_EQ(StartMenu().alpha(), menuAlpha) << "the menu group is the offline window's";
    Tap("NoConnectionClose");
    Frames(30);
    EXPECT_FLOAT_EQ(offline->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(offline->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(StartMenu().alpha(), menuAlpha);
}

TEST_F(NoConnectionTest, DuringAClimbItLeavesTheMenuAndAHiddenResultsWindowAloneUntilItCloses) {
    // Leaving the menu is all the test needs to count as a climb; the rocket does not have to fly.
    Rocket().inMenu = false;
    FinalWindow& results = Results();
    ASSERT_FALSE(results.gameObject()->activeSelf());
    // Alpha 0 and scale 0.5 are values the test can recognise, so any write to the hidden results
    // window while the no-connection window is open would show.
    results.ToAlpha.Get()->SetAlpha(0.0f);
    results.AnimateWindow.Get()->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    AskForVideo();
    Frames(30);
    EXPECT_FLOAT_EQ(StartMenu().alpha(), 1.0f);
    EXPECT_FLOAT_EQ(results.ToAlpha.Get()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(results.AnimateWindow.Get()->transform().localScale().x, 0.5f);
    Tap("NoConnectionClose");
    Frames(30);
    // Closing sets the results window to full alpha and scale, even though it was hidden, so it is
    // ready when the climb ends.
    EXPECT_FLOAT_EQ(results.ToAlpha.Get()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(results.AnimateWindow.Get()->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(StartMenu().alpha(), 1.0f);
}

class CrossPromoTest : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        // The scene's objects exist only after Boot, so the lookups below have to follow it.
        Boot();
        box_ = Object("CrossPromoBox");
        promo_ = box_->GetComponent<CrossPromoController>();
        group_ = promo_->ToAlpha.Get();
    }
    eng::GameObject* box_ = nullptr;
    CrossPromoController* promo_ = nullptr;
    eng::ui::CanvasGroup* group_ = nullptr;
};

TEST_F(CrossPromoTest, WaitsShowsAndHidesWithTheKitsView) {
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts());
    // 98 frames in all: 60 for the kit's loading, 18 for the 0.3 s at 60 frames per second, and 20
    // for the fade.
    Frames(60 + 18 + 20);  // the kit loads its view, the view reports after 0.3 s, the fade
    EXPECT_TRUE(promo_->_isShow);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
    EXPECT_TRUE(group_->blocksRaycasts());
    EXPECT_TRUE(promo_->Visible());

    device_->SetOnline(false);  // the kit takes its view away
    Frames(2);
    EXPECT_FALSE(promo_->_isShow);
    // Blocking ends as soon as the view is gone, two frames later, while the alpha may still be on
    // its way to 0.
    EXPECT_FALSE(group_->blocksRaycasts()) << "no touches while it fades out";
    Frames(20);
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
    // The check is pending again under this name, and that is how the container finds the view
    // once the device is back online.
    EXPECT_TRUE(promo_->IsInvoking("CheckShowBanner")) << "waiting again";

    device_->SetOnline(true);
    Frames(60 + 18 + 20);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
}

TEST_F(CrossPromoTest, AViewDisabledBeforeItsReportLeavesTheContainerWaiting) {
    eng::GameObject* view = Object("CrossPromoView");
    eng::GameObject* slot = Object("PromoSlot");
    // Left enabled, this component could switch the view by itself and upset the timing the test
    // sets up.
    slot->GetComponent<KitCrossPromoView>()->SetEnabled(false);  // the test drives the view
    view->SetActive(true);
    Frames(10);  // less than 0.3 s
    view->SetActive(false);
    // Well past the 0.3 s, so a report still pending from the disabled view would have arrived by
    // now.
    Frames(60);
    EXPECT_FALSE(promo_->_isShow);
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts());
}

TEST_F(CrossPromoTest, EnableAndHideCyclesKeepOneReCheckChain) {
    device_->SetOnline(false);  // no view: the container keeps waiting
    Frames(1);
    // Each enabling may start a chain of checks. If the old chains survived, the five cycles would
    // multiply the number of checks counted below.
    for (int i = 0; i < 5; ++i) {
        box_->SetActive(false);
        Frames(1);
        box_->SetActive(true);
        Frames(1);
    }
    // Checks made so far are subtracted, so only the quiet stretch that follows is measured.
    const int before = promo_->CheckCount();
    // 1800 frames are 30 s, which at one check every 3 s gives 10. The bounds 9 and 11 allow for
    // where in the interval the count begins.
    Frames(60 * 30);
    EXPECT_LE(promo_->CheckCount() - before, 11) << "one check every 3 s, not one per cycle";
    EXPECT_GE(promo_->CheckCount() - before, 9);
}

TEST_F(CrossPromoTest, AHiddenContainerNeverBlocksWhateverOrderTheFadesEndIn) {
    // 15 frames fewer than the full wait used above, which leaves the fade-in unfinished.
    Frames(60 + 18 + 5);  // shown, fading in
    ASSERT_TRUE(promo_->_isShow);
    // Two fades now overlap. The end of the fade-in must not turn blocking on again after the
    // container was hidden, or an invisible box would take touches.
    promo_->PromoIsHidden();  // gone while the fade-in still runs
    Frames(30);
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts());
    EXPECT_FALSE(group_->interactable());
}

}  // namespace
