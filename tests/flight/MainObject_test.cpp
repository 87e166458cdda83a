// Whole flights, frame by frame, from the first press to the hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Store.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "flight/FlightTestSupport.h"
#include "flight/HeightController.h"
#include "progression/WipeController.h"

namespace flight::test {
namespace {

using eng::Store;

// Remembers what the rocket looked like while the launch event was being raised.
struct LaunchProbe : eng::Component {
    bool heard = false;
    // Both flags start at the opposite of what the test expects, so a handler that did not run
    // cannot pass for a correct one.
    bool sawStart = true;
    bool sawMenu = false;
    void Awake() override { MainObject::LaunchBeganAction.Add(this, &LaunchProbe::OnLaunch); }
    void OnLaunch() {
        heard = true;
        sawStart = MainObject::Single()->isStart;
        sawMenu = MainObject::Single()->inMenu;
        // The event belongs to the class and would keep pointing at this probe, so the probe drops
        // out after its first call.
        MainObject::LaunchBeganAction.Remove(this, &LaunchProbe::OnLaunch);
    }
};

// Shared steps for the flights below. Launch leaves the finger down, so a test that wants a
// limited climb calls Release itself. The store switches have to be set after SetUp, which writes
// the defaults, and the tests set them before the launch.
class RocketFlightTest : public FlightTest {
protected:
    // The scene, its first frame, then the finger goes down.
    void Launch() {
        Boot();
        Frames(1);
        Press();
        // The touch is only queued by Press; this frame delivers it and launches the rocket.
        Frames(1);
    }
    // Runs frames and records the sink below the best height at every frame of the climb.
    float Sink() const { return Rocket().CurrentHeight() - TrackerHeight(); }
    static void NoAutoFinalExplosion() { Store::SetInt(StoreKeys::AutoEndBoostEnable, 0); }
    static void NoSlowMotion() { Store::SetInt(StoreKeys::FirstSlow, 1); }
    static eng::Rigidbody2D& Body() { return *Rocket().Skin->RigidbodyRocket; }
};

TEST_F(RocketFlightTest, LaunchSubscribersSeeTheRocketStillOnThePad) {
    Boot();
    eng::GameObject* probeObject = eng::GameObject::Create("Probe");
    // Added after Boot, which provides the scene, and before the press, so that it is subscribed
    // when the event is raised.
    auto* probe = probeObject->AddComponent<LaunchProbe>();
    Frames(1);
    EXPECT_TRUE(Rocket().inMenu);
    EXPECT_FALSE(Rocket().isLaunch);
    Press();
    Frames(1);
    ASSERT_TRUE(probe->heard);
    // During the event the rocket still counts as in the menu and not started; by the end of the
    // same frame the flags checked below have flipped. Subscribers may rely on seeing the old
    // state.
    EXPECT_FALSE(probe->sawStart);
    EXPECT_TRUE(probe->sawMenu);
    EXPECT_TRUE(Rocket().isLaunch);
    EXPECT_TRUE(Rocket().isStart);
    EXPECT_FALSE(Rocket().inMenu);
    EXPECT_TRUE(Rocket().Accelerator->gameObject()->parent()->activeSelf())
        << "the throttle bar shows at launch";
}

TEST_F(RocketFlightTest, AShortClimbEndsOnceItSinksMoreThanOneUnit) {
    NoAutoFinalExplosion();
    Launch();
    // 1.5 s of thrust; after the release the rocket coasts, passes its best height and sinks.
    Frames(90);
    Release();
    // Every tick that finds the rocket sunk by a unit or less keeps the climb going.
    float lastSinkWhileClimbing = 0.0f;
    const int frames = FramesUntil(
        [&] {
            // Sampled only while the climb is on, so the value left at the end belongs to the last
            // frame before the tick ended it.
            if (Rocket().isStart) lastSinkWhileClimbing = Sink();
            return Rocket().GameOver;
        },
        600);
    ASSERT_GE(frames, 0);
    EXPECT_GT(Rocket().CurrentHeight(), 5.0f) << "the press climbed";
    EXPECT_FALSE(Rocket().isStart);
    EXPECT_FALSE(Rocket().isLaunch);
    EXPECT_FALSE(Rocket().isExplosion);
    // The limit is tested in the rocket's tick while the sink is sampled between frames, so it may
    // run a little past 1; the 0.2 covers that.
    EXPECT_LE(lastSinkWhileClimbing, 1.0f + 0.2f);
    EXPECT_GT(Sink(), 1.0f);
}

TEST_F(RocketFlightTest, SinkingExactlyOneUnitKeepsTheClimb) {
    NoAutoFinalExplosion();
    Launch();
    Frames(30);
    Release();
    Frames(20);
    ASSERT_TRUE(Rocket().isStart);
    // Hold the rocket still and make the best height one unit above its tracker: the tracker and
    // the best height share a binade, so the sink is exactly 1.
    Rocket().SetKinematicBody();
    Body().SetPosition({0.0f, 22.0f});
    const float tracker = TrackerHeight();
    Rocket()._currentHeight = tracker + 1.0f;
    ASSERT_EQ(Sink(), 1.0f);
    // The tick is called directly, because running a frame could move the rocket and spoil the
    // exact distance.
    Rocket().UpdateData();
    EXPECT_TRUE(Rocket().isStart) << "a sink of exactly 1 does not end the climb";
    EXPECT_FALSE(Rocket().GameOver);
    // The next float up, the smallest possible excess; between 16 and 32 that step is about
    // 0.000002. The 100 only gives the direction.
    Rocket()._currentHeight = std::nextafter(tracker + 1.0f, 100.0f);
    Rocket().UpdateData();
    EXPECT_FALSE(Rocket().isStart);
    EXPECT_TRUE(Rocket().GameOver);
}

TEST_F(RocketFlightTest, TheDescentOpensTheParachuteAndHandsOverOnceAtTheLanding) {
    NoAutoFinalExplosion();
    Launch();
    Frames(90);
    Release();
    ASSERT_GE(FramesUntil([] { return Rocket().isEnd; }, 600), 0);
    EXPECT_TRUE(Rocket().isFaling);
    EXPECT_TRUE(Rocket().CollectFalling) << "the collect phase is on by default";
    EXPECT_FLOAT_EQ(Body().gravityScale(), 0.3f);
    eng::Transform* canopy = Rocket().Skin->Parachute->transform().Find("Canopy");
    ASSERT_NE(canopy, nullptr);
    // 0.5 s is 30 frames; the extra one lets the opening finish.
    Frames(31);
    EXPECT_FLOAT_EQ(canopy->localScale().y, 1.0f) << "open 0.5 s after the descent began";
    EXPECT_EQ(m_social->Count(MainObject::kLevelAchievedEvent), 0);

    // The wait is capped at the length of the collect phase, and the zero fall speed below tells a
    // landing from a phase that merely ran out.
    ASSERT_GE(FramesUntil([] { return !Rocket().CollectFalling; }, 8 * 60), 0);
    EXPECT_EQ(Body().velocity().y, 0.0f) << "landed, before the 8 s ran out";
    EXPECT_TRUE(WindowOpen("FinalWindow"));
    EXPECT_FALSE(Constant::GetCameraManager()->Enable);
    EXPECT_FALSE(Rocket().IsInvoking()) << "every timer of the rocket is cancelled";
    Frames(40);
    EXPECT_FLOAT_EQ(canopy->localScale().y, 0.0f) << "closed after the landing";
    // Ten more seconds give a leftover timer time to fire; a second hand-over would raise the
    // event count or open another window.
    Frames(600);
    EXPECT_FLOAT_EQ(eng::Camera::main()->orthographicSize(), CameraManager::StandartCamera);
    EXPECT_EQ(m_social->Count(MainObject::kLevelAchievedEvent), 1) << "handed over once";
    EXPECT_EQ(OpenWindows::Names(), (std::vector<std::string>{"FinalWindow"}));
}

// Both cases fly the same short hop and differ in the stored record: 1000 is out of its reach,
// while 0 is beaten and brings the longer pause. 60 and 102 frames are 1.0 s and 1.7 s.
TEST_F(RocketFlightTest, WithoutTheCollectPhaseTheResultsFollowAfterAPause) {
    // 1.0 s after the descent began, 1.7 s when the flight beat the stored record.
    struct Case {
        float record;
        int frames;
    };
    for (const Case c : {Case{1000.0f, 60}, Case{0.0f, 102}}) {
        SCOPED_TRACE(c.frames);
        TearDown();
        SetUp();
        NoAutoFinalExplosion();
        // Stored after SetUp, which starts from an empty store, and before the scene loads.
        SaveManager::SetCurrentRecord(c.record);
        Boot();
        Settings(R"({"gameAssetsSettings": {"collectDownwards": false}})");
        Frames(1);
        Press();
        Frames(31);
        Release();
        ASSERT_GE(FramesUntil([] { return Rocket().isEnd; }, 600), 0);
        EXPECT_FALSE(Rocket().CollectFalling);
        EXPECT_FALSE(Constant::GetCameraManager()->Enable) << "the camera stops where it is";
        EXPECT_TRUE(Rocket().IsInvoking("Final"));
        // The window must still be shut one frame before the pause is over and open one frame
        // after it, which leaves a frame of play for timer rounding.
        Frames(c.frames - 1);
        EXPECT_FALSE(WindowOpen("FinalWindow"));
        Frames(2);
        EXPECT_TRUE(WindowOpen("FinalWindow"));
        EXPECT_EQ(m_social->Count(MainObject::kLevelAchievedEvent), 1);
    }
}

TEST_F(RocketFlightTest, ReachingTheNextPlanetOpensTheWorldMoveInstead) {
    NoAutoFinalExplosion();
    Boot();
    // The second planet opens at 40 displayed metres, 10 world units.
    Settings(R"({"customiseSettings": {"worldSettings": {"HeightOpenPlanet_2": 40}}})");
    // Called once the new settings are in, so that the opening height of 40 / 4 = 10 units applies
    // to this flight.
    SkinPlanet::SetHeightOpen();
    Frames(1);
    Press();
    Frames(90);
    Release();
    // Waits for whichever window comes first; the exact list below then shows that the results
    // window did not open as well.
    ASSERT_GE(FramesUntil([] { return !OpenWindows::Names().empty(); }, 20 * 60), 0);
    EXPECT_GE(Rocket().CurrentHeight(), 10.0f);
    EXPECT_EQ(OpenWindows::Names(), (std::vector<std::string>{"WipeController"}));
}

TEST_F(RocketFlightTest, HoldingThePressOverheatsAndTheTickStopsForGood) {
    NoAutoFinalExplosion();
    NoSlowMotion();
    SaveManager::SetFuelUpdate(4);  // a tank that outlasts the heat: 54.4 units
    Launch();
    ASSERT_GE(FramesUntil([] { return Rocket().Boom; }, 10 * 60), 0);
    // Fuel is left, so heat ended the flight and not an empty tank.
    EXPECT_GT(Rocket().CurrentFuel(), 0.0f);
    EXPECT_FLOAT_EQ(Temperature(), 1.0f);
    EXPECT_TRUE(Rocket().isFaling);
    EXPECT_TRUE(Rocket().GameOver);
    EXPECT_TRUE(Rocket().isEnd) << "the descent starts in the same tick";
    EXPECT_FALSE(Throttle().Enable);
    EXPECT_FLOAT_EQ(Body().gravityScale(), 0.0f);
    EXPECT_TRUE(Rocket().Skin->BoomFireParticle->gameObject()->activeSelf());
    EXPECT_TRUE(Throttle()._coolEnable) << "the warning stays up";
    EXPECT_TRUE(Constant::GetCameraManager()->Enable) << "the camera keeps following the wreck";

    // The wreck rises on the decaying throttle; no tick is ever scheduled again.
    const float atBoom = TrackerHeight();
    // Checked after each single frame for five seconds, because a tick that was scheduled and then
    // ran would not show in one check at the end.
    for (int i = 0; i < 5 * 60; ++i) {
        Frames(1);
        ASSERT_FALSE(TickPending()) << "frame " << i;
    }
    EXPECT_GT(TrackerHeight(), atBoom);
    EXPECT_FLOAT_EQ(ThrottleValue(), 0.0f);
    EXPECT_TRUE(WindowOpen("FinalWindow")) << "1.0 s after the explosion";
    EXPECT_EQ(m_social->Count(MainObject::kLevelAchievedEvent), 1);
}

// The bar stops at 1 while the temperature behind it can be higher. Exploding takes a full bar and
// a firing engine together, so the test first holds the bar full with the engine off, then presses
// again.
TEST_F(RocketFlightTest, AFullBarWithTheEngineOffDoesNotExplode) {
    NoAutoFinalExplosion();
    NoSlowMotion();
    SaveManager::SetFuelUpdate(4);
    Launch();
    Frames(30);
    Release();
    Frames(1);
    // The engine ran hotter than the bar can show; it only cools while it is off.
    Rocket()._temperature = 1.3f;
    // Short enough that the cooling does not bring 1.3 below 1, or the bar would no longer read
    // full.
    Frames(8);
    EXPECT_FLOAT_EQ(Temperature(), 1.0f);
    EXPECT_LT(Rocket()._temperature, 1.3f);
    EXPECT_FALSE(Rocket().Boom);
    Press();
    // Three frames cover the delivery of the touch and the wait for the next tick.
    ASSERT_GE(FramesUntil([] { return Rocket().Boom; }, 3), 0)
        << "firing at a full bar explodes at the next tick";
}

TEST_F(RocketFlightTest, AnEmptyTankReleasesTheThrottleWithoutZoomingThatTick) {
    NoAutoFinalExplosion();
    Launch();
    Frames(90);
    ASSERT_TRUE(Throttle().Enable);
    eng::Camera* camera = eng::Camera::main();
    Rocket()._currentFuel = 0.0f;
    // Clears the zoom tweens left by earlier ticks. KillTarget returns how many it removed, so the
    // 0 expected below means the empty tick started none.
    eng::tween::KillTarget(camera);
    ASSERT_GE(FramesUntil([] { return !Throttle().Enable; }, 3), 0);
    EXPECT_EQ(eng::tween::KillTarget(camera), 0) << "the empty tick does not zoom";
    EXPECT_FALSE(Rocket().FireOn());
    EXPECT_FALSE(AcelleratorManager::AcceleratorOn);
    EXPECT_FALSE(Rocket().isExplosion);
    // The release runs and the flames go out altogether (not to the idle 0.25) in 0.9 s.
    Frames(56);
    ASSERT_TRUE(Rocket().isStart);
    EXPECT_FLOAT_EQ(ThrottleValue(), 0.0f);
    EXPECT_FLOAT_EQ(Rocket().Skin->FireRocket[0]->transform().localScale().y, 0.0f);
    // Presses do nothing any more.
    Release();
    // The finger has to come up before it can count as a new press; the throttle staying at 0 then
    // shows that the press was ignored.
    Frames(2);
    Press();
    Frames(10);
    EXPECT_FLOAT_EQ(ThrottleValue(), 0.0f);
}

TEST_F(RocketFlightTest, TheAutomaticFinalExplosionStartsAtTheSinkTestOnce) {
    ASSERT_EQ(Store::GetInt(StoreKeys::AutoEndBoostEnable), 1) << "on after the first-run defaults";
    Launch();
    Frames(30);
    Release();
    // The sink that would otherwise end the climb starts the explosion instead, so isStart stays
    // set and GameOver stays clear.
    ASSERT_GE(FramesUntil([] { return Rocket().isExplosion; }, 600), 0);
    EXPECT_TRUE(Rocket().isExplosionCompleted);
    EXPECT_TRUE(Rocket().isStart);
    EXPECT_FALSE(Rocket().GameOver);
    // With the best height moved down to the tracker the sink is 0 again; kept at the old peak, it
    // could end the climb at the following tick.
    EXPECT_FLOAT_EQ(Rocket().CurrentHeight(), TrackerHeight()) << "the best height restarts here";
    EXPECT_FLOAT_EQ(ThrottleValue(), 1.0f) << "the remote starting throttle";
    EXPECT_TRUE(Throttle().isLock);
    EXPECT_TRUE(FireTempAlpha::ForceRed);
    EXPECT_FALSE(Rocket().Skin->Indicators->activeSelf());
    EXPECT_TRUE(Rocket().Skin->BoomExplosionFireParticle->gameObject()->activeSelf());
    EXPECT_TRUE(TickPending());

    // The script runs out, the rocket sinks, and this time the sink test ends the climb.
    ASSERT_GE(FramesUntil([] { return Rocket().GameOver; }, 20 * 60), 0);
    // The flag is still set from the first time, and the second long sink leads to the results
    // without another explosion.
    EXPECT_TRUE(Rocket().isExplosion);
    EXPECT_FALSE(Rocket().Boom);
    ASSERT_GE(FramesUntil([] { return WindowOpen("FinalWindow"); }, 20 * 60), 0);
}

TEST_F(RocketFlightTest, TheAutomaticFinalExplosionStartsAtAnEmptyTank) {
    Launch();
    Frames(20);
    // Emptied while the finger is still down, so the explosion here comes from the tank and not
    // from a sink.
    Rocket()._currentFuel = 0.0f;
    ASSERT_GE(FramesUntil([] { return Rocket().isExplosion; }, 3), 0);
    // The finger's control is off while the throttle reads 1: from here the script drives it,
    // which is why the release below changes nothing.
    EXPECT_FALSE(Throttle().Enable);
    EXPECT_TRUE(Throttle().isLock);
    EXPECT_FLOAT_EQ(ThrottleValue(), 1.0f);
    // Input stays off for the rest of the flight.
    Release();
    Frames(2);
    EXPECT_FLOAT_EQ(ThrottleValue(), 1.0f);
}

// Flights with a two-stage skin. UseMoveUpSkin looks up a scene object, so it goes after Boot, and
// before the first frame, when the selection is read.
class MoveUpFlightTest : public RocketFlightTest {
protected:
    // The move-up skin instead of the default one: stored as the selection before the scene's first
    // frame, when the skins manager hands it to the rocket.
    void UseMoveUpSkin() {
        eng::Store::SetInt(StoreKeys::NumSkin, 19);
        eng::GameObject* moveUp = eng::FindObjectByName("Rocket_Unique_1", true);
        ASSERT_NE(moveUp, nullptr);
        // Confirms that the object has the two-stage behaviour, as the test below depends on it.
        ASSERT_TRUE(moveUp->GetComponent<SkinBox>()->IsMoveUp);
    }
};

TEST_F(MoveUpFlightTest, TheLowerStageDropsAtATenthOfAUnitOfSink) {
    NoAutoFinalExplosion();
    Boot();
    UseMoveUpSkin();
    Frames(1);
    Press();
    Frames(30);
    Release();
    SkinBox& skin = *Rocket().Skin;
    eng::Rigidbody2D& lower = *skin.RigidbodyRocketToDown;
    float sinkBefore = 0.0f;
    const int frames = FramesUntil(
        [&] {
            // Keeps the sink of the last frame before the stages parted; it may pass 0.1 by up to
            // 0.05 because the test runs by ticks, not frames.
            if (!Rocket().isUp) sinkBefore = Sink();
            return Rocket().isUp;
        },
        600);
    ASSERT_GE(frames, 0);
    EXPECT_LT(sinkBefore, 0.1f + 0.05f);
    EXPECT_NEAR(lower.position().y, Body().position().y - 0.4f, 0.05f) << "it rode with the skin until now";
    EXPECT_TRUE(Rocket().isStart);
    // The drop comes at a sink of 0.1, well before the 1 unit that ends a climb, so the flight
    // goes on with the upper stage.
    EXPECT_FALSE(Rocket().GameOver) << "the detach comes before the sink test";
    EXPECT_EQ(lower.bodyType(), eng::RigidbodyType2D::Dynamic);
    EXPECT_EQ(lower.transform().parent(), &Rocket().transform()) << "it no longer moves with the skin";
    // The bodies swap roles: the lower stage is handed to physics and falls, while the upper one
    // is kinematic for the scripted boost. The colliders change over with them.
    EXPECT_EQ(Body().bodyType(), eng::RigidbodyType2D::Kinematic);
    EXPECT_FALSE(skin.Colliders[0]->enabled());
    EXPECT_TRUE(skin.Colliders[1]->enabled());
    EXPECT_TRUE(Throttle().isLock);
    EXPECT_FLOAT_EQ(ThrottleValue(), 0.3f) << "the scripted boost starts";
    EXPECT_TRUE(TickPending());

    // The upper stage climbs on the boost without fuel or heat; the lower one falls and is gone.
    const float fuel = Rocket().CurrentFuel();
    const float temperature = Temperature();
    const float lowerAt = lower.position().y;
    Frames(30);
    EXPECT_GT(ThrottleValue(), 0.3f);
    EXPECT_LT(lower.position().y, lowerAt);
    EXPECT_EQ(Rocket().CurrentFuel(), fuel);
    EXPECT_EQ(Temperature(), temperature);
    // Together with the 30 frames above this makes 130 after the drop, about 2.2 s, just past the
    // 2 s delay.
    Frames(100);
    EXPECT_FALSE(lower.gameObject()->activeSelf()) << "hidden 2 s after the drop";
    ASSERT_GE(FramesUntil([] { return Rocket().GameOver; }, 20 * 60), 0);
    EXPECT_TRUE(Rocket().isUp);
    ASSERT_GE(FramesUntil([] { return Rocket().isEnd; }, 60), 0);
    EXPECT_FLOAT_EQ(Body().gravityScale(), 0.15f) << "the lighter upper stage falls slower";
}

// The step lies between 11 and 12: the factor goes from 3 to 4.5 there and stays at 4.5 for the
// higher levels tried, up to 100.
TEST_F(RocketFlightTest, TheZoomFactorFollowsTheStoredSpeedLevel) {
    struct Case {
        int level;
        float zoom;
    };
    for (const Case c :
         {Case{0, 3.0f}, Case{11, 3.0f}, Case{12, 4.5f}, Case{23, 4.5f}, Case{24, 4.5f}, Case{100, 4.5f}}) {
        SCOPED_TRACE(c.level);
        // Each case gets a fresh engine and store, so nothing carries over from the flight before
        // it.
        TearDown();
        SetUp();
        SaveManager::SetSpeedUpdate(c.level);
        // The old speed level keeps the flight level, and so the climb, as at level 0.
        SaveManager::SetOldSpeedUpdate(c.level);
        Launch();
        EXPECT_FLOAT_EQ(Rocket()._zoomCamera, c.zoom);
    }
}

TEST_F(RocketFlightTest, HeatRatesFollowTheFuelLevelsOfThisWorld) {
    struct Case {
        int fuel, oldFuel, stage;
        float plus, minus;
    };
    // n = fuel - (old fuel - 4 x stage); the rates fall by 0.00014 per level up to n = 40.
    for (const Case c :
         {Case{0, 0, 0, 0.013f, 0.0135f}, Case{40, 0, 0, 0.0074f, 0.0079f}, Case{55, 0, 0, 0.0074f, 0.0079f},
          Case{12, 10, 1, 0.007f + 0.006f - 0.00014f * 6, 0.0065f + 0.007f - 0.00014f * 6}}) {
        SCOPED_TRACE(c.fuel);
        TearDown();
        SetUp();
        SaveManager::SetFuelUpdate(c.fuel);
        SaveManager::SetOldFuelUpdate(c.oldFuel);
        SaveManager::SetCurrentWipe(c.stage);
        Boot();
        Frames(1);
        // In the last case n = 12 - (10 - 4) = 6, so the rates are 0.013 - 0.00084 = 0.01216 and
        // 0.0135 - 0.00084 = 0.01266. Level 55 gives the same as 40, where the fall stops at
        // 0.0056.
        EXPECT_NEAR(Rocket()._plusTemp, c.plus, 1e-6f);
        EXPECT_NEAR(Rocket()._minusTemp, c.minus, 1e-6f);
    }
}

TEST_F(RocketFlightTest, TheTankFillsToItsCapAtTheFirstFrame) {
    Boot();
    Frames(1);
    EXPECT_FLOAT_EQ(Rocket().TotalFuel, 27.2f);
    EXPECT_FLOAT_EQ(Rocket().CurrentFuel(), 26.2f) << "the fuel property keeps one unit below the tank";
    EXPECT_FLOAT_EQ(Rocket()._maxSpeed, 27.2f);
    // The setter limits both ends: a full tank of 27.2 reads 26.2, and a negative amount becomes 0
    // instead of being stored.
    Rocket().SetCurrentFuel(-3.0f);
    EXPECT_EQ(Rocket().CurrentFuel(), 0.0f);
}

TEST_F(RocketFlightTest, AnExtraFuelVideoRestartsTheEngineWhateverItsOutcome) {
    NoAutoFinalExplosion();
    Launch();
    Frames(20);
    Release();
    Frames(30);
    // The pickup's pause and result, as the extra-fuel offer drives them.
    RVFuel::CacheSlider = 0.2f;
    Rocket().isPause = true;
    eng::Time::SetTimeScale(0.0f);
    const float frozenAt = TrackerHeight();
    Frames(30);
    EXPECT_EQ(TrackerHeight(), frozenAt) << "nothing moves while the video plays";
    // The pending tick is held by the stopped clock, not cancelled, so the flight can carry on
    // when time runs again.
    EXPECT_TRUE(TickPending());
    eng::Time::SetTimeScale(1.0f);
    Rocket().isPause = false;
    // Set by the end of the video and consumed by the next frame, which restarts the engine.
    Rocket().isFuelRV = true;
    Frames(1);
    EXPECT_FALSE(Rocket().isFuelRV);
    EXPECT_TRUE(Rocket().isStart);
    EXPECT_FLOAT_EQ(ThrottleValue(), 0.6f) << "a saved throttle below 0.6 restarts at 0.6";
    EXPECT_TRUE(Throttle().Enable);
    // With the frame above this is 90 frames, the full 1.5 s, and the throttle is still up; the
    // three frames after it show the release.
    Frames(89);
    EXPECT_GT(ThrottleValue(), 0.5f);
    Frames(3);
    EXPECT_LT(ThrottleValue(), 0.6f) << "released by itself 1.5 s later";
}

TEST_F(RocketFlightTest, TheHeightMarkerStepsAheadOfTheRocket) {
    Boot();
    Frames(1);
    eng::GameObject* line = eng::FindObjectByName("HeightLine");
    auto* marker = line->GetComponent<HeightController>();
    EXPECT_EQ(marker->_nextHeight, 25);
    EXPECT_EQ(line->transform().position().y, 25.0f);
    // The label shows four times the world height: 25 units read as 100.
    EXPECT_EQ(marker->CountPosition->text(), "100");
    // Two contacts within 0.1 s move it once.
    eng::GameObject* push = eng::FindObjectByName("MarkerPush");
    auto* pushCollider = push->GetComponent<eng::BoxCollider2D>();
    marker->OnTriggerEnter2D(pushCollider);
    marker->OnTriggerEnter2D(pushCollider);
    EXPECT_EQ(marker->_nextHeight, 50);
    // 0.1 s is six frames, so seven make sure that the next contact counts again.
    Frames(7);
    // Eight contacts at 25 units each go from 50 to 250, the tenth marker; the next contact is the
    // first to add 125.
    for (int i = 0; i < 8; ++i) {
        marker->OnTriggerEnter2D(pushCollider);
        Frames(7);
    }
    EXPECT_EQ(marker->_nextHeight, 250);
    marker->OnTriggerEnter2D(pushCollider);
    EXPECT_EQ(marker->_nextHeight, 375) << "from the eleventh marker on, every 125 units";

    // In flight the rocket's nose pushes it on.
    TearDown();
    SetUp();
    Launch();
    // Looked up again, because the old pointer belonged to the scene that was torn down.
    marker = eng::FindObjectByName("HeightLine")->GetComponent<HeightController>();
    ASSERT_GE(FramesUntil([&] { return marker->_nextHeight == 50; }, 5 * 60), 0);
    // The marker moves to 50 when it is touched at 25. The nose sits 3.4 units above the tracker,
    // so the tracker should then be near 21.6.
    EXPECT_NEAR(TrackerHeight() + 3.4f, 25.0f, 1.0f) << "at the nose";
}

}  // namespace
}  // namespace flight::test
