#include "scene/AwayScene.h"

#include <string>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/BotLine.h"
#include "progression/BotsRecord.h"
#include "progression/MiningController.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "scene/art/FlagSprites.h"
#include "services/AdButtonController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

using namespace scene;

constexpr Color kGold = Color::Hex(0xFFD34D);
constexpr Color kInk = Color::Hex(0x14192B);
constexpr Color kOutlineInk = kInk.WithAlpha(0.85f);

// A button with its background image and an outlined label named "Label".
ui::Button* AwayButton(GameObject* o, const std::string& sprite, const std::string& label, int fontSize,
                       float outline, ui::Image** image = nullptr, ui::Text** text = nullptr) {
    ui::Image* background = UiImage(o, sprite, Color::White(), true, ui::Image::Type::Sliced);
    if (image) *image = background;
    GameObject* labelObject = UiFill("Label", o);
    ui::Text* t = UiText(labelObject, label, fontSize, Color::White());
    UiOutline(labelObject, outline, kOutlineInk);
    if (text) *text = t;
    return o->AddComponent<ui::Button>();
}

// A video offer of the offline window, with the look its reward-button component switches.
ui::Button* OfflineOffer(GameObject* o, const std::string& label, const std::string& key) {
    ui::Image* image = nullptr;
    ui::Text* text = nullptr;
    ui::Button* button = AwayButton(o, art::kButtonAccent, label, 64, 1.0f, &image, &text);
    text->rectTransform()->SetOffsetMin({110, 0});
    GameText(text->gameObject(), key);
    GameObject* icon = UiElement("VideoIcon", o, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {110, 4}, {100, 100});
    ui::Image* video = UiImage(icon, art::kIconVideo, Color::White());
    o->AddComponent<AdButtonController>([&](AdButtonController& a) {
        a.Type = TypeWindow::OfflineWindow;
        a.ButtonImage = image;
        a.OnSprite = art::kButtonAccent;
        a.ButtonTripleImage = image;
        a.OnTripleSprite = art::kButtonAccent;
        a.VideoImage = video;
        a.OnVideoSprite = art::kIconVideo;
        a.DoubleButton = button;
        a.TextButton = text;
        a.TextOutlineButton = text->gameObject()->GetComponent<ui::Outline>();
        a.HiddenNoNet = {icon};
    });
    return button;
}

// ---- the offline window -------------------------------------------------------------------------

void BuildMiningWindow(GameObject* windows) {
    // The window's own object stays active for the pause, resume and quit moments; its first child
    // is the panel, hidden until there is something to pay.
    GameObject* window = UiFill("MiningWindow", windows);
    GameObject* panel = UiFill("Panel", window);
    ui::CanvasGroup* alpha = panel->AddComponent<ui::CanvasGroup>();
    UiImage(panel, art::kWhiteSquare, kInk.WithAlpha(0.6f), true);

    GameObject* box = UiCentered("Box", panel, {0, -120}, {900, 900});
    UiImage(box, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    GameObject* title = UiElement("Title", box, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 110});
    UiText(title, "WHILE YOU WERE AWAY", 64, kInk);
    GameText(title, "AWAY_TITLE");
    GameObject* icon = UiCentered("OfflineIcon", box, {0, 210}, {150, 150});
    UiImage(icon, art::kIconOffline, Color::White());

    GameObject* amountObject = UiCentered("MiningAmount", box, {0, 70}, {700, 140});
    ui::Text* amount = UiText(amountObject, "$ 0", 110, kGold);
    UiOutline(amountObject, 6.0f, kOutlineInk);

    GameObject* badge = UiCentered("x2Box", box, {0, -50}, {230, 96});
    UiImage(badge, art::kButtonAccent, Color::White(), false, ui::Image::Type::Sliced);
    GameObject* mark = UiFill("x2Mark", badge);
    UiText(mark, "x2", 62, Color::White());
    UiOutline(mark, 4.0f, kOutlineInk);

    GameObject* doubleObject = UiCentered("MiningDoubleButton", box, {0, -210}, {660, 160});
    ui::Button* doubleButton = OfflineOffer(doubleObject, "GET x2", "RESULTS_DOUBLE");
    GameObject* tripleObject = UiCentered("MiningTripleButton", box, {0, -210}, {660, 160});
    ui::Button* tripleButton = OfflineOffer(tripleObject, "GET x3", "RESULTS_TRIPLE");
    GameObject* collectObject = UiCentered("MiningCollectButton", box, {0, -360}, {480, 120});
    ui::Text* collectText = nullptr;
    ui::Button* collect =
        AwayButton(collectObject, art::kButtonSecondary, "COLLECT", 54, 3.0f, nullptr, &collectText);
    GameText(collectText->gameObject(), "AWAY_COLLECT");

    auto* mining = window->AddComponent<MiningController>([&](MiningController& m) {
        m.ToAlpha = alpha;
        m.CountMining = amount;
        m.DoubleButton = doubleObject;
        m.TripleButton = tripleObject;
        m.x2Box = badge;
        m.x2BoxToAnim = mark;
    });
    doubleButton->onClick.Add(mining, &MiningController::DoubleScore);
    tripleButton->onClick.Add(mining, &MiningController::DoubleScore);
    collect->onClick.Add(
        eng::Event<>::CallbackType::Bind(mining, 0, [mining] { mining->CloseWindowMining(false); }));
    // A short absence leaves the window untouched: it must start hidden.
    panel->SetActive(false);
}

