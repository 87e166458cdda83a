#pragma once
// The floating "+16$" a caught coin leaves behind. It sinks a little each physics step until its
// animation ends in Despawn; nothing else takes it back.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

class ScoreLabel : public eng::Component {
public:
    eng::Handle<eng::ui::Text> TextLabel;

    // "+" then the count in plain digits, then "$".
    void SetLabel(int64_t count);
    // Back to the pool; called by the label's animation when it ends.
    void Despawn();

    void FixedUpdate() override;
};
