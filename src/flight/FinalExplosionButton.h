#pragma once
// The final-explosion offer's button that travels with the rocket. Only the hide the rocket calls
// is here so far; the offer and its video come with the final-explosion work.
#include "frame/MonoSingleton.h"

class FinalExplosionButton : public MonoSingleton<FinalExplosionButton> {
public:
    // Hides the button; nothing when it is not showing.
    void HiddenButton();
};
