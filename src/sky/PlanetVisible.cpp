/*
 * Picks the picture by using the current stage as an index into the sprite list; a stage outside
 * the list hides both images instead. Coming into view later turns the placeholder off and passes
 * the event to the controller.
 */
#include "sky/PlanetVisible.h"

#include "data/SaveManager.h"
#include "engine/GameObject.h"

void PlanetVisible::Start() {
    const int32_t stage = SaveManager::GetCurrentWipe();
    if (stage >= 0 && static_cast<size_t>(stage) < Planets.size()) {
        if (eng::SpriteRenderer* planet = ImagePlanet.Get())
            planet->SetSprite(Planets[static_cast<size_t>(stage)]);
        return;
    }
    if (eng::SpriteRenderer* white = ImageWhite.Get()) white->gameObject()->SetActive(false);
    if (eng::SpriteRenderer* planet = ImagePlanet.Get()) planet->gameObject()->SetActive(false);
}

void PlanetVisible::OnBecameVisible() {
    if (eng::SpriteRenderer* white = ImageWhite.Get()) white->SetEnabled(false);
    if (PlanetBackgroundController* controller = Controller.Get()) controller->OnVisible();
}
