#include "scene/FlightScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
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
#include "services/SoundController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

// ---- art --------------------------------------------------------------------------------------
// Each sprite is taken by name when the art set has registered it; otherwise a plain stand-in is
// painted under that name, so the scene always has something to draw.

using Painter = std::function<void(eng::PixelCanvas&)>;

std::shared_ptr<eng::Sprite> Art(const char* name, int w, int h, float ppu, Vec2 pivot, const Painter& paint) {
    if (auto found = eng::Sprites::Find(name)) return found;
    auto sprite = eng::Sprites::Create(name, w, h, ppu, pivot);
    eng::PixelCanvas canvas(*sprite);
    paint(canvas);
    return sprite;
}

eng::Gradient Ramp(Color a, Color b) { return eng::Gradient::TwoColors(a, b); }

constexpr Color kRocketWhite = Color::Hex(0xF4F1EA);
constexpr Color kRocketRed = Color::Hex(0xE0453A);
constexpr Color kRocketGrey = Color::Hex(0x9AA3AE);
constexpr Color kWindow = Color::Hex(0x4FB3E8);
constexpr Color kHudDark = Color::Hex(0x1B2233, 0.75f);

std::shared_ptr<eng::Sprite> SkySprite() {
    // A white card: the sky shader tints it from "_Color" (top) to "_Color2" (bottom).
    return Art("flight_sky", 8, 8, 8.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) { c.Clear(Color::White()); });
}

std::shared_ptr<eng::Sprite> GroundSprite() {
    return Art("flight_ground", 512, 64, 2.56f, {0.5f, 1.0f}, [](eng::PixelCanvas& c) {
        c.Fill(eng::Paint::Linear({0, 64}, {0, 0}, Ramp(Color::Hex(0x5DBB4C), Color::Hex(0x3C7F35))));
        c.FillRect({0, 56, 512, 8}, Color::Hex(0x7ED957));
    });
}

std::shared_ptr<eng::Sprite> PadSprite() {
    return Art("flight_pad", 192, 32, 64.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) {
        c.FillRoundedRect({0, 0, 192, 32}, 6, Color::Hex(0x59606B));
        c.FillRect({8, 20, 176, 6}, Color::Hex(0xF2C230));
        for (int x = 16; x < 180; x += 32) c.FillRect({static_cast<float>(x), 20, 14, 6}, Color::Hex(0x2A2E35));
    });
}

std::shared_ptr<eng::Sprite> RocketSprite(const char* name, float heightUnits, bool withFins) {
    const int w = 96;
    const int h = static_cast<int>(heightUnits * 96.0f);
    return Art(name, w, h, 96.0f, {0.5f, 0.5f}, [w, h, withFins](eng::PixelCanvas& c) {
        const float bodyW = 56.0f;
        const float x0 = (w - bodyW) * 0.5f;
        const float noseH = withFins ? 80.0f : 0.0f;
        const float finH = withFins ? 70.0f : 0.0f;
        c.FillRoundedRect({x0, finH * 0.3f, bodyW, h - noseH - finH * 0.3f}, 10,
                          eng::Paint::Linear({x0, 0}, {x0 + bodyW, 0}, Ramp(kRocketWhite, kRocketGrey)));
        if (withFins) {
            c.FillPolygon({{x0 + 4, h - noseH}, {x0 + bodyW - 4, h - noseH}, {w * 0.5f, static_cast<float>(h)}},
                          kRocketRed);
            c.FillPolygon({{x0, finH}, {x0, 0}, {0, 0}, {0, 18}}, kRocketRed);
            c.FillPolygon({{x0 + bodyW, finH}, {x0 + bodyW, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), 18}},
                          kRocketRed);
            c.FillCircle({w * 0.5f, h - noseH - 46.0f}, 14, Color::Hex(0x2B3A4E));
            c.FillCircle({w * 0.5f, h - noseH - 46.0f}, 10, kWindow);
        }
        c.FillRect({x0, h * 0.35f, bodyW, 8}, kRocketRed);
    });
}

