#pragma once
// Materials: named float, colour and texture properties that the host's shaders read. A material is
// shared by every renderer that uses it, found by name; a renderer's `material()` makes a private
// copy on first access. A property block overrides some properties for one renderer (or one of its
// material slots) without copying the material.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MathTypes.h"

namespace eng {

enum class MaterialPropertyKind : uint8_t { Float, Color, Texture };

// A small ordered set of named values; float, colour and texture names are separate spaces.
class MaterialProperties {
public:
    struct Entry {
        std::string name;
        MaterialPropertyKind kind = MaterialPropertyKind::Float;
        float floatValue = 0.0f;
        Color colorValue = Color::Clear();
        std::string textureValue;  // a sprite name
    };

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::string_view spriteName);
    bool HasFloat(std::string_view name) const { return Find(name, MaterialPropertyKind::Float) != nullptr; }
    bool HasColor(std::string_view name) const { return Find(name, MaterialPropertyKind::Color) != nullptr; }
    bool HasTexture(std::string_view name) const {
        return Find(name, MaterialPropertyKind::Texture) != nullptr;
    }
    // Absent values read as 0, transparent black and "" (as the shader's unset defaults would).
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    const std::string& GetTexture(std::string_view name) const;

    // Every entry of `over` replaces (or joins) the entry of the same name and kind.
    void OverrideWith(const MaterialProperties& over);
    void Clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* Find(std::string_view name, MaterialPropertyKind kind) const;

private:
    Entry& Slot(std::string_view name, MaterialPropertyKind kind);
    std::vector<Entry> m_entries;
};

class Material {
public:
    // The main colour property, as `color()` reads it.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kDefaultShader = "Sprites/Default";

    // The shared material of this name, made (with "_Color" white) on first use. Shared materials
    // live until the run ends (RenderersReset), so a colour written in one scene carries into the next.
    static std::shared_ptr<Material> Get(std::string_view name, std::string_view shader = kDefaultShader);
    // The shared material of this name, or nullptr.
    static std::shared_ptr<Material> Find(std::string_view name);
    // The material sprite renderers start with ("Sprites-Default").
    static std::shared_ptr<Material> Default();
    // An unshared material (not found by name), for scene code and tests.
    static std::shared_ptr<Material> Make(std::string_view name, std::string_view shader = kDefaultShader);
    // Forgets every shared material (a fresh run); renderers keep the ones they hold.
    static void ClearRegistry();

    // A private copy named "<name> (Instance)", not registered.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return m_name; }
    const std::string& shader() const { return m_shader; }
    bool isInstance() const { return m_isInstance; }

    void SetFloat(std::string_view name, float v) { m_props.SetFloat(name, v); }
    void SetColor(std::string_view name, Color c) { m_props.SetColor(name, c); }
    void SetTexture(std::string_view name, std::string_view spriteName) {
        m_props.SetTexture(name, spriteName);
    }
    float GetFloat(std::string_view name) const { return m_props.GetFloat(name); }
    Color GetColor(std::string_view name) const { return m_props.GetColor(name); }
    const std::string& GetTexture(std::string_view name) const { return m_props.GetTexture(name); }
    bool HasProperty(std::string_view name) const;

    // "_Color".
    Color color() const { return m_props.GetColor(kColor); }
    void SetColor(Color c) { m_props.SetColor(kColor, c); }

    const MaterialProperties& properties() const { return m_props; }

    Material(std::string name, std::string shader);

private:
    std::string m_name;
    std::string m_shader;
    bool m_isInstance = false;
    MaterialProperties m_props;
};

// Per-renderer overrides; read one with Renderer::GetPropertyBlock, change it, write it back with
// Renderer::SetPropertyBlock. A plain value: copying it copies the values.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) { m_props.SetFloat(name, v); }
    void SetColor(std::string_view name, Color c) { m_props.SetColor(name, c); }
    void SetTexture(std::string_view name, std::string_view spriteName) {
        m_props.SetTexture(name, spriteName);
    }
    float GetFloat(std::string_view name) const { return m_props.GetFloat(name); }
    Color GetColor(std::string_view name) const { return m_props.GetColor(name); }
    const std::string& GetTexture(std::string_view name) const { return m_props.GetTexture(name); }
    bool HasFloat(std::string_view name) const { return m_props.HasFloat(name); }
    bool HasColor(std::string_view name) const { return m_props.HasColor(name); }
    bool isEmpty() const { return m_props.empty(); }
    void Clear() { m_props.Clear(); }
    const MaterialProperties& properties() const { return m_props; }

private:
    MaterialProperties m_props;
};

}  // namespace eng
