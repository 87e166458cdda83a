/*
 * Places the record line at the stored height, runs the new-record show, and stores records with
 * the rocket unlocks they bring. Start subscribes LaunchBegan to the static launch event.
 * CheckNewLine and SetRecord both compare with the record held by SaveManager, so the show must be
 * asked for before SetRecord stores the flight's height. Both refuse an exploded flight.
 */
#include "progression/RecordController.h"

#include <limits>
#include <string>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "progression/SkinOpen.h"
#include "progression/SkinsController.h"
#include "progression/UICounts.h"
#include "services/AnalyticEventsController.h"
#include "services/HapticController.h"
#include "services/SoundController.h"

namespace tween = eng::tween;

namespace {

// Without a rocket in the scene the flight counts as not exploded, so SetRecord still stores.
bool FlightExploded() {
    MainObject* rocket = MainObject::Single();
    return rocket && rocket->Boom;
}

// Reads the colour again at each step and replaces only its alpha, so a tint set during the fade
// is kept.
tween::Tween FadeImage(eng::ui::Image* image, float alpha, float duration) {
    return tween::To<float>(
        image, [image] { return image->color().a; },
        [image](float a) { image->SetColor(image->color().WithAlpha(a)); }, alpha, duration);
}

}  // namespace

void RecordController::Start() {
    _current = SaveManager::GetCurrentRecord();
    // With no record yet the object stays where the scene placed it.
    if (_current > 0.0f) {
        eng::Transform& t = transform();
        t.SetPosition({0.0f, _current, t.position().z});
    }
    MainObject::LaunchBeganAction.Add(this, &RecordController::LaunchBegan);
}

void RecordController::LaunchBegan() {
    // Removes itself first, so the remote switch is read for one launch only.
    MainObject::LaunchBeganAction.Remove(this, &RecordController::LaunchBegan);
    NewLineEnable = OutsideParameters::NewLineEnable();
    if (!NewLineEnable)
        if (eng::ui::Image* line = Line.Get()) line->gameObject()->SetActive(false);
}

bool RecordController::CheckNewLine() {
    if (FlightExploded()) return false;
    if (isOn) return true;
    MainObject* rocket = MainObject::Single();
    const float h = rocket ? rocket->CurrentHeight() : 0.0f;
    // A height equal to the record does not count: with 50 stored, 50 is refused and 50.5 starts
    // the show.
    if (!(h > SaveManager::GetCurrentRecord())) return false;
    isOn = true;

    eng::GameObject* label = ToMove.Get();
    eng::ui::Image* line = Line.Get();
    // The resting position is taken before any tween moves the label, since the slide back must
    // end exactly there.
    const float x = label ? label->transform().localPosition().x : 0.0f;
    if (line) FadeImage(line, 0.0f, 0.05f);

    // The label slides aside while the line jumps up to the new height, then both come back.
    tween::Sequence slide = tween::NewSequence(this);
    if (label) slide.Append(tween::LocalMoveX(label->transform(), x - kLabelSlide, 0.1f));
    slide.AppendCallback([this, h] {
        eng::Transform& t = transform();
        const eng::Vec3 p = t.position();
        t.SetPosition({p.x, h, p.z});
    });
    // With a label the slide out takes 0.1 s, the line jumps at 0.1 s and the label returns from
    // 0.1 to 0.3 s, while the line fades in from 0.15 to 0.2 s.
    const float back = label ? 0.1f : 0.0f;  // the label is back under way from the jump on
    slide.AppendInterval(0.05f);
    if (line) slide.Append(FadeImage(line, 1.0f, 0.05f));
    if (label) slide.Insert(back, tween::LocalMoveX(label->transform(), x, 0.2f));

    // Runs beside the slide: haptic, sound and the first firework at 0.2 s, the second at 0.3 s,
    // the third at 0.35 s.
    tween::NewSequence(this)
        .AppendInterval(0.2f)
        .AppendCallback([this] {
            HapticController::UseHaptic(HapticList::ImpactMedium);
            SoundController::PlaySound(Sounds::NewRecord, 0.6f);
            SwitchFireWork(0);
        })
        .AppendInterval(0.1f)
        .AppendCallback([this] { SwitchFireWork(1); })
        .AppendInterval(0.05f)
        .AppendCallback([this] { SwitchFireWork(2); });
    return true;
}

void RecordController::SwitchFireWork(size_t index) const {
    if (index < FireWork.size())
        if (eng::GameObject* firework = FireWork[index].Get()) firework->SetActive(true);
}

void RecordController::SetRecord(float record) {
    if (FlightExploded()) return;
    if (!(record > SaveManager::GetCurrentRecord())) return;
    // Runs while the store still holds the old record; the save comes after it.
    UICounts::Single()->SetRecordPoint(record);
    SaveManager::SetCurrentRecord(record);

    // The relative record against the unlock heights, each rocket counted once ever.
    const int64_t unit = SkinOpen::MaxHeight() / 100;
    const std::vector<int32_t>& table = SkinOpen::PercentHeight();
    for (size_t i = 0; i < table.size(); ++i) {
        const int32_t p = table[i];
        // Skips rockets that need no height (0) and those not opened by height (-1).
        if (p < 1) continue;
        const std::string key = StoreKeys::IsOpen(static_cast<int>(i));
        if (eng::Store::GetInt(key) == 1) continue;
        if (static_cast<float>(static_cast<int64_t>(p) * unit) > record) continue;
        // This flag is what keeps a later record from counting the same rocket again.
        eng::Store::SetInt(key, 1);
        const std::string counter = StoreKeys::NewSkins("Rocket");
        const int count = eng::Store::GetInt(counter);
        // Stops at the largest int, because signed overflow is undefined.
        if (count < std::numeric_limits<int>::max()) eng::Store::SetInt(counter, count + 1);
        AnalyticEventsController::Send_CosmeticUnlock(SkinsController::GetRocketID(p), "rocket",
                                                      SkinsController::GetRocketHeight(p));
    }
}
