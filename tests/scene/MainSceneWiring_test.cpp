// The built "MainScene", and each prefab it spawns, carries the components a player depends on:
// every button answers the finger with the light haptic and one sound, every world-space canvas is
// drawn through the main camera, and the rows at the screen's edges keep out of its cut-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefabs.h"
#include "engine/Screen.h"
#include "engine/Store.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "flight/FlightTestSupport.h"
#include "flight/SkinBox.h"
#include "frame/Constant.h"
#include "frame/MobileSafeArea.h"
#include "frame/SetCameraToCanvas.h"
#include "platform/HapticsPlugin.h"
#include "progression/MiningController.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "scene/FlightPartsScene.h"
#include "scene/SkinsScene.h"
#include "scene/art/ArtNames.h"
#include "services/AdRewardController.h"
#include "services/ButtonHaptick.h"
#include "services/HapticController.h"
#include "services/PlaySoundWindow.h"
#include "services/SoundController.h"
#include "sky/CarTrain.h"
#include "sky/DecorParallax.h"
#include "sky/DecorParallaxController.h"
#include "sky/FallFon.h"
#include "sky/ParallaxLayer.h"

namespace scene::test {
namespace {

using eng::GameObject;
namespace ui = eng::ui;

// The path of an object from its root, for messages.
std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class MainSceneWiringTest : public flight::test::FlightTest {
protected:
    void TearDown() override {
        eng::Screen::SetSafeArea(eng::Rect());
        FlightTest::TearDown();
    }

    // The scene on its first frames, with one copy of every prefab the scene spawns beside it.
    void BootWithPrefabs() {
        Boot();
        Frames(2);
        for (const char* name : {FlightPartsScene::kCoinPrefab, FlightPartsScene::kScoreLabelPrefab,
                                 FlightPartsScene::kFuelPickupPrefab, "BotLine"}) {
            GameObject* copy = eng::Instantiate(eng::Prefabs::Template(name));
            ASSERT_TRUE(copy) << name;
        }
        Frames(1);
    }

    // A climb far past the space line: a strong engine and a big tank, the finger letting go before
    // the engine overheats and holding again once it has cooled. `check` runs after every frame.
    template <class F>
    void StrongClimb(int frames, F check) {
        bool held = false;
        for (int frame = 0; frame < frames && !Rocket().GameOver; ++frame) {
            if (!held && Temperature() < 0.5f) {
                Press();
                held = true;
            } else if (held && Temperature() > 0.85f) {
                Release();
                held = false;
            }
            Frames(1);
            check(frame);
        }
    }
    static constexpr const char* kStrongEngine = R"({"gameplaySettings": {"AccelerationMultiplier": 4},
        "upgradeSettings": {"fuel": {"FirstConstantFuel": 20}}})";

    template <class T>
    static std::vector<T*> All() {
        return eng::FindObjectsOfTypeAll<T>();
    }

    // A press as the event system delivers it: every pointer-down handler of the button's object,
    // then the click. Hidden buttons are pressed too, as if their window were open.
    static void PressButton(ui::Button* button) {
        ui::PointerEventData data;
        data.pointerPress = button->gameObject();
        for (auto* handler : button->gameObject()->GetComponents<ui::IPointerDownHandler>())
            handler->OnPointerDown(data);
        button->onClick.Invoke();
    }
};

