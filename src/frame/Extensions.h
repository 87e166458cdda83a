#pragma once
// Number text, price rounding, count-up text and the scene search used by the singleton base.
#include <vector>

#include "engine/Scene.h"

class Extensions {
public:
    // Every T in the loaded scenes, inactive ones included, in scene and hierarchy order.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        return eng::FindObjectsOfTypeAll<T>();
    }
};
