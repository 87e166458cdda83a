#include "flight/SeparationsController.h"

// No separable pieces yet: the skin stays whole.
void SeparationsController::SeparationPartsStart(bool) {}
