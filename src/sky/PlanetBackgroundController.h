#pragma once
// The next planet in the background: placed a share of the way from the space line to the height
// at which it opens, it slides down the screen from its first visibility so that it stands
// D + 8.375 below the camera when the camera reaches that height (D: its offset when it came into
// view, less 10).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"

class PlanetBackgroundController : public eng::Component {
public:
    float _startPos = 0.0f;
    float _endPos = 0.0f;
    bool _enable = false;
    eng::Handle<eng::GameObject> _followObject;
    eng::Vec3 _position;
    float _deltaSpace = 0.0f;
    float _diferrent = 0.0f;

    // The planet's height for the camera at height a, entry offset d, start and end heights.
    static float SlideY(float a, float d, float startPos, float endPos);

    void Start() override;
    void LateUpdate() override;
    void SetData();
    void OnVisible();
    void LaunchBegan();
    void Slide();
};
