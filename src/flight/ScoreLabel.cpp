/*
 * Writes the reward text, sinks the label at an uneven pace and hands it back to the pool.
 */
#include "flight/ScoreLabel.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "frame/VornPool.h"

void ScoreLabel::SetLabel(int64_t count) {
    if (eng::ui::Text* text = TextLabel.Get()) text->SetText("+" + std::to_string(count) + "$");
}

void ScoreLabel::Despawn() {
    VornPoolObject::VornPool::Despawn(gameObject());
}

void ScoreLabel::FixedUpdate() {
    // Drawn anew each step, so the speed jitters; a draw of 10 with a 0.02 s step moves it 0.2
    // units.
    const float r = static_cast<float>(eng::Random::Range(8, 12));
    eng::Transform& t = transform();
    const eng::Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y - std::min(r * eng::Time::FixedDeltaTime(), 1.0f), p.z});
}
