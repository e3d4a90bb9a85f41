/*
 * Checks that renderers share a material until one of them asks for its own, and that the copy is
 * then cut off from the original. material() and materials() replace what a renderer's slots hold
 * with named copies on first access, while sharedMaterial() reads a slot without copying. The
 * later tests cover the values a material returns for unset properties and the shader registry
 * that decides whether it is transparent. Each test creates its TestRuntime first, because objects
 * and registered shaders belong to the running runtime.
 */
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

MeshRenderer* MakeRenderer(const char* name, std::vector<std::shared_ptr<Material>> materials)
{
    auto* r = SceneObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterials(std::move(materials));
    return r;
}

TEST(Material, InstanceChangesOnlyItsRenderer)
{
    engine::testing::TestRuntime rt;
    auto road = std::make_shared<Material>("Lit", "Road");
    MeshRenderer* a = MakeRenderer("A", {road});
    MeshRenderer* b = MakeRenderer("B", {road});

    std::shared_ptr<Material> own = a->material();
    // Stops the test here if no copy was made, since the edits below would then change the shared
    // material itself.
    ASSERT_NE(own, road);
    EXPECT_EQ(own->name, "Road (Instance)");
    EXPECT_EQ(a->material(), own); // copied once
    // The copy takes the slot itself, so even the shared getter returns it and this renderer no
    // longer follows road.
    EXPECT_EQ(a->sharedMaterial(), own);

    own->SetColor(Color(1, 0, 0));
    own->SetMainTextureOffset({0.5f, 0});
    own->EnableKeyword("_EMISSION");
    EXPECT_EQ(road->color(), Color::White());
    EXPECT_EQ(road->mainTextureOffset(), Vector2(0, 0));
    EXPECT_FALSE(road->IsKeywordEnabled("_EMISSION"));
    // Read through sharedMaterial() because material() would give B its own copy and end the
    // sharing that the next block relies on.
    EXPECT_EQ(b->sharedMaterial(), road);

    // A change to the shared material reaches every renderer still sharing it, and not the copy.
    road->EnableKeyword("_NIGHT");
    EXPECT_TRUE(b->sharedMaterial()->IsKeywordEnabled("_NIGHT"));
    EXPECT_FALSE(a->material()->IsKeywordEnabled("_NIGHT"));

    // A new shared material is copied afresh.
    a->SetSharedMaterial(road);
    // This has to come before the material() call below, which would put a new copy in the slot.
    EXPECT_EQ(a->sharedMaterial(), road);
    EXPECT_NE(a->material(), road);
}

TEST(Material, MaterialsCopiesEverySlotOnce)
{
    engine::testing::TestRuntime rt;
    auto body = std::make_shared<Material>("Lit", "Body");
    auto glass = std::make_shared<Material>("Lit", "Glass");
    MeshRenderer* r = MakeRenderer("Car", {body, glass});
    std::vector<std::shared_ptr<Material>> first = r->materials();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->name, "Body (Instance)");
    EXPECT_EQ(first[1]->name, "Glass (Instance)");
    // Compares pointers, so the second call has to return the very same copies, not new ones with
    // equal contents.
    EXPECT_EQ(r->materials(), first);
    // material() is the first slot, and it reuses the copy that materials() already made.
    EXPECT_EQ(r->material(), first[0]);
    // A renderer without slots has nothing to copy and returns null.
    EXPECT_EQ(MakeRenderer("Empty", {})->material(), nullptr);
}

TEST(Material, PropertiesAndDefaults)
{
    engine::testing::TestRuntime rt;
    Material m("Lit");
    EXPECT_EQ(m.color(), Color::White()); // a new material draws untinted
    // Names never set read as neutral values: zero, clear, identity, and a scale of 1 that leaves
    // texture coordinates unchanged.
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(m.GetMatrix("_Missing"), Matrix4x4::Identity());
    EXPECT_EQ(m.GetTextureScale("_Missing"), Vector2(1, 1));
    EXPECT_FALSE(m.HasProperty("_ScanningOffsetY"));

    m.SetFloat("_ScanningOffsetY", -1.2f);
    m.SetInt("_UseHeightFog", 1);
    m.SetVector("_Dir", {1, 2, 3, 4});
    m.SetColor("_BaseColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetMainTexture("Water");
    m.SetMainTextureScale({2, 3});
    // Exact comparison works for these floats because each value is stored and read back without
    // arithmetic.
    EXPECT_EQ(m.GetFloat("_ScanningOffsetY"), -1.2f);
    EXPECT_EQ(m.GetInt("_UseHeightFog"), 1);
    EXPECT_EQ(m.GetVector("_Dir"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.color(), Color(0.1f, 0.2f, 0.3f, 0.4f)); // the main colour is "_BaseColor"
    EXPECT_EQ(m.GetTexture(Material::MAIN_TEXTURE), "Water");
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    EXPECT_TRUE(m.HasProperty("_ScanningOffsetY"));

    m.SetKeyword("_EMISSION", true);
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.SetKeyword("_EMISSION", false);
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(Material, ShaderRegistryGivesTheRenderQueue)
{
    {
        engine::testing::TestRuntime rt;
        EXPECT_EQ(Shader::Find("Effects/Fog"), nullptr);
        Shader::Register("Effects/Fog", Shader::TRANSPARENT_QUEUE);
        const Shader* fog = Shader::Find("Effects/Fog");
        ASSERT_NE(fog, nullptr);
        Material m(*fog);
        EXPECT_EQ(m.shaderName, "Effects/Fog");
        EXPECT_TRUE(m.IsTransparent());
        // Building from a name finds the same registered queue as building from the Shader, and an
        // unregistered name counts as not transparent.
        EXPECT_TRUE(Material("Effects/Fog").IsTransparent());
        EXPECT_FALSE(Material("Unknown").IsTransparent());
    }
    engine::testing::TestRuntime next;
    EXPECT_EQ(Shader::Find("Effects/Fog"), nullptr); // each run registers its own
}

} // namespace
