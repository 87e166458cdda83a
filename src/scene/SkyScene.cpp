#include "scene/SkyScene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/CameraManager.h"
#include "flight/SkinBox.h"
#include "progression/TrailContoller.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "scene/art/Palette.h"
#include "scene/art/SkyArt.h"
#include "sky/CarTrain.h"
#include "sky/DecorParallax.h"
#include "sky/DecorParallaxController.h"
#include "sky/DomeController.h"
#include "sky/FallFon.h"
#include "sky/FireTempAlpha.h"
#include "sky/MaterialPropertyBlock.h"
#include "sky/OutlineController.h"
#include "sky/ParallaxController.h"
#include "sky/ParallaxLayer.h"
#include "sky/ParticleSync.h"
#include "sky/ParticleTrailController.h"
#include "sky/PlanetBackgroundController.h"
#include "sky/PlanetVisible.h"
#include "sky/RandomizeDecor.h"
#include "sky/SetSize.h"
#include "sky/SkyScript.h"
#include "sky/SkyesAdditionalParallax.h"
#include "sky/SnapToEdgeCamera.h"
#include "sky/StarScript.h"
#include "sky/SteamController.h"
#include "sky/TrailMaskController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec3;
namespace pal = art::palette;

namespace {

using scene::Make;

// Sorting orders of the sky, back to front (the sky gradient is at -1000, the ground at -10 and the
// rocket's body at 10).
constexpr int kOrderStars = -60;
// The glow behind the planet is drawn one below this, at -56, so keep that order free.
constexpr int kOrderPlanet = -55;
constexpr int kOrderExtraSky = -50;
constexpr int kOrderFarHills = -40;
constexpr int kOrderNearHills = -30;
constexpr int kOrderDecor = -28;
// The groups' haze uses one below this, -26, which still lies in front of the decor at -28.
constexpr int kOrderClouds = -25;
constexpr int kOrderStreaks = -22;
// In front of the ground at -10 and behind the rocket at 10.
constexpr int kOrderTrees = -9;

// Returns the renderer so that a caller can go on to set a material or keep it for a controller.
eng::SpriteRenderer* Draw(GameObject* o, const char* sprite, int order, Color tint = Color::White()) {
    return o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.SetSprite(sprite);
        r.SetSortingOrder(order);
        r.SetColor(tint);
    });
}

// Sets width and height and leaves depth at 1. A negative x mirrors the sprite, which the
// right-hand tree and some clouds use.
void Scale(GameObject* o, float x, float y) {
    o->transform().SetLocalScale({x, y, 1});
}

// With no texture given, the material's texture is left as it is. The tint is written on each
// call, so calls that share a name should pass the same tint, as the two for "Sky/Train" do.
std::shared_ptr<eng::Material> Additive(const std::string& name, const char* texture = nullptr,
                                        Color tint = Color::White()) {
    auto m = eng::Material::Get(name, art::kShaderAdditive);
    if (texture) m->SetTexture(art::kMainTexture, texture);
    m->SetColor(tint);
    return m;
}

