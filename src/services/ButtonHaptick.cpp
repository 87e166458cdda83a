/*
 * Reacts to the press itself, without waiting for the release.
 */
#include "services/ButtonHaptick.h"

#include "services/HapticController.h"

void ButtonHaptick::OnPointerDown(const eng::ui::PointerEventData&) { HapticController::UseHaptic(HapticList::ImpactLight); }
