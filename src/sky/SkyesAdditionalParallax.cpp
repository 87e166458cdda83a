#include "sky/SkyesAdditionalParallax.h"

#include "engine/GameObject.h"
#include "flight/MainObject.h"
#include "sky/ParallaxController.h"

void SkyesAdditionalParallax::Start() {
    MainObject::LaunchBeganAction.Add(this, &SkyesAdditionalParallax::LaunchBegan);
}

void SkyesAdditionalParallax::LaunchBegan() {
    // It stays subscribed: the event is raised once per scene.
    if (!ParallaxController::Single()->ParallaxEnable()) gameObject()->SetActive(false);
}