// A fixed pseudo-random spread for scene layout (the same every load), 0..1.
float Spread(int i, int salt) {
    // Hashes index and salt with wrapping unsigned arithmetic. Dropping the low 8 bits leaves 24,
    // which a float holds exactly, so the result can be 0 but stays below 1; BuildDecor relies on
    // that when it scales to a kind of 0, 1 or 2. Use a new salt for each property, otherwise two
    // properties of the same item would move together. Index and salt must stay small enough for
    // the signed products not to overflow.
    const unsigned h = static_cast<unsigned>(i * 7919 + salt * 104729) * 2654435761u;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// ---- parallax -----------------------------------------------------------------------------------

ParallaxLayer* Layer(GameObject* o, float xRatio, float yRatio, bool localDelta = false) {
    // Farther layers are given larger ratios: 0.9 for the far hills, 0.7 for the near ones. The
    // layer is returned because the decor controller needs a reference to its own.
    return o->AddComponent<ParallaxLayer>([&](ParallaxLayer& l) {
        l.xRatio = xRatio;
        l.yRatio = yRatio;
        l.LocalDelta = localDelta;
    });
}

void BuildParallax() {
    Make("Parallax", nullptr)->AddComponent<ParallaxController>();

    // Layers sit off the origin: a first position of exactly zero would be taken again every frame.
    GameObject* far = Make("FarHills", nullptr, {0, -0.62f, 0});
    // Three copies, 10.2 apart, make one wide strip centred on the origin. The near hills use the
    // same step moved by 2.6, so the joints of the two strips do not line up.
    for (int i = -1; i <= 1; ++i) Draw(Make("Hills", far, {10.2f * i, 0, 0}), art::kHillsFar, kOrderFarHills);
    Layer(far, 0.9f, 0.9f);
    GameObject* near = Make("NearHills", nullptr, {0, -0.7f, 0});
    for (int i = -1; i <= 1; ++i)
        Draw(Make("Hills", near, {10.2f * i + 2.6f, 0, 0}), art::kHillsNear, kOrderNearHills);
    Layer(near, 0.7f, 0.7f);

    // The extra sky: high bands that each sit between their own place and the camera.
    GameObject* extra = Make("SkyesAdditional", nullptr, {0, 0.5f, 0});
    const std::array<float, 5> bands = {40.0f, 110.0f, 210.0f, 330.0f, 470.0f};
    for (size_t i = 0; i < bands.size(); ++i) {
        // Bands alternate between left and right: even ones sit at x = -1.5, odd ones at 1.5. The
        // gaps between them grow with height, from 70 up to 140.
        GameObject* band = Make("Band", extra, {i % 2 ? 1.5f : -1.5f, bands[i], 0});
        Scale(band, 1.1f, 1.1f);
        Draw(band, art::kSkyBand, kOrderExtraSky, pal::kWhite.WithAlpha(0.55f));
        // Unlike the hills, the bands use LocalDelta, being children of "SkyesAdditional" that
        // keep their own heights.
        Layer(band, 0.0f, 0.5f, true);
    }
    extra->AddComponent<SkyesAdditionalParallax>();
}

// ---- decor --------------------------------------------------------------------------------------

// The decor layer's share of the camera's travel. Each piece hands the layer its own ratio when it
// comes into view, so every piece carries the layer's: a piece of another ratio would set the whole
// layer jumping whenever pieces of two ratios take turns coming into view.
constexpr float kDecorRatio = 0.4f;

GameObject* DecorPiece(const std::string& name, Vec3 at, const char* sprite, bool space, bool half = false) {
    GameObject* o = Make(name, nullptr, at);
    Draw(o, sprite, kOrderDecor);
    if (half) o->AddComponent<SetSize>();
    o->AddComponent<DecorParallax>([&](DecorParallax& d) { d.YRatio = kDecorRatio; });
    o->AddComponent<RandomizeDecor>([&](RandomizeDecor& r) { r.isSpace = space; });
    return o;
}

void BuildDecor() {
    GameObject* decor = Make("DecorLayer", nullptr, {0, 0.25f, 0});
    ParallaxLayer* layer = Layer(decor, 0.0f, kDecorRatio);
    decor->AddComponent<DecorParallaxController>([&](DecorParallaxController& d) { d.layer = layer; });

    // The ground part: birds low, balloons and planes higher, every 22 units up to the clouds' end.
    for (int i = 0; i < 26; ++i) {
        const float y = 14.0f + 22.0f * static_cast<float>(i);
        const float x = -3.2f + 6.4f * Spread(i, 1);
        const int kind = y < 120.0f ? 0 : static_cast<int>(Spread(i, 2) * 3.0f);
        if (kind == 0) {
            DecorPiece("Bird", {x, y, 0}, art::kBird, false, Spread(i, 3) < 0.5f);
        } else if (kind == 1) {
            DecorPiece("Balloon", {x, y, 0}, art::kBalloon, false);
        } else {
            GameObject* plane = DecorPiece("Plane", {x, y, 0}, art::kPlane, false);
            plane->GetComponent<eng::SpriteRenderer>()->SetFlipX(x > 0.0f);
        }
    }

    // The space part, laid out for a space line of 2500 and pulled down in lower worlds.
    auto lit = eng::Material::Get("Sky/LitDecor", art::kShaderLit);
    const std::array<Color, 4> tints = {pal::kMetal, Color::Hex(0xC9B48F), Color::Hex(0xA9B6D9),
                                        pal::kOffWhite};
    for (int i = 0; i < 14; ++i) {
        const float y = 2440.0f + 70.0f * static_cast<float>(i);
        const float x = -3.4f + 6.8f * Spread(i, 5);
        const bool rock = Spread(i, 6) < 0.6f;
        GameObject* piece = DecorPiece(rock ? "Asteroid" : "Satellite", {x, y, 0},
                                       rock ? art::kAsteroid : art::kSatellite, true);
        piece->transform().SetLocalEulerAngles({0, 0, -30.0f + 60.0f * Spread(i, 7)});
        piece->GetComponent<eng::SpriteRenderer>()->SetSharedMaterial(lit);
        piece->AddComponent<MaterialPropertyBlock>([&](MaterialPropertyBlock& m) {
            m.Materials = {MaterialBlock{tints[static_cast<size_t>(i) % tints.size()], rock ? 0.1f : 0.7f}};
        });
    }

    // Trees at both screen edges by the pad.
    for (bool left : {true, false}) {
        GameObject* tree = Make(left ? "TreeLeft" : "TreeRight", nullptr, {0, -0.74f, 0});
        Scale(tree, left ? 1.0f : -1.15f, left ? 1.0f : 1.15f);
        Draw(tree, art::kTree, kOrderTrees);
        tree->AddComponent<SnapToEdgeCamera>([&](SnapToEdgeCamera& s) {
            s.isLeft = left;
            s.LeftOffset = 0.45f;
            s.isScale = false;
        });
    }
}

// ---- clouds and stars -----------------------------------------------------------------------------

void BuildClouds() {
    GameObject* clouds = Make("Clouds", nullptr);
    const char* const looks[] = {art::kCloud1, art::kCloud2, art::kCloud3};
    // Five groups 12 apart fill one 60-unit jump; each group's faint haze is its visibility.
    for (int g = 0; g < 5; ++g) {
        const float y = 12.0f + 12.0f * static_cast<float>(g);
        GameObject* group = Make("CloudGroup", clouds, {-2.0f + 4.0f * Spread(g, 11), y, 0});
        // The haze starts fully transparent and is drawn sliced, so its 9 by 9 size is set
        // directly and the group's scale, which the clouds inherit, stays at 1.
        group->AddComponent<eng::SpriteRenderer>([](eng::SpriteRenderer& r) {
            r.SetSprite(art::kSoftGlow);
            r.SetDrawMode(eng::SpriteDrawMode::Sliced);
            r.SetSize({9.0f, 9.0f});
            r.SetSortingOrder(kOrderClouds - 1);
            r.SetColor(pal::kWhite.WithAlpha(0.0f));
        });
        for (int c = 0; c < 3; ++c) {
            // Numbers the clouds 0 to 14 across the groups, so each has spread values of its own.
            // Since k % 3 equals c, a group gets each of the three looks once.
            const int k = g * 3 + c;
            // The heights are -3, 0 and 3 around the group's middle. With groups 12 apart, the top
            // cloud of one group is 6 below the lowest of the next.
            GameObject* cloud = Make("Cloud", group, {-2.6f + 5.2f * Spread(k, 12), -3.0f + 3.0f * c, 0});
            const float s = 0.8f + 0.6f * Spread(k, 13);
            Scale(cloud, Spread(k, 14) < 0.5f ? s : -s, s);
            // Higher clouds in a group are fainter: 0.95, 0.8, then 0.65.
            Draw(cloud, looks[k % 3], kOrderClouds, pal::kWhite.WithAlpha(0.95f - 0.15f * c));
        }
        // Groups 0, 2 and 4 start with ToAlpha set and the two between them without it, so
        // neighbours begin in opposite states.
        group->AddComponent<SkyScript>([&](SkyScript& s) { s.ToAlpha = g % 2 == 0; });
    }
}

void BuildStars() {
    GameObject* stars = Make("Stars", nullptr);
    // A 40-unit band just under the space line; each star jumps 40 ahead, so the band climbs along.
    const float base = static_cast<float>(CameraManager::GetHeightSpace()) - 100.0f;
    // Stars are 40 / 28, about 1.43, apart. Star 0 jumping by 40 therefore lands one normal step
    // above star 27, and the spacing stays even as the band climbs. Changing the count is harmless
    // if both 28s change; changing the 40 breaks this unless the jump changes too.
    for (int i = 0; i < 28; ++i) {
        GameObject* star = Make("Star", stars, {-4.4f + 8.8f * Spread(i, 21), base + 40.0f * i / 28.0f, 0});
        const float s = 0.35f + 0.7f * Spread(i, 22);
        Scale(star, s, s);
        // Starts transparent. StarScript gets the renderer, so the fade can be driven from there.
        eng::SpriteRenderer* r = Draw(star, art::kStar, kOrderStars, Color::White().WithAlpha(0.0f));
        star->AddComponent<StarScript>([&](StarScript& st) { st.Sprite = r; });
    }
}

// ---- the planet -----------------------------------------------------------------------------------

void BuildPlanet() {
    GameObject* planet = Make("PlanetBackground", nullptr, {2.3f, 0, 0});
    auto* controller = planet->AddComponent<PlanetBackgroundController>();
    GameObject* white = Make("PlanetWhite", planet);
    Scale(white, 9.0f, 9.0f);
    eng::SpriteRenderer* placeholder =
        Draw(white, art::kSoftGlow, kOrderPlanet - 1, pal::kWhite.WithAlpha(0.35f));
    GameObject* picture = Make("Planet", planet);
    // The slide starts, 10 units down, once the picture's bounds come into view: its transparent
    // margin (over 10 units at this scale) keeps the disc above the top edge then, so the disc
    // slides in instead of popping up.
    Scale(picture, 3.2f, 3.2f);
    eng::SpriteRenderer* image = Draw(picture, art::kSkyPlanets[1], kOrderPlanet);
    picture->AddComponent<PlanetVisible>([&](PlanetVisible& v) {
        v.Controller = controller;
        v.ImagePlanet = image;
        v.ImageWhite = placeholder;
        // The next world's planet for each stage; the last world has none (the controller hides).
        for (int i = 0; i < art::kPlanetCount; ++i)
            v.Planets.push_back(art::kSkyPlanets[std::min(i + 1, art::kPlanetCount - 1)]);
    });
}

// ---- the falling streaks ----------------------------------------------------------------------------

void BuildFallFon() {
    // By name: the camera's lookup finds only a live camera, and the scene is still being built.
    GameObject* cameraObject = eng::FindObjectByName("Main Camera", true);
    // At the world's depth, riding with the camera: the streaks fall past the screen.
    const float depth = cameraObject ? -cameraObject->transform().position().z : 0.0f;
    GameObject* fon = Make("FallFon", cameraObject, {0, 0, depth});
    GameObject* streaks = Make("Streaks", fon, {0, 10.5f, 0});
    streaks->transform().SetLocalEulerAngles({0, 0, 180});
    auto* particles = streaks->AddComponent<eng::ParticleSystem>([](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.startLifetime = eng::MinMaxCurve(1.0f, 1.4f);
        main.startSpeed = eng::MinMaxCurve(18.0f, 26.0f);
        main.startSize = eng::MinMaxCurve(0.05f, 0.09f);
        main.startColor = eng::MinMaxGradient(Color::White());
        main.simulationSpace = eng::ParticleSystemSimulationSpace::Local;
        main.maxParticles = 40;
        p.emission().rateOverTime = eng::MinMaxCurve(16.0f);
        p.shape().shapeType = eng::ParticleSystemShapeType::Box;
        p.shape().boxSize = {11.0f, 1.0f, 0.0f};
        p.trails().enabled = true;
        p.trails().lifetime = 0.12f;
        p.trails().widthOverTrail = 1.0f;
        p.trails().inheritParticleColor = false;
        p.trails().colorOverTrail = eng::MinMaxGradient(Color::White().WithAlpha(0.0f));
        p.SetSortingOrder(kOrderStreaks);
        auto m = eng::Material::Get("Sky/Streaks");
        m->SetTexture(art::kMainTexture, art::kStreak);
        p.SetSharedMaterial(m);
    });
    fon->AddComponent<FallFon>([&](FallFon& f) { f.Particle = particles; });
}

// ---- the rocket's effects ---------------------------------------------------------------------------

struct TrailLook {
    // Names the trail object and also ends the plume's material name, so two looks with the same
    // name would ask for the same material.
    const char* name;
    const char* texture;
    // The two ends of the puffs' starting colour range.
    Color from, to;
    Color fade;  // the colour the plume fades to over its life
};

// The steady exhaust of one trail look. At 60 puffs per second living up to 0.45 seconds about 27
// are alive, under the cap of 32; raise the cap along with the rate or the lifetime.
eng::ParticleSystem* Plume(GameObject* o, const TrailLook& look, int order) {
    return o->AddComponent<eng::ParticleSystem>([&](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.startLifetime = eng::MinMaxCurve(0.3f, 0.45f);
        main.startSpeed = eng::MinMaxCurve(6.0f, 8.0f);
        main.startSize = eng::MinMaxCurve(0.45f, 0.7f);
        main.startColor = eng::MinMaxGradient(look.from, look.to);
        // In the holder's space: the plume stretches and narrows with the holder's scale.
        main.simulationSpace = eng::ParticleSystemSimulationSpace::Local;
        main.maxParticles = 32;
        p.emission().rateOverTime = eng::MinMaxCurve(60.0f);
        p.shape().shapeType = eng::ParticleSystemShapeType::Cone;
        p.shape().radius = 0.12f;
        p.shape().angle = 5.0f;
        p.colorOverLifetime().enabled = true;
        // Opacity eases from 1 to 0.8 by half of the puff's life and then falls to 0, so puffs
        // fade out instead of vanishing at full strength.
        p.colorOverLifetime().color = eng::Gradient({{Color::White(), 0.0f}, {look.fade, 1.0f}},
                                                    {{1.0f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}});
        p.sizeOverLifetime().enabled = true;
        p.sizeOverLifetime().endMultiplier = 1.8f;
        p.SetSortingOrder(order);
        // Blended, not added: a warm plume stays warm against a bright sky.
        auto m = eng::Material::Get(std::string("Sky/Trail/") + look.name);
        m->SetTexture(art::kMainTexture, look.texture);
        p.SetSharedMaterial(m);
    });
}

// Builds one trail: a plume at order 4, the overheat fire at 6 and optional sparks at 7, all
// behind the rocket's body at 10. Everything hangs under one object, so switching that object off
// hides the whole look.
GameObject* Trail(GameObject* holder, const TrailLook& look, TrailContoller* train, bool sparkle) {
    GameObject* trail = Make(look.name, holder);
    // Shapes emit along local +y: the plume points down.
    trail->transform().SetLocalEulerAngles({0, 0, 180});
    GameObject* plumeObject = Make("Plume", trail);
    eng::ParticleSystem* plume = Plume(plumeObject, look, 4);
    GameObject* fireObject = Make("OverheatFire", trail);
    auto* fire = fireObject->AddComponent<eng::ParticleSystem>([](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.startLifetime = eng::MinMaxCurve(0.25f, 0.4f);
        main.startSpeed = eng::MinMaxCurve(7.0f, 9.0f);
        main.startSize = eng::MinMaxCurve(0.7f, 1.0f);
        // The fire emits from the start but is transparent. ParticleTrailController holds it as
        // OwerheatFire.
        main.startColor = eng::MinMaxGradient(Color::White().WithAlpha(0.0f));
        main.simulationSpace = eng::ParticleSystemSimulationSpace::Local;
        main.maxParticles = 24;
        p.emission().rateOverTime = eng::MinMaxCurve(50.0f);
        p.shape().radius = 0.2f;
        p.shape().angle = 8.0f;
        p.colorOverLifetime().enabled = true;
        p.colorOverLifetime().color = eng::Gradient({{Color::White(), 0.0f}, {Color::Hex(0xFF3B1F), 1.0f}},
                                                    {{1.0f, 0.0f}, {0.0f, 1.0f}});
        p.SetSortingOrder(6);
        p.SetSharedMaterial(Additive("Sky/OverheatFire", art::kSmokePuff, Color::Hex(0xFF8A2A)));
    });
    if (sparkle) {
        // Sparks that ride on the plume's puffs.
        GameObject* sparkObject = Make("Sparks", trail);
        auto* sparks = sparkObject->AddComponent<eng::ParticleSystem>([](eng::ParticleSystem& p) {
            auto& main = p.main();
            // Lifetime and speed repeat the plume's ranges, since ParticleSync pairs the two
            // systems. Keep them equal when tuning the plume.
            main.startLifetime = eng::MinMaxCurve(0.3f, 0.45f);
            main.startSpeed = eng::MinMaxCurve(6.0f, 8.0f);
            main.startSize = eng::MinMaxCurve(0.12f, 0.2f);
            main.startColor = eng::MinMaxGradient(pal::kYellow);
            main.simulationSpace = eng::ParticleSystemSimulationSpace::Local;
            main.maxParticles = 12;
            p.emission().rateOverTime = eng::MinMaxCurve(24.0f);
            // No emission shape of their own: the sparks take their places from the plume's puffs.
            p.shape().enabled = false;
            p.SetSortingOrder(7);
            p.SetSharedMaterial(Additive("Sky/TrailSparks", art::kSpark));
        });
        trail->AddComponent<ParticleSync>([&](ParticleSync& s) {
            s.MainParticleSystem = plume;
            s.SyncParticleSystem = sparks;
        });
    }
    trail->AddComponent<ParticleTrailController>([&](ParticleTrailController& t) {
        // The size is applied to the trail object, so plume, fire and sparks scale together. Among
        // the particles, the plume alone is listed as a base.
        t.ToAddSize = trail;
        t.OwerheatFire = fire;
        t.BaseParticles = {plume};
        t.Speed = {1.0f, 1.6f};
        // Narrower at a small flame than the default, so an idling plume stays a small glow.
        t.ToMinFrom = 0.5f;
        t.PercentToMin = 85.0f;
        // All trails of one skin refer to the same TrailContoller on their holder.
        t.Train = train;
    });
    return trail;
}

// Puts the three looks under one holder at the nozzle. The order of the array is the index order
// of TrailsList: 0 is the default, 1 and 2 are the rewards.
void BuildTrails(SkinBox* box, GameObject* root, float bottom) {
    GameObject* holder = Make("TrailHolder", root, {0, bottom, 0});
    // Flat until the flame grows: the flight's flame tweens drive its vertical scale.
    holder->transform().SetLocalScale({1, 0, 1});
    auto* train = holder->AddComponent<TrailContoller>();
    const TrailLook looks[] = {
        {"Trail_Default", art::kSmokePuff, Color::Hex(0xFFE08A).WithAlpha(0.8f),
         Color::Hex(0xFFB347).WithAlpha(0.8f), Color::Hex(0xFF5A1F)},
        {"Trail_Reward1", art::kSmokePuff, Color::Hex(0x7CF2FF), Color::Hex(0xC77DFF), Color::Hex(0xFF5AC8)},
        {"Trail_Reward2", art::kStar, Color::Hex(0xFFE066), Color::Hex(0xFFF7D6), Color::Hex(0xFFB000)},
    };
    for (int i = 0; i < 3; ++i) {
        // Sparks are given to the default trail alone.
        GameObject* trail = Trail(holder, looks[i], train, i == 0);
        train->TrailsList.push_back(trail);
        // The reward trails wait for the launch choice.
        if (i > 0) trail->SetActive(false);
    }
    // The holder is registered, not the single trails, so a scale applied to it affects whichever
    // trail is active.
    box->FireRocket.push_back(holder);
}

// Both domes sit 0.8 under the rocket's top and are 15 percent wider than it.
void BuildDomes(GameObject* root, float width, float top) {
    GameObject* domes = Make("Domes", root, {0, top - 0.8f, 0});
    Scale(domes, width * 1.15f, 1.0f);
    auto material = eng::Material::Make("Sky/Dome", art::kShaderDome);
    auto dome = [&](const char* name, const char* sprite, float alpha) {
        // Order 13 is in front of the body at 10 and the red glow at 11, and behind the steam at
        // 14.
        eng::SpriteRenderer* r = Draw(Make(name, domes), sprite, 13, Color::White().WithAlpha(alpha));
        r->SetSharedMaterial(material);
        return r;
    };
    // The air dome starts opaque and the fire dome transparent. They share one material, so
    // whatever the controller sets on that material affects both.
    eng::SpriteRenderer* air = dome("AirDome", art::kDomeAir, 1.0f);
    eng::SpriteRenderer* fireDome = dome("FireDome", art::kDomeFire, 0.0f);
    domes->AddComponent<DomeController>([&](DomeController& d) {
        d.DomeMaterial = material;
        d.AirDome = air;
        d.FireDome = fireDome;
    });
}

// Places two soft glows around the body: the outline behind it at order 9, the red glow in front
// at 11. Both are sliced, so their size comes straight from the rocket's measurements and the
// objects' scale stays at 1.
void BuildGlowAndOutline(GameObject* root, float width, float height) {
    GameObject* outline = Make("Outline", root);
    // The tag lets other code find this object without knowing which skin it belongs to.
    outline->SetTag("Outline");
    auto outlineMaterial = eng::Material::Make("Sky/Outline", art::kShaderOutline);
    outline->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.SetSprite(art::kSoftGlow);
        r.SetDrawMode(eng::SpriteDrawMode::Sliced);
        r.SetSize({width * 2.4f, height * 1.35f});
        r.SetSortingOrder(9);
        r.SetColor(Color::Hex(0xFF9F1C));
        r.SetSharedMaterial(outlineMaterial);
    });
    outline->AddComponent<OutlineController>(
        [&](OutlineController& o) { o.OutlineMaterial = outlineMaterial; });

    GameObject* glow = Make("RedGlow", root);
    glow->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.SetSprite(art::kSoftGlow);
        r.SetDrawMode(eng::SpriteDrawMode::Sliced);
        r.SetSize({width * 1.9f, height * 1.1f});
        r.SetSortingOrder(11);
        // Transparent at the start; FireTempAlpha on the same object is there to drive it.
        r.SetColor(Color::Hex(0xFF3B1F).WithAlpha(0.0f));
        r.SetSharedMaterial(Additive("Sky/RedGlow"));
    });
    glow->AddComponent<FireTempAlpha>();
}

