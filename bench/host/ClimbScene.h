/*
 * Fills the active scene with world sprites, a particle trail and a canvas through a few small
 * builders, with Build as the entry point. World objects are placed as offsets from the height
 * passed in, so the same view can be made at another height, while the ground and pad stay near
 * zero. On the canvas side the image and label builders both start from UiElement, and UiBar
 * combines them. The engine is initialised before Build runs, and frames must then run for the
 * smoke to appear.
 */
#pragma once
// A scene that looks like a moment of the climb, built from the game's art: the sky gradient, the
// ground and pad far below, clouds and stars, coins, a planet, the rocket with its flame and smoke,
// and a HUD (money, height, fuel and heat bars, buttons, a hint). The window host's benchmark and
// its renderer tests draw it; it stands in for the game's own scene, which other parts of the
// game fill in.
#include <string>

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/art/Art.h"
#include "scene/art/ArtNames.h"
#include "scene/art/Palette.h"

namespace climb_scene {

// The object starts without a parent, so pos is a world position until a caller reparents it,
// after which it serves as the offset from the new parent. The setup lambda captures the arguments
// by reference, so it must not outlive this call.
inline eng::GameObject* Sprite(const std::string& name, const char* sprite, eng::Vec3 pos, float scale = 1.0f,
                               int order = 0, const char* layer = "Default",
                               eng::Color color = eng::Color::White()) {
    eng::GameObject* o = eng::GameObject::Create(name);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale({scale, scale, 1});
    o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.SetSprite(sprite);
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        r.SetColor(color);
    });
    return o;
}

// Passing one point as both anchors pins the element there with a fixed size instead of stretching
// it with its parent. The pivot is the middle, so pos places the element's centre.
inline eng::GameObject* UiElement(const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                                  eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* o = eng::GameObject::Create(name, &parent->transform());
    o->AddComponent<eng::ui::RectTransform>([&](eng::ui::RectTransform& r) {
        r.SetAnchors(anchor, anchor);
        r.SetPivot({0.5f, 0.5f});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
    });
    return o;
}

// Returns the image, not its object; callers that hang children on it go through gameObject().
// When sliced is false the component keeps its default type.
inline eng::ui::Image* UiImage(const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                               eng::Vec2 pos, eng::Vec2 size, const char* sprite, bool sliced = false,
                               eng::Color color = eng::Color::White()) {
    eng::GameObject* o = UiElement(name, parent, anchor, pos, size);
    return o->AddComponent<eng::ui::Image>([&](eng::ui::Image& im) {
        im.SetSprite(sprite);
        im.SetColor(color);
        if (sliced) im.SetType(eng::ui::Image::Type::Sliced);
    });
}

// Labels are not raycast targets, so text lying over a button does not take the touch meant for
// it.
inline eng::ui::Text* UiLabel(const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                              eng::Vec2 pos, eng::Vec2 size, const std::string& text, int fontSize, bool bold,
                              eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleCenter,
                              eng::Color color = art::palette::kWhite, bool outline = true) {
    eng::GameObject* o = UiElement(name, parent, anchor, pos, size);
    auto* t = o->AddComponent<eng::ui::Text>([&](eng::ui::Text& label) {
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetFontStyle(bold ? eng::ui::FontStyle::Bold : eng::ui::FontStyle::Normal);
        label.SetAlignment(align);
        label.SetColor(color);
        label.SetRaycastTarget(false);
    });
    // The outline is navy, so a label whose own text is navy, such as the money figure, passes
    // false; otherwise its strokes would merge with it.
    if (outline)
        o->AddComponent<eng::ui::Outline>([](eng::ui::Outline& ol) {
            ol.SetEffectColor(art::palette::kNavy);
            ol.SetEffectDistance({3, -3});
        });
    return t;
}

// A HUD bar: frame, a filled line and an icon on its left.
inline void UiBar(const std::string& name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                  float fill, eng::Color color, const char* icon) {
    eng::GameObject* frame =
        UiImage(name, parent, anchor, pos, {420, 64}, art::kBarFrame, true)->gameObject();
    // 404 by 48 inside the 420 by 64 frame leaves a margin of 8 units on each side. A fill of 0.72
    // shows about 291 of the 404 units.
    eng::GameObject* line = UiElement(name + "Fill", frame, {0.5f, 0.5f}, {0, 0}, {404, 48});
    line->AddComponent<eng::ui::Image>([&](eng::ui::Image& im) {
        im.SetSprite(art::kBarFill);
        im.SetType(eng::ui::Image::Type::Filled);
        im.SetFillMethod(eng::ui::Image::FillMethod::Horizontal);
        im.SetFillAmount(fill);
        im.SetColor(color);
    });
    // The icon is centred 10 units left of the frame's edge, so it reaches 58 units outside the
    // frame and 38 inside.
    UiImage(name + "Icon", frame, {0, 0.5f}, {-10, 0}, {96, 96}, icon);
}

