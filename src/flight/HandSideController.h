#pragma once
// The hint of the collect phase: a hand that shows when the phase opens and fades at the next touch.
#include <vector>

#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/ui/Image.h"
#include "frame/MonoSingleton.h"

class HandSideController : public MonoSingleton<HandSideController> {
public:
    // The hint's images that were active on its first frame.
    std::vector<eng::Handle<eng::ui::Image>> _cacheImages;

    void Start() override;
    // Shows the hint (the collect phase opens).
    void ShowHand();
    // Fades the hint out; the object stays active.
    void HiddenHand();
    // The hint's listener to the touch reader: a touch that begins hides it.
    void isTouch(eng::Vec2 pos, bool active);

private:
    void FadeTo(float alpha);
};
