/*
 * Checks the particle simulation by counting and reading particles after a known number of frames.
 * Make builds a system with plain defaults, and each test changes only the settings it is about. A
 * frame is 1/60 s unless a test passes another length, so rates and times turn into exact counts.
 * Together the tests cover emission, expiry, buffers, random draws, time scaling, simulation
 * space, play states and visibility.
 */
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"

namespace eng::test {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // A system that emits straight up at 1 unit per second from its centre and never loses a
    // particle to age during a test, unless the test says otherwise.
    static ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure = {}) {
        GameObject* o = GameObject::Create("particles");
        return o->AddComponent<ParticleSystem>([&](ParticleSystem& ps) {
            ps.main().startLifetime = 100.0f;
            ps.main().startSpeed = 1.0f;
            ps.shape().enabled = false;
            // Runs after the defaults so that a test can override them. The check is needed
            // because calling an empty std::function throws.
            if (configure) configure(ps);
        });
    }
};

// At 10 a second and 60 frames a second each frame owes a sixth of a particle, so the fraction
// must be carried over or nothing would ever be emitted. The expected counts fall due right on the
// last frame, for example 7 * 2 s = 14, so rounding in the sum must not hold the last particle
// back.
TEST_F(ParticleSystemTest, RateOverTimeEmitsTheSameCountAtAnyFrameRate) {
    struct Case {
        float rate;
        double frame;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {10.0f, 1.0 / 60.0, 60, 10},  {10.0f, 1.0 / 60.0, 120, 20}, {7.0f, 1.0 / 30.0, 60, 14},
        {100.0f, 1.0 / 60.0, 30, 50}, {3.0f, 1.0 / 144.0, 144, 3},  {0.0f, 1.0 / 60.0, 60, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make([&](ParticleSystem& s) { s.emission().rateOverTime = c.rate; });
        Frames(c.frames, c.frame);
        EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " at " << 1.0 / c.frame << " fps";
        // Removes the system before the next case starts, so that it does not go on simulating
        // beside it.
        Destroy(ps->gameObject());
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheMaximumCount) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.emission().rateOverTime = 100.0f;
        s.main().maxParticles = 25;
    });
    Frames(60);
    // The rate alone would give 100 in this second.
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, ParticlesExpireAndAOneTimeSystemFinishes) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.main().looping = false;
        s.main().duration = 0.2f;
        s.main().startLifetime = 0.5f;
        s.emission().rateOverTime = 0.0f;
        // Five particles at the start of the cycle. They are born in the first frame and expire at
        // 0.5 s, long after the 0.2 s cycle has stopped emitting.
        s.emission().bursts = {ParticleBurst{0.0f, 5, 1, 0.01f}};
    });
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isEmitting());
    Frames(14);  // 0.25 s: the cycle is over, the particles live on
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(13);  // 0.467 s
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(3);  // 0.517 s
    // The system counts as playing until its last particle is gone; only then do isPlaying and
    // isStopped change.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingBurstsFireOncePerCycle) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.main().duration = 0.5f;
        s.emission().rateOverTime = 0.0f;
        // The fields are time, count, repeats and interval, so the second burst fires two
        // particles at 0.25 s and two more at 0.35 s.
        s.emission().bursts = {ParticleBurst{0.0f, 3, 1, 0.01f}, ParticleBurst{0.25f, 2, 2, 0.1f}};
    });
    // 59 frames end at 0.983 s, just short of the third cycle; 61 end at 1.017 s, just inside it.
    Frames(59);  // two cycles: 3 + 2 + 2 each
    EXPECT_EQ(ps->particleCount(), 14);
    Frames(2);  // the third cycle opens with its burst
    EXPECT_EQ(ps->particleCount(), 17);
}