TEST_F(MainSceneWiringTest, EveryButtonCarriesTheHapticAndTheClickAndEveryWorldCanvasTheCamera) {
    BootWithPrefabs();
    const std::vector<ui::Button*> buttons = All<ui::Button>();
    ASSERT_GT(buttons.size(), 60u);
    for (ui::Button* b : buttons) {
        EXPECT_TRUE(b->GetComponent<ButtonHaptick>()) << PathOf(b->gameObject()) << " gives no haptic";
        EXPECT_TRUE(b->GetComponent<PlaySoundWindow>()) << PathOf(b->gameObject()) << " has no click";
    }

    int worldCanvases = 0;
    for (ui::Canvas* c : All<ui::Canvas>()) {
        if (c->renderMode() != ui::RenderMode::WorldSpace) continue;
        ++worldCanvases;
        const std::string path = PathOf(c->gameObject());
        EXPECT_TRUE(c->GetComponent<SetCameraToCanvas>()) << path;
        if (c->gameObject()->activeInHierarchy()) {
            EXPECT_EQ(c->worldCamera().Get(), Constant::GetMainCamera()) << path << " has no camera";
        }
    }
    // The height label, the record line, the final-explosion offer, and in the prefabs the
    // competitor line, the score label and the fuel pickup.
    EXPECT_GE(worldCanvases, 6);
}

// The falling streaks hang from the camera, so they fall past the screen however high it climbs.
TEST_F(MainSceneWiringTest, TheStreaksRideWithTheCamera) {
    Boot();
    Frames(2);
    FallFon* fon = FallFon::Single();
    ASSERT_TRUE(fon && fon->Particle);
    eng::Camera* camera = Constant::GetMainCamera();
    EXPECT_EQ(fon->transform().parent(), &camera->transform());
    Press();
    Frames(120);
    const eng::Vec3 eye = camera->transform().position();
    const eng::Vec3 streaks = fon->Particle->transform().position();
    EXPECT_NEAR(streaks.x, eye.x, 0.01f);
    // Just above the top edge, falling into view.
    EXPECT_GT(streaks.y, eye.y);
    EXPECT_LT(streaks.y, eye.y + 2.0f * camera->orthographicSize());
    EXPECT_NEAR(streaks.z, 0.0f, 0.01f) << "at the world's depth";
}

// Every button, pressed once with sound and haptics on and a plugin that supports them, gives the
// light haptic and exactly one sound: its own handler's or the click. Buttons that choose a skin
// come last, each while another skin is the chosen one (choosing the chosen one again is silent).
TEST_F(MainSceneWiringTest, EveryPressGivesTheLightHapticAndOneSound) {
    LocalHapticsPluginOrNull()->SetRumble([](float, int) {});
    BootWithPrefabs();
    AdRewardController::InternetConnection = true;
    SoundController* sound = SoundController::Single();
    eng::AudioSource* effects = sound->MainAudioSource.Get();
    ASSERT_TRUE(effects);

    std::vector<ui::Button*> buttons = All<ui::Button>();
    std::stable_partition(buttons.begin(), buttons.end(), [](ui::Button* b) {
        return !b->GetComponent<SkinOpen>() && !b->GetComponent<SkinPlanet>();
    });
    // The offline window shows an award to collect.
    for (MiningController* mining : All<MiningController>()) mining->_plusMining = 100;

    for (ui::Button* b : buttons) {
        const std::string path = PathOf(b->gameObject());
        // Sound and haptics on again, as a press before may have switched them off; the sound
        // switch is pressed while off, since switching sound off is silent.
        eng::Store::SetInt(StoreKeys::SoundOn, b->gameObject()->name() == "SoundToggle" ? 0 : 1);
        sound->RefreshSetting();
        HapticController::Enable(true);
        effects->Stop();
        const size_t haptics = m_kit->Haptics().size();

        PressButton(b);

        ASSERT_EQ(m_kit->Haptics().size(), haptics + 1) << path;
        EXPECT_EQ(m_kit->Haptics().back(), 1) << path << ": the light impact";
        EXPECT_EQ(effects->oneShotCount(), 1u) << path;
    }
}

// A real finger on the settings button: the event system hands the press to the haptic beside the
// button, and the click sounds.
TEST_F(MainSceneWiringTest, ATapOnAButtonReachesItsHapticThroughTheEventSystem) {
    LocalHapticsPluginOrNull()->SetRumble([](float, int) {});
    Boot();
    Frames(2);
    const size_t haptics = m_kit->Haptics().size();
    eng::AudioSource* effects = SoundController::Single()->MainAudioSource.Get();
    effects->Stop();
    ASSERT_TRUE(m_game.Tap("SettingsButton"));
    ASSERT_EQ(m_kit->Haptics().size(), haptics + 1);
    EXPECT_EQ(m_kit->Haptics().back(), 1);
    EXPECT_EQ(effects->oneShotCount(), 1u);
}

