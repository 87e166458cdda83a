/*
 * Slides the skins panel between its closed x and that x plus kSlide, while the menu's texts and
 * left buttons fade the opposite way. Start must run first, because both slides are measured from
 * the _startPos it records. Each slide turns the event system off at its beginning and on again
 * when its tween completes. The stored count of new skins decides whether Start opens the panel by
 * itself, and a completed opening sets that count to 0.
 */
#include "progression/SkinWindowOpen.h"

#include <string>

#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "frame/Constant.h"
#include "progression/LeftButtonAlpha.h"
#include "progression/StarTextController.h"
#include "services/SoundController.h"

namespace tween = eng::tween;

void SkinWindowOpen::Start() {
    if (eng::GameObject* window = SkinWindow.Get()) _startPos = window->transform().localPosition().x;
    const int pending = eng::Store::GetInt(StoreKeys::NewSkins(SaveName));
    if (NewIndicator && pending > 0) {
        // Past the first world new rockets wait quietly: the world move selects its own rocket.
        if (SaveManager::GetCurrentWipe() > 0 && SaveName == "Rocket") return;
        if (eng::ui::Text* text = TextIndicator.Get()) text->SetText(std::to_string(pending));
        NewIndicator->SetActive(true);
        // Already off during the 0.15 s wait, so nothing is pressed between the badge appearing
        // and the slide; the end of OpenSkin's tween turns it on again.
        Constant::EventSystem(false);
        Invoke("OpenSkin", 0.15f, [this] { OpenSkin(); });
        if (SaveManager::GetCurrentWipe() > 3)
            if (eng::ui::ScrollRect* scroll = ScrollWindow.Get()) scroll->SetVerticalNormalizedPosition(0.0f);
    }
    if (!isButton)
        if (eng::ui::CanvasGroup* group = GroupSkinWindow.Get()) group->gameObject()->SetActive(false);
}

void SkinWindowOpen::OpenSkin() {
    eng::GameObject* window = SkinWindow.Get();
    // Within 10 units of the open position counts as open: with a closed x of -400 the panel opens
    // to -50, and anything beyond -60 returns here.
    if (!window || window->transform().localPosition().x > _startPos + kSlide - 10.0f) return;
    eng::ui::CanvasGroup* group = GroupSkinWindow.Get();
    if (group) group->gameObject()->SetActive(true);
    SoundController::PlaySound(Sounds::BackSound, 0.25f);
    Constant::EventSystem(false);
    if (eng::Transform* parent = window->transform().parent()) parent->gameObject()->SetActive(true);
    // Drops a slide still running on this transform, so that two tweens do not write the same x.
    tween::KillTarget(window->transform());
    tween::LocalMoveX(window->transform(), _startPos + kSlide, 0.25f).OnComplete([this] {
        Constant::EventSystem(true);
        eng::Store::SetInt(StoreKeys::NewSkins(SaveName), 0);
        if (eng::GameObject* badge = NewIndicator.Get()) badge->SetActive(false);
        if (eng::ui::CanvasGroup* g = GroupSkinWindow.Get()) {
            g->SetInteractable(true);
            g->SetBlocksRaycasts(true);
        }
    });
    if (StarTextController* texts = StarTextController::Single.Get()) texts->Hidden();
    LeftButtonAlpha::Single()->Hidden();
}

void SkinWindowOpen::CloseWindow(bool withSound) {
    eng::GameObject* window = SkinWindow.Get();
    if (!window) return;
    if (withSound) SoundController::PlaySound(Sounds::BackSound, 0.25f);
    Constant::EventSystem(false);
    tween::KillTarget(window->transform());
    tween::LocalMoveX(window->transform(), _startPos, 0.2f).OnComplete([this] {
        Constant::EventSystem(true);
        // The parent goes inactive only after the slide, otherwise the panel would vanish at once;
        // OpenSkin activates it again.
        if (eng::GameObject* w = SkinWindow.Get())
            if (eng::Transform* parent = w->transform().parent()) parent->gameObject()->SetActive(false);
        if (eng::ui::CanvasGroup* g = GroupSkinWindow.Get()) {
            g->SetInteractable(false);
            g->SetBlocksRaycasts(false);
        }
    });
    if (StarTextController* texts = StarTextController::Single.Get()) texts->Show();
    LeftButtonAlpha::Single()->Show();
}

void SkinWindowOpen::CloseSkin() {
    CloseWindow(true);
}
