// Coins, the collect phase, the touch reader and the steering, through the real scene.
#include <cmath>
#include <vector>

#include "data/SaveManager.h"
#include "engine/Prefabs.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "flight/Coin.h"
#include "flight/ControlManager.h"
#include "flight/FlightPartsTestSupport.h"
#include "flight/ScoreLabel.h"
#include "flight/SideContol.h"
#include "frame/Constant.h"
#include "frame/VornPool.h"
#include "scene/FlightPartsScene.h"

namespace flight::test {
namespace {

using VornPoolObject::VornPool;

class CollectTest : public FlightPartsTest {
protected:
    // A coin dropped straight onto the rocket's catching collider.
    static eng::GameObject* CoinOnTheRocket() {
        const eng::Vec3 at = Skin().transform().position();
        eng::GameObject* coin =
            VornPool::Spawn(eng::Prefabs::Template(FlightPartsScene::kCoinPrefab), at, {});
        coin->transform().SetParent(&Coins().CoinParent->transform(), true);
        return coin;
    }
    static eng::Collider2D* Catcher() {
        return eng::FindObjectByName("CoinCatcher", false)->GetComponent<eng::Collider2D>();
    }
};

TEST_F(CollectTest, ACoinPaysFromTheLevelAndWorldAtTheCatch) {
    struct Case {
        int level, stage;
        int32_t value;
    };
    // (2L + 1) * 6 * (stage + 1) + 10.
    for (const Case c : {Case{0, 0, 16}, Case{3, 1, 94}, Case{10, 2, 388}}) {
        SaveManager::SetEarnUpdate(c.level);
        SaveManager::SetCurrentWipe(c.stage);
        EXPECT_EQ(Coin::Value(), c.value) << "level " << c.level << ", world " << c.stage + 1;
    }
}

TEST_F(CollectTest, ACaughtCoinPaysOnceLeavesItsLabelAndGoesBackToThePool) {
    FlyToCollect(80);
    eng::GameObject* coin = CoinOnTheRocket();
    const eng::Handle<eng::GameObject> pooled = coin;
    Frames(2);
    ASSERT_TRUE(pooled) << "returned to the pool, not destroyed, also once it is no longer drawn";
    EXPECT_FALSE(coin->activeSelf()) << "caught at the next physics step and back in the pool";
    EXPECT_EQ(Coins().CoinMoney, 16);
    EXPECT_EQ(Coins().CaughtCoins, 1);
    bool labelShown = false;
    for (ScoreLabel* label : eng::FindObjectsOfType<ScoreLabel>())
        labelShown = labelShown || label->TextLabel->text() == "+16$";
    EXPECT_TRUE(labelShown);

    // A second contact of one coin pays nothing more.
    eng::GameObject* twice = CoinOnTheRocket();
    Coin* c = twice->GetComponent<Coin>();
    c->OnTriggerEnter2D(Catcher());
    c->OnTriggerEnter2D(Catcher());
    EXPECT_EQ(Coins().CoinMoney, 32);
    Frames(1);

    // After the phase closed a contact pays nothing and the coin keeps falling.
    Rocket().FinishAfterFall();
    eng::GameObject* late = CoinOnTheRocket();
    late->GetComponent<Coin>()->OnTriggerEnter2D(Catcher());
    EXPECT_EQ(Coins().CoinMoney, 32);
    EXPECT_TRUE(late->activeSelf());
    EXPECT_EQ(FinalWindow::CoinMoney(), 32) << "what the results window credits";
}

TEST_F(CollectTest, CoinsFallIntoTheDescentAndPopWhenTheFlightEnds) {
    FlyToCollect(80);
    ASSERT_GT(Rocket().CurrentHeight(), 10.0f);
    ASSERT_GE(FramesUntil([] { return Coins().SpawnedCoins > 0; }, 90), 0) << "a coin within 1.2 s";
    std::vector<Coin*> live = eng::FindObjectsOfType<Coin>();
    ASSERT_FALSE(live.empty());
    Coin* coin = live.front();
    EXPECT_EQ(coin->transform().parent(), &Coins().CoinParent->transform()) << "falls in the container";
    const float y = coin->transform().localPosition().y;
    Frames(1);
    EXPECT_NEAR(y - coin->transform().localPosition().y, coin->_step / 60.0f, 1e-4f);

    // The camera stops following: every coin pops and goes back.
    Constant::GetCameraManager()->Enable = false;
    Frames(25);
    EXPECT_TRUE(eng::FindObjectsOfType<Coin>().empty());
}

TEST_F(CollectTest, AFlightOfTenUnitsOrLessDropsNoCoin) {
    FlyToCollect(80);
    Rocket()._currentHeight = 10.0f;  // the best height the timer reads from here on
    FramesUntil([] { return !Rocket().CollectFalling; }, 60 * 10);
    EXPECT_EQ(Coins().SpawnedCoins, 0);
}

// ---- the touch reader -----------------------------------------------------------------------

class TouchReaderTest : public FlightPartsTest {
protected:
    void SetUp() override {
        FlightPartsTest::SetUp();
        Boot();
        ControlManager::IsSwipe.Add(eng::Callback<ControlAction>::Bind(
            ControlManager::Single(), 7, [this](ControlAction a) { swipes.push_back(a); }));
        ControlManager::IsTouch.Add(eng::Callback<eng::Vec2, bool>::Bind(
            ControlManager::Single(), 7, [this](eng::Vec2, bool down) { touches.push_back(down); }));
    }
    // A finger down in the sky, then `frames` moves of `step` pixels a frame (1/60 s) upward.
    void DragUp(float step, int frames) {
        const eng::Vec2 start{540, 1100};
        Finger(eng::TouchEvent::Down, start);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Finger(eng::TouchEvent::Move, {start.x, start.y + step * static_cast<float>(i)});
            Frames(1);
        }
    }
    std::vector<ControlAction> swipes;
    std::vector<bool> touches;
};

TEST_F(TouchReaderTest, ASwipeNeedsSpeedOrDistance) {
    DragUp(6.5f, 18);  // 390 pixels per second, 117 pixels
    EXPECT_TRUE(swipes.empty());
    Finger(eng::TouchEvent::Move, {540, 1100 + 6.5f * 19});  // past 120 pixels
    Frames(1);
    EXPECT_EQ(swipes, std::vector<ControlAction>{ControlAction::upSwipe});
    Finger(eng::TouchEvent::Up, {540, 1300});
    Frames(2);
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));

    swipes.clear();
    DragUp(8.5f, 12);  // 510 pixels per second: the first move is a swipe, the rest the same one
    EXPECT_EQ(swipes, std::vector<ControlAction>{ControlAction::upSwipe}) << "raised again after the lift";
}

