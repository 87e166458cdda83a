#include "flight/FinalExplosionButton.h"

// The button never shows yet, so there is nothing to hide.
void FinalExplosionButton::HiddenButton() {}