// Builds the scene into the active scene. `height`: the rocket's height in world units.
inline void Build(float height = 60.0f) {
    namespace pal = art::palette;
    RegisterGameArt();
    // Layers run back to front and outrank the order numbers: a Background sprite stays behind a
    // Default one whatever its order.
    eng::SortingLayers::Set({"Background", "Default", "Foreground"});

    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag(eng::Camera::kMainCameraTag);
    // A little higher above the rocket than the game keeps it, so the flame and smoke show.
    cam->transform().SetLocalPosition({0, height + 4.5f, -170});
    // The size is half the view's height, so the view runs from 4 units below the rocket to 13
    // above it: 56 to 73 at the default height of 60.
    cam->AddComponent<eng::Camera>([](eng::Camera& c) {
        c.SetOrthographicSize(8.5f);
        c.SetBackgroundColor(pal::kSky);
    });

    // The sky: the camera's child, so it always fills the view.
    eng::GameObject* sky = Sprite("Background", art::kWhiteSquare, {0, 0, 100}, 1.0f, -100, "Background");
    sky->transform().SetParent(&cam->transform(), false);
    // Replaces the position given at creation. With the camera at z -170 this puts the sky at z
    // 30, nearer than the planet at 50, so its order of -100 is what keeps it behind.
    sky->transform().SetLocalPosition({0, 0, 200});
    auto gradient = eng::Material::Make("SkyGradient", art::kShaderBackGradient);
    // Height darkens both ends of the gradient, the second twice as fast: at 60 the blends are 0.1
    // and 0.2. The clamp holds the final colours above 600 and 300.
    gradient->SetColor("_Color", eng::Lerp(pal::kSkyDeep, pal::kSpace, eng::Clamp01(height / 600.0f)));
    gradient->SetColor("_Color2", eng::Lerp(pal::kSkyLight, pal::kSky, eng::Clamp01(height / 300.0f)));
    sky->GetComponent<eng::SpriteRenderer>()->SetSharedMaterial(gradient);

    Sprite("Planet", art::kPlanets[1], {-2.6f, height + 11.0f, 50}, 1.3f, -50, "Background");
    // Columns: x, offset above the rocket, scale, and the cloud picture counted from 1.
    const float clouds[][4] = {{-2.2f, 0.5f, 1.1f, 1},
                               {2.4f, 4.5f, 0.9f, 2},
                               {-1.0f, 9.5f, 1.3f, 3},
                               {2.0f, 13.0f, 0.8f, 1},
                               {-2.8f, 15.5f, 0.7f, 2}};
    const char* cloudSprites[] = {art::kCloud1, art::kCloud2, art::kCloud3};
    for (int i = 0; i < 5; ++i)
        Sprite("Cloud" + std::to_string(i), cloudSprites[(static_cast<int>(clouds[i][3]) - 1) % 3],
               {clouds[i][0], height + clouds[i][1], 10}, clouds[i][2], -20, "Background");
    // The remainders scatter the stars without a random source, so each build gives the same sky.
    // Star 3 has 111 % 85 = 26 and 159 % 130 = 29, which puts it at x -1.6, 5.9 above the rocket.
    for (int i = 0; i < 12; ++i)
        Sprite("Star" + std::to_string(i), art::kStar,
               {-4.2f + (i * 37 % 85) / 10.0f, height + 3.0f + (i * 53 % 130) / 10.0f, 20},
               0.5f + (i % 3) * 0.2f, -30, "Background", eng::Color(1, 1, 0.9f, 0.85f));
    // Five coins from x -1.5 to 1.5, the odd ones 0.6 higher, make a zigzag.
    for (int i = 0; i < 5; ++i)
        Sprite("Coin" + std::to_string(i), art::kCoin, {-1.5f + i * 0.75f, height + 9.0f + (i % 2) * 0.6f, 0},
               1.0f, 5);
    Sprite("FuelCanister", art::kFuelCanister, {2.6f, height + 7.0f, 0}, 1.0f, 5);

    // Ground, far below at this height (drawn when the camera is low).
    for (int i = -1; i <= 1; ++i)
        Sprite("Ground" + std::to_string(i), art::kGroundStrip, {i * 5.12f, -0.2f, 0}, 1, 1);
    Sprite("LaunchPad", art::kLaunchPad, {0, -0.3f, 0}, 1, 2);

    // The rocket: flame and smoke beneath it.
    eng::GameObject* rocket = Sprite("Rocket", art::kRocketDefault, {0, height, 0}, 1.0f, 10);
    rocket->SetTag("Rocket");
    eng::GameObject* flame = Sprite("Flame", art::kFlame, {0, -1.55f, 0.1f}, 1.0f, 9);
    // Passing false keeps the local values, so the flame's position becomes an offset below the
    // rocket and follows it.
    flame->transform().SetParent(&rocket->transform(), false);
    flame->transform().SetLocalScale({1.0f, 1.4f, 1});
    flame->GetComponent<eng::SpriteRenderer>()->SetSharedMaterial(
        eng::Material::Make("Flame", art::kShaderSprite));
    eng::GameObject* glow =
        Sprite("Glow", art::kSoftGlow, {0, -2.0f, 0.2f}, 2.2f, 8, "Default", pal::kYellow.WithAlpha(0.45f));
    glow->transform().SetParent(&rocket->transform(), false);
    eng::GameObject* smoke = eng::GameObject::Create("Smoke", &rocket->transform());
    smoke->transform().SetLocalPosition({0, -2.2f, 0.3f});
    // Half a turn about z points the object's own up direction down the screen, away from the
    // rocket.
    smoke->transform().SetLocalEulerAngles({0, 0, 180});
    smoke->AddComponent<eng::ParticleSystem>([](eng::ParticleSystem& ps) {
        ps.main().startLifetime = eng::MinMaxCurve(1.0f, 1.6f);
        ps.main().startSpeed = eng::MinMaxCurve(2.5f, 4.0f);
        ps.main().startSize = eng::MinMaxCurve(0.6f, 1.1f);
        ps.main().startColor =
            eng::MinMaxGradient(eng::Color(1, 1, 1, 0.8f), eng::Color(0.85f, 0.9f, 0.95f, 0.7f));
        // In world space, puffs already emitted stay behind when the rocket moves instead of
        // travelling with it.
        ps.main().simulationSpace = eng::ParticleSystemSimulationSpace::World;
        // At 60 puffs a second living at most 1.6 seconds, about 96 are alive at once, so this cap
        // does not thin the trail.
        ps.main().maxParticles = 200;
        ps.emission().rateOverTime = eng::MinMaxCurve(60.0f);
        ps.shape().angle = 12.0f;
        ps.shape().radius = 0.2f;
        ps.sizeOverLifetime().enabled = true;
        ps.sizeOverLifetime().startMultiplier = 0.6f;
        ps.sizeOverLifetime().endMultiplier = 2.2f;
        ps.colorOverLifetime().enabled = true;
        // The colour stays white, keeping each puff's starting tint, while alpha falls from 1 to 0
        // so puffs fade out rather than vanish abruptly.
        ps.colorOverLifetime().color =
            eng::Gradient({{eng::Color::White(), 0}, {eng::Color::White(), 1}}, {{1, 0}, {0, 1}});
        // Order 7 puts the smoke behind the glow at 8, the flame at 9 and the rocket at 10.
        ps.SetSortingOrder(7);
    });

    // The HUD.
    eng::GameObject* canvas = eng::GameObject::Create("HUD");
    canvas->AddComponent<eng::ui::RectTransform>();
    canvas->AddComponent<eng::ui::Canvas>([](eng::ui::Canvas& c) { c.SetMatchWidthOrHeight(0.5f); });
    canvas->AddComponent<eng::ui::GraphicRaycaster>();
    canvas->AddComponent<eng::ui::CanvasGroup>();
    // Anchors are fractions of the parent with y upwards, so offsets from the top are negative.
    // The money panel, centred at 250, -90 and sized 420 by 110, starts 40 units from the left and
    // 35 from the top.
    const eng::Vec2 top{0.5f, 1.0f}, topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f}, bottom{0.5f, 0.0f};
    eng::GameObject* money =
        UiImage("MoneyPanel", canvas, topLeft, {250, -90}, {420, 110}, art::kPanel, true)->gameObject();
    UiImage("MoneyIcon", money, {0, 0.5f}, {20, 0}, {110, 110}, art::kIconCoin);
    UiLabel("MoneyText", money, {0.5f, 0.5f}, {30, 0}, {320, 100}, "$ 12 450", 56, true,
            eng::ui::TextAnchor::MiddleCenter, pal::kNavy, false);
    UiImage("Settings", canvas, topRight, {-90, -90}, {120, 120}, art::kButtonRound);
    // A sibling of the round button, not its child, so moving the button means moving this too.
    UiImage("SettingsIcon", canvas, topRight, {-90, -88}, {78, 78}, art::kIconSettings);
    UiLabel("Height", canvas, top, {0, -260}, {700, 140}, "1 250 m", 110, true);
    UiLabel("Record", canvas, top, {0, -360}, {700, 70}, "<color=#FFD23F>Best</color> 2 480 m", 48, true);
    // The frame's left edge lies at 300 - 210 = 90, which leaves room for the icon's 58 units of
    // overhang. The bars are 100 apart, just clearing their icons' height of 96.
    UiBar("FuelBar", canvas, topLeft, {300, -480}, 0.72f, pal::kMint, art::kIconFuel);
    UiBar("HeatBar", canvas, topLeft, {300, -580}, 0.35f, pal::kRed, art::kIconHeat);
    eng::GameObject* boost =
        UiImage("BoostButton", canvas, bottom, {0, 190}, {520, 150}, art::kButtonAccent, true)->gameObject();
    UiImage("BoostIcon", boost, {0, 0.5f}, {70, 4}, {96, 96}, art::kIconVideo);
    UiLabel("BoostText", boost, {0.5f, 0.5f}, {40, 4}, {380, 120}, "Extra fuel", 58, true);
    UiLabel("Hint", canvas, bottom, {0, 360}, {900, 80}, "Hold to fire the engine!", 50, true);
}

}  // namespace climb_scene
