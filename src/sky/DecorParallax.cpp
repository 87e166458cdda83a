/*
 * Each piece that comes into view overwrites the shared layer's yRatio, so the latest one decides
 * the vertical movement of the whole layer.
 */
#include "sky/DecorParallax.h"

#include "engine/GameObject.h"
#include "sky/DecorParallaxController.h"
#include "sky/ParallaxController.h"

void DecorParallax::OnBecameVisible() {
    if (!ParallaxController::Single()->ParallaxEnable()) return;
    DecorParallaxController* decor = DecorParallaxController::Single();
    transform().SetParent(&decor->transform(), true);
    if (ParallaxLayer* layer = decor->layer.Get()) layer->yRatio = YRatio;
}
