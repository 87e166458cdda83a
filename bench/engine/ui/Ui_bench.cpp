// Cost of the UI per frame: laying out and listing a menu-sized UI for the renderer, and hit
// testing a touch against it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace eng;

GameObject* Element(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<ui::RectTransform>([&](ui::RectTransform& r) {
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
    });
    return o;
}

// A HUD canvas and a skins panel of `buttons` buttons, each with a frame, an icon and a label.
void BuildMenu(int buttons) {
    GameObject* canvas = Element("Canvas", nullptr, {}, {});
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    GameObject* panel = Element("Panel", canvas, {0, -200}, {1000, 1200});
    panel->AddComponent<ui::CanvasGroup>();
    panel->AddComponent<ui::Image>();
    for (int i = 0; i < buttons; ++i) {
        const Vec2 at{-400.0f + 200.0f * static_cast<float>(i % 5),
                      500.0f - 150.0f * static_cast<float>(i / 5)};
        GameObject* b = Element("Skin" + std::to_string(i), panel, at, {180, 130});
        b->AddComponent<ui::Image>();
        b->AddComponent<ui::Button>();
        Element("Frame", b, {}, {180, 130})->AddComponent<ui::Image>();
        Element("Icon", b, {0, 10}, {100, 100})->AddComponent<ui::Image>();
        Element("Label", b, {0, -50}, {180, 30})->AddComponent<ui::Text>([](ui::Text& t) {
            t.SetText("1 000 m");
        });
    }
}

void BM_UiDrawList(benchmark::State& state) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    BuildMenu(static_cast<int>(state.range(0)));
    ui::DrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    Engine::Shutdown();
}
BENCHMARK(BM_UiDrawList)->Arg(40)->Arg(160);

void BM_UiRaycast(benchmark::State& state) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    BuildMenu(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::EventSystem::Raycast({540, 700}));
    Engine::Shutdown();
}
BENCHMARK(BM_UiRaycast)->Arg(40)->Arg(160);

// A frame in which a finger goes down (raycast and pointer-down) and one in which it lifts
// (raycast, pointer-up, click).
void BM_UiTapFrames(benchmark::State& state) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    BuildMenu(40);
    for (auto _ : state) {
        Input::QueueTouch(0, TouchEvent::Down, {540, 700});
        Input::QueueTouch(0, TouchEvent::Up, {540, 700});
        Engine::RunFrame(1.0 / 60.0);
        Engine::RunFrame(1.0 / 60.0);
    }
    Engine::Shutdown();
}
BENCHMARK(BM_UiTapFrames);

}  // namespace