TEST_F(ParticleSystemTest, GetAndSetParticlesRoundTripAndWriteBackFewer) {
    ParticleSystem* main = Make([](ParticleSystem& s) {
        s.emission().rateOverTime = 600.0f;  // 10 a frame
        s.main().maxParticles = 10;
    });
    ParticleSystem* follower = Make([](ParticleSystem& s) {
        s.emission().rateOverTime = 840.0f;
        s.main().maxParticles = 14;
    });
    // 840 a second is 14 a frame, so both systems are full after one frame, and the second gives
    // room for rounding.
    Frames(2);
    ASSERT_EQ(main->particleCount(), 10);
    ASSERT_EQ(follower->particleCount(), 14);

    // Buffers as long as each maximum, filled and written back without growing.
    std::vector<Particle> mainBuf(static_cast<size_t>(main->main().maxParticles));
    std::vector<Particle> syncBuf(static_cast<size_t>(follower->main().maxParticles));
    const int m = main->GetParticles(mainBuf);
    const int n = follower->GetParticles(syncBuf);
    ASSERT_EQ(m, 10);
    ASSERT_EQ(n, 14);
    for (int i = 0; i < n; ++i) {
        // The follower has four particles more than main. Those from index 10 on have no partner
        // and keep their own position.
        if (i < m) {
            mainBuf[static_cast<size_t>(i)].position = {static_cast<float>(i), 7.0f, 0.0f};
            syncBuf[static_cast<size_t>(i)].position = mainBuf[static_cast<size_t>(i)].position;
        }
    }
    // Taken before the write, to show later that an entry the loop left alone comes back
    // unchanged.
    const Vec3 lastBefore = syncBuf[13].position;
    // If the pointer is the same after the write, the storage was not replaced.
    const Particle* storage = follower->particles().data();
    follower->SetParticles(syncBuf, n);
    EXPECT_EQ(follower->particles().data(), storage) << "writing back within the maximum allocates nothing";
    std::vector<Particle> check(20);
    // The buffer has room for 20, but the return value is the number of particles copied, so the
    // entries after it are not particles.
    ASSERT_EQ(follower->GetParticles(check), 14);
    EXPECT_EQ(check[3].position, (Vec3{3.0f, 7.0f, 0.0f}));
    EXPECT_EQ(check[13].position, lastBefore);
    EXPECT_EQ(check[13].velocity, syncBuf[13].velocity);

    // Fewer written back: the rest are gone. More than the maximum: held at the maximum.
    follower->SetParticles(syncBuf, 4);
    EXPECT_EQ(follower->particleCount(), 4);
    std::vector<Particle> many(30, syncBuf[0]);
    follower->SetParticles(many);
    EXPECT_EQ(follower->particleCount(), 14);
    // A short buffer takes what fits.
    std::vector<Particle> small(3);
    EXPECT_EQ(follower->GetParticles(small), 3);
    // A particle written back dead is dropped at the next update.
    many[0].remainingLifetime = 0.0f;
    // Emission has to end first, or the follower would fill up again in the next frame and hide
    // the loss of the dead particle.
    follower->Stop();
    follower->SetParticles(many, 2);
    Frames(1);
    EXPECT_EQ(follower->particleCount(), 1);
}

TEST_F(ParticleSystemTest, StartValuesComeFromTheirRangesAndRepeatWithTheSeed) {
    auto emit = [&](uint32_t seed) {
        // A fresh engine per call puts the random stream back to the given seed. The particles are
        // copied out and returned by value, so a result stays usable after the next call shuts its
        // engine down.
        Engine::Shutdown();
        Engine::Init(EngineConfig{1080, 1920, seed});
        ParticleSystem* ps = Make([](ParticleSystem& s) {
            s.main().startLifetime = MinMaxCurve(2.0f, 4.0f);
            s.main().startSize = MinMaxCurve(0.5f, 1.5f);
            s.main().startSpeed = 3.0f;
            s.main().startColor = MinMaxGradient(Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f));
            s.emission().rateOverTime = 0.0f;
            s.emission().bursts = {ParticleBurst{0.0f, 200, 1, 0.01f}};
        });
        Frames(1);
        std::vector<Particle> out(200);
        out.resize(static_cast<size_t>(ps->GetParticles(out)));
        return out;
    };
    const std::vector<Particle> a = emit(77);
    ASSERT_EQ(a.size(), 200u);
    // The starting values lie outside the ranges on the wrong side, so the first particle replaces
    // them.
    float loLife = 10, hiLife = 0, loSize = 10, hiSize = 0;
    for (const Particle& p : a) {
        loLife = std::min(loLife, p.startLifetime);
        hiLife = std::max(hiLife, p.startLifetime);
        loSize = std::min(loSize, p.startSize);
        hiSize = std::max(hiSize, p.startSize);
        EXPECT_NEAR(p.velocity.Magnitude(), 3.0f, 1e-5f);
        EXPECT_GE(p.startColor.a, 0.5f);
        EXPECT_LE(p.startColor.a, 1.0f);
        // Red to blue at t gives r = 1 - t and b = t, which add up to 1. Drawing each channel on
        // its own would break the sum.
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-5f) << "a blend of the two colours";
    }
    EXPECT_GE(loLife, 2.0f);
    EXPECT_LE(hiLife, 4.0f);
    EXPECT_GE(loSize, 0.5f);
    EXPECT_LE(hiSize, 1.5f);
    // 200 even draws over a width of 2 almost surely span more than 1.5; a constant would pass the
    // limits above but fail here.
    EXPECT_GT(hiLife - loLife, 1.5f) << "the draws spread over the range";
    EXPECT_GT(hiSize - loSize, 0.8f);

    const std::vector<Particle> b = emit(77);
    const std::vector<Particle> c = emit(78);
    ASSERT_EQ(b.size(), a.size());
    bool sameAsA = true, sameAsC = true;
    for (size_t i = 0; i < a.size(); ++i) {
        sameAsA &= a[i].startLifetime == b[i].startLifetime && a[i].startSize == b[i].startSize;
        sameAsC &= a[i].startLifetime == c[i].startLifetime;
    }
    EXPECT_TRUE(sameAsA);
    // One differing lifetime is enough to make this false.
    EXPECT_FALSE(sameAsC);
}

