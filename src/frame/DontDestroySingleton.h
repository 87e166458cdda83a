#pragma once
// Marks the object of the services kit's singleton as persistent across scene loads when the kit
// sets it up.
#include "platform/KitSingleton.h"

class DontDestroySingleton : public KitSingleton<DontDestroySingleton> {
protected:
    void Init() override;
};