TEST_F(TouchReaderTest, SwitchedOffItRaisesNothing) {
    ControlManager::Single()->Enable = false;
    DragUp(10.0f, 15);
    Finger(eng::TouchEvent::Up, {540, 1300});
    Frames(2);
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(touches.empty());
    EXPECT_EQ(ControlManager::Single()->firstPressPos.x, 0.0f);
    EXPECT_EQ(ControlManager::Single()->firstPressPos.y, 0.0f);
}

// ---- steering ---------------------------------------------------------------------------------

TEST_F(CollectTest, SteeringFollowsTheFingerWithinFifteenPercentOfEitherEdge) {
    FlyToCollect(80);
    // The zoom of the collect phase stands still, so the finger's world point does too.
    eng::tween::KillTarget(Constant::GetMainCamera());
    const float rest = MoveBox().transform().localPosition().x;
    // A press without a drag leaves the box where it rests.
    Finger(eng::TouchEvent::Down, {900, 900});
    Frames(30);
    EXPECT_EQ(MoveBox().transform().localPosition().x, rest);

    eng::Camera* camera = Constant::GetMainCamera();
    struct Case {
        float fingerX, clampedX;
    };
    for (const Case c : {Case{0, 162}, Case{1080, 918}, Case{700, 700}}) {
        SCOPED_TRACE(c.fingerX);
        Finger(eng::TouchEvent::Move, {c.fingerX, 900});
        Frames(20);
        const float world = camera->ScreenToWorldPoint({c.clampedX, 900, 0}).x;
        EXPECT_NEAR(MoveBox().transform().localPosition().x, world * 1.8f, 1e-3f);
        // The steering space puts the rocket right under the (clamped) finger.
        EXPECT_NEAR(MoveBox().transform().position().x, world, 1e-3f);
    }
    Finger(eng::TouchEvent::Up, {700, 900});
    Frames(1);
}

TEST_F(CollectTest, EachFollowMoveIsShorterUntilAFingerLifts) {
    FlyToCollect(80);
    SideContol* steering = eng::FindObjectOfType<SideContol>();
    Finger(eng::TouchEvent::Down, {540, 900});
    Frames(1);
    Finger(eng::TouchEvent::Move, {600, 900});
    Frames(1);
    EXPECT_NEAR(steering->_moveTime, 0.25f - 1.0f / 60.0f, 1e-5f);
    Frames(30);
    EXPECT_LE(steering->_moveTime, 0.05f);
    EXPECT_GT(steering->_moveTime, 0.03f) << "it stops shrinking at 0.05 s";
    // The tilt: left of its target the box turns negative about y, then back to rest.
    Finger(eng::TouchEvent::Move, {900, 900});
    Frames(6);
    EXPECT_LT(Skin().RotateBox->transform().localEulerAngles().y, -8.0f);
    Frames(60);
    EXPECT_NEAR(Skin().RotateBox->transform().localEulerAngles().y, 0.0f, 1e-4f);
    Finger(eng::TouchEvent::Up, {900, 900});
    Frames(1);
}

}  // namespace
}  // namespace flight::test