TEST_F(ParticleSystemTest, SystemDrawsDoNotShiftTheGameRandomStream) {
    Random::Seed(5);
    // The draw is thrown away to stand for the one the system takes, so expected is the second
    // value of the stream.
    Random::Value();  // the system takes one draw for its seed when it wakes
    const float expected = Random::Value();
    Random::Seed(5);
    Make([](ParticleSystem& s) { s.emission().rateOverTime = 1000.0f; });
    Frames(10);
    // Some 160 particles were emitted in between. The stream moved by one draw only, so the
    // particles must draw from a generator of the system's own.
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesEmissionAndMotionAndTimeScaleZeroFreezes) {
    ParticleSystem* normal = Make([](ParticleSystem& s) { s.emission().rateOverTime = 10.0f; });
    ParticleSystem* fast = Make([](ParticleSystem& s) {
        s.emission().rateOverTime = 10.0f;
        s.main().simulationSpeed = 2.0f;
    });
    Frames(60);
    EXPECT_EQ(normal->particleCount(), 10);
    EXPECT_EQ(fast->particleCount(), 20);
    auto highest = [](ParticleSystem* ps) {
        float y = 0;
        for (const Particle& p : ps->particles()) y = std::max(y, p.position.y);
        return y;
    };
    // The first particle is owed after a tenth of a second of simulated time.
    EXPECT_NEAR(highest(normal), 0.9f, 0.01f);
    EXPECT_NEAR(highest(fast), 1.9f, 0.01f);

    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(normal->particleCount(), 10);
    EXPECT_NEAR(highest(normal), 0.9f, 0.01f);
    Time::SetTimeScale(1.0f);
    normal->main().simulationSpeed = 0.5f;
    Frames(60);
    // A second at half speed is 0.5 s simulated, which adds five to the ten.
    EXPECT_EQ(normal->particleCount(), 15);
}

TEST_F(ParticleSystemTest, GravityPullsInTheWorldAndLocalParticlesFollowTheirSystem) {
    ParticleSystem* local = Make([](ParticleSystem& s) {
        s.emission().rateOverTime = 0.0f;
        s.emission().bursts = {ParticleBurst{0.0f, 1, 1, 0.01f}};
        s.main().startSpeed = 0.0f;
        s.main().gravityModifier = 1.0f;
    });
    ParticleSystem* world = Make([](ParticleSystem& s) {
        s.emission().rateOverTime = 0.0f;
        s.emission().bursts = {ParticleBurst{0.0f, 1, 1, 0.01f}};
        s.main().startSpeed = 0.0f;
        s.main().simulationSpace = ParticleSystemSimulationSpace::World;
    });
    Frames(60);
    ASSERT_EQ(local->particleCount(), 1);
    // One second of fall from rest. A single missing frame would be off by about 0.16, far more
    // than the tolerance.
    EXPECT_NEAR(local->particles()[0].velocity.y, -9.81f, 0.01f);
    local->transform().SetPosition({10.0f, 0.0f, 0.0f});
    world->transform().SetPosition({10.0f, 0.0f, 0.0f});
    // Read without a frame in between, so the bounds must use the system's current position.
    const Bounds lb = local->bounds();
    EXPECT_NEAR(lb.center.x, 10.0f, 1e-4f) << "local particles move with the system";
    EXPECT_NEAR(world->bounds().center.x, 0.0f, 1e-4f) << "world particles stay where they were born";
    EXPECT_NEAR(world->bounds().size().x, 1.0f, 1e-4f) << "bounds cover the particle's size";
}

