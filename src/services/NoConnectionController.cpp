/*
 * Opens and closes the window while fading whatever lies beneath it out and back in. Both
 * directions run in the same order: record the open state, switch touch input off, start the
 * window's tweens, then choose what to dim from the rocket's position and the windows on show.
 * Input returns when the window's fade ends, or at once if there is no group to fade. The
 * neighbours are looked up afresh each time, so nothing about them is remembered between opening
 * and closing.
 */
#include "services/NoConnectionController.h"

#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "progression/FinalWindow.h"
#include "progression/MiningController.h"
#include "progression/OpenWindows.h"
#include "progression/StarTextController.h"
#include "progression/UICounts.h"
#include "services/SoundController.h"
#include "services/WindowTweens.h"

namespace {

// The scene's instance of T, hidden or not; none where the scene has none (a window that only
// dims its neighbours must not create them).
template <class T>
T* InScene() {
    // The plain search comes first, so an instance it finds wins over the others in the wider
    // search.
    if (T* live = eng::FindObjectOfType<T>()) return live;
    auto all = Extensions::FindObjectsOfTypeAll<T>();
    return all.empty() ? nullptr : all.front();
}

// A scene without a rocket counts as on the pad, so the menu is what gets dimmed there.
bool RocketOnPad() {
    MainObject* rocket = InScene<MainObject>();
    return !rocket || rocket->inMenu;
}

// The offline window while it shows its payout, else none.
MiningController* ShownOfflineWindow() {
    MiningController* mining = InScene<MiningController>();
    return mining && mining->isShow ? mining : nullptr;
}

// The star texts are shown or hidden outright, so alpha only picks a side for them: 0 hides,
// anything above shows.
void FadeMenu(float alpha) {
    if (UICounts* counts = InScene<UICounts>()) WindowTweens::Fade(counts->StartMenu.Get(), alpha, 0.2f);
    if (StarTextController* star = StarTextController::Single.Get()) {
        if (alpha > 0.0f)
            star->Show();
        else
            star->Hidden();
    }
}

void DimOfflineWindow(MiningController* mining, float scale, float alpha, float duration) {
    eng::ui::CanvasGroup* group = mining->ToAlpha.Get();
    if (!group) return;
    WindowTweens::ScaleTo(group->gameObject(), scale, duration);
    WindowTweens::Fade(group, alpha, duration);
}

void DimResults(FinalWindow* results, float scale, float alpha, float duration) {
    WindowTweens::ScaleTo(results->AnimateWindow.Get(), scale, duration);
    WindowTweens::Fade(results->ToAlpha.Get(), alpha, duration);
}

}  // namespace

void NoConnectionController::Start() {
    gameObject()->SetActive(false);
    WindowTweens::SetInput(FadeWindow.Get(), false);
}

bool NoConnectionController::Shown() {
    NoConnectionController* window = InScene<NoConnectionController>();
    return window && window->_isOpen;
}

void NoConnectionController::OpenWindow() {
    // Counts requests, not windows: a second call while the window is open adds one too.
    ++s_openRequests;
    _isOpen = true;
    OpenWindows::Opened("NoConnectionController", this);
    SoundController::PlaySound(Sounds::Unavail, 0.6f);
    gameObject()->SetActive(true);
    Constant::EventSystem(false);
    transform().SetLocalPosition({0.0f, 0.0f, -70.0f});
    if (eng::ui::CanvasGroup* group = FadeWindow.Get()) {
        // PopIn starts from the current scale, so it must be set first. The window then goes 0.85
        // to 1.07 to 1 in 0.5 s, while the fade below gives touches back after 0.25 s.
        group->transform().SetLocalScale({0.85f, 0.85f, 1.0f});
        WindowTweens::PopIn(group->gameObject());
        WindowTweens::Fade(group, 1.0f, 0.25f).OnComplete([group] {
            WindowTweens::SetInput(group, true);
            Constant::EventSystem(true);
        });
    } else {
        Constant::EventSystem(true);
    }

    // One layer is dimmed at most on the pad: the offline window if it shows its payout, else the
    // menu. Off the pad the results window is dimmed if active; during the climb there may be
    // nothing to dim.
    MiningController* offline = ShownOfflineWindow();
    const bool onPad = RocketOnPad();
    if (onPad && !offline) FadeMenu(0.0f);
    if (offline) DimOfflineWindow(offline, 0.85f, 0.0f, 0.2f);
    if (!onPad)
        if (FinalWindow* results = InScene<FinalWindow>(); results && results->gameObject()->activeSelf())
            DimResults(results, 0.85f, 0.0f, 0.2f);
}

void NoConnectionController::CloseWindow() {
    _isOpen = false;
    OpenWindows::Closed(this);
    Constant::EventSystem(false);
    SoundController::PlaySound(Sounds::Button, 0.7f);
    if (eng::ui::CanvasGroup* group = FadeWindow.Get()) {
        // No touches the moment it starts to go: a transparent window must not catch them.
        WindowTweens::SetInput(group, false);
        WindowTweens::ScaleTo(group->gameObject(), 0.85f, 0.25f);
        WindowTweens::Fade(group, 0.0f, 0.25f).OnComplete([] { Constant::EventSystem(true); });
    } else {
        Constant::EventSystem(true);
    }

    MiningController* offline = ShownOfflineWindow();
    const bool onPad = RocketOnPad();
    if (onPad && !offline) FadeMenu(1.0f);
    if (offline) DimOfflineWindow(offline, 1.0f, 1.0f, 0.25f);
    if (!onPad)
        if (FinalWindow* results = InScene<FinalWindow>()) DimResults(results, 1.0f, 1.0f, 0.25f);
}
