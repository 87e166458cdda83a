#pragma once
// Sits on the services kit's cross-promotion view and tells the container (the CrossPromoController
// on the parent of Main's parent) when the view is shown and when it goes away. "Shown" is
// reported 0.3 s of scaled time after the view is enabled, so a view that flickers on and off
// never fades the container in.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class CrossPromoController;

class isShowPromo : public eng::Component {
public:
    eng::Handle<eng::GameObject> Main;

    void OnEnable() override;
    void OnDisable() override;

private:
    CrossPromoController* Container() const;
};
