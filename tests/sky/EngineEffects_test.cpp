// The rocket's heat effects: the trail chosen at launch, its width and overheat fire, the domes, the
// red glow, the outline and the steam with its sound; every blend stands still at time scale 0.
#include "engine/Find.h"
#include "engine/Store.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/TrailContoller.h"
#include "scene/art/ArtNames.h"
#include "services/SoundController.h"
#include "sky/DomeController.h"
#include "sky/FireTempAlpha.h"
#include "sky/OutlineController.h"
#include "sky/ParticleSync.h"
#include "sky/ParticleTrailController.h"
#include "sky/SkyTestSupport.h"
#include "sky/SteamController.h"

namespace sky::test {
namespace {

// Two kinds of subject share this fixture: parts of the booted scene's own skin, fetched with
// SkinPart, and trail rigs built by hand with Trail. Tests set heat, throttle and hold directly
// and then step frames, so each expected value follows from numbers chosen in the test.
class EngineEffectsTest : public SkyTest {
protected:
    // A part of the selected skin's effects, which ride in its steering box.
    static eng::GameObject* SkinPart(const char* path) {
        // The path is resolved below the selected skin's MoveBox, so the scene must be booted
        // first. A missing part comes back as null, and most callers dereference the result at
        // once.
        eng::Transform* t = Rocket().Skin->MoveBox->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A trail holder with one trail: its exhaust and overheat fire, the holder at vertical scale y.
    struct TrailRig {
        TrailContoller* holder;
        ParticleTrailController* trail;
        eng::ParticleSystem* exhaust;
        eng::ParticleSystem* fire;
    };
    // The holder's vertical scale is the one input that varies between rigs. Its x scale starts at
    // 2 rather than 1, so a width factor shows up multiplied: 0.725 gives 1.45.
    TrailRig Trail(float y) {
        TrailRig rig{};
        eng::GameObject* holder = Object("Holder");
        holder->transform().SetLocalScale({2, y, 1});
        rig.holder = holder->AddComponent<TrailContoller>();
        eng::GameObject* trail = eng::GameObject::Create("Trail", &holder->transform());
        rig.exhaust =
            eng::GameObject::Create("Exhaust", &trail->transform())->AddComponent<eng::ParticleSystem>();
        // The fire starts fully transparent. The first-frame checks rely on this, as they expect
        // the blend to climb from alpha 0.
        rig.fire = eng::GameObject::Create("Fire", &trail->transform())
                       ->AddComponent<eng::ParticleSystem>([](auto& p) {
                           p.main().startColor = eng::MinMaxGradient(eng::Color::White().WithAlpha(0.0f));
                       });
        // The references are filled in by the callback passed to AddComponent. Speed runs from 1
        // to 2, so a temperature of 0.5 lands on 1.5.
        rig.trail = trail->AddComponent<ParticleTrailController>([&](ParticleTrailController& t) {
            t.OwerheatFire = rig.fire;
            t.BaseParticles = {rig.exhaust};
            t.Speed = {1.0f, 2.0f};
            t.Train = rig.holder;
        });
        return rig;
    }
};

TEST_F(EngineEffectsTest, TheTogglesChooseTheTrailAtLaunch) {
    struct Case {
        int trail1, trail2, shown;
    };
    // With neither toggle on the choice is 0, and with both on trail 1 wins over trail 2.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 2}, Case{1, 0, 1}, Case{1, 1, 1}}) {
        eng::Store::SetInt("Trail_1_Enable", c.trail1);
        eng::Store::SetInt("Trail_2_Enable", c.trail2);
        EXPECT_EQ(TrailContoller::ChosenTrail(), c.shown);
    }
    // The loop ends with both toggles at 1, which would pick trail 1. They are set again so that
    // launch has to pick index 2, different from the index 0 shown in the menu.
    eng::Store::SetInt("Trail_1_Enable", 0);
    eng::Store::SetInt("Trail_2_Enable", 1);
    BootScene();
    TrailContoller* holder = SkinPart("TrailHolder")->GetComponent<TrailContoller>();
    ASSERT_EQ(holder->TrailsList.size(), 3u);
    EXPECT_TRUE(holder->TrailsList[0]->activeSelf()) << "the menu shows the scene's choice";
    Press();
    Frames(2);
    EXPECT_FALSE(holder->TrailsList[0]->activeSelf());
    EXPECT_FALSE(holder->TrailsList[1]->activeSelf());
    EXPECT_TRUE(holder->TrailsList[2]->activeSelf());
}

TEST_F(EngineEffectsTest, AHolderEnabledInFlightChoosesAtOnceAndKeepsItsWidth) {
    BootScene();
    Press();
    Frames(2);
    eng::GameObject* holder = Object("Late");
    // The holder is switched off before the component is added, so its first enabling happens
    // later, under the test's control and with the rocket already launched.
    holder->SetActive(false);
    holder->transform().SetLocalScale({1.5f, 1, 1});
    eng::GameObject* a = eng::GameObject::Create("A", &holder->transform());
    eng::GameObject* b = eng::GameObject::Create("B", &holder->transform());
    b->SetActive(false);
    auto* trail = holder->AddComponent<TrailContoller>([&](TrailContoller& t) { t.TrailsList = {a, b}; });
    EXPECT_FLOAT_EQ(trail->ParentXSize(), 1.5f) << "read before it was ever enabled, and kept";
    // The first read fixed the width at 1.5. A later change of scale, such as the narrowing a
    // trail applies to its holder, must not feed back into it.
    holder->transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_FLOAT_EQ(trail->ParentXSize(), 1.5f);
    // The toggle changes only after launch, so the swap from A to B shows that enabling the holder
    // reads the choice itself instead of waiting for another launch.
    eng::Store::SetInt("Trail_1_Enable", 1);
    holder->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(EngineEffectsTest, TheTrailNarrowsWithItsHolderAndItsExhaustRunsFasterWhenHot) {
    BootScene();
    TrailRig low = Trail(0.05f);
    TrailRig mid = Trail(0.15f);
    // Both rigs get the same heat, so the difference between them comes from the holder's vertical
    // scale alone: 0.05 closes the trail completely, while 0.15 leaves 0.725 of its width.
    SetTemperature(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(low.holder->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(low.exhaust->main().simulationSpeed, 1.0f) << "too small: the speed is left alone";
    EXPECT_NEAR(mid.holder->transform().localScale().x, 0.725f * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(mid.exhaust->main().simulationSpeed, 1.5f);
}

TEST_F(EngineEffectsTest, TheOverheatFireBurnsWhileHeldHotFadesOnReleaseAndBlendsOnFromItsColour) {
    BootScene();
    TrailRig rig = Trail(0.8f);
    Hold(true);
    // A temperature of 0.52 sets a target alpha of 0.2, held in _color. One frame covers 5/60 of
    // the gap, so the particles themselves reach only about 0.0167.
    SetTemperature(0.52f);
    Frames(1);
    EXPECT_NEAR(rig.trail->_color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(rig.fire->main().startColor.color().a, 0.2f * 5.0f / 60.0f, 1e-4f) << "blends by 5 x dt";
    SetTemperature(0.7f);
    // Each frame leaves 11/12 of the gap, so after 60 frames about half a percent remains, well
    // inside the 0.01 tolerance.
    Frames(60);
    EXPECT_NEAR(rig.fire->main().startColor.color().a, 0.4f, 0.01f);
    Hold(false);
    // Eight frames are about 0.13 s, roughly halfway through the 0.25 s fade, so the fire is
    // caught between its held alpha and zero.
    Frames(8);
    const float fading = rig.fire->main().startColor.color().a;
    EXPECT_LT(fading, 0.4f);
    EXPECT_GT(fading, 0.0f);
    Hold(true);
    Frames(1);
    EXPECT_GT(rig.fire->main().startColor.color().a, fading) << "the fade was stopped";
    Hold(false);
    Frames(20);
    EXPECT_NEAR(rig.fire->main().startColor.color().a, 0.0f, 1e-5f) << "dark 0.25 s after the release";
}

TEST_F(EngineEffectsTest, TheDomesGrowAndShowWithTheThrottleTurnToFireAndFadeAtTheExplosion) {
    BootScene();
    eng::GameObject* domes = SkinPart("Domes");
    ASSERT_TRUE(domes);
    DomeController* d = domes->GetComponent<DomeController>();
    EXPECT_FLOAT_EQ(d->DomeMaterial->GetFloat("_SpriteFade"), 1.0f) << "hidden from the first frame";
    // The launch hook is called directly, without a press, which leaves throttle and temperature
    // to the setters below.
    d->LaunchBegun();
    SetThrottle(0.5f);
    SetTemperature(0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(d->DomeMaterial->GetFloat("_SpriteFade"), 0.5f);
    EXPECT_FLOAT_EQ(domes->transform().localScale().y, d->_startScale + 0.3f);
    EXPECT_NEAR(d->AirDome->color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(d->FireDome->color().a, 0.5f, 1e-5f);
    SetTemperature(0.3f);
    Frames(1);
    EXPECT_NEAR(d->FireDome->color().a, 0.5f, 1e-5f) << "below the fire threshold the colours stay";
    // Setting the flag by hand brings on the explosion's fade without flying to an overheat.
    // Twelve frames give it 0.2 s to finish.
    Rocket().Boom = true;
    Frames(12);
    EXPECT_FLOAT_EQ(d->AirDome->color().a, 0.0f);
    EXPECT_FLOAT_EQ(d->FireDome->color().a, 0.0f);
    // A controller still following the throttle would move the fade away from 0.5 here.
    SetThrottle(0.9f);
    Frames(1);
    EXPECT_FLOAT_EQ(d->DomeMaterial->GetFloat("_SpriteFade"), 0.5f) << "no more updates";
}

TEST_F(EngineEffectsTest, TheRedGlowFollowsTheHeatWhileHeldAndTheThrottleWhileForced) {
    BootScene();
    eng::SpriteRenderer* glow = SkinPart("RedGlow")->GetComponent<eng::SpriteRenderer>();
    Hold(true);
    SetTemperature(0.7f);
    Frames(1);
    EXPECT_NEAR(glow->color().a, 0.5f * 5.0f / 60.0f, 1e-4f);
    Frames(90);
    EXPECT_NEAR(glow->color().a, 0.5f, 0.01f);
    Hold(false);
    // The release fade is sampled at 0.25 s, still visible, and again after 31 frames, just past
    // its 0.5 s end.
    Frames(15);
    EXPECT_GT(glow->color().a, 0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(glow->color().a, 0.0f) << "faded out in 0.5 s";

    // Forced red works with the finger up and takes its value from the throttle at once, without
    // the gradual blend: 0.6 gives 0.35 within one frame, and 0.2 gives none.
    FireTempAlpha::ForceRed = true;
    SetThrottle(0.6f);
    Frames(1);
    EXPECT_NEAR(glow->color().a, 0.35f, 1e-5f);
    SetThrottle(0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(glow->color().a, 0.0f);
}

TEST_F(EngineEffectsTest, EveryBlendStandsStillWhileTheTimeScaleIsZero) {
    BootScene();
    eng::SpriteRenderer* glow = SkinPart("RedGlow")->GetComponent<eng::SpriteRenderer>();
    TrailRig rig = Trail(0.8f);
    Hold(true);
    SetTemperature(0.8f);
    // Ten frames leave both blends well short of their targets. Had they already settled, standing
    // still at time scale 0 would prove nothing.
    Frames(10);
    const float glowBefore = glow->color().a;
    const float fireBefore = rig.fire->main().startColor.color().a;
    ASSERT_GT(glowBefore, 0.0f);
    eng::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(glow->color().a, glowBefore);
    EXPECT_FLOAT_EQ(rig.fire->main().startColor.color().a, fireBefore);
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(EngineEffectsTest, TheOutlineGlowsByTemperatureAndGoesDarkAfterTheExplosion) {
    BootScene();
    OutlineController* outline = SkinPart("Outline")->GetComponent<OutlineController>();
    EXPECT_TRUE(outline->gameObject()->CompareTag("Outline"));
    auto& material = *outline->OutlineMaterial;
    EXPECT_FLOAT_EQ(material.GetFloat("_AlphaIntensity_Fade_2"), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_SpriteFade"), 1.0f);
    outline->LaunchBegun();
    // The intensity is set within a single frame. It is 0.5 at 0.7 and stays at 0.65 from 0.85 to
    // 0.95; the cool case comes last, to show that a lit outline goes dark again.
    for (auto [t, intensity] : {std::pair{0.7f, 0.5f}, {0.85f, 0.65f}, {0.95f, 0.65f}, {0.5f, 0.0f}}) {
        SetTemperature(t);
        Frames(1);
        EXPECT_NEAR(material.GetFloat("_AlphaIntensity_Fade_2"), intensity, 1e-5f) << t;
    }
    // At this heat the outline would glow, so the zero below can only come from the explosion.
    SetTemperature(0.9f);
    Rocket().Boom = true;
    Frames(1);
    EXPECT_FLOAT_EQ(material.GetFloat("_AlphaIntensity_Fade_2"), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_SpriteFade"), 0.0f);
}

class SteamTest : public EngineEffectsTest {
protected:
    // Looked up afresh on each call, so it is valid only after BootScene.
    SteamController* Steam() { return SkinPart("Steam")->GetComponent<SteamController>(); }
    // The hiss plays on a source held by the SoundController, not on the steam object, so hiding
    // the steam does not by itself silence it.
    static eng::AudioSource* Hiss() { return SoundController::Single()->SteamSoundSource.Get(); }
};

TEST_F(SteamTest, TheThresholdAndSpeedRiseWithTheSpeedLevel) {
    BootScene();
    EXPECT_NEAR(Steam()->_speed, 0.022f, 1e-6f);
    EXPECT_NEAR(Steam()->_minimumTemp, 0.405f, 1e-6f);
}

TEST_F(SteamTest, TheSteamAndItsSoundStartAboveTheThresholdAndStopOnceTheSoundHasFaded) {
    eng::Store::SetInt("SoundOn", 1);
    BootScene();
    SteamController* steam = Steam();
    steam->LaunchBegun();
    EXPECT_TRUE(steam->SteamParticle->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(steam->SteamParticle->emission().rateOverTime.constant(), 0.0f)
        << "about -1 x the rate at 0: none at all";
    EXPECT_FLOAT_EQ(steam->SteamParticle->main().startSize.constantMax, 0.0f);
    SetTemperature(0.8f);
    Frames(1);
    EXPECT_TRUE(steam->_on);
    EXPECT_TRUE(Hiss()->isPlaying());
    EXPECT_FLOAT_EQ(steam->SteamParticle->emission().rateOverTime.constant(), steam->_countParticle);
    // Two seconds let the volume settle at its target, the heat's share of the span from 0.405 to
    // 1.65: 0.395 / 1.245, or about 0.32.
    Frames(120);
    EXPECT_NEAR(Hiss()->volume(), (0.8f - 0.405f) / (1.65f - 0.405f), 0.01f);
    // The heat is now below the 0.405 threshold, yet _on holds until the volume has faded out, so
    // the hiss is not cut off abruptly.
    SetTemperature(0.2f);
    Frames(1);
    EXPECT_TRUE(steam->_on) << "still loud";
    const int frames = FramesUntil([&] { return !steam->_on; }, 300);
    EXPECT_LT(frames, 300);
    EXPECT_FALSE(Hiss()->isPlaying());
}

TEST_F(SteamTest, WithSoundOffTheSteamFollowsTheHeatAndTheSourceIsLeftAlone) {
    eng::Store::SetInt("SoundOn", 0);
    BootScene();
    SteamController* steam = Steam();
    steam->LaunchBegun();
    SetTemperature(0.9f);
    Frames(2);
    EXPECT_FLOAT_EQ(steam->SteamParticle->emission().rateOverTime.constant(), steam->_countParticle);
    // _on tracks the sound rather than the steam: it stays false even though particles are emitted
    // at the full rate.
    EXPECT_FALSE(steam->_on);
    EXPECT_FALSE(Hiss()->isPlaying());
}

TEST_F(SteamTest, TheOverheatExplosionHidesTheSteamAndStopsItsSoundOnce) {
    eng::Store::SetInt("SoundOn", 1);
    BootScene();
    SteamController* steam = Steam();
    steam->LaunchBegun();
    SetTemperature(0.9f);
    Frames(2);
    ASSERT_TRUE(Hiss()->isPlaying());
    // Unlike cooling down, the explosion waits for no fade: steam and hiss are both gone one frame
    // later.
    Rocket().Boom = true;
    Frames(1);
    EXPECT_FALSE(steam->SteamParticle->gameObject()->activeSelf());
    EXPECT_FALSE(Hiss()->isPlaying());
}

TEST_F(EngineEffectsTest, TheFollowerTakesTheMainPositionsAndKeepsItsOwnCount) {
    BootScene();
    auto* main =
        Object("Main")->AddComponent<eng::ParticleSystem>([](auto& p) { p.main().maxParticles = 20; });
    auto* follower =
        Object("Follower")->AddComponent<eng::ParticleSystem>([](auto& p) { p.main().maxParticles = 20; });
    // Both systems are emptied, so the counts below come only from the particles set by hand.
    main->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    follower->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    std::vector<eng::Particle> mine(10), theirs(14);
    auto live = [](float x, float y) {
        eng::Particle p;
        p.position = {x, y, 0};
        // Nine seconds of life keep any particle from expiring during the test.
        p.remainingLifetime = p.startLifetime = 9.0f;
        return p;
    };
    // The two sets differ in the sign of y, so each particle read back shows which system its
    // position came from.
    for (size_t i = 0; i < mine.size(); ++i) mine[i] = live(1, static_cast<float>(i));
    for (size_t i = 0; i < theirs.size(); ++i) theirs[i] = live(-1, -static_cast<float>(i));
    main->SetParticles(mine);
    follower->SetParticles(theirs);
    auto* sync = Object("Sync")->AddComponent<ParticleSync>([&](ParticleSync& s) {
        s.MainParticleSystem = main;
        s.SyncParticleSystem = follower;
    });
    // The update is called directly and no frame is stepped, so the simulation cannot shift the
    // positions before they are compared.
    sync->UpdateThis();
    std::vector<eng::Particle> out(20);
    // The follower has 14 particles against the main system's 10. The first ten take over the main
    // positions, while the last four stay where they were, at y -10 to -13.
    ASSERT_EQ(follower->GetParticles(out), 14);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)].position.y, static_cast<float>(i));
    for (int i = 10; i < 14; ++i)
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)].position.y, -static_cast<float>(i));
    EXPECT_EQ(follower->transform().localEulerAngles(), eng::Vec3(90, 0, 180));
}

}  // namespace
}  // namespace sky::test
