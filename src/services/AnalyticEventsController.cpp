#include "services/AnalyticEventsController.h"

// Fire-and-forget: nothing in play depends on these reports.
void AnalyticEventsController::Send_LevelStageStart() {}

void AnalyticEventsController::Send_LevelStageComplete(bool) {}