TEST_F(ParticleSystemTest, StopPauseClearAndDeactivation) {
    // 60 a second is one particle a frame, so the counts below equal the frames spent emitting.
    ParticleSystem* ps = Make([](ParticleSystem& s) { s.emission().rateOverTime = 60.0f; });
    Frames(10);
    ASSERT_EQ(ps->particleCount(), 10);

    ps->Pause();
    Frames(10);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Play();  // resumes, keeps its particles
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 20);

    ps->Stop();
    Frames(10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_EQ(ps->particleCount(), 20);
    // Emission starts again and the 20 living particles stay, so ten frames bring 30.
    ps->Play();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 30);

    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    Frames(10);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting()) << "Clear keeps it emitting";

    // Deactivating clears; activating plays again when it plays on awake.
    Frames(10);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    // The ten counted afterwards are all new, since deactivating had emptied the system.
    ps->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 10);

    ParticleSystem* idle = Make([](ParticleSystem& s) {
        s.main().playOnAwake = false;
        s.emission().rateOverTime = 60.0f;
    });
    Frames(10);
    EXPECT_EQ(idle->particleCount(), 0);
    EXPECT_TRUE(idle->isStopped());
}

TEST_F(ParticleSystemTest, LifetimeModulesAndNegativeStartValues) {
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.main().startLifetime = 1.0f;
        s.main().startSize = 2.0f;
        s.main().startColor = Color(1, 1, 1, 1);
        s.emission().rateOverTime = 0.0f;
        s.emission().bursts = {ParticleBurst{0.0f, 1, 1, 0.01f}};
        s.colorOverLifetime().enabled = true;
        s.colorOverLifetime().color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 0, 0, 0));
        s.sizeOverLifetime().enabled = true;
        s.sizeOverLifetime().endMultiplier = 0.0f;
    });
    Frames(30);
    ASSERT_EQ(ps->particleCount(), 1);
    // A reference into the system's own storage, to be read only before the next frame. The
    // particle expires during the later Frames call.
    const Particle& p = ps->particles()[0];
    // Half of the 1 s lifetime has passed, so alpha and green, which both fall from 1 to 0, are at
    // 0.5, and the size is 2 * 0.5 = 1.
    EXPECT_NEAR(p.normalizedAge(), 0.5f, 0.02f);
    EXPECT_NEAR(p.GetCurrentColor(*ps).a, 0.5f, 0.02f);
    EXPECT_NEAR(p.GetCurrentColor(*ps).g, 0.5f, 0.02f);
    EXPECT_NEAR(p.GetCurrentSize(*ps), 1.0f, 0.04f);

    // A scaled-down steam level can drive lifetimes and sizes below zero: nothing is emitted,
    // nothing breaks.
    ParticleSystem* steam = Make([](ParticleSystem& s) {
        s.main().startLifetime = MinMaxCurve(-1.0f, -0.5f);
        s.main().startSize = MinMaxCurve(-2.0f, -1.0f);
        s.emission().rateOverTime = -5.0f;
        s.emission().bursts = {ParticleBurst{0.0f, 3, 1, 0.01f}};
    });
    Frames(30);
    EXPECT_EQ(steam->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesEnteringTheViewMakeTheSystemVisibleThatFrame) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>([](Camera& c) { c.SetOrthographicSize(5); });  // sees y up to 5
    // The first particle is owed after 0.1 s, inside the view's top edge.
    ParticleSystem* ps = Make([](ParticleSystem& s) {
        s.main().startSize = 0.2f;
        s.emission().rateOverTime = 10.0f;
    });
    ps->transform().SetPosition({0.0f, 4.6f, 0.0f});
    // Five frames are 0.083 s, so no particle is owed yet; the sixth reaches 0.1 s.
    Frames(5);
    EXPECT_FALSE(ps->isVisible()) << "nothing to draw yet";
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 1);
    // The particle is born at y 4.6 with half a size of 0.1, so it lies within the view. If
    // visibility were worked out first, it would show up one frame late.
    EXPECT_TRUE(ps->isVisible()) << "the simulation runs before the visibility pass";
    ps->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(ps->isVisible());
}

}  // namespace
}  // namespace eng::test
