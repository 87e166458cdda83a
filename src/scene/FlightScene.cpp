#include "scene/FlightScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/Animator.h"
#include "engine/effects/AnimatorController.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flight/AccelBarControlle.h"
#include "flight/AcelleratorManager.h"
#include "flight/CameraManager.h"
#include "flight/HeightController.h"
#include "flight/HeightIndicatorController.h"
#include "flight/MainObject.h"
#include "flight/RocketBarController.h"
#include "flight/SkinBox.h"
#include "flight/StartPlatform.h"
#include "scene/FlightPartsScene.h"
#include "scene/HudLayout.h"
#include "scene/SceneBuild.h"
#include "scene/SkinsScene.h"
#include "scene/SkyScene.h"
#include "scene/art/ArtNames.h"
#include "scene/art/HudSprites.h"
#include "scene/art/Palette.h"
#include "scene/art/SkinSprites.h"
#include "services/SoundController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

namespace {

using namespace scene;
namespace layout = scene::hud;

eng::Gradient Ramp(Color a, Color b) {
    return eng::Gradient::TwoColors(a, b);
}

// ---- helpers ----------------------------------------------------------------------------------

eng::SpriteRenderer* Draw(GameObject* o, const char* sprite, int order, Color tint = Color::White()) {
    return o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.SetSprite(eng::Sprites::Find(sprite));
        r.SetSortingOrder(order);
        r.SetColor(tint);
    });
}

eng::BoxCollider2D* Box(GameObject* o, Vec2 size, Vec2 offset = {}, bool trigger = false) {
    return o->AddComponent<eng::BoxCollider2D>([&](eng::BoxCollider2D& b) {
        b.SetSize(size);
        b.SetOffset(offset);
        b.SetIsTrigger(trigger);
    });
}

