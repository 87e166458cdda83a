#pragma once
// A decor piece placed at random on its first frame: it shows by chance, moves a little, and space
// pieces are pulled down in worlds whose space line is low; ground pieces near the space line hide.
#include "engine/Component.h"

class RandomizeDecor : public eng::Component {
public:
    // The piece belongs to the space part of the sky (else to the ground part).
    bool isSpace = false;

    void Start() override;
};
