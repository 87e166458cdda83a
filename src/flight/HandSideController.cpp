/*
 * Shows and fades the collect-phase hint. Start caches the images, makes them transparent and
 * switches the object off; ShowHand switches it on and fades them in, and a touch that begins
 * fades them out.
 */
#include "flight/HandSideController.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "flight/ControlManager.h"

namespace tween = eng::tween;

void HandSideController::Start() {
    for (eng::ui::Image* image : gameObject()->GetComponentsInChildren<eng::ui::Image>()) {
        _cacheImages.emplace_back(image);
        image->SetColor(eng::Color::White().WithAlpha(0.0f));
    }
    // The images are collected above while the object is still active, and their zero alpha is
    // what ShowHand fades in from.
    gameObject()->SetActive(false);
    // Never removed: the touch reader drops every listener when it goes with the scene.
    ControlManager::IsTouch.Add(this, &HandSideController::isTouch);
}

void HandSideController::ShowHand() {
    gameObject()->SetActive(true);
    FadeTo(1.0f);
}

void HandSideController::HiddenHand() {
    FadeTo(0.0f);
}

void HandSideController::isTouch(eng::Vec2, bool active) {
    if (active) HiddenHand();
}

void HandSideController::FadeTo(float alpha) {
    for (const auto& handle : _cacheImages) {
        eng::ui::Image* image = handle.Get();
        if (!image) continue;
        tween::To<float>(
            image, [image] { return image->color().a; },
            [image](float a) { image->SetColor(image->color().WithAlpha(a)); }, alpha, 0.15f);
    }
}
