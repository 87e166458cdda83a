#pragma once
// The level funnel and the services kit's generic events. Only the two funnel calls of a flight
// are here so far; the reports themselves come with the analytics work.
class AnalyticEventsController {
public:
    // The first press of a flight, right after the launch.
    static void Send_LevelStageStart();
    // The end of a flight; `isFail` after an overheat explosion.
    static void Send_LevelStageComplete(bool isFail);
};
