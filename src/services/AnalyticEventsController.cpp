/*
 * Builds reports for the services kit from the stored flight counter, the record and the caller's
 * values. The stage start reads the counter and the stage completion raises it, so the order of
 * calls decides which flight number a report carries. Heights read from the game are first
 * converted to displayed units.
 */
#include "services/AnalyticEventsController.h"

#include <limits>
#include <optional>

#include "data/Numbers.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "platform/ServicesKit.h"
#include "progression/SkinsController.h"

// Fire-and-forget: nothing in play depends on these reports.

namespace {
// The funnel's "no stage" and "no score".
constexpr int32_t kNone = -1;

// The base height is added before scaling and the fraction is dropped last: with a factor of 4, a
// height of 10.3 over a base of 100 gives 441.2, shown as 441.
int32_t DisplayedHeight(float height) {
    return TruncToInt32((height + SaveManager::GetOldHeight()) * Constant::ScoreX);
}
}  // namespace

int32_t AnalyticEventsController::FlightCount() {
    return eng::Store::GetInt(StoreKeys::FlightCount, 0);
}

int32_t AnalyticEventsController::DisplayedRecord() {
    return DisplayedHeight(SaveManager::GetCurrentRecord());
}

void AnalyticEventsController::Send_LevelStageStart() {
    ServicesKit& kit = ServicesKit::Get();
    const int32_t level = FlightCount();
    // The kit keeps a level number of its own. It is overridden only when it differs from the
    // stored count, so both agree before the stage starts.
    if (kit.LevelFunnelCurrentLevel() != level) kit.LevelFunnelOverrideLevel(level);
    kit.LevelFunnelStartStage(kNone, kNone, std::nullopt, false);
}

void AnalyticEventsController::Send_LevelStageComplete(bool isFail) {
    ServicesKit& kit = ServicesKit::Get();
    // A failed flight reports the failure first and is then completed like any other, so it raises
    // the counter too.
    if (isFail) kit.LevelFunnelFailStage(kNone, kNone, std::nullopt, false);
    kit.LevelFunnelCompleteStage(1, kNone, kNone, std::nullopt);
    const int32_t count = FlightCount();
    // Held at the top rather than wrapping into a negative level.
    eng::Store::SetInt(StoreKeys::FlightCount, count == std::numeric_limits<int32_t>::max() ? count : count + 1);
    eng::Store::Save();
}

void AnalyticEventsController::Send_LevelEnd(int32_t height) {
    int32_t shown = height;
    // A nonzero height is sent as it came, so the caller must have converted it already. Without a
    // rocket, zero becomes the converted base height alone.
    if (shown == 0) {
        const MainObject* rocket = MainObject::Single();
        shown = DisplayedHeight(rocket ? rocket->CurrentHeight() : 0.0f);
    }
    // If Send_LevelStageComplete has already run for this flight, the counter read here is the
    // raised one.
    KitAnalyticsEvent event("level_end");
    event.SetString(0, ListRocketsName(SkinsController::CurrentSkinRocket))
        .SetInt(0, FlightCount())
        .SetInt(1, shown)
        .SetInt(2, DisplayedRecord());
    ServicesKit::Get().SendAnalyticsEvent(event);
}

void AnalyticEventsController::Send_Upgrade(const std::string& id, int32_t level, int64_t, bool rewarded) {
    KitAnalyticsEvent event("upgrade");
    event.SetString(0, id).SetInt(0, level).SetBool(0, rewarded);
    ServicesKit::Get().SendAnalyticsEvent(event);
}

void AnalyticEventsController::Send_CosmeticUnlock(const std::string& id, const std::string& kind, int32_t height) {
    KitAnalyticsEvent event("cosmetic_unlock");
    event.SetString(0, id).SetString(1, kind).SetInt(0, height).SetInt(1, DisplayedRecord());
    ServicesKit::Get().SendAnalyticsEvent(event);
}

void AnalyticEventsController::Send_DailyReward(int32_t day) {
    const char* reward = "error";
    switch (day) {
        case 1: reward = "trail_1"; break;
        case 2:
        case 3:
        case 4: reward = "free_cash"; break;
        case 5: reward = "unique_planet"; break;
        case 6: reward = "trail_2"; break;
        case 7: reward = "unique_rocket_2"; break;
        default: break;
    }
    KitAnalyticsEvent event("daily_special_event");
    event.SetString(0, reward).SetInt(0, day).SetBool(0, false);
    ServicesKit::Get().SendAnalyticsEvent(event);
}