// A phone with a notch and a home indicator: every row that carries the safe-area shift ends up
// inside the safe area, the top rows below the notch, the bottom ones above the indicator.
TEST_F(MainSceneWiringTest, RowsAtTheEdgesKeepOutOfTheCutOuts) {
    constexpr float kBottom = 102.0f, kTop = 132.0f;
    eng::Screen::SetSafeArea({0, kBottom, 1080, 1920 - kBottom - kTop});
    Boot();
    Frames(2);
    const std::vector<MobileSafeArea*> rows = All<MobileSafeArea>();
    ASSERT_GE(rows.size(), 10u);
    for (MobileSafeArea* row : rows) {
        auto* rect = row->GetComponent<ui::RectTransform>();
        ASSERT_TRUE(rect) << PathOf(row->gameObject());
        rect->SyncChain();
        eng::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        const std::string path = PathOf(row->gameObject());
        EXPECT_GE(corners[0].y, kBottom - 0.5f) << path << " reaches into the home indicator";
        EXPECT_LE(corners[1].y, 1920 - kTop + 0.5f) << path << " reaches into the notch";
    }
}

// A strong climb through the decor band: every piece rides with the decor layer at the layer's ratio
// of the camera's travel, from its first frame on, so none ever jumps.
TEST_F(MainSceneWiringTest, DecorPiecesRideWithTheirLayerAndNeverJump) {
    Settings(kStrongEngine);
    Boot();
    Frames(2);
    ParallaxLayer* layer = DecorParallaxController::Single()->layer.Get();
    ASSERT_TRUE(layer);
    const std::vector<DecorParallax*> pieces = All<DecorParallax>();
    ASSERT_GT(pieces.size(), 20u);
    for (DecorParallax* piece : pieces)
        EXPECT_FLOAT_EQ(piece->YRatio, layer->yRatio) << PathOf(piece->gameObject());

    eng::Transform& camera = Constant::GetMainCamera()->transform();
    std::vector<float> last;
    for (DecorParallax* piece : pieces) last.push_back(piece->transform().position().y);
    float lastCamera = camera.position().y;
    float worst = 0.0f;
    int joined = 0;
    StrongClimb(60 * 40, [&](int frame) {
        const float cameraStep = std::fabs(camera.position().y - lastCamera);
        lastCamera = camera.position().y;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const float y = pieces[i]->transform().position().y;
            const float step = std::fabs(y - last[i]);
            last[i] = y;
            if (!pieces[i]->gameObject()->activeInHierarchy()) continue;
            worst = std::max(worst, step - layer->yRatio * cameraStep);
            EXPECT_LE(step, layer->yRatio * cameraStep + 0.01f)
                << PathOf(pieces[i]->gameObject()) << " at frame " << frame;
        }
    });
    for (DecorParallax* piece : pieces)
        joined += piece->transform().parent() == &DecorParallaxController::Single()->transform();
    EXPECT_GT(joined, 5) << "the climb passed through the band";
    EXPECT_GT(Rocket().CurrentHeight(), 500.0f);
    RecordProperty("largestStepOverTheBound", std::to_string(worst));
}

