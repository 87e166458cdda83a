/*
 * Checks 2D bodies and trigger notices by building small scenes, running whole physics steps and
 * comparing the outcome with exact positions or an exact log. The helpers at the top create
 * objects, bodies and colliders, and a logging component appends every notice to one shared list,
 * so a comparison also fixes the order between receivers. The body tests read both the rigidbody
 * and the transform, since the two can differ by a step. The trigger tests mostly start from a
 * rocket, a catcher on its child and a coin, and move the rocket with one-step flights. Changes
 * made between steps show up in the log only after the next step.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng::test {
namespace {

constexpr double kStep = 0.02;  // one frame = exactly one physics step

// Shared by all loggers, so the entries of different objects stand in the order they were
// delivered. Tests clear it between phases to compare only the notices of the phase at hand.
std::vector<std::string> g_log;

// Writes "<label> enter|exit <other's tag>"; an optional action runs on enter.
struct TriggerLog : Component {
    std::string label;
    std::function<void(Collider2D*)> onEnter;
    // The tag comes from the object that holds the other collider, not from the object that holds
    // its body, so a hit by the catcher reads "CoinTrigger" and not "Rocket".
    void OnTriggerEnter2D(Collider2D* other) override {
        g_log.push_back(label + " enter " + other->gameObject()->tag());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        g_log.push_back(label + " exit " + other->gameObject()->tag());
    }
};

// The position is local to the parent. The catcher at {0, 1} under a rocket at y = 4 therefore
// stands at y = 5 in the world.
GameObject* Make(const std::string& name, Vec2 at, const std::string& tag = "Untagged",
                 Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetTag(tag);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    return o;
}

Rigidbody2D* AddBody(GameObject* o, RigidbodyType2D type, float gravityScale = 1.0f) {
    return o->AddComponent<Rigidbody2D>([&](Rigidbody2D& rb) {
        rb.SetBodyType(type);
        rb.SetGravityScale(gravityScale);
    });
}

BoxCollider2D* AddBox(GameObject* o, Vec2 size, bool trigger = false) {
    return o->AddComponent<BoxCollider2D>([&](BoxCollider2D& c) {
        c.SetSize(size);
        c.SetIsTrigger(trigger);
    });
}

// Circles are triggers unless told otherwise, while boxes from AddBox are solid by default.
CircleCollider2D* AddCircle(GameObject* o, float radius, bool trigger = true) {
    return o->AddComponent<CircleCollider2D>([&](CircleCollider2D& c) {
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
    });
}

TriggerLog* AddLog(GameObject* o, const std::string& label) {
    return o->AddComponent<TriggerLog>([&](TriggerLog& l) { l.label = label; });
}

class Physics2DTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the log is emptied because it is a global that would
        // otherwise carry entries over from the previous test.
        EngineTest::SetUp();
        g_log.clear();
    }
    static void Steps(int n) { Frames(n, kStep); }
};

// --- bodies ---

TEST_F(Physics2DTest, DynamicBodyFallsByItsGravityScale) {
    // Box2D integrates velocity first, then position: after n steps y = y0 + g*s*h^2*n(n+1)/2.
    for (float scale : {1.0f, 0.3f, 0.0f}) {
        SCOPED_TRACE(scale);
        GameObject* o = Make("body", {2, 10});
        Rigidbody2D* rb = AddBody(o, RigidbodyType2D::Dynamic, scale);
        AddBox(o, {1, 1});
        const int n = 25;
        Steps(n);
        const float h = static_cast<float>(kStep);
        // With n = 25 and h = 0.02 the factor h*h*n*(n+1)/2 is 0.0004 * 325 = 0.13, while the
        // continuous formula t*t/2 gives 0.125. The gap is far above the 1e-3 tolerance at full
        // gravity, so the discrete sum has to be used.
        const float expected = 10.0f + Physics2D::kGravity.y * scale * h * h * n * (n + 1) / 2.0f;
        EXPECT_NEAR(rb->position().y, expected, 1e-3f);
        EXPECT_NEAR(o->transform().position().y, expected, 1e-3f) << "the transform follows the body";
        EXPECT_NEAR(rb->velocity().y, Physics2D::kGravity.y * scale * h * n, 1e-3f);
        EXPECT_FLOAT_EQ(o->transform().position().x, 2.0f);
        // The object is freed at the end of a frame, so one more step clears it away before the
        // next pass puts a new body in the same spot.
        Destroy(o);
        Steps(1);
    }
}

TEST_F(Physics2DTest, MovePositionArrivesAtTheNextStepAndTheLastCallWins) {
    GameObject* o = Make("rocket", {0, 0});
    Rigidbody2D* rb = AddBody(o, RigidbodyType2D::Kinematic);
    AddBox(o, {1, 2});

    rb->MovePosition({5, 5});
    rb->MovePosition({3, -1});
    EXPECT_EQ(rb->position(), Vec2(0, 0)) << "nothing moves before the step";
    Frames(1, 0.01);  // no physics step in this frame: the target waits
    EXPECT_EQ(rb->position(), Vec2(0, 0));
    // Two frames of 0.01 add up to one step of 0.02, and only now is the waiting target taken. It
    // is the second one, {3, -1}, as the later call replaced {5, 5}.
    Frames(1, 0.01);
    EXPECT_EQ(rb->position(), Vec2(3, -1));
    EXPECT_EQ(o->transform().position(), Vec3(3, -1, 0));
    EXPECT_EQ(rb->velocity(), Vec2(0, 0)) << "the move leaves the body's own velocity as it was";

    // Farther than Box2D lets a body travel in one step, still exact.
    rb->MovePosition({3, 60});
    Steps(1);
    EXPECT_EQ(rb->position(), Vec2(3, 60));
    Steps(3);
    EXPECT_EQ(rb->position(), Vec2(3, 60)) << "a consumed target is not applied again";
}

TEST_F(Physics2DTest, KinematicTurnedDynamicKeepsItsPlaceAndFalls) {
    GameObject* o = Make("rocket", {0, 0});
    Rigidbody2D* rb = AddBody(o, RigidbodyType2D::Kinematic);
    AddBox(o, {1, 2});
    rb->MovePosition({2, 10});
    Steps(10);
    EXPECT_EQ(rb->position(), Vec2(2, 10)) << "kinematic bodies ignore gravity";

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // No step has run since the change of type, so this shows that the switch itself moves neither
    // the body nor the transform.
    EXPECT_EQ(rb->position(), Vec2(2, 10));
    EXPECT_EQ(o->transform().position(), Vec3(2, 10, 0));
    Steps(10);
    EXPECT_LT(rb->position().y, 10.0f);
    EXPECT_LT(rb->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(rb->position().x, 2.0f);

    // Back to kinematic with the velocity cleared, as the game's pause does: it hangs still.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body ignores gravity but is still carried along by its velocity in Box2D. The
    // speed gathered in the ten falling steps has to be zeroed, or the body would keep sinking.
    rb->SetVelocity({0, 0});
    const Vec2 held = rb->position();
    Steps(10);
    EXPECT_EQ(rb->position(), held);
}

TEST_F(Physics2DTest, TransformMovedByCodeTeleportsItsBody) {
    GameObject* o = Make("body", {0, 0});
    // Zero gravity leaves the teleport as the only thing that moves the body, so its position can
    // be compared exactly.
    Rigidbody2D* rb = AddBody(o, RigidbodyType2D::Dynamic, 0.0f);
    AddBox(o, {1, 1});
    Steps(2);
    o->transform().SetPosition({7, -3, 4});
    o->transform().SetEulerAngles({0, 0, 30});
    Steps(1);
    EXPECT_EQ(rb->position(), Vec2(7, -3));
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 4.0f) << "physics keeps the depth";
}

TEST_F(Physics2DTest, ChildBodyRidesWithItsMovingParentUntilDetached) {
    // A rocket stage: a kinematic body under the moving rocket body, dropped later.
    GameObject* rocket = Make("rocket", {0, 0});
    Rigidbody2D* rocketBody = AddBody(rocket, RigidbodyType2D::Kinematic);
    AddBox(rocket, {1, 2});
    GameObject* stage = Make("stage", {0, -1.5f}, "Untagged", &rocket->transform());
    Rigidbody2D* stageBody = AddBody(stage, RigidbodyType2D::Kinematic);
    AddBox(stage, {1, 1});
    for (int i = 1; i <= 5; ++i) {
        // The body of the stage gets no target of its own. Its transform is carried by the parent,
        // and the body takes over that pose one step later.
        rocketBody->MovePosition({0, static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_EQ(rocket->transform().position(), Vec3(0, 5, 0));
    // After the fifth step the stage's transform is at 5 - 1.5 = 3.5, while its body still has the
    // pose from the fourth step, 4 - 1.5 = 2.5. The extra step below runs without a new target,
    // which lets the body close the gap.
    EXPECT_NEAR(stage->transform().position().y, 3.5f, 1e-5f);
    EXPECT_NEAR(stageBody->position().y, 2.5f, 1e-5f)
        << "the body catches up with its carried transform next step";
    Steps(1);
    EXPECT_NEAR(stageBody->position().y, 3.5f, 1e-5f);

    stage->transform().SetParent(nullptr);
    stageBody->SetBodyType(RigidbodyType2D::Dynamic);
    for (int i = 6; i <= 10; ++i) {
        rocketBody->MovePosition({0, static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_EQ(rocket->transform().position(), Vec3(0, 10, 0));
    EXPECT_LT(stage->transform().position().y, 3.5f) << "the dropped stage falls on its own";
}

TEST_F(Physics2DTest, RestingBodyFallsAsleepAndWakes) {
    // The ground's top face is at y = 0, so a box one unit high rests with its centre at 0.5. Each
    // box starts at 1.0 and has half a unit to fall.
    GameObject* ground = Make("ground", {0, -0.5f});
    AddBox(ground, {20, 1});
    struct Case {
        RigidbodySleepMode2D mode;
        bool asleepAtStart;
        bool asleepAfterRest;
    };
    for (const Case& c : {Case{RigidbodySleepMode2D::StartAwake, false, true},
                          Case{RigidbodySleepMode2D::NeverSleep, false, false},
                          Case{RigidbodySleepMode2D::StartAsleep, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* o = Make("box", {0, 1.0f});
        Rigidbody2D* rb = o->AddComponent<Rigidbody2D>([&](Rigidbody2D& r) { r.SetSleepMode(c.mode); });
        AddBox(o, {1, 1});
        EXPECT_EQ(rb->IsSleeping(), c.asleepAtStart);
        // A hundred steps are two seconds, time for the short fall and for the body to lie still
        // long enough to doze off.
        Steps(100);
        EXPECT_EQ(rb->IsSleeping(), c.asleepAfterRest);
        if (c.asleepAtStart) {
            EXPECT_FLOAT_EQ(rb->position().y, 1.0f) << "asleep from the start: it has not fallen";
        } else {
            EXPECT_NEAR(rb->position().y, 0.5f, 0.03f) << "it rests on the ground";
        }
        if (c.asleepAfterRest) {
            EXPECT_EQ(rb->velocity(), Vec2(0, 0)) << "a sleeping body stands exactly still";
        }
        // No step runs between these calls, so waking and sleeping must take effect at once. The
        // explicit Sleep must also work in the NeverSleep case, which only rules out dozing off by
        // itself.
        rb->WakeUp();
        EXPECT_FALSE(rb->IsSleeping());
        rb->Sleep();
        EXPECT_TRUE(rb->IsSleeping());
        EXPECT_EQ(rb->velocity(), Vec2(0, 0));
        Destroy(o);
        Steps(1);
    }
}

// --- triggers ---

class TriggerTest : public Physics2DTest {
protected:
    // A kinematic rocket tagged "Rocket" whose catching trigger sits on a child, and a static coin.
    void SetUp() override {
        Physics2DTest::SetUp();
        rocket = Make("rocket", {0, 0}, "Rocket");
        rocketBody = AddBody(rocket, RigidbodyType2D::Kinematic);
        AddBox(rocket, {1, 2});
        AddLog(rocket, "rocket");
        catcher = Make("catcher", {0, 1}, "CoinTrigger", &rocket->transform());
        AddCircle(catcher, 0.5f);
        AddLog(catcher, "catcher");
        coin = Make("coin", {0, 5}, "Coin");
        AddCircle(coin, 0.25f);
        AddLog(coin, "coin");
        // Brings the scene into the simulation before a test begins. The catcher (0.5..1.5 high)
        // already overlaps the rocket's own box (-1..1), yet the log stays empty, as colliders of
        // one body do not notify each other.
        Steps(1);
    }
    // Sets the target and runs the one step that both moves the rocket and delivers the resulting
    // notices, so the log can be read right after the call.
    void FlyTo(float y) {
        rocketBody->MovePosition({0, y});
        Steps(1);
    }

    GameObject* rocket = nullptr;
    Rigidbody2D* rocketBody = nullptr;
    GameObject* catcher = nullptr;
    GameObject* coin = nullptr;
};

TEST_F(TriggerTest, EnterAndExitReachBothSidesOnceAfterTheStep) {
    EXPECT_TRUE(g_log.empty());
    // No flight ends at -1, so the check below also fails if the handler is never called.
    float seenAt = -1.0f;
    coin->GetComponent<TriggerLog>()->onEnter = [&](Collider2D*) {
        seenAt = rocket->transform().position().y;
    };
    FlyTo(4.0f);  // the rocket's box (3..5 high) reaches the coin (4.75..5.25); the catcher (4.5..5.5) too
    EXPECT_FLOAT_EQ(seenAt, 4.0f) << "the notice comes after the step has moved the rocket";
    // The box on the rocket's own object and the catcher on its child both touch the coin. The rocket's
    // object carries the catcher's body, so it hears of both.
    EXPECT_EQ(g_log, (std::vector<std::string>{"rocket enter Coin", "coin enter Rocket", "catcher enter Coin",
                                               "rocket enter Coin", "coin enter CoinTrigger"}));
    g_log.clear();
    // At 4.2 and 4.5 the box spans up to 5.2 and 5.5, and the catcher starts at 4.7 and 5.0. Both
    // still overlap the coin at 4.75..5.25, so neither pair ends and starts anew.
    FlyTo(4.2f);
    FlyTo(4.5f);
    EXPECT_TRUE(g_log.empty()) << "a standing overlap is reported once";

    // The box now begins at 8 and the catcher at 9.5, both clear of the coin, so both pairs end in
    // the same step.
    FlyTo(9.0f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"rocket exit Coin", "coin exit Rocket", "catcher exit Coin",
                                               "rocket exit Coin", "coin exit CoinTrigger"}));
    EXPECT_EQ(Physics2D::OverlapCount(), 0);
}

TEST_F(Physics2DTest, OverlapNeedsATriggerAndABodyThatMoves) {
    struct Side {
        bool hasBody;
        RigidbodyType2D type;
        bool trigger;
    };
    // Without a body the type is not used, as the loop below adds a body only when hasBody is set.
    constexpr Side kStaticTrigger{false, RigidbodyType2D::Static, true};
    constexpr Side kStaticSolid{false, RigidbodyType2D::Static, false};
    constexpr Side kStaticBodyTrigger{true, RigidbodyType2D::Static, true};
    constexpr Side kKinematicTrigger{true, RigidbodyType2D::Kinematic, true};
    constexpr Side kKinematicSolid{true, RigidbodyType2D::Kinematic, false};
    constexpr Side kDynamicTrigger{true, RigidbodyType2D::Dynamic, true};
    constexpr Side kDynamicSolid{true, RigidbodyType2D::Dynamic, false};
    struct Case {
        const char* name;
        Side a, b;
        bool notified;
    };
    // A pair is notified when at least one side is a trigger and at least one side has a kinematic
    // or dynamic body. Each of the last three rows breaks one half of that rule: two lack a moving
    // body and one lacks a trigger.
    const Case cases[] = {
        {"kinematic solid, static trigger", kKinematicSolid, kStaticTrigger, true},
        {"dynamic solid, static trigger", kDynamicSolid, kStaticTrigger, true},
        {"kinematic trigger, static solid", kKinematicTrigger, kStaticSolid, true},
        {"kinematic trigger, kinematic solid", kKinematicTrigger, kKinematicSolid, true},
        {"dynamic trigger, kinematic trigger", kDynamicTrigger, kKinematicTrigger, true},
        {"static solid, static trigger", kStaticSolid, kStaticTrigger, false},
        {"static-typed body's trigger, static trigger", kStaticBodyTrigger, kStaticTrigger, false},
        {"kinematic solid, dynamic solid", kKinematicSolid, kDynamicSolid, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        // The boxes are one unit in size and 0.2 apart, so they overlap in every case and only the
        // kinds of collider and body decide the outcome.
        GameObject* objects[2] = {Make("a", {0, 0}, "A"), Make("b", {0, 0.2f}, "B")};
        const Side* sides[2] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            if (sides[i]->hasBody) AddBody(objects[i], sides[i]->type, 0.0f);
            AddBox(objects[i], {1, 1}, sides[i]->trigger);
            AddLog(objects[i], i == 0 ? "a" : "b");
        }
        Steps(1);
        const std::vector<std::string> expected =
            c.notified ? std::vector<std::string>{"a enter B", "b enter A"} : std::vector<std::string>{};
        EXPECT_EQ(g_log, expected);
        Destroy(objects[0]);
        Destroy(objects[1]);
        Steps(1);
    }
}

TEST_F(TriggerTest, HandlersMayDestroyTheOtherSideAndCreateColliders) {
    GameObject* spawned = nullptr;
    catcher->GetComponent<TriggerLog>()->onEnter = [&](Collider2D* other) {
        // The catcher meets the spawned object in the second flight as well. Without this guard it
        // would destroy that one too and change the log expected there.
        if (spawned) return;
        Destroy(other->gameObject());
        spawned = Make("spawned", {0, 5}, "Spawned");
        AddCircle(spawned, 0.25f);
        AddLog(spawned, "spawned");
    };
    // The handle turns empty once the object is freed, which the raw coin pointer cannot show and
    // which makes that pointer unusable after the flight.
    Handle<GameObject> coinHandle(coin);
    FlyTo(4.0f);
    ASSERT_NE(spawned, nullptr);
    // The rocket's box came first and told both sides; the catcher then destroyed the coin, so the
    // coin hears nothing more and the rocket's second notice is dropped.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"rocket enter Coin", "coin enter Rocket", "catcher enter Coin"}));
    EXPECT_FALSE(coinHandle) << "freed at the end of the frame";
    g_log.clear();
    // The rocket is already at 4, so this flight only supplies the step in which the new collider
    // joins.
    FlyTo(4.0f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"rocket enter Spawned", "spawned enter Rocket",
                                               "catcher enter Spawned", "rocket enter Spawned",
                                               "spawned enter CoinTrigger"}))
        << "a collider created in a handler joins at the next step";
    // Overlaps are counted per pair of colliders, not per notice: the rocket's box and the catcher
    // each touch the spawned circle, which makes two pairs but five notices.
    EXPECT_EQ(Physics2D::OverlapCount(), 2);
}

TEST_F(TriggerTest, ColliderLeavingTheWorldDropsItsOverlapsSilently) {
    // Each way out of the world, then back in while the coin still overlaps the rocket.
    struct Case {
        const char* name;
        std::function<void(GameObject*)> leave, back;
    };
    const Case cases[] = {
        {"object deactivated", [](GameObject* o) { o->SetActive(false); },
         [](GameObject* o) { o->SetActive(true); }},
        {"collider disabled", [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(true); }},
    };
    FlyTo(4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        // Taken anew in each pass and compared before any step, so the collider must leave the
        // world within the call itself.
        const int before = Physics2D::ColliderCount();
        c.leave(coin);
        EXPECT_EQ(Physics2D::ColliderCount(), before - 1) << "out of the world at once";
        Steps(3);
        EXPECT_TRUE(g_log.empty()) << "no exit notice for a collider that left";
        c.back(coin);
        Steps(1);
        // Two notices come from the pair of box and coin and three from the pair of catcher and
        // coin, where the rocket's object hears too.
        EXPECT_EQ(g_log.size(), 5u) << "back while overlapping: fresh enter notices";
    }

    g_log.clear();
    rocketBody->SetSimulated(false);
    Steps(2);
    EXPECT_TRUE(g_log.empty()) << "a body taken out of the simulation drops its overlaps silently";
    EXPECT_EQ(Physics2D::OverlapCount(), 0);

    // The coin is destroyed before the rocket returns to the simulation, in the same frame as the
    // step. It still overlaps the rocket there but must already be passed over.
    Destroy(coin);
    rocketBody->SetSimulated(true);
    Steps(1);
    EXPECT_TRUE(g_log.empty()) << "an object destroyed this frame takes no part in the step";
}

TEST_F(TriggerTest, CompoundColliderOnAChildMovesAndTurnsWithItsBody) {
    // A scaled child two units to the right of a body that carries no shape of its own.
    GameObject* body = Make("body", {0, -20});
    Rigidbody2D* rb = AddBody(body, RigidbodyType2D::Kinematic);
    AddLog(body, "body");
    GameObject* arm = Make("arm", {2, 0}, "Arm", &body->transform());
    arm->transform().SetLocalScale({2, 2, 1});
    BoxCollider2D* armBox = AddBox(arm, {0.5f, 0.5f});  // 1 x 1 in the world, spanning x 1.5..2.5
    // Probes: static triggers where the arm's box should and should not be.
    struct Probe {
        Vec2 at;
        bool touched;
    };
    // The first probe reaches from 2.425 to 2.475, inside the arm's edge at 2.5. It would be
    // missed if the scale were ignored, as the box would then end at 2.25. The second starts at
    // 2.575, just outside, and the third sits at the body's own origin, where there is no shape.
    const Probe probes[] = {{{2.45f, -20}, true}, {{2.6f, -20}, false}, {{0.0f, -20}, false}};
    for (const Probe& p : probes) {
        GameObject* o = Make("probe", p.at, "Probe");
        AddBox(o, {0.05f, 0.05f}, true);
    }
    Steps(1);
    EXPECT_EQ(armBox->attachedRigidbody(), rb);
    EXPECT_EQ(g_log, (std::vector<std::string>{"body enter Probe"}))
        << "the notice reaches the body's object through the child's collider";

    // Turning the body a quarter turn swings the arm up, where a new probe waits.
    g_log.clear();
    GameObject* up = Make("up", {0, -17.6f}, "Up");
    AddBox(up, {0.05f, 0.05f}, true);
    // The turn takes the arm's centre from (2, -20) to (0, -18), so its box spans y -18.5..-17.5.
    // The new probe at -17.6 lies inside, and the one at x = 2.45 is left behind.
    rb->MoveRotation(90.0f);
    Steps(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"body exit Probe", "body enter Up"}));
    EXPECT_NEAR(arm->transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(arm->transform().position().y, -18.0f, 1e-5f);
}

}  // namespace
}  // namespace eng::test
