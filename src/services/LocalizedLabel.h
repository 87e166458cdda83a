#pragma once
// A label whose text comes from the game's own tables (LocalText) by key, on its first frame.
#include <string>

#include "engine/Component.h"

class LocalizedLabel : public eng::Component {
public:
    // The table key; empty leaves the label as the scene wrote it.
    std::string Key;

    void Start() override;
};
