/*
 * Plays the button click at volume 0.7 unless muted.
 */
#include "services/PlaySoundWindow.h"

#include "services/SoundController.h"

void PlaySoundWindow::PlaySoundOn() {
    if (!Mute) SoundController::PlaySound(Sounds::Button, 0.7f);
}
