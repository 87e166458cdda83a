#pragma once
// The counters of the main screen: the money total (at once, or counted up after a results credit),
// the height counter (the record on the pad, the live height during a flight), the fuel bar during
// a flight and the new-best line with its bonus. It computes the new-record bonus that the results
// window credits, credits the amounts the services kit grants after its ad breaks and social-follow
// pop-ups, and fades the main menu away at the launch. One per scene load.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/MonoSingleton.h"

class UICounts : public MonoSingleton<UICounts> {
public:
    eng::Handle<eng::ui::Text> _totalScoreText;    // the money total, no prefix
    eng::Handle<eng::ui::Text> _heightRocketText;  // displayed metres, two hair spaces per group
    eng::Handle<eng::ui::Text> RecordText;         // the new-best line; hidden until a new record
    // The main menu's group, faded away at the launch; windows over the menu fade it too.
    eng::Handle<eng::ui::CanvasGroup> StartMenu;
    // The menu's bar indicator; the world-move and settings windows fade it.
    eng::Handle<eng::ui::CanvasGroup> BarIndicator;
    // Outlines of the menu's texts, faded at the launch.
    std::vector<eng::Handle<eng::ui::Outline>> OutlinesText;
    // The HUD's fuel bar (0..100), taken at the launch.
    eng::Handle<eng::ui::Slider> _fuelRocketSlider;

    // The counter refresh period during a flight, seconds of scaled time.
    static constexpr float kRefreshPeriod = 0.05f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The money total, at once or counted up from the number the label shows now.
    void UpdateTotalScore(bool anim);
    // A new record `score` (world units, relative to the world base height): computes the results
    // window's new-record bonus and shows the new-best line with it.
    void SetRecordPoint(float score);
    // The first press: the main menu fades away.
    void ChangeUI();

    // The new-record bonus for a record `score`: a multiple of 5, at least 5.
    static int64_t RecordBonus(float score);

    void LaunchBegun();
    // Amounts the services kit grants: an ad-break amount is credited whatever its sign, a
    // social-follow amount only when above 0.
    void HandleAdBreakFinished(int64_t amount);
    void AddSocialFollowReward(int64_t amount);
    // Fuel and height during a flight; nothing outside one.
    void UpdateCouts();

private:
    void ShowHeight(float height) const;
};