std::shared_ptr<eng::Sprite> FlameSprite() {
    // Pivot at the top: scaling it vertically grows the flame downward from the nozzle.
    return Art("rocket_flame", 64, 160, 96.0f, {0.5f, 1.0f}, [](eng::PixelCanvas& c) {
        c.FillPolygon({{4, 160}, {60, 160}, {32, 0}},
                      eng::Paint::Linear({0, 160}, {0, 0}, Ramp(Color::Hex(0xFFF3B0), Color::Hex(0xFF5A1F, 0.0f))));
        c.FillPolygon({{18, 160}, {46, 160}, {32, 70}}, Color::Hex(0xFFFFFF, 0.85f));
    });
}

std::shared_ptr<eng::Sprite> ParachuteSprite() {
    return Art("rocket_parachute", 256, 192, 96.0f, {0.5f, 0.0f}, [](eng::PixelCanvas& c) {
        c.FillEllipse({128, 140}, 124, 52, kRocketRed);
        c.FillRect({0, 88, 256, 52}, Color::Clear());
        for (int i = 0; i < 4; ++i)
            c.FillEllipse({32.0f + 64.0f * i, 140}, 30, 52, i % 2 ? kRocketWhite : kRocketRed);
        c.FillRect({0, 60, 256, 80}, Color::Clear());
        for (float x : {8.0f, 88.0f, 168.0f, 248.0f}) c.DrawLine({x, 140}, {128, 0}, 2, Color::Hex(0x30343B));
    });
}

std::shared_ptr<eng::Sprite> DotSprite(const char* name, Color color) {
    return Art(name, 16, 16, 96.0f, {0.5f, 0.5f}, [color](eng::PixelCanvas& c) { c.FillCircle({8, 8}, 7, color); });
}

std::shared_ptr<eng::Sprite> SoftDotSprite() {
    return Art("particle_soft", 32, 32, 32.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) {
        c.Fill(eng::Paint::Radial({16, 16}, 16, Ramp(Color::White(), Color::White().WithAlpha(0.0f))));
    });
}

std::shared_ptr<eng::Sprite> HeightLineSprite() {
    return Art("height_line", 512, 8, 51.2f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) {
        for (int x = 0; x < 512; x += 32) c.FillRect({static_cast<float>(x), 2, 20, 4}, Color::White().WithAlpha(0.8f));
    });
}

// UI sprites are white shapes tinted by their image's colour.
void UiArt() {
    Art("ui_round", 64, 64, 100.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) { c.FillRoundedRect({0, 0, 64, 64}, 20, Color::White()); });
    Art("ui_icon_fuel", 64, 64, 100.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) {
        c.FillRoundedRect({14, 4, 36, 48}, 6, Color::White());
        c.FillRect({22, 52, 20, 8}, Color::White());
    });
    Art("ui_icon_temp", 64, 64, 100.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) {
        c.FillRoundedRect({26, 16, 12, 44}, 6, Color::White());
        c.FillCircle({32, 14}, 12, Color::White());
    });
    Art("ui_icon_height_menu", 96, 96, 100.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) {
        c.StrokeCircle({48, 48}, 40, 8, Color::White());
        c.FillPolygon({{48, 82}, {30, 40}, {66, 40}}, Color::White());
    });
    Art("ui_icon_height_flight", 96, 96, 100.0f, {0.5f, 0.5f}, [](eng::PixelCanvas& c) {
        c.StrokeCircle({48, 48}, 40, 8, Color::Hex(0xFFD34D));
        c.FillPolygon({{48, 86}, {26, 34}, {70, 34}}, Color::Hex(0xFFD34D));
        c.FillPolygon({{38, 30}, {58, 30}, {48, 10}}, Color::Hex(0xFF6A2A));
    });
}

// ---- sound ------------------------------------------------------------------------------------
// Short synthesised stand-ins, made once per process.

