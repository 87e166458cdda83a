/*
 * Checks how materials are shared, copied and overridden. Materials are looked up by name in a
 * store that lasts across scene loads, and renderers point at them until a call to material()
 * gives a renderer its own copy. Property blocks change single values for a renderer or one of its
 * slots and leave the material alone. ResolvedProperties shows the outcome of these layers: slot
 * block first, then the renderer-wide block, then the material.
 */
#include "engine/render/Material.h"

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"

namespace eng::test {
namespace {

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, SharedMaterialsAreFoundByNameAndSurviveSceneLoadsNotRuns) {
    auto sky = Material::Get("Sky");
    EXPECT_EQ(Material::Get("Sky"), sky);
    EXPECT_EQ(Material::Find("Sky"), sky);
    EXPECT_EQ(Material::Find("Nope"), nullptr);
    EXPECT_EQ(sky->color(), Color::White()) << "a fresh material is untinted";
    sky->SetColor("_Color2", Color::Hex(0x3366ff));
    SceneManager::Register("A", [] { GameObject::Create("x"); });
    SceneManager::LoadScene("A");
    Frames(1);
    EXPECT_EQ(Material::Find("Sky")->GetColor("_Color2"), Color::Hex(0x3366ff));
    // The local sky pointer still holds the material across the restart, so the null result below
    // means the name store itself was emptied, not that the last user let go.
    Engine::Shutdown();
    Engine::Init(EngineConfig{1080, 1920, 1234});
    EXPECT_EQ(Material::Find("Sky"), nullptr) << "a fresh run starts without materials";
}

TEST_F(MaterialTest, RendererMaterialCopiesOnFirstAccessSharedMaterialDoesNot) {
    auto shared = Material::Get("Glow");
    shared->SetFloat("_SpriteFade", 1.0f);
    auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Writing through sharedMaterial reaches every user.
    a->sharedMaterial()->SetFloat("_SpriteFade", 0.5f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_SpriteFade"), 0.5f);

    // material() makes a private copy once; the shared one and the other renderer are untouched.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own) << "only the first access copies";
    EXPECT_TRUE(own->isInstance());
    EXPECT_EQ(own->name(), "Glow (Instance)");
    own->SetColor(Color::Clear());
    own->SetFloat("_SpriteFade", 0.0f);
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_SpriteFade"), 0.5f);
    EXPECT_EQ(a->sharedMaterial().get(), own) << "after the copy the renderer's material is its own";
    // This write comes after the copy, so a keeps its own 0 and does not pick up 0.25.
    shared->SetFloat("_SpriteFade", 0.25f);
    EXPECT_FLOAT_EQ(a->ResolvedProperties(0).GetFloat("_SpriteFade"), 0.0f);

    // Giving a shared material again ends the private copy.
    a->SetSharedMaterial(shared);
    // Reading 0.25 here shows the slot follows the shared material again; the private copy's 0 no
    // longer counts.
    EXPECT_FLOAT_EQ(a->ResolvedProperties(0).GetFloat("_SpriteFade"), 0.25f);
}

TEST_F(MaterialTest, PropertyBlocksOverrideOneSlotWithoutCopyingTheMaterial) {
    auto body = Material::Get("Body");
    auto glass = Material::Get("Glass");
    body->SetColor("_BaseColor", Color::White());
    body->SetFloat("_Metallic", 0.1f);
    glass->SetFloat("_Metallic", 0.9f);
    auto* r = GameObject::Create("skin")->AddComponent<SpriteRenderer>();
    // The position in the list is the slot number: body is slot 0 and glass is slot 1.
    r->SetSharedMaterials({body, glass});
    ASSERT_EQ(r->materialCount(), 2u);

    // Read, change, write back, slot by slot.
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const Color colors[] = {red, blue};
    const float metallic[] = {0.7f, 0.3f};
    for (size_t i = 0; i < 2; ++i) {
        MaterialPropertyBlock block;
        // Setting a block replaces the slot's whole block, as the empty one at the end of this
        // test shows. Reading it first is what keeps values that are already there; here there are
        // none yet, so the block comes back empty.
        r->GetPropertyBlock(block, i);
        EXPECT_TRUE(block.isEmpty());
        block.SetColor("_BaseColor", colors[i]);
        block.SetFloat("_Metallic", metallic[i]);
        r->SetPropertyBlock(block, i);
    }
    MaterialPropertyBlock readBack;
    r->GetPropertyBlock(readBack, 1);
    EXPECT_EQ(readBack.GetColor("_BaseColor"), blue);
    EXPECT_FLOAT_EQ(readBack.GetFloat("_Metallic"), 0.3f);
    EXPECT_FALSE(r->HasPropertyBlock()) << "the renderer-wide block is separate";

    const MaterialProperties p0 = r->ResolvedProperties(0), p1 = r->ResolvedProperties(1);
    EXPECT_EQ(p0.GetColor("_BaseColor"), red);
    EXPECT_FLOAT_EQ(p0.GetFloat("_Metallic"), 0.7f);
    EXPECT_EQ(p1.GetColor("_BaseColor"), blue);
    EXPECT_FLOAT_EQ(p1.GetFloat("_Metallic"), 0.3f);
    // Neither block sets _Color, and glass was not given one either, so this is the white a fresh
    // material starts with.
    EXPECT_EQ(p1.GetColor("_Color"), Color::White()) << "untouched properties come from the material";
    EXPECT_FLOAT_EQ(body->GetFloat("_Metallic"), 0.1f) << "the shared material is untouched";
    // Without a slot number sharedMaterial() returns the material of slot 0.
    EXPECT_EQ(r->sharedMaterial(), body);

    // The renderer-wide block sits under the slot blocks.
    MaterialPropertyBlock wide;
    wide.SetFloat("_Metallic", 0.5f);
    wide.SetFloat("_SpriteFade", 0.2f);
    r->SetPropertyBlock(wide);
    // Slot 0 sets _Metallic itself, so its 0.7 beats the wide 0.5. It says nothing about
    // _SpriteFade, so the wide 0.2 comes through.
    EXPECT_FLOAT_EQ(r->ResolvedProperties(0).GetFloat("_Metallic"), 0.7f);
    EXPECT_FLOAT_EQ(r->ResolvedProperties(0).GetFloat("_SpriteFade"), 0.2f);

    // A slot that does not exist is refused; an empty block removes the override.
    LogCapture log;
    // With two materials the valid slots are 0 and 1, so 2 is the first one out of range.
    r->SetPropertyBlock(wide, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "slot 2"));
    r->SetPropertyBlock(MaterialPropertyBlock(), 0);
    EXPECT_FALSE(r->HasPropertyBlock(0));
    // With the slot block gone the next layer shows: the wide 0.5, which still covers body's own
    // 0.1.
    EXPECT_FLOAT_EQ(r->ResolvedProperties(0).GetFloat("_Metallic"), 0.5f);
}

TEST_F(MaterialTest, PropertiesKeepFloatColourAndTextureNamesApart) {
    MaterialProperties p;
    p.SetFloat("_Main", 2.0f);
    p.SetColor("_Main", Color::Black());
    p.SetTexture("_Main", "planet_3");
    p.SetFloat("_Main", 3.0f);
    // A value is found by its name and its kind together. Four writes leave three entries because
    // the second float replaces the first, while the colour and the texture of the same name stay.
    EXPECT_EQ(p.entries().size(), 3u);
    EXPECT_FLOAT_EQ(p.GetFloat("_Main"), 3.0f);
    EXPECT_EQ(p.GetColor("_Main"), Color::Black());
    EXPECT_EQ(p.GetTexture("_Main"), "planet_3");
    // A missing name reads as zero, clear or an empty string, so a getter's result alone does not
    // tell a missing value from one set to that.
    EXPECT_FLOAT_EQ(p.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(p.GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(p.GetTexture("_Missing"), "");
}

}  // namespace
}  // namespace eng::test