// A horizontal or vertical bar slider with a dark back, a tinted fill and the given range.
ui::Slider* UiSlider(GameObject* o, float min, float max, float value, ui::Slider::Direction direction,
                     Color fill, ui::Image** fillImage) {
    UiImage(o, art::kBarFrame, Color::White(), false, ui::Image::Type::Sliced);
    GameObject* area = UiElement("FillArea", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    GameObject* fillObject = UiFill("Fill", area);
    ui::Image* image = UiImage(fillObject, art::kBarFill, fill, false, ui::Image::Type::Sliced);
    if (fillImage) *fillImage = image;
    return o->AddComponent<ui::Slider>([&](ui::Slider& s) {
        s.SetDirection(direction);
        s.SetMinValue(min);
        s.SetMaxValue(max);
        s.SetValueWithoutNotify(value);
        s.SetFillRect(fillObject->GetComponent<ui::RectTransform>());
        // The player never drags these: only code and tweens move them.
        s.SetInteractable(false);
        s.SetTransition(ui::Selectable::Transition::None);
    });
}

// The dark rounded plate behind a HUD box.
ui::Image* HudPlate(GameObject* o) {
    return UiImage(o, art::kPanel, art::palette::kLabelInk.WithAlpha(layout::kPlateAlpha), false,
                   ui::Image::Type::Sliced);
}

std::shared_ptr<eng::Material> SparkMaterial() {
    auto material = eng::Material::Get("Flight/Sparks", art::kShaderAdditive);
    material->SetTexture(art::kMainTexture, art::kSpark);
    return material;
}

eng::ParticleSystem* Burst(GameObject* o, Color from, Color to, int count, float speed, float size,
                           int order) {
    return o->AddComponent<eng::ParticleSystem>([&](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.duration = 1.0f;
        main.looping = false;
        main.startLifetime = eng::MinMaxCurve(0.4f, 0.9f);
        main.startSpeed = eng::MinMaxCurve(speed * 0.4f, speed);
        main.startSize = eng::MinMaxCurve(size * 0.5f, size);
        main.startColor = eng::MinMaxGradient(from, to);
        main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
        main.maxParticles = count * 2;
        p.emission().rateOverTime = eng::MinMaxCurve(0.0f);
        p.emission().bursts = {eng::ParticleBurst{0.0f, count, 1, 0.01f}};
        p.shape().shapeType = eng::ParticleSystemShapeType::Circle;
        p.shape().radius = 0.4f;
        p.colorOverLifetime().enabled = true;
        p.colorOverLifetime().color =
            eng::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
        p.sizeOverLifetime().enabled = true;
        p.sizeOverLifetime().endMultiplier = 2.0f;
        p.SetSortingOrder(order);
        p.SetSharedMaterial(SparkMaterial());
    });
}

// ---- the camera and the sky -------------------------------------------------------------------

std::vector<BackGradients> PlanetGradients() {
    // Ground colours at progress 0, the world's space at 1; one pair per planet skin.
    struct Pair {
        uint32_t groundTop, groundBottom, spaceTop, spaceBottom;
    };
    const Pair pairs[FlightScene::kPlanetSkins] = {
        {0x5EC8F2, 0xCFF1FF, 0x0B1030, 0x1F3F7A},  // blue Earth sky
        {0xF2A65E, 0xFFE2BF, 0x1A0B26, 0x5A2A4D},  // dusty orange
        {0x8BE0B5, 0xE4FFF1, 0x071C1A, 0x16504A},  // green haze
        {0xB59BF2, 0xEEE6FF, 0x0E0926, 0x3A2A73},  // violet
        {0xF27C7C, 0xFFD6D6, 0x240808, 0x5C1A1A},  // red dust
        {0x7CD3F2, 0xF0FBFF, 0x061826, 0x1A4A66},  // ice
        {0xF2D65E, 0xFFF6C8, 0x1F1A05, 0x5C4F12},  // sulphur
        {0x9AA7B8, 0xE6ECF2, 0x05070A, 0x262C36},  // grey moon
        {0xF28CCF, 0xFFE0F4, 0x1C0618, 0x5A1A4E},  // the special planet
    };
    std::vector<BackGradients> out;
    for (const Pair& p : pairs) {
        BackGradients g;
        g.ColorGradientUp = Ramp(Color::Hex(p.groundTop), Color::Hex(p.spaceTop));
        g.ColorGradientDown = Ramp(Color::Hex(p.groundBottom), Color::Hex(p.spaceBottom));
        out.push_back(std::move(g));
    }
    return out;
}

void BuildCamera() {
    GameObject* cameraObject = Make("Main Camera", nullptr, {0, 1.7f + 6.3f, -170});
    cameraObject->SetTag(eng::Camera::kMainCameraTag);
    cameraObject->AddComponent<eng::Camera>([](eng::Camera& c) {
        c.SetOrthographicSize(8.5f);
        c.SetBackgroundColor(Color::Hex(0x5EC8F2));
    });
    auto sky = eng::Material::Get("Flight/Sky", art::kShaderBackGradient);
    std::vector<BackGradients> gradients = PlanetGradients();
    sky->SetColor(CameraManager::kColorTop, gradients[0].ColorGradientUp.Evaluate(0.0f));
    sky->SetColor(CameraManager::kColorBottom, gradients[0].ColorGradientDown.Evaluate(0.0f));
    cameraObject->AddComponent<CameraManager>([&](CameraManager& m) {
        m.BackColorGradients = std::move(gradients);
        m.ColorGradientMaterial = sky;
    });
    // The sky fills the screen wherever it sorts; it rides with the camera, back-most of all.
    GameObject* back = Make("SkyBackground", cameraObject, {0, 0, 900});
    back->transform().SetLocalScale({100, 100, 1});
    eng::SpriteRenderer* r = Draw(back, art::kWhiteSquare, -1000);
    r->SetSharedMaterial(sky);
}

// ---- the ground, the pad and the height marker ------------------------------------------------
// The pad's deck is at height 0, where the rocket stands and its height reads 0; the pad picture's
// deck is 0.76 units above its base, its clamp arms reach higher.

constexpr float kPadDeck = 0.76f;
constexpr float kFieldRise = 0.57f;

void BuildGround() {
    GameObject* ground = Make("Ground", nullptr, {0, -kPadDeck + 0.04f, 0});
    // The field's far edge stands a little over half a unit above where the rocket lands, so it
    // shows under the pad on the first screen.
    for (int i = -6; i <= 6; ++i)
        Draw(Make("Strip", ground, {5.12f * i, kFieldRise, 0}), art::kGroundStrip, -10);
    // Soil under the strips, down past the lowest view of the narrowest screens.
    GameObject* soil = Make("Soil", ground, {0, kFieldRise - 1.55f - 1.5f, 0});
    soil->transform().SetLocalScale({220, 3.0f / 0.32f, 1});
    Draw(soil, art::kWhiteSquare, -11, art::palette::kSoilDark);
    // Solid: the rocket lands on it at rest.
    Box(ground, {200, 20}, {0, -10});

    GameObject* pad = Make("StartPlatform", nullptr, {0, -kPadDeck, 0});
    Draw(pad, art::kLaunchPad, -5);
    Box(pad, {3.0f, kPadDeck}, {0, kPadDeck * 0.5f});
    pad->AddComponent<StartPlatform>();
}

void BuildHeightLine() {
    GameObject* line = Make("HeightLine", nullptr, {0, 0, 0});
    GameObject* look = Make("Line", line);
    look->transform().SetLocalScale({40, 0.2f, 1});
    Draw(look, art::kWhiteSquare, -20, Color::White().WithAlpha(0.5f));
    // Wide enough for any sideways steering; the rocket's push trigger meets it.
    Box(line, {40, 0.2f}, {}, true);
    GameObject* canvasObject = WorldCanvas("HeightLabel", line, {-3.2f, 0.45f, 0}, {300, 80});
    GameObject* label = UiFill("Text", canvasObject);
    ui::Text* text = UiText(label, "", 56, Color::White(), ui::TextAnchor::MiddleLeft);
    UiOutline(label, 4.0f, art::palette::kLabelOutline);
    line->AddComponent<HeightController>([text](HeightController& h) { h.CountPosition = text; });
}

// ---- the rocket -------------------------------------------------------------------------------

struct SkinParts {
    GameObject* root = nullptr;
    GameObject* rotateBox = nullptr;
    SkinBox* box = nullptr;
};

// What every skin has: body, collider, triggers, tracker, boxes, flame, parachute, explosions and
// indicators. `height` is the skin's height in world units; its origin is its centre, and it stands
// on the pad's deck. The flame hangs `nozzle` units above the skin's bottom.
SkinParts BuildSkin(GameObject* rocket, const std::string& name, float width, float height, float nozzle) {
    SkinParts parts;
    const float half = height * 0.5f;
    GameObject* root = Make(name, rocket, {0, half, 0});
    // Competitor lines know the rocket by this tag.
    root->SetTag("Rocket");
    parts.root = root;
    auto* body = root->AddComponent<eng::Rigidbody2D>(
        [](eng::Rigidbody2D& b) { b.SetConstraints(eng::RigidbodyConstraints2D::FreezeRotation); });
    eng::BoxCollider2D* solid = Box(root, {width, height});

    GameObject* tracker = Make("HeightTracker", root, {0, -half, 0});
    // Pushes the height marker on when the nose reaches it.
    GameObject* push = Make("MarkerPush", root, {0, half, 0});
    push->SetTag(HeightController::kPushTag);
    Box(push, {0.6f, 0.3f}, {}, true);
    GameObject* moveBox = Make("MoveBox", root);
    parts.rotateBox = Make("RotateBox", moveBox);

    GameObject* indicators = Make("Indicators", parts.rotateBox, {0, -half + 0.45f, 0});
    for (float x : {-0.2f, 0.2f}) {
        GameObject* l = Make("Light", indicators, {x, 0, 0});
        l->transform().SetLocalScale({0.09f, 0.09f, 1});
        Draw(l, art::kWhiteCircle, 12, x < 0 ? Color::Hex(0x6CFF8A) : Color::Hex(0xFF5C5C));
    }

    // The flame and every engine effect ride in the steering box, so they follow the rocket sideways.
    GameObject* flame = Make("Fire", moveBox, {0, -half + nozzle, 0});
    flame->transform().SetLocalScale({1, 0, 1});
    Draw(flame, art::kFlame, 5);

    GameObject* parachute = Make("Parachute", root, {0, half - 0.1f, 0});
    GameObject* canopy = Make("Canopy", parachute);
    canopy->transform().SetLocalScale({0, 0, 0});
    Draw(canopy, art::kParachute, 8);

    GameObject* boom = Make("BoomFireParticle", root);
    Burst(boom, Color::Hex(0xFFD24D), Color::Hex(0xFF3B1F), 80, 6.0f, 0.6f, 20);
    boom->SetActive(false);
    GameObject* finalBoom = Make("BoomExplosionFireParticle", root, {0, -half * 0.5f, 0});
    Burst(finalBoom, Color::Hex(0xFFF1A8), Color::Hex(0xFF7A2A), 60, 4.0f, 0.5f, 20);
    finalBoom->SetActive(false);

    parts.box = root->AddComponent<SkinBox>([&](SkinBox& s) {
        s.HeightTracker = tracker;
        s.RigidbodyRocket = body;
        s.FireRocket = {flame};
        s.Parachute = parachute;
        s.BoomFireParticle = boom->GetComponent<eng::ParticleSystem>();
        s.BoomExplosionFireParticle = finalBoom->GetComponent<eng::ParticleSystem>();
        s.Colliders = {solid};
        s.MoveBox = moveBox;
        s.RotateBox = parts.rotateBox;
        s.Indicators = indicators;
    });
    AddFlightParts(*parts.box, width, height);
    SkyScene::DressSkin(parts.box, moveBox, width, height, nozzle);
    return parts;
}

// The two-stage skin: an upper stage on a lower one that drops away. Its first collider covers
// both, its second only the upper stage.
void BuildMoveUpSkin(GameObject* rocket, const std::string& name) {
    constexpr float kLower = 1.8f;
    constexpr float kUpper = 2.6f;
    constexpr float kHalf = (kLower + kUpper) * 0.5f;
    SkinParts moveUp = BuildSkin(rocket, name, 1.0f, kLower + kUpper, 0.1f);
    moveUp.box->IsMoveUp = true;
    const float joint = -kHalf + kLower;  // where the stages meet, from the skin's centre
    GameObject* upperLook = Make("MainRocketPart", moveUp.rotateBox, {0, joint, 0});
    Draw(upperLook, art::kRocketUpperStage, 10);
    moveUp.box->MainRocketPart = upperLook;
    eng::BoxCollider2D* upper = Box(moveUp.root, {1.0f, kUpper}, {0, joint + kUpper * 0.5f});
    upper->SetEnabled(false);
    moveUp.box->Colliders.push_back(upper);
    GameObject* lower = Make("LowerStage", moveUp.root, {0, joint, 0});
    auto* lowerBody = lower->AddComponent<eng::Rigidbody2D>([](eng::Rigidbody2D& b) {
        b.SetBodyType(eng::RigidbodyType2D::Kinematic);
        b.SetConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
    });
    GameObject* lowerLook = Make("LowerBody", lower);
    Draw(lowerLook, art::kRocketLowerStage, 9);
    moveUp.box->RocketToDown = {lower, lowerLook};
    moveUp.box->RigidbodyRocketToDown = lowerBody;
    moveUp.root->SetActive(false);
}

// Every rocket skin under the rocket, in skin-number order (the skins manager indexes them so),
// named after its rocket. The default one is active until the manager shows the stored one.
void BuildRocket() {
    GameObject* rocket = Make("Rocket", nullptr, {0, 0, 0});

    // The picture's fins end 0.26 units above its bottom edge: it sits that much lower, so the fins
    // stand on the deck; its nozzle ends 0.32 units above the edge.
    SkinParts standard =
        BuildSkin(rocket, ListRocketsName(SkinsScene::RocketAt(0).id), 1.0f, 3.4f, 0.32f - 0.26f + 0.02f);
    GameObject* main = Make("MainRocketPart", standard.rotateBox, {0, -0.26f, 0});
    Draw(main, art::kRocketDefault, 10);
    standard.box->MainRocketPart = main;

    for (int n = 1; n < SkinsScene::kRocketSkins; ++n) {
        const std::string name = ListRocketsName(SkinsScene::RocketAt(n).id);
        if (n == SkinsScene::kMoveUpSkin) {
            BuildMoveUpSkin(rocket, name);
            continue;
        }
        // The skin pictures' nozzles end at their bottom edge, on the deck.
        SkinParts skin = BuildSkin(rocket, name, 1.0f, art::RocketSkinHeight(n), 0.04f);
        GameObject* look = Make("MainRocketPart", skin.rotateBox);
        Draw(look, art::RocketSkinSprite(n).c_str(), 10);
        skin.box->MainRocketPart = look;
        skin.root->SetActive(false);
    }

    rocket->AddComponent<MainObject>([&](MainObject& m) { m.Skin = standard.box; });
}

// ---- the HUD ----------------------------------------------------------------------------------

void BuildHud() {
    GameObject* hud = UiCanvas("FlightHud", 0);

    // The hint to press stands over the upgrade panels at the bottom, whatever the screen's height.
    constexpr float kHintAbove = 686.0f;
    // ... and between the menu's button columns and their captions.
    constexpr float kHintInset = 250.0f;
    // The press area: the lower half of the screen, under everything else of the HUD.
    GameObject* press = UiElement("PressArea", hud, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Invisible, but it catches the finger.
    UiImage(press, art::kWhiteSquare, Color::White().WithAlpha(0.0f), true);
    GameObject* startOld = UiElement("StartTextOld", press, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, kHintAbove},
                                     {-2 * kHintInset, 120});
    UiText(startOld, "HOLD TO LAUNCH", 64, Color::White());
    GameText(startOld, "FLIGHT_HOLD");
    UiOutline(startOld, 5.0f, art::palette::kLabelOutline);
    GameObject* startNew = UiElement("StartTextNew", press, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, kHintAbove},
                                     {-2 * kHintInset, 220});
    UiText(startNew, "PRESS AND HOLD\nTO FLY", 60, Color::White());
    GameText(startNew, "FLIGHT_HOLD_FIRST");
    UiOutline(startNew, 5.0f, art::palette::kLabelOutline);
    // Centred under the top rows; on its plate, since lines and tags pass behind it.
    GameObject* cool = UiElement("CoolText", hud, {0, 1}, {1, 1}, {0.5f, 1}, {0, -layout::kWarningTop},
                                 {-2 * layout::kMargin, layout::kWarningHeight});
    SafeAreaRow(cool, layout::kSafeTop);
    cool->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) {
        g.SetAlpha(0.0f);
        g.SetBlocksRaycasts(false);
        g.SetInteractable(false);
    });
    HudPlate(cool);
    GameObject* coolOld = UiFill("CoolTextOld", cool);
    UiText(coolOld, "OVERHEATING!", 72, Color::Hex(0xFF4B3A));
    GameText(coolOld, "FLIGHT_OVERHEAT");
    UiOutline(coolOld, 5.0f, art::palette::kLabelOutline);
    GameObject* coolNew = UiFill("CoolTextNew", cool);
    UiText(coolNew, "ENGINE OVERHEATING!\nLET GO TO COOL DOWN", 46, Color::Hex(0xFF4B3A));
    GameText(coolNew, "FLIGHT_OVERHEAT_FIRST");
    UiOutline(coolNew, 4.0f, art::palette::kLabelOutline);

    // The cross-promotion container's place, top right under the menu's settings button.
    GameObject* crossPromo = UiElement("CrossPromoBox", hud, {1, 1}, {1, 1}, {1, 1},
                                       {-layout::kMargin, -layout::kCrossPromoTop}, {200, 200});
    SafeAreaRow(crossPromo, layout::kSafeTopNarrow);

    // The bars, across the top of the screen on their plate: fuel above, heat below, each with its
    // icon.
    GameObject* bars = UiElement("Bars", hud, {0, 1}, {1, 1}, {0.5f, 1}, {0, -layout::kBarsTop},
                                 {-2 * layout::kMargin, layout::kBarsHeight});
    HudPlate(bars);
    SafeAreaRow(bars, layout::kSafeTop);
    auto* barsGroup = bars->AddComponent<ui::CanvasGroup>();
    GameObject* fuelIcon = UiElement("FuelIcon", bars, {0, 1}, {0, 1}, {0, 1}, {20, -14}, {80, 80});
    UiImage(fuelIcon, art::kIconFuel, Color::White());
    GameObject* fuelBar = UiElement("FuelBar", bars, {0, 1}, {1, 1}, {0, 1}, {116, -24}, {-140, 60});
    ui::Image* fuelLine = nullptr;
    ui::Slider* fuel =
        UiSlider(fuelBar, 0, 100, 100, ui::Slider::Direction::LeftToRight, Color::Hex(0x6BE36B), &fuelLine);
    GameObject* tempIcon = UiElement("TempIcon", bars, {0, 0}, {0, 0}, {0, 0}, {20, 14}, {80, 80});
    UiImage(tempIcon, art::kIconHeat, Color::White());
    GameObject* tempBar = UiElement("TempBar", bars, {0, 0}, {1, 0}, {0, 0}, {116, 24}, {-140, 60});
    ui::Slider* temp =
        UiSlider(tempBar, 0, 1, 0, ui::Slider::Direction::LeftToRight, Color::Hex(0xFF5A3A), nullptr);
    bars->AddComponent<RocketBarController>([&](RocketBarController& b) {
        b.BarFuel = fuel;
        b.BarTemp = temp;
        b.FuelLine = fuelLine;
        // A full tank green, half yellow, empty red.
        b.FuelLineColor = eng::Gradient(
            {{Color::Hex(0x6BE36B), 0.0f}, {Color::Hex(0xFFD34D), 0.5f}, {Color::Hex(0xFF4B3A), 1.0f}},
            {{1.0f, 0.0f}, {1.0f, 1.0f}});
        b.ToAlpha = barsGroup;
    });

    // The height indicator under the bars, top left, beside the height counter. From the launch
    // it shows the flag, whose cloth waves faster the harder the engine pushes.
    GameObject* indicatorPlate =
        UiElement("HeightIndicatorPlate", hud, {0, 1}, {0, 1}, {0, 1}, {layout::kMargin, -layout::kRowTop},
                  {layout::kIndicatorSize, layout::kRowHeight});
    HudPlate(indicatorPlate);
    SafeAreaRow(indicatorPlate, layout::kSafeTopNarrow);
    GameObject* indicator = UiCentered("HeightIndicator", indicatorPlate, {0, 0}, {104, 104});
    ui::Image* icon = UiImage(indicator, art::kIconSpeed, Color::White());
    auto wave = std::make_shared<eng::AnimatorClip>();
    wave->name = "Wave";
    wave->loop = true;
    wave->length = 0.1f * art::kFlagWaveFrames;
    std::vector<eng::AnimatorKey> frames;
    for (int i = 0; i < art::kFlagWaveFrames; ++i) frames.push_back({0.1f * i, static_cast<float>(i)});
    // The frames follow one another only once the flag shows: before the launch the icon keeps its
    // menu picture.
    eng::AnimatorTrack cloth = eng::AnimatorTrack::Float("", frames, [](GameObject& o, float v) {
        auto* image = o.GetComponent<ui::Image>();
        if (!image || !art::IsFlagWaveFrame(image->sprite().c_str())) return;
        const int frame = std::clamp(static_cast<int>(v), 0, art::kFlagWaveFrames - 1);
        if (image->sprite() != art::kFlagWave[frame]) image->SetSprite(art::kFlagWave[frame]);
    });
    cloth.step = true;
    wave->tracks = {std::move(cloth)};
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->states.push_back(eng::AnimatorState{"Wave", wave, 1.0f, {}});
    auto* animator = indicator->AddComponent<eng::Animator>();
    animator->SetController(controller);
    indicator->AddComponent<HeightIndicatorController>([&](HeightIndicatorController& h) {
        h.Icon = icon;
        h.MainAnimator = animator;
        h.SpritesIcon = art::kFlagWave[0];
    });

    // The throttle, right edge, shown from the launch on: between the overheat warning and the
    // cross-promotion box, clear of the rocket wherever the steering takes it.
    GameObject* accelBar =
        UiElement("AccelBar", hud, {1, 1}, {1, 1}, {1, 1}, {-layout::kMargin - 16, -layout::kThrottleTop},
                  {layout::kThrottleWidth, layout::kThrottleHeight});
    SafeAreaRow(accelBar, layout::kSafeTopNarrow);
    GameObject* accelSlider = UiFill("AccelSlider", accelBar);
    ui::Slider* throttle =
        UiSlider(accelSlider, 0, 1, 0, ui::Slider::Direction::BottomToTop, Color::Hex(0x4FC3FF), nullptr);
    accelBar->SetActive(false);
    hud->AddComponent<AccelBarControlle>([&](AccelBarControlle& a) { a.Bar = throttle; });

    press->AddComponent<AcelleratorManager>([&](AcelleratorManager& a) {
        a.StartTextOld = startOld;
        a.StartTextNew = startNew;
        a.CoolTextOld = coolOld;
        a.CoolTextNew = coolNew;
        a.CoolTextAlpha = cool->GetComponent<ui::CanvasGroup>();
        a.SliderAccelerator = throttle;
        a.CrossPromoBox = crossPromo;
    });
}

