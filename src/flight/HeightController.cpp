/*
 * Moves the height marker one step further when the rocket's push collider touches it, and writes
 * the matching height on its label.
 */
#include "flight/HeightController.h"

#include "data/Numbers.h"
#include "data/SaveManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"

void HeightController::Start() { UpdateLine(); }

void HeightController::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kPushTag) || _enable) return;
    UpdateLine();
    // Several contacts in one pass would skip markers, so further ones are ignored for 0.1 s.
    _enable = true;
    Invoke("DisableActiv", 0.1f, [this] { _enable = false; });
}

void HeightController::UpdateLine() {
    // Steps 0 to 9 lead to 250; step 10 then gives 375.
    _nextHeight += _currentStep < 10 ? 25 : 125;
    eng::Transform& t = transform();
    t.SetPosition({0.0f, static_cast<float>(_nextHeight), t.position().z});
    if (eng::ui::Text* label = CountPosition.Get()) {
        const float metres = (SaveManager::GetOldHeight() + static_cast<float>(_nextHeight)) * Constant::ScoreX;
        label->SetText(Extensions::GetThiusendString(TruncToInt32(metres)));
    }
    ++_currentStep;
}
