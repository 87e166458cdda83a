#include "progression/DailyRewardController.h"

void DailyRewardController::OpenWindow() {}
