#pragma once
// The trail holder of a rocket skin: at launch it shows the one trail the reward toggles choose
// (index 0 the default trail, 1 and 2 the reward trails) and keeps its own horizontal scale, the
// trail's full width, for the exhaust effect.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class TrailContoller : public eng::Component {
public:
    // False: the trails stay as the scene has them.
    bool isChange = true;
    std::vector<eng::Handle<eng::GameObject>> TrailsList;
    float _parentXSize = 0.0f;

    // The holder's local x scale, read once and kept (read again while it is 0).
    float ParentXSize();
    // Which trail the stored toggles choose: the first reward trail wins when both are on.
    static int ChosenTrail();

    void OnEnable() override;
    void OnDisable() override;
    void ChangeTail();
};
