#include "progression/UICounts.h"

// No main menu yet: nothing to fade.
void UICounts::ChangeUI() {}

// No money label yet: nothing to show.
void UICounts::UpdateTotalScore(bool) {}