void BuildSteam(GameObject* root, float width, float bottom) {
    GameObject* steam = Make("Steam", root, {0, bottom + 0.6f, 0});
    GameObject* puffs = Make("SteamParticles", steam);
    auto* particles = puffs->AddComponent<eng::ParticleSystem>([&](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.startLifetime = eng::MinMaxCurve(0.6f, 1.1f);
        main.startSpeed = eng::MinMaxCurve(1.2f, 2.4f);
        main.startSize = eng::MinMaxCurve(0.5f, 1.0f);
        main.startColor =
            eng::MinMaxGradient(Color::White().WithAlpha(0.7f), pal::kCloudShade.WithAlpha(0.5f));
        main.gravityModifier = 0.04f;
        // The puffs stay where they were born: the rocket climbs out of its own steam.
        main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
        // At 36 puffs per second living up to 1.1 seconds about 40 exist at once, so the cap of 60
        // leaves room.
        main.maxParticles = 60;
        p.emission().rateOverTime = eng::MinMaxCurve(36.0f);
        p.shape().shapeType = eng::ParticleSystemShapeType::Circle;
        p.shape().radius = width * 0.45f;
        p.colorOverLifetime().enabled = true;
        p.colorOverLifetime().color =
            eng::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{0.9f, 0.0f}, {0.0f, 1.0f}});
        p.sizeOverLifetime().enabled = true;
        p.sizeOverLifetime().endMultiplier = 2.2f;
        p.SetSortingOrder(14);
        auto m = eng::Material::Get("Sky/Steam");
        m->SetTexture(art::kMainTexture, art::kSmokePuff);
        p.SetSharedMaterial(m);
    });
    // Shown from the launch on.
    puffs->SetActive(false);
    // The controller sits on the parent, so it stays active while the puffs below are switched off
    // and can still switch them on.
    steam->AddComponent<SteamController>([&](SteamController& s) { s.SteamParticle = particles; });
}

