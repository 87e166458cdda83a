#include "flight/HandSideController.h"

// No hint images yet.
void HandSideController::ShowHand() {}