// ---- the competitor lines ----------------------------------------------------------------------

constexpr Color kLineGreen = Color::Hex(0x128B1C);

// A burst of sparks where the rocket passed, switched on when the line is beaten.
GameObject* LineFireworks(GameObject* parent) {
    GameObject* o = Make("Fireworks", parent, {0, 0.3f, 0});
    o->AddComponent<eng::ParticleSystem>([](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.duration = 1.0f;
        main.looping = false;
        main.playOnAwake = true;
        main.startLifetime = eng::MinMaxCurve(0.5f, 0.9f);
        main.startSpeed = eng::MinMaxCurve(2.0f, 4.0f);
        main.startSize = eng::MinMaxCurve(0.1f, 0.22f);
        main.startColor = eng::MinMaxGradient(Color::Hex(0x9CFF6B), Color::Hex(0xFFE066));
        main.gravityModifier = 0.3f;
        main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
        main.maxParticles = 80;
        p.emission().rateOverTime = eng::MinMaxCurve(0.0f);
        p.emission().bursts = {eng::ParticleBurst{0.0f, 45, 1, 0.01f}};
        p.shape().shapeType = eng::ParticleSystemShapeType::Circle;
        p.shape().radius = 0.2f;
        p.SetSortingOrder(30);
        p.SetSharedMaterial(eng::Material::Get("Fireworks", art::kShaderAdditive));
    });
    o->SetActive(false);
    return o;
}

// One competitor line: a thin strip across the sky, the nickname box with its flag on the right
// (drawn at twice its size and shown at half, so that it can shrink when beaten), the fireworks,
// and the trigger the climbing rocket meets. Out of view under the ground until it has data.
GameObject* BuildBotLine(eng::Transform* parent) {
    GameObject* line = Make("BotLine", parent ? parent->gameObject() : nullptr, {0, -20, 0});
    GameObject* canvasObject = WorldCanvas("BotCanvas", line, {}, {1400, 140});
    GameObject* strip = UiElement("Strip", canvasObject, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8});
    ui::Image* stripImage = UiImage(strip, art::kWhiteSquare, kLineGreen);

    GameObject* box =
        UiElement("Box", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {300, 6}, {680, 150});
    box->transform().SetLocalScale({0.5f, 0.5f, 1});
    ui::Image* back = UiImage(box, art::kPanel, kLineGreen, false, ui::Image::Type::Sliced);
    GameObject* flag = UiElement("Flag", box, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {144, 96});
    ui::Image* flagImage = UiImage(flag, art::kFlags[0], Color::White());
    GameObject* nickObject = UiElement("Nick", box, {0, 0}, {1, 1}, {0, 0.5f}, {190, 0}, {-210, 0});
    ui::Text* nick = UiText(nickObject, "", 72, Color::White(), ui::TextAnchor::MiddleLeft);
    UiOutline(nickObject, 4.0f, kOutlineInk);

    GameObject* fireworks = LineFireworks(line);
    line->AddComponent<eng::BoxCollider2D>([](eng::BoxCollider2D& b) {
        b.SetSize({40, 0.2f});
        b.SetIsTrigger(true);
    });
    line->AddComponent<BotLine>([&](BotLine& l) {
        l.TextNick = nick;
        l.FlagImage = flagImage;
        l.BoxToAnimation = box;
        l.BoxFierworks = fireworks;
        l.SpritesFon = {stripImage, back};
    });
    return line;
}

void BuildBotsRecord() {
    eng::Prefabs::Register("BotLine", BuildBotLine);
    GameObject* holder = Make("BotsRecord", nullptr);
    holder->AddComponent<BotsRecord>([](BotsRecord& b) {
        b.BotsPrefab = eng::Prefabs::Template("BotLine");
        b.Flags.assign(std::begin(art::kFlags), std::end(art::kFlags));
    });
}

}  // namespace

void BuildAwayScene() {
    BuildBotsRecord();
    GameObject* menu = eng::FindObjectByName("MainMenu", true);
    eng::Transform* windows = menu ? menu->transform().Find("Windows") : nullptr;
    if (!windows) return;
    BuildMiningWindow(windows->gameObject());
}