// Past the space line the next planet's disc comes into view from beyond the top edge and slides
// down the screen: between two frames it never moves more than 2 units against the camera.
TEST_F(MainSceneWiringTest, TheNextPlanetSlidesIntoViewInsteadOfPoppingUp) {
    Settings(kStrongEngine);
    Boot();
    Frames(2);
    GameObject* planet = eng::FindObjectByName("Planet", true);
    ASSERT_TRUE(planet);
    eng::Camera* camera = Constant::GetMainCamera();
    // Half the disc's height: the disc fills 92 % of the painted square.
    const float disc =
        0.46f * eng::Sprites::Find(art::kPlanets[0])->size().y * planet->transform().lossyScale().y;
    auto relative = [&] { return planet->transform().position().y - camera->transform().position().y; };
    float last = relative();
    int inView = 0;
    float largest = 0.0f;
    StrongClimb(60 * 60, [&](int frame) {
        const float now = relative();
        const float half = camera->orthographicSize();
        if (now - disc < half && now + disc > -half) {
            ++inView;
            largest = std::max(largest, std::fabs(now - last));
            EXPECT_LE(std::fabs(now - last), 2.0f) << "frame " << frame << ": at " << now << " from " << last;
        }
        last = now;
    });
    EXPECT_GT(inView, 60) << "the climb brought the planet into view";
    RecordProperty("largestStepAgainstTheCamera", std::to_string(largest));
}

// Steered as far right as the steering goes (85 % of the width), the rocket takes its flame, glows,
// trail, domes and steam along, and the throttle stays clear of it.
TEST_F(MainSceneWiringTest, SteeredToTheRightLimitTheEffectsRideAlongAndTheThrottleStaysClear) {
    Boot();
    Frames(2);
    Press();
    Frames(180);
    Release();
    ASSERT_GE(FramesUntil([] { return Rocket().CollectFalling; }, 60 * 30), 0) << "the collect phase";
    eng::Input::QueueTouch(0, eng::TouchEvent::Down, {540, 900});
    Frames(2);
    for (float x : {700.0f, 850.0f, 918.0f, 1000.0f}) {
        eng::Input::QueueTouch(0, eng::TouchEvent::Move, {x, 900});
        Frames(2);
    }
    Frames(40);

    SkinBox& skin = *Rocket().Skin;
    eng::Camera* camera = Constant::GetMainCamera();
    // What the player sees of the rocket under its parachute, in screen pixels.
    eng::Bounds look;
    bool any = false;
    for (eng::SpriteRenderer* r : skin.MoveBox->GetComponentsInChildren<eng::SpriteRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->sprite() || r->color().a < 0.05f) continue;
        if (any) {
            look.Encapsulate(r->bounds());
        } else {
            look = r->bounds();
            any = true;
        }
    }
    ASSERT_TRUE(any);
    const eng::Vec3 low = camera->WorldToScreenPoint(look.min()),
                    high = camera->WorldToScreenPoint(look.max());
    const float rocketX = camera->WorldToScreenPoint(skin.RotateBox->transform().position()).x;
    // The target is the finger's world point when it moved; the camera's zoom has moved on since.
    EXPECT_NEAR(rocketX, 0.85f * 1080.0f, 30.0f) << "at the steering's right limit";

    auto* gauge = eng::FindObjectByName("AccelBar", true)->GetComponent<ui::RectTransform>();
    ASSERT_TRUE(gauge->gameObject()->activeInHierarchy());
    eng::Vec3 corners[4];
    gauge->GetWorldCorners(corners);
    const bool apart =
        corners[2].x < low.x || corners[0].x > high.x || corners[2].y < low.y || corners[0].y > high.y;
    EXPECT_TRUE(apart) << "the throttle [" << corners[0].x << ", " << corners[0].y << " .. " << corners[2].x
                       << ", " << corners[2].y << "] meets the rocket [" << low.x << ", " << low.y << " .. "
                       << high.x << ", " << high.y << "]";

    for (const char* part : {"Fire", "RedGlow", "Outline", "TrailHolder", "Domes", "Steam"}) {
        eng::Transform* t = skin.MoveBox->transform().Find(part);
        ASSERT_TRUE(t) << part << " rides in the steering box";
        EXPECT_NEAR(camera->WorldToScreenPoint(t->position()).x, rocketX, 3.0f) << part;
    }
}

