#pragma once
// Reports to the services kit: the level funnel (one level per flight, started at the first press
// and completed when the flight ends) and the four generic events. Fire-and-forget: nothing in
// play depends on a report. The only state is the stored flight counter "FlightCount".
#include <cstdint>
#include <string>

class AnalyticEventsController {
public:
    // The first press of a flight, right after the launch.
    static void Send_LevelStageStart();
    // The end of a flight; `isFail` after an overheat explosion. Counts the flight.
    static void Send_LevelStageComplete(bool isFail);
    // "level_end": `height` in displayed metres, or 0 to take it from the rocket.
    static void Send_LevelEnd(int32_t height);
    // "upgrade": the id ("speed", "fuel", "earnings", "offline"), the new level and whether it was
    // the free one; the price is not sent.
    static void Send_Upgrade(const std::string& id, int32_t level, int64_t price, bool rewarded);
    // "cosmetic_unlock": a rocket's or a world's id, its kind ("rocket" or "world") and the height
    // required in displayed metres.
    static void Send_CosmeticUnlock(const std::string& id, const std::string& kind, int32_t height);
    // "daily_special_event": the reward id of `day` (1 to 7; "error" for any other day).
    static void Send_DailyReward(int32_t day);

    // The stored flight counter.
    static int32_t FlightCount();
    // The displayed record: truncate((record + world base height) x 4).
    static int32_t DisplayedRecord();
};
