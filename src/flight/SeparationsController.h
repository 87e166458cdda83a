#pragma once
// Throws the rocket's separable pieces away when it blows apart: the skin swaps its intact look for
// its pieces and every enabled piece gets its throw. The final explosion keeps the main body; the
// overheat explosion throws it too.
#include "frame/MonoSingleton.h"

class SeparationsController : public MonoSingleton<SeparationsController> {
public:
    // Separation allowed; at launch it takes the remote switch.
    bool SeparationsEnable = true;

    void Start() override;
    void OnDestroy() override;

    // `full`: every piece, the main body included (the overheat explosion); otherwise the side
    // parts only (the final explosion).
    void SeparationPartsStart(bool full);

    static constexpr const char* kFireExplosion = "FireExplosion";

private:
    void LaunchBegun();
};