// The overheat warning stands in the middle of the screen's width, clear of the throttle, and after
// an overheat explosion it stays in sight beside the results window.
TEST_F(MainSceneWiringTest, TheOverheatWarningIsCentredAndStaysInSightOverTheResults) {
    // A tank that outlasts the engine's heat.
    Settings(R"({"upgradeSettings": {"fuel": {"FirstConstantFuel": 20}}})");
    Boot();
    Frames(2);
    auto rect = [](const char* name) {
        GameObject* o = eng::FindObjectByName(name, true);
        eng::Vec3 c[4];
        o->GetComponent<ui::RectTransform>()->GetWorldCorners(c);
        return eng::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    auto meet = [](const eng::Rect& a, const eng::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    auto* warning = eng::FindObjectByName("CoolText", true)->GetComponent<ui::CanvasGroup>();
    Press();
    ASSERT_GE(FramesUntil([&] { return warning->gameObject()->activeInHierarchy(); }, 60 * 10), 0);
    const eng::Rect box = rect("CoolText");
    EXPECT_NEAR(box.x, 1080.0f - (box.x + box.width), 0.5f) << "centred";
    EXPECT_FALSE(meet(box, rect("AccelBar")));

    ASSERT_GE(FramesUntil([] { return Rocket().Boom; }, 60 * 10), 0) << "the engine overheats";
    Release();
    ASSERT_GE(FramesUntil([] { return WindowOpen("FinalWindow"); }, 60 * 20), 0);
    Frames(60);
    EXPECT_TRUE(warning->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(warning->alpha(), 1.0f);
    eng::Transform* panel = eng::FindObjectByName("FinalWindow", true)->transform().Find("Panel");
    ASSERT_TRUE(panel);
    eng::Vec3 c[4];
    panel->gameObject()->GetComponent<ui::RectTransform>()->GetWorldCorners(c);
    const eng::Rect results{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    EXPECT_FALSE(meet(rect("CoolText"), results)) << "the results panel covers the warning";
}

// The move-up skin, with the automatic final explosion on (the default) and off: once the lower stage
// has dropped, the upper stage's flame shows while the engine pushes, glow and all.
TEST_F(MainSceneWiringTest, TheMoveUpSkinsFlameShowsOnceTheLowerStageDrops) {
    for (const int autoBoost : {1, 0}) {
        SCOPED_TRACE(autoBoost ? "automatic final explosion" : "no final explosion");
        if (autoBoost == 0) {
            TearDown();
            SetUp();
        }
        eng::Store::SetInt(StoreKeys::NumSkin, SkinsScene::kMoveUpSkin);
        eng::Store::SetInt("AutoEndBoostEnable", autoBoost);
        Boot();
        Frames(2);
        GameObject* train = eng::FindObjectByName("Train", true);
        ASSERT_TRUE(train);
        EXPECT_TRUE(train->GetComponent<CarTrain>());
        Press();
        ASSERT_GE(FramesUntil([] { return Rocket().isUp; }, 60 * 20), 0) << "the lower stage drops";
        EXPECT_EQ(autoBoost == 1, Rocket().isExplosion);
        Frames(2);
        int shown = 0;
        for (int frame = 0; frame < 60 * 5 && ThrottleValue() > 0.1f; ++frame) {
            ASSERT_TRUE(train->activeInHierarchy()) << "frame " << frame;
            if (ThrottleValue() > 0.15f) {
                EXPECT_GT(train->transform().lossyScale().y, 0.0f) << "frame " << frame;
                ++shown;
            }
            Frames(1);
        }
        EXPECT_GT(shown, 10);
        GameObject* glow = eng::FindObjectByName("TrainGlow", true);
        ASSERT_TRUE(glow);
        EXPECT_TRUE(glow->activeInHierarchy());
        EXPECT_NEAR(glow->transform().position().y, train->transform().position().y, 0.01f);
        EXPECT_NEAR(glow->transform().lossyScale().y, 1.2f, 1e-4f) << "the glow keeps its own height";
    }
}

}  // namespace
}  // namespace scene::test
