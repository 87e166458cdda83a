#pragma once
// Colours a renderer's material slots through per-slot property blocks on its first frame, so
// pieces that share one lit material still get their own colour and shine.
#include <vector>

#include "engine/Component.h"
#include "sky/MaterialBlock.h"

class MaterialPropertyBlock : public eng::Component {
public:
    static constexpr const char* kBaseColor = "_BaseColor";
    static constexpr const char* kMetallic = "_Metallic";

    // One entry per material slot, in slot order.
    std::vector<MaterialBlock> Materials;

    void Start() override;
    void SetColor();
};
