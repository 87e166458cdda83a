/*
 * Reveals a doubled amount in timed steps: the badge appears at 0.35 seconds, then at 0.55 the
 * mark pops in and the number starts climbing to twice its value.
 */
#include "progression/DoublingBadge.h"

#include "data/Numbers.h"
#include "engine/tween/Tween.h"
#include "frame/Extensions.h"

namespace tween = eng::tween;

void DoublingBadge::Play(const eng::Identity* owner, eng::Handle<eng::GameObject> badge,
                         eng::Handle<eng::GameObject> mark, eng::Handle<eng::ui::Text> amount,
                         int64_t count) {
    if (eng::GameObject* m = mark.Get()) {
        // The later pop starts from this size, going from 0.85 up to 1.3 and back to 1.
        m->transform().SetLocalScale({0.85f, 0.85f, 1.0f});
        m->SetActive(false);
    }
    tween::DelayedCall(owner, 0.35f, [badge] {
        if (eng::GameObject* b = badge.Get()) b->SetActive(true);
    }).SetUnscaled(true);
    tween::DelayedCall(owner, 0.55f, [mark, amount, count] {
        if (eng::GameObject* m = mark.Get()) {
            m->SetActive(true);
            eng::Transform& t = m->transform();
            tween::NewSequence(m).Append(tween::Scale(t, 1.3f, 0.3f)).Append(tween::Scale(t, 1.0f, 0.25f));
        }
        // A count of 50 runs from 50 to 100.
        if (eng::ui::Text* label = amount.Get())
            Extensions::ChangeNumberIncrease(label, count, MulSaturated(count, 2), 0.75f, "", "$ ", 15);
    }).SetUnscaled(true);
}
