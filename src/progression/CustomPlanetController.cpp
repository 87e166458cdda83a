/*
 * Shows or hides one button by a stored integer, read again at each enabling.
 */
#include "progression/CustomPlanetController.h"

#include "engine/Store.h"

void CustomPlanetController::OnEnable() {
    if (eng::GameObject* box = ButtonBox.Get()) box->SetActive(eng::Store::GetInt(PlanetID) != 0);
}
