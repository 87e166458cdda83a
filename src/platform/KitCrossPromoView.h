#pragma once
// The local services kit's cross-promotion view: the kit shows `View` once the device has been
// online for a second of real time (a real kit first loads its promotion from the network) and
// hides it at once when the device goes offline. Sits on the slot that holds the view.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class KitCrossPromoView : public eng::Component {
public:
    static constexpr float kLoadSeconds = 1.0f;

    eng::Handle<eng::GameObject> View;

    void Update() override;

private:
    float m_onlineFor = 0.0f;
};
