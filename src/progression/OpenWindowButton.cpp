/*
 * Forwards the button's press to the DailyRewardController singleton, which opens its window.
 */
#include "progression/OpenWindowButton.h"

#include "progression/DailyRewardController.h"

void OpenWindowButton::OpenDailyReward() {
    DailyRewardController::Single()->OpenWindow();
}
