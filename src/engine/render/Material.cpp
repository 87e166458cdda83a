/*
 * Stores named values in a flat list searched by name and kind, and shares materials through one
 * registry keyed by name. Writes go through Slot, which finds or appends an entry, while reads go
 * through Find and fall back to a fixed value. The registry and the callers hold shared pointers
 * to the same object, so a change made through one holder shows for the others until someone takes
 * a Clone.
 */
#include "engine/render/Material.h"

#include <map>

namespace eng {

// ---------------------------------------------------------------------------------------------
// MaterialProperties

const MaterialProperties::Entry* MaterialProperties::Find(std::string_view name,
                                                          MaterialPropertyKind kind) const {
    for (const Entry& e : m_entries)
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

MaterialProperties::Entry& MaterialProperties::Slot(std::string_view name, MaterialPropertyKind kind) {
    for (Entry& e : m_entries)
        if (e.kind == kind && e.name == name) return e;
    // The reference stays good only until the next append, which may move the entries, so callers
    // write through it at once.
    Entry& e = m_entries.emplace_back();
    e.name = std::string(name);
    e.kind = kind;
    return e;
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    Slot(name, MaterialPropertyKind::Float).floatValue = value;
}
void MaterialProperties::SetColor(std::string_view name, Color value) {
    Slot(name, MaterialPropertyKind::Color).colorValue = value;
}
void MaterialProperties::SetTexture(std::string_view name, std::string_view spriteName) {
    Slot(name, MaterialPropertyKind::Texture).textureValue = std::string(spriteName);
}

float MaterialProperties::GetFloat(std::string_view name) const {
    const Entry* e = Find(name, MaterialPropertyKind::Float);
    return e ? e->floatValue : 0.0f;
}
Color MaterialProperties::GetColor(std::string_view name) const {
    const Entry* e = Find(name, MaterialPropertyKind::Color);
    return e ? e->colorValue : Color::Clear();
}
const std::string& MaterialProperties::GetTexture(std::string_view name) const {
    // Static because the function returns a reference, which must outlive the call when the name
    // is absent.
    static const std::string kNone;
    const Entry* e = Find(name, MaterialPropertyKind::Texture);
    return e ? e->textureValue : kNone;
}

void MaterialProperties::OverrideWith(const MaterialProperties& over) {
    for (const Entry& e : over.m_entries) {
        Entry& mine = Slot(e.name, e.kind);
        // Copies the whole entry; name and kind already match, so only the value changes.
        mine = e;
    }
}

// ---------------------------------------------------------------------------------------------
// Material

namespace {
// Built on first use. The transparent comparator std::less<> lets lookups take a string_view
// without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> registry;
    return registry;
}
}  // namespace

Material::Material(std::string name, std::string shader)
    : m_name(std::move(name)), m_shader(std::move(shader)) {
    m_props.SetColor(kColor, Color::White());
}

std::shared_ptr<Material> Material::Get(std::string_view name, std::string_view shader) {
    auto& reg = Registry();
    auto it = reg.find(name);
    // An existing material is returned as it is: the shader argument counts only when the name is
    // new.
    if (it != reg.end()) return it->second;
    auto m = Make(name, shader);
    reg.emplace(std::string(name), m);
    return m;
}

std::shared_ptr<Material> Material::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it != reg.end() ? it->second : nullptr;
}

std::shared_ptr<Material> Material::Default() {
    return Get("Sprites-Default");
}

std::shared_ptr<Material> Material::Make(std::string_view name, std::string_view shader) {
    return std::make_shared<Material>(std::string(name), std::string(shader));
}

void Material::ClearRegistry() {
    Registry().clear();
}

std::shared_ptr<Material> Material::Clone() const {
    // Copies the properties by value, so later writes to the copy leave the source alone.
    auto copy = std::make_shared<Material>(*this);
    copy->m_name = m_name + " (Instance)";
    copy->m_isInstance = true;
    return copy;
}

bool Material::HasProperty(std::string_view name) const {
    // Matches on name alone, so a float, colour or texture entry will do.
    for (const auto& e : m_props.entries())
        if (e.name == name) return true;
    return false;
}

}  // namespace eng