// ---- sound ------------------------------------------------------------------------------------

void BuildSounds() {
    GameObject* sounds = Make("Sounds", nullptr);
    auto* main = sounds->AddComponent<eng::AudioSource>([](eng::AudioSource& a) { a.SetPlayOnAwake(false); });
    auto loop = [](const char* clip) {
        return [clip](eng::AudioSource& a) {
            a.SetClip(eng::AudioClip::Find(clip));
            a.SetLoop(true);
            a.SetPlayOnAwake(false);
            a.SetVolume(0.0f);
        };
    };
    auto* fly = Make("FlySound", sounds)->AddComponent<eng::AudioSource>(loop(art::kClipFlyLoop));
    auto* steam = Make("SteamSound", sounds)->AddComponent<eng::AudioSource>(loop(art::kClipSteamLoop));
    sounds->AddComponent<SoundController>([&](SoundController& s) {
        s.MainAudioSource = main;
        s.FlyAudioSource = fly;
        s.SteamSoundSource = steam;
        s.BoomRocket = eng::AudioClip::Find(art::kClipBoomRocket);
        s.NewRecord = eng::AudioClip::Find(art::kClipNewRecord);
        s.WinBot = eng::AudioClip::Find(art::kClipWinBot);
        s.PurchaseSound = eng::AudioClip::Find(art::kClipPurchaseSound);
        s.Unavail = eng::AudioClip::Find(art::kClipUnavail);
        s.FinalWindow = eng::AudioClip::Find(art::kClipFinalWindow);
        s.Button = eng::AudioClip::Find(art::kClipButton);
        s.GetPrise = eng::AudioClip::Find(art::kClipGetPrise);
        s.BackSound = eng::AudioClip::Find(art::kClipBackSound);
        s.OpenVip = eng::AudioClip::Find(art::kClipOpenVip);
        s.CarFly = eng::AudioClip::Find(art::kClipCarFly);
    });
}

}  // namespace

void BuildFlightScene() {
    BuildCamera();
    BuildGround();
    BuildHeightLine();
    BuildRocket();
    FinishFlightParts();
    BuildFlightPartsScene();
    BuildHud();
    BuildSounds();
}
