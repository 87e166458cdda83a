/*
 * Writes colour and metallic for each slot listed in Materials, and does nothing when the object
 * has no renderer.
 */
#include "sky/MaterialPropertyBlock.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

void MaterialPropertyBlock::Start() {
    SetColor();
}

void MaterialPropertyBlock::SetColor() {
    eng::Renderer* renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    for (size_t i = 0; i < Materials.size(); ++i) {
        eng::MaterialPropertyBlock block;
        // Read back first so that other properties already set on the slot survive the write.
        renderer->GetPropertyBlock(block, i);
        block.SetColor(kBaseColor, Materials[i].ColorShader);
        block.SetFloat(kMetallic, Materials[i].Metallic);
        renderer->SetPropertyBlock(block, i);
    }
}