std::vector<float> Synth(float seconds, const std::function<float(float t, float& state)>& sample) {
    std::vector<float> out(static_cast<size_t>(seconds * eng::AudioClip::kFrequency));
    float state = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = sample(static_cast<float>(i) / eng::AudioClip::kFrequency, state);
    return out;
}

// A deterministic noise source, independent of the game's random source.
float Noise(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
}

SoundController::Clip Tone(const char* name, std::vector<float> freqs, float seconds, float gain) {
    return eng::AudioClip::GetOrCreate(name, [=] {
        return Synth(seconds, [&](float t, float&) {
            const size_t step = std::min(freqs.size() - 1, static_cast<size_t>(t / seconds * freqs.size()));
            const float env = std::exp(-4.0f * (t - seconds * step / freqs.size()) / (seconds / freqs.size()));
            return gain * env * std::sin(6.2831853f * freqs[step] * t);
        });
    });
}

SoundController::Clip NoiseBurst(const char* name, float seconds, float decay, float smoothing, float gain) {
    return eng::AudioClip::GetOrCreate(name, [=] {
        uint32_t seed = 12345;
        return Synth(seconds, [&](float t, float& state) {
            state += (Noise(seed) - state) * smoothing;
            return gain * std::exp(-decay * t) * state;
        });
    });
}

SoundController::Clip EngineLoop() {
    return eng::AudioClip::GetOrCreate("sfx_engine_loop", [] {
        uint32_t seed = 777;
        const float seconds = 10.0f;  // long enough for the final explosion's replay from 9.4 s
        return Synth(seconds, [&](float t, float& state) {
            state += (Noise(seed) - state) * 0.08f;
            const float hum = 0.25f * std::sin(6.2831853f * 55.0f * t) + 0.1f * std::sin(6.2831853f * 110.0f * t);
            return 0.6f * state + hum * 0.5f;
        });
    });
}

SoundController::Clip SteamLoop() {
    return NoiseBurst("sfx_steam_loop", 2.0f, 0.0f, 0.6f, 0.3f);
}

// ---- helpers ----------------------------------------------------------------------------------

GameObject* Make(const std::string& name, GameObject* parent, Vec3 localPosition = {}) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(localPosition);
    return o;
}

eng::SpriteRenderer* Draw(GameObject* o, std::shared_ptr<eng::Sprite> sprite, int order, Color tint = Color::White()) {
    return o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
        r.SetSprite(std::move(sprite));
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

GameObject* UiElement(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                      Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent->transform());
    o->AddComponent<ui::RectTransform>([&](ui::RectTransform& r) {
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
    });
    return o;
}

