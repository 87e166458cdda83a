#pragma once
// Throws the rocket's separable pieces away when it blows apart. Only the call the rocket makes is
// here so far; the pieces and their throw come with the separation work.
#include "frame/MonoSingleton.h"

class SeparationsController : public MonoSingleton<SeparationsController> {
public:
    // `full`: every piece, the main body included (the overheat explosion); otherwise the side
    // parts only (the final explosion).
    void SeparationPartsStart(bool full);
};
