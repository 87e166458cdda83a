#pragma once
// Base of everything the host draws: sprites, particles, trails, lines. A renderer carries its
// sorting (layer, then order in layer), its material slots with optional per-slot property blocks,
// and its world bounds, from which the engine works out whether any camera sees it.
//
// Visibility: once per frame, after the late hooks, every renderer whose bounds meet the view of
// any enabled camera on an active object counts as visible. When that changes, every live component
// of the renderer's object (enabled or not) gets OnBecameVisible or OnBecameInvisible. A renderer
// that is disabled, whose object is deactivated, that has nothing to draw, or that is being
// destroyed counts as not visible, so it gets OnBecameInvisible at that frame's pass if it was seen.
// Notices never arrive in the middle of SetActive or SetEnabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace eng {

// Named sorting layers, drawn back to front in the order given. "Default" always exists.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";
    // Replaces the layer list; "Default" joins at the front when the list lacks it.
    static void Set(const std::vector<std::string>& backToFront);
    // Position of the layer in draw order, or -1 for an unknown name.
    static int Value(std::string_view name);
    static bool Exists(std::string_view name) { return Value(name) >= 0; }
    static const std::vector<std::string>& Names();
    // Back to just "Default" (a fresh run).
    static void Reset();
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // World-space box this renderer covers now.
    virtual Bounds bounds() const = 0;
    // False when there is nothing to draw (a sprite renderer without a sprite); such a renderer is
    // never visible and is left out of the draw list.
    virtual bool HasContent() const { return true; }

    // Seen by a camera at the last visibility pass.
    bool isVisible() const { return m_isVisible; }

    const std::string& sortingLayerName() const { return m_sortingLayer; }
    // Unknown names are logged and the renderer stays on its current layer.
    void SetSortingLayerName(std::string_view name);
    int sortingLayerValue() const;
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // --- materials; every renderer starts with one slot holding Material::Default() ---
    size_t materialCount() const { return m_slots.size(); }
    // Slot 0's material as it stands (a private copy once `material()` made one). Never copies.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    // Replaces all slots; property blocks of slots that remain are kept.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0's private copy, made from the shared material on first access; later changes to the
    // shared material no longer reach this renderer. nullptr when the slot holds no material.
    Material* material() { return materialAt(0); }
    Material* materialAt(size_t slot);
    // Private copies of every slot.
    std::vector<Material*> materials();

    // --- property blocks: the renderer-wide one, and one per material slot ---
    bool HasPropertyBlock() const { return !m_block.isEmpty(); }
    bool HasPropertyBlock(size_t slot) const;
    // Copies the stored block into `dest` (cleared first; left empty when none is stored).
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = m_block; }
    void GetPropertyBlock(MaterialPropertyBlock& dest, size_t slot) const;
    // Stores a copy of `block`; an empty block removes the override. Slots past the last material
    // are logged and ignored.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_block = block; }
    void SetPropertyBlock(const MaterialPropertyBlock& block, size_t slot);

    // What the host draws slot `slot` with: the material's properties, overridden by the
    // renderer-wide block, overridden by the slot's block.
    MaterialProperties ResolvedProperties(size_t slot) const;

private:
    friend struct RenderAccess;
    struct Slot {
        std::shared_ptr<Material> material;
        bool instanced = false;
        MaterialPropertyBlock block;
    };
    std::vector<Slot> m_slots;
    MaterialPropertyBlock m_block;
    std::string m_sortingLayer{SortingLayers::kDefault};
    int m_sortingOrder = 0;
    bool m_isVisible = false;
    size_t m_registryIndex = 0;
};

}  // namespace eng
