/*
 * Keeps a shared list of the living reward buttons and puts them in their on look, one window type
 * at a time. Awake adds a button to the list and OnDestroy takes it out, so Check can find its
 * targets without searching the scene. CheckButton then sets sprites, colours and objects,
 * skipping any handle that is empty.
 */
#include "services/AdButtonController.h"

#include <algorithm>

void AdButtonController::Awake() {
    // The first button creates the list. Until then the pointer is null, which is why Check and
    // OnDestroy test it.
    if (!_buttonCache) {
        static std::vector<eng::Handle<AdButtonController>> registry;
        _buttonCache = &registry;
    }
    _buttonCache->push_back(eng::Handle<AdButtonController>(this));
}

void AdButtonController::OnDestroy() {
    if (!_buttonCache) return;
    // Dead handles go too, so the registry only ever holds buttons that exist.
    std::erase_if(*_buttonCache, [this](const eng::Handle<AdButtonController>& h) { return !h || h.Get() == this; });
}

void AdButtonController::Check(TypeWindow type) {
    if (!_buttonCache) return;
    // A copy: a button's refresh must not disturb the walk.
    const std::vector<eng::Handle<AdButtonController>> buttons = *_buttonCache;
    for (const auto& handle : buttons)
        if (AdButtonController* button = handle.Get(); button && button->Type == type) button->CheckButton();
}

void AdButtonController::CheckButton() {
    // While online this counts as an availability query, which ends the repeated online reports of
    // PollConnection.
    if (AdRewardController::InternetConnection) AdRewardController::RewardAvailable = true;
    const eng::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    if (auto* image = ButtonImage.Get()) image->SetSprite(OnSprite);
    if (auto* image = ButtonTripleImage.Get()) image->SetSprite(OnTripleSprite);
    if (auto* button = DoubleButton.Get()) button->SetInteractable(true);
    if (auto* text = TextButton.Get()) text->SetColor(white);
    if (auto* outline = TextOutlineButton.Get()) outline->SetEffectColor(white);
    if (auto* image = VideoImage.Get()) image->SetSprite(OnVideoSprite);
    for (const auto& object : HiddenNoNet)
        if (eng::GameObject* o = object.Get()) o->SetActive(true);
}
