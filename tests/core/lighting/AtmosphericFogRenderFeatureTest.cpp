/*
 * Follows one fog feature from its creation to its deactivation by watching the full-screen pass
 * it keeps in the render settings. The pass is queued at once, but without a registered shader it
 * has no material and PreparePasses leaves it out. After the registration and one more frame it
 * has a material, which PreparePasses fills from the settings and the camera.
 */
#include "core/lighting/AtmosphericFogRenderFeature.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

using Nimbo::AtmosphericFogRenderFeature;

TEST(AtmosphericFogRenderFeature, QueuesItsPassAfterTheTransparentsOnceTheShaderIsKnown)
{
    engine::testing::TestRuntime rt;
    engine::RenderSettings& rs = rt.runtime().renderSettings();
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    // Away from the origin the camera matrix differs from the identity, so an _InverseView that
    // was not filled in would be noticed.
    cameraObject->transform().SetPosition({1, 2, 3});
    auto* camera = cameraObject->AddComponent<engine::Camera>();

    auto* fog = engine::SceneObject::Create("Lighting")->AddComponent<AtmosphericFogRenderFeature>();
    fog->settings.useHeightFog = true;
    fog->settings.fogDensity = 0.02f;
    ASSERT_EQ(rs.fullScreenPasses.size(), 1u);
    EXPECT_TRUE(rs.fullScreenPasses[0].name.starts_with("AtmosphericFog#"));
    EXPECT_EQ(rs.fullScreenPasses[0].order, 500);
    EXPECT_FALSE(fog->pass()->material) << "no fog shader: the pass draws nothing";
    EXPECT_TRUE(rs.PreparePasses(*camera).empty());

    engine::Shader::Register(AtmosphericFogRenderFeature::SHADER_NAME, engine::Shader::TRANSPARENT_QUEUE);
    rt.Step();
    const auto due = rs.PreparePasses(*camera);
    ASSERT_EQ(due.size(), 1u);
    const engine::Material& m = *due[0]->material;
    EXPECT_EQ(m.shaderName, "Nimbo/AtmosphericFog");
    EXPECT_FLOAT_EQ(m.GetFloat("_FogDensity"), 0.02f);
    EXPECT_EQ(m.GetInt("_UseHeightFog"), 1);
    // The test does not set this height; 30 is the default of the settings.
    EXPECT_FLOAT_EQ(m.GetFloat("_FogHeightEnd"), 30.0f);
    EXPECT_EQ(m.GetColor("_SunColor"), fog->settings.sunColor);
    EXPECT_EQ(m.GetMatrix("_InverseView"), camera->cameraToWorldMatrix());

    fog->settings.useHeightFog = false; // shared with the pass, seen at the next frame
    // The result can be ignored: due still holds the same pass, and the call updates its material
    // without a frame in between.
    rs.PreparePasses(*camera);
    EXPECT_EQ(due[0]->material->GetInt("_UseHeightFog"), 0);

    fog->gameObject().SetActive(false);
    EXPECT_TRUE(rs.fullScreenPasses.empty());
}