// The move-up skins' trail objects: a flame under the upper stage, shown when the lower one drops.
// It hangs from the skin's RotateBox at the joint of the stages, beside the upper stage's model: the
// final explosion hides the model (and the automatic one comes before the drop), never the box.
void AddTrains() {
    GameObject* rocket = eng::FindObjectByName("Rocket", true);
    if (!rocket) return;
    for (SkinBox* box : rocket->GetComponentsInChildren<SkinBox>(true)) {
        GameObject* rotateBox = box->RotateBox.Get();
        // The upper stage's piece stands in the box where the stages meet.
        GameObject* upper = box->MainRocketPart.Get();
        if (!box->IsMoveUp || !rotateBox || !upper) continue;
        const eng::Vec3 joint = rotateBox->transform().InverseTransformPoint(upper->transform().position());
        GameObject* train = Make("Train", rotateBox, {joint.x, joint.y + 0.05f, 0});
        Draw(train, art::kFlame, 4, Color::Hex(0x7CF2FF))->SetSharedMaterial(Additive("Sky/Train"));
        // The glow leaves the flame when the flame first shows, keeping its own height.
        GameObject* mask = Make("TrainGlow", train);
        Scale(mask, 1.2f, 1.2f);
        Draw(mask, art::kSoftGlow, 5, Color::Hex(0xBFF6FF).WithAlpha(0.8f))
            ->SetSharedMaterial(Additive("Sky/Train"));
        mask->AddComponent<TrailMaskController>();
        train->AddComponent<CarTrain>();
    }
}

}  // namespace

namespace SkyScene {

// Expects root's origin at the middle of the rocket, since top and bottom are taken as plus and
// minus half the height. With height 4 and nozzle 0.3 the trails start at -1.7, the domes sit at
// 1.2 and the steam at -1.4. BuildTrails also appends to the box's FireRocket, so dress a skin
// once.
void DressSkin(SkinBox* box, GameObject* root, float width, float height, float nozzle) {
    const float half = height * 0.5f;
    BuildGlowAndOutline(root, width, height);
    BuildTrails(box, root, -half + nozzle);
    BuildDomes(root, width, half);
    BuildSteam(root, width, -half);
}

}  // namespace SkyScene

// Call it once the main camera, the rocket and its skins exist: BuildFallFon attaches to the
// camera and AddTrains searches the skins. Both carry on quietly without them, so a wrong order
// shows as streaks that do not follow the view or as absent flames, not as an error.
void BuildSkyScene() {
    BuildParallax();
    BuildDecor();
    BuildClouds();
    BuildStars();
    BuildPlanet();
    BuildFallFon();
    AddTrains();
}
