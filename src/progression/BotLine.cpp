/*
 * Keeps competitor lines in step with per-slot static arrays, so a line built later can take up
 * the state an earlier one left. Awake sizes the arrays and restores a slot that has data,
 * UpdateData writes a new competitor into both slot and visuals, and the trigger marks the slot
 * beaten when the rocket touches it. Slot ties a line to its data through its sibling index, so
 * reordering the siblings changes which data a line uses.
 */
#include "progression/BotLine.h"

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "flight/SkinBox.h"
#include "services/HapticController.h"
#include "services/SoundController.h"

namespace tween = eng::tween;

namespace {

template <class T>
void CreateOnce(std::vector<T>& slots, size_t count) {
    // A count of 0 leaves the array empty, so the next line's Awake tries again; once filled, it
    // ignores later counts.
    if (slots.empty()) slots.assign(count, T{});
}

float RocketX() {
    MainObject* rocket = MainObject::Single();
    if (!rocket) return 0.0f;
    // The skin's position is preferred, with the rocket's own as fallback when there is no skin;
    // without a rocket the answer is 0.
    if (SkinBox* skin = rocket->Skin.Get()) return skin->transform().position().x;
    return rocket->transform().position().x;
}

}  // namespace

void BotLine::ResetForTests() {
    _textNick.clear();
    _flagImage.clear();
    _height.clear();
    _rocketUp.clear();
    MaxHeight = 0.0f;
}

int32_t BotLine::Slot() const {
    const int32_t slot = transform().GetSiblingIndex();
    // Checking _height alone covers all four arrays, because Awake fills them together with the
    // same count. With 5 slots, sibling 4 gets slot 4 and sibling 5 gets -1. Before the first
    // Awake the arrays are empty, so the answer is -1 too.
    return slot >= 0 && static_cast<size_t>(slot) < _height.size() ? slot : -1;
}

void BotLine::Awake() {
    SaveManager::AdaptiveOldSave();
    const int32_t count = OutsideParameters::CountBots();
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    CreateOnce(_textNick, n);
    CreateOnce(_flagImage, n);
    CreateOnce(_height, n);
    CreateOnce(_rocketUp, n);
    _normalColor = eng::Color(18.0f / 255.0f, 139.0f / 255.0f, 28.0f / 255.0f, 1.0f);
    _closeColor = eng::Color(124.0f / 255.0f, 124.0f / 255.0f, 124.0f / 255.0f, 1.0f);

    // Lines beyond the slots a run started with (the settings raised the count since) keep the
    // template's place and look: they have no data to restore and are never drawn.
    const int32_t slot = Slot();
    if (slot < 0) return;
    const size_t s = static_cast<size_t>(slot);
    if (_height[s] > 0.0f) {
        if (eng::ui::Text* nick = TextNick.Get()) nick->SetText(_textNick[s]);
        if (eng::ui::Image* flag = FlagImage.Get()) flag->SetSprite(_flagImage[s]);
        MoveToHeight(_height[s]);
        // The unanimated form restores the beaten look without repeating the sound and fireworks.
        if (_rocketUp[s]) SetRocketUp(false);
    }
    // UpdateData leaves MaxHeight alone, so a height set there counts only once a later line wakes
    // on that slot. With MaxHeight at 90, waking on a slot at 120 raises it to 120, and one at 60
    // changes nothing.
    if (_height[s] > MaxHeight) MaxHeight = _height[s];
}

void BotLine::MoveToHeight(float height) {
    eng::Transform& t = transform();
    const eng::Vec3 p = t.position();
    t.SetPosition({p.x, height, p.z});
}

void BotLine::UpdateData(const std::string& nick, const std::string& flag, float height) {
    gameObject()->SetActive(true);
    const int32_t slot = Slot();
    if (slot >= 0) {
        const size_t s = static_cast<size_t>(slot);
        _textNick[s] = nick;
        _flagImage[s] = flag;
        _height[s] = height;
        // Clearing the flag lets the trigger count this line as beaten again for its new
        // competitor.
        _rocketUp[s] = false;
    }
    if (eng::ui::Text* text = TextNick.Get()) text->SetText(nick);
    if (eng::ui::Image* image = FlagImage.Get()) image->SetSprite(flag);
    MoveToHeight(height);
    if (eng::GameObject* box = BoxToAnimation.Get()) box->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    for (const auto& handle : SpritesFon)
        if (eng::ui::Image* image = handle.Get()) image->SetColor(_normalColor);
}

void BotLine::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Rocket")) return;
    MainObject* rocket = MainObject::Single();
    if (rocket && rocket->Boom) return;
    const int32_t slot = Slot();
    // A slot already beaten stops here, so touching the line again gives no second sound or haptic
    // until UpdateData clears the flag.
    if (slot < 0 || _rocketUp[static_cast<size_t>(slot)]) return;
    SetRocketUp(true);
    _rocketUp[static_cast<size_t>(slot)] = true;
    HapticController::UseHaptic(HapticList::ImpactMedium);
}

void BotLine::SetRocketUp(bool anim) {
    eng::GameObject* box = BoxToAnimation.Get();
    if (!anim) {
        if (box) box->transform().SetLocalScale({0.4f, 0.4f, 1.0f});
        for (const auto& handle : SpritesFon)
            if (eng::ui::Image* image = handle.Get()) image->SetColor(_closeColor);
        return;
    }
    // From the 0.5 scale UpdateData sets, the box shrinks to 0.4 in 0.35 s, ending at the size the
    // unanimated branch sets at once.
    if (box) tween::Scale(box->transform(), eng::Vec3{0.4f, 0.4f, 1.0f}, 0.35f);
    if (eng::GameObject* fireworks = BoxFierworks.Get()) {
        fireworks->SetActive(true);
        eng::Transform& t = fireworks->transform();
        const eng::Vec3 p = t.position();
        // Only x follows the rocket, so the fireworks appear where it crossed while keeping their
        // own height and depth.
        t.SetPosition({RocketX(), p.y, p.z});
    }
    SoundController::PlaySound(Sounds::WinBot, 0.5f);
    for (const auto& handle : SpritesFon) {
        eng::ui::Image* image = handle.Get();
        if (!image) continue;
        tween::To<eng::Color>(
            image, [image] { return image->color(); }, [image](eng::Color c) { image->SetColor(c); },
            _closeColor, 0.35f);
    }
}
