#pragma once
// The click sound of a window button; scene data binds PlaySoundOn to the button's click.
#include "engine/Component.h"

class PlaySoundWindow : public eng::Component {
public:
    // Set in the scene: this button stays silent.
    bool Mute = false;

    void PlaySoundOn();
};
