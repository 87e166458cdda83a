#pragma once
// The banner backdrop. The game shows no banners, so it hides itself on its first frame and
// nothing shows it again.
#include "frame/MonoSingleton.h"

class AdsFonController : public MonoSingleton<AdsFonController> {
public:
    void SetAdsFon(bool show);
    void Start() override;
};
