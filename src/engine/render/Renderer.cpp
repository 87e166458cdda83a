/*
 * Keeps the list of sorting layers and the state common to all renderers: registration, layer,
 * materials and property blocks. A renderer stores its layer by name and looks up the number on
 * request, so replacing the layer list reorders existing renderers at once. Each material slot
 * holds a shared material until materialAt swaps in a private clone. ResolvedProperties then lays
 * the property blocks over whichever material the slot holds.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/RenderInternal.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// SortingLayers

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{std::string(SortingLayers::kDefault)};
    return names;
}
}  // namespace

// The position in the final list is the draw order. {"Sky", "Sky", "Ship"} logs the second "Sky"
// and gives Default 0, Sky 1, Ship 2; a list that names "Default" itself keeps it where it stands.
void SortingLayers::Set(const std::vector<std::string>& backToFront) {
    std::vector<std::string> names;
    for (const std::string& n : backToFront) {
        if (n.empty() || std::find(names.begin(), names.end(), n) != names.end()) {
            Log::Warning("Sorting layer '" + n + "' is empty or listed twice; ignored");
            continue;
        }
        names.push_back(n);
    }
    if (std::find(names.begin(), names.end(), kDefault) == names.end())
        names.insert(names.begin(), std::string(kDefault));
    LayerNames() = std::move(names);
}

int SortingLayers::Value(std::string_view name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& SortingLayers::Names() {
    return LayerNames();
}

// Renderers that still name another layer keep that name and draw with the default layer.
void SortingLayers::Reset() {
    LayerNames() = {std::string(kDefault)};
}

// ---------------------------------------------------------------------------------------------
// Renderer

Renderer::Renderer() {
    // The slot starts as not instanced, so the first materialAt call clones the default material
    // rather than handing it out for editing.
    m_slots.push_back(Slot{Material::Default(), false, {}});
    m_registryIndex = render_detail::RegisterRenderer(this);
}

Renderer::~Renderer() {
    render_detail::UnregisterRenderer(m_registryIndex, this);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    if (!SortingLayers::Exists(name)) {
        Log::Error("Unknown sorting layer '" + std::string(name) + "'; the renderer keeps layer '" +
                       m_sortingLayer + "'",
                   this);
        return;
    }
    m_sortingLayer = std::string(name);
}

int Renderer::sortingLayerValue() const {
    // A layer list replaced after the renderer chose its layer may no longer hold it: draw it with
    // the default layer rather than drop it.
    const int v = SortingLayers::Value(m_sortingLayer);
    // The second lookup always succeeds, because Set and Reset both keep "Default" in the list.
    return v >= 0 ? v : SortingLayers::Value(SortingLayers::kDefault);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_slots.empty() ? nullptr : m_slots[0].material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // SetSharedMaterials with an empty list leaves no slots, so slot 0 may have to be made again.
    if (m_slots.empty()) m_slots.emplace_back();
    m_slots[0].material = std::move(material);
    // Marks the new material as shared, so the next materialAt clones it afresh. The slot's
    // property block stays.
    m_slots[0].instanced = false;
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(m_slots.size());
    // Empty slots are copied as null, which keeps each index equal to its slot number.
    for (const Slot& s : m_slots) out.push_back(s.material);
    return out;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Shrinking discards the property blocks of the slots cut off: going from 3 slots to 2 and
    // back to 3 leaves the third with an empty block.
    m_slots.resize(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        m_slots[i].material = std::move(materials[i]);
        m_slots[i].instanced = false;
    }
}

// The clone replaces the slot's material, so sharedMaterial() returns it from then on and later
// calls give the same pointer. The slot owns it; callers must not delete it.
Material* Renderer::materialAt(size_t slot) {
    if (slot >= m_slots.size()) return nullptr;
    Slot& s = m_slots[slot];
    if (!s.material) return nullptr;
    if (!s.instanced) {
        s.material = s.material->Clone();
        s.instanced = true;
    }
    return s.material.get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(m_slots.size());
    // Slots without a material give nullptr entries.
    for (size_t i = 0; i < m_slots.size(); ++i) out.push_back(materialAt(i));
    return out;
}

bool Renderer::HasPropertyBlock(size_t slot) const {
    return slot < m_slots.size() && !m_slots[slot].block.isEmpty();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& dest, size_t slot) const {
    if (slot < m_slots.size())
        dest = m_slots[slot].block;
    else
        dest.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, size_t slot) {
    if (slot >= m_slots.size()) {
        Log::Error("Property block for material slot " + std::to_string(slot) + " of a renderer with " +
                       std::to_string(m_slots.size()) + " slot(s); ignored",
                   this);
        return;
    }
    m_slots[slot].block = block;
}

// Later layers win. If the material, the renderer-wide block and the slot's block all set
// "_Color", the slot's value is used. For a slot past the end, only the renderer-wide block
// counts.
MaterialProperties Renderer::ResolvedProperties(size_t slot) const {
    MaterialProperties out;
    if (slot < m_slots.size() && m_slots[slot].material) out = m_slots[slot].material->properties();
    out.OverrideWith(m_block.properties());
    if (slot < m_slots.size()) out.OverrideWith(m_slots[slot].block.properties());
    return out;
}

}  // namespace eng
