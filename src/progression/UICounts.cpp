#include "progression/UICounts.h"

// No main menu yet: nothing to fade.
void UICounts::ChangeUI() {}