GameObject* UiFill(const std::string& name, GameObject* parent) {
    return UiElement(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

ui::Image* UiImage(GameObject* o, const std::string& sprite, Color color, bool raycast = false) {
    return o->AddComponent<ui::Image>([&](ui::Image& i) {
        i.SetSprite(sprite);
        i.SetColor(color);
        i.SetRaycastTarget(raycast);
        if (sprite == "ui_round") i.SetType(ui::Image::Type::Sliced);
    });
}

ui::Text* UiText(GameObject* o, const std::string& text, int size, Color color,
                 ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter) {
    return o->AddComponent<ui::Text>([&](ui::Text& t) {
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(color);
        t.SetAlignment(anchor);
        t.SetFontStyle(ui::FontStyle::Bold);
        t.SetRaycastTarget(false);
        t.SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    });
}

// A horizontal or vertical bar slider with a dark back, a tinted fill and the given range.
ui::Slider* UiSlider(GameObject* o, float min, float max, float value, ui::Slider::Direction direction,
                     Color fill, ui::Image** fillImage) {
    UiImage(o, "ui_round", kHudDark);
    GameObject* area = UiElement("FillArea", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
    GameObject* fillObject = UiFill("Fill", area);
    ui::Image* image = UiImage(fillObject, "ui_round", fill);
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

eng::ParticleSystem* Burst(GameObject* o, Color from, Color to, int count, float speed, float size, int order) {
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
        p.colorOverLifetime().color = eng::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
        p.sizeOverLifetime().enabled = true;
        p.sizeOverLifetime().endMultiplier = 2.0f;
        p.SetSortingOrder(order);
        p.SetSharedMaterial(eng::Material::Get("Particles/Additive", "Particles/Additive"));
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
    GameObject* cameraObject = Make("Main Camera", nullptr, {0, 6.3f, -170});
    cameraObject->SetTag(eng::Camera::kMainCameraTag);
    cameraObject->AddComponent<eng::Camera>([](eng::Camera& c) {
        c.SetOrthographicSize(8.5f);
        c.SetBackgroundColor(Color::Hex(0x5EC8F2));
    });
    auto sky = eng::Material::Get("SkyGradient", "Sky/VerticalGradient");
    std::vector<BackGradients> gradients = PlanetGradients();
    sky->SetColor(CameraManager::kColorTop, gradients[0].ColorGradientUp.Evaluate(0.0f));
    sky->SetColor(CameraManager::kColorBottom, gradients[0].ColorGradientDown.Evaluate(0.0f));
    cameraObject->AddComponent<CameraManager>([&](CameraManager& m) {
        m.BackColorGradients = std::move(gradients);
        m.ColorGradientMaterial = sky;
    });
    // The background hangs in front of the far plane and moves with the camera; large enough for
    // the widest zoom.
    GameObject* back = Make("SkyBackground", cameraObject, {0, 0, 900});
    back->transform().SetLocalScale({120, 120, 1});
    eng::SpriteRenderer* r = Draw(back, SkySprite(), -1000);
    r->SetSharedMaterial(sky);
}

// ---- the ground, the pad and the height marker ------------------------------------------------

void BuildGround() {
    GameObject* ground = Make("Ground", nullptr, {0, -0.5f, 0});
    Draw(ground, GroundSprite(), -10);
    ground->transform().SetLocalScale({1, 1, 1});
    // Solid: the rocket stands on it and lands on it at rest.
    Box(ground, {200, 20}, {0, -10});

    GameObject* pad = Make("StartPlatform", nullptr, {0, -0.25f, 0});
    Draw(pad, PadSprite(), -5);
    Box(pad, {3, 0.5f});
    pad->AddComponent<StartPlatform>();
}

void BuildHeightLine() {
    GameObject* line = Make("HeightLine", nullptr, {0, 0, 0});
    Draw(line, HeightLineSprite(), -20);
    // Wide enough for any sideways steering; the rocket's push trigger meets it.
    Box(line, {40, 0.2f}, {}, true);
    GameObject* canvasObject = Make("HeightLabel", line, {-3.2f, 0.45f, 0});
    canvasObject->transform().SetLocalScale({0.01f, 0.01f, 1});
    canvasObject->AddComponent<ui::RectTransform>([](ui::RectTransform& r) { r.SetSizeDelta({300, 80}); });
    canvasObject->AddComponent<ui::Canvas>([](ui::Canvas& c) { c.SetRenderMode(ui::RenderMode::WorldSpace); });
    GameObject* label = UiFill("Text", canvasObject);
    ui::Text* text = UiText(label, "", 56, Color::White().WithAlpha(0.9f), ui::TextAnchor::MiddleLeft);
    line->AddComponent<HeightController>([text](HeightController& h) { h.CountPosition = text; });
}

// ---- the rocket -------------------------------------------------------------------------------

struct SkinParts {
    GameObject* root = nullptr;
    SkinBox* box = nullptr;
};

// What every skin has: body, collider, triggers, tracker, boxes, flames, parachute, explosions,
// indicators. `height` is the rocket's height in world units; the skin's origin is its centre.
SkinParts BuildSkin(GameObject* rocket, const std::string& name, float height,
                    const std::shared_ptr<eng::Sprite>& bodySprite, float bodyOffset) {
    SkinParts parts;
    const float half = height * 0.5f;
    GameObject* root = Make(name, rocket, {0, half, 0});
    parts.root = root;
    auto* body = root->AddComponent<eng::Rigidbody2D>([](eng::Rigidbody2D& b) {
        b.SetConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
        b.SetSleepMode(eng::RigidbodySleepMode2D::StartAwake);
    });
    eng::BoxCollider2D* solid = Box(root, {1.0f, height});

    GameObject* tracker = Make("HeightTracker", root, {0, -half, 0});
    // Pushes the height marker on when the nose reaches it.
    GameObject* push = Make("MarkerPush", root, {0, half, 0});
    push->SetTag(HeightController::kPushTag);
    Box(push, {0.6f, 0.3f}, {}, true);
    // Catches coins in the collect phase.
    GameObject* catcher = Make("CoinCatcher", root);
    catcher->SetTag("CoinTrigger");
    Box(catcher, {1.6f, height + 0.4f}, {}, true);

    GameObject* moveBox = Make("MoveBox", root);
    GameObject* rotateBox = Make("RotateBox", moveBox);
    GameObject* main = Make("MainRocketPart", rotateBox, {0, bodyOffset, 0});
    Draw(main, bodySprite, 10);

    GameObject* indicators = Make("Indicators", rotateBox);
    Draw(Make("Light_L", indicators, {-0.22f, -half + 0.5f, 0}), DotSprite("rocket_light_green", Color::Hex(0x6CFF8A)), 12);
    Draw(Make("Light_R", indicators, {0.22f, -half + 0.5f, 0}), DotSprite("rocket_light_red", Color::Hex(0xFF5C5C)), 12);

    GameObject* flame = Make("Fire", root, {0, -half + 0.05f, 0});
    flame->transform().SetLocalScale({1, 0, 1});
    Draw(flame, FlameSprite(), 5);

    GameObject* parachute = Make("Parachute", root, {0, half - 0.1f, 0});
    GameObject* canopy = Make("Canopy", parachute);
    canopy->transform().SetLocalScale({0, 0, 0});
    Draw(canopy, ParachuteSprite(), 8);

    GameObject* boom = Make("BoomFireParticle", root);
    Burst(boom, Color::Hex(0xFFD24D), Color::Hex(0xFF3B1F), 80, 6.0f, 0.9f, 20);
    boom->SetActive(false);
    GameObject* finalBoom = Make("BoomExplosionFireParticle", root, {0, -half * 0.5f, 0});
    Burst(finalBoom, Color::Hex(0xFFF1A8), Color::Hex(0xFF7A2A), 60, 4.0f, 0.7f, 20);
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
        s.RotateBox = rotateBox;
        s.Indicators = indicators;
        s.MainRocketPart = main;
    });
    return parts;
}

void BuildRocket() {
    GameObject* rocket = Make("Rocket", nullptr, {0, 0, 0});

    SkinParts standard = BuildSkin(rocket, "Rocket_0", 3.0f, RocketSprite("rocket_0", 3.0f, true), 0.0f);

    // The move-up skin: an upper stage on a lower one that drops away; its first collider covers
    // both, its second only the upper stage.
    SkinParts moveUp =
        BuildSkin(rocket, "Rocket_MoveUp", 4.5f, RocketSprite("rocket_moveup_upper", 2.5f, true), 1.0f);
    moveUp.box->IsMoveUp = true;
    eng::BoxCollider2D* upper = Box(moveUp.root, {1.0f, 2.5f}, {0, 1.0f});
    upper->SetEnabled(false);
    moveUp.box->Colliders.push_back(upper);
    GameObject* lower = Make("LowerStage", moveUp.root, {0, -1.25f, 0});
    auto* lowerBody = lower->AddComponent<eng::Rigidbody2D>([](eng::Rigidbody2D& b) {
        b.SetBodyType(eng::RigidbodyType2D::Kinematic);
        b.SetConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
    });
    GameObject* lowerLook = Make("LowerBody", lower);
    Draw(lowerLook, RocketSprite("rocket_moveup_lower", 2.0f, false), 9);
    // The flame belongs to the upper stage once the lower one is gone: it starts under the stack.
    moveUp.box->RocketToDown = {lower, lowerLook};
    moveUp.box->RigidbodyRocketToDown = lowerBody;
    moveUp.root->SetActive(false);

    rocket->AddComponent<MainObject>([&](MainObject& m) { m.Skin = standard.box; });
}

// ---- the HUD ----------------------------------------------------------------------------------

void BuildHud() {
    UiArt();
    GameObject* hud = GameObject::Create("FlightHud");
    hud->AddComponent<ui::RectTransform>();
    hud->AddComponent<ui::Canvas>([](ui::Canvas& c) {
        c.SetSortingOrder(0);
        c.SetMatchWidthOrHeight(0.5f);
    });
    hud->AddComponent<ui::GraphicRaycaster>();

    // The press area: the lower half of the screen, under everything else of the HUD.
    GameObject* press = UiElement("PressArea", hud, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Invisible but it catches the finger.
    UiImage(press, "ui_round", Color::White().WithAlpha(0.0f), true);
    GameObject* startOld = UiElement("StartTextOld", press, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 120});
    UiText(startOld, "HOLD TO LAUNCH", 84, Color::White());
    GameObject* startNew = UiElement("StartTextNew", press, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 200});
    UiText(startNew, "PRESS AND HOLD\nTO FLY", 76, Color::White());
    GameObject* cool = UiElement("CoolText", press, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 120}, {960, 200});
    cool->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) {
        g.SetAlpha(0.0f);
        g.SetBlocksRaycasts(false);
        g.SetInteractable(false);
    });
    GameObject* coolOld = UiFill("CoolTextOld", cool);
    UiText(coolOld, "OVERHEATING!", 88, Color::Hex(0xFF4B3A));
    GameObject* coolNew = UiFill("CoolTextNew", cool);
    UiText(coolNew, "ENGINE OVERHEATING!\nRELEASE TO COOL DOWN", 64, Color::Hex(0xFF4B3A));

    // The cross-promotion container's place, top right.
    GameObject* crossPromo = UiElement("CrossPromoBox", hud, {1, 1}, {1, 1}, {1, 1}, {-40, -300}, {220, 220});

    // The bars, top of the screen.
    GameObject* bars = UiElement("Bars", hud, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {960, 170});
    auto* barsGroup = bars->AddComponent<ui::CanvasGroup>();
    GameObject* fuelIcon = UiElement("FuelIcon", bars, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {64, 64});
    UiImage(fuelIcon, "ui_icon_fuel", Color::Hex(0xFFD34D));
    GameObject* fuelBar = UiElement("FuelBar", bars, {0, 1}, {1, 1}, {0, 1}, {84, -6}, {-84, 52});
    ui::Image* fuelLine = nullptr;
    ui::Slider* fuel =
        UiSlider(fuelBar, 0, 100, 100, ui::Slider::Direction::LeftToRight, Color::Hex(0x6BE36B), &fuelLine);
    GameObject* tempIcon = UiElement("TempIcon", bars, {0, 0}, {0, 0}, {0, 0}, {0, 10}, {64, 64});
    UiImage(tempIcon, "ui_icon_temp", Color::Hex(0xFF7A4D));
    GameObject* tempBar = UiElement("TempBar", bars, {0, 0}, {1, 0}, {0, 0}, {84, 16}, {-84, 52});
    ui::Slider* temp = UiSlider(tempBar, 0, 1, 0, ui::Slider::Direction::LeftToRight, Color::Hex(0xFF5A3A), nullptr);
    bars->AddComponent<RocketBarController>([&](RocketBarController& b) {
        b.BarFuel = fuel;
        b.BarTemp = temp;
        b.FuelLine = fuelLine;
        // Full tank green, half yellow, empty red.
        b.FuelLineColor = eng::Gradient({{Color::Hex(0x6BE36B), 0.0f}, {Color::Hex(0xFFD34D), 0.5f}, {Color::Hex(0xFF4B3A), 1.0f}},
                                        {{1.0f, 0.0f}, {1.0f, 1.0f}});
        b.ToAlpha = barsGroup;
    });

    // The height indicator under the bars, top left.
    GameObject* indicator = UiElement("HeightIndicator", hud, {0, 1}, {0, 1}, {0, 1}, {60, -270}, {110, 110});
    ui::Image* icon = UiImage(indicator, "ui_icon_height_menu", Color::White());
    auto spin = std::make_shared<eng::AnimatorClip>();
    spin->name = "Spin";
    spin->loop = true;
    spin->length = 1.0f;
    spin->tracks = {eng::AnimatorTrack::Of("", eng::AnimatorProperty::LocalEulerZ, {{0.0f, 0.0f}, {1.0f, -360.0f}})};
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->states.push_back(eng::AnimatorState{"Spin", spin, 1.0f, {}});
    auto* animator = indicator->AddComponent<eng::Animator>();
    animator->SetController(controller);
    indicator->AddComponent<HeightIndicatorController>([&](HeightIndicatorController& h) {
        h.Icon = icon;
        h.MainAnimator = animator;
        h.SpritesIcon = "ui_icon_height_flight";
    });

    // The throttle, right edge, shown from the launch on.
    GameObject* accelBar = UiElement("AccelBar", hud, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 120}, {70, 620});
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
    GameObject* flyObject = Make("FlySound", sounds);
    auto* fly = flyObject->AddComponent<eng::AudioSource>([](eng::AudioSource& a) {
        a.SetClip(EngineLoop());
        a.SetLoop(true);
        a.SetPlayOnAwake(false);
        a.SetVolume(0.0f);
    });
    GameObject* steamObject = Make("SteamSound", sounds);
    auto* steam = steamObject->AddComponent<eng::AudioSource>([](eng::AudioSource& a) {
        a.SetClip(SteamLoop());
        a.SetLoop(true);
        a.SetPlayOnAwake(false);
        a.SetVolume(0.0f);
    });
    sounds->AddComponent<SoundController>([&](SoundController& s) {
        s.MainAudioSource = main;
        s.FlyAudioSource = fly;
        s.SteamSoundSource = steam;
        s.BoomRocket = NoiseBurst("sfx_boom", 1.2f, 3.5f, 0.15f, 0.9f);
        s.NewRecord = Tone("sfx_new_record", {523.3f, 659.3f, 784.0f, 1046.5f}, 0.6f, 0.5f);
        s.WinBot = Tone("sfx_win_bot", {659.3f, 880.0f}, 0.3f, 0.45f);
        s.PurchaseSound = Tone("sfx_purchase", {880.0f, 1318.5f}, 0.25f, 0.45f);
        s.Unavail = Tone("sfx_unavailable", {220.0f, 164.8f}, 0.3f, 0.5f);
        s.FinalWindow = Tone("sfx_final_window", {392.0f, 523.3f}, 0.4f, 0.4f);
        s.Button = Tone("sfx_button", {1200.0f}, 0.06f, 0.35f);
        s.GetPrise = Tone("sfx_coin", {1318.5f, 1760.0f}, 0.15f, 0.4f);
        s.BackSound = NoiseBurst("sfx_whoosh", 0.3f, 8.0f, 0.3f, 0.4f);
        s.OpenVip = Tone("sfx_open_vip", {587.3f, 740.0f, 880.0f}, 0.45f, 0.45f);
        s.CarFly = NoiseBurst("sfx_stage_fly", 0.8f, 4.0f, 0.25f, 0.7f);
    });
}

}  // namespace

void BuildFlightScene() {
    BuildCamera();
    BuildGround();
    BuildHeightLine();
    BuildRocket();
    BuildHud();
    BuildSounds();
}
