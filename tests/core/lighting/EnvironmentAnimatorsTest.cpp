/*
 * Checks the looping environment animations: light intensity and colour, the texture offset of a
 * river, and material colours. The components run tween loops built from their own fields, and a
 * light's loop can be found by an id made from the component and a label. Tests let time pass and
 * read the animated value, or kill a loop by its id to learn whether it was running. The fields
 * have to be filled before the loop starts, so they are set before the first frame or while the
 * object is inactive.
 */
#include "core/lighting/EnvironmentLoop.h"
#include "core/lighting/LightController.h"
#include "core/lighting/MaterialColorGradient.h"
#include "core/lighting/RiverMaterialAnim.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::testing::TestRuntime;

// Intensity equals the phase, so the light shows where its cycle is.
LightController* Lamp(const char* name, float startPercent, float animTime)
{
    engine::SceneObject* object = engine::SceneObject::Create(name);
    // While the object is inactive the controller cannot start its loop with fields that are still
    // unset.
    object->SetActive(false);
    auto* light = object->AddComponent<engine::Light>();
    // The curve yields 0 to 1, so an intensity still at -1 proves that no loop has touched the
    // light.
    light->intensity = -1.0f;
    auto* lamp = object->AddComponent<LightController>();
    lamp->lightSelf = light;
    lamp->startPercent = startPercent;
    lamp->animTime = animTime;
    lamp->curveIntensity = engine::AnimationCurve({{0, 0}, {1, 1}});
    object->SetActive(true);
    return lamp;
}

float Intensity(const LightController* lamp)
{
    return lamp->lightSelf->intensity;
}

// The materials keep the order of the names, so tests can address them by index. They differ in
// name alone.
engine::MeshRenderer* Painted(std::vector<const char*> materialNames)
{
    auto* renderer = engine::SceneObject::Create("River")->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const char* name : materialNames)
        materials.push_back(std::make_shared<engine::Material>("Lit", name));
    renderer->SetSharedMaterials(materials);
    return renderer;
}

} // namespace

TEST(LightController, PhaseStartsAtItsShareAndWrapsWithinOneCycle)
{
    TestRuntime rt;
    LightController* lamp = Lamp("Lamp", 0.3f, 1.0f);
    lamp->gradientColor = engine::Gradient({{0, engine::Color::Black()}, {1, engine::Color::White()}});
    // From a start share of 0.3, 0.4 s of a one-second cycle leads to 0.7. Another 0.4 s makes
    // 1.1, which wraps to 0.1, and 0.5 s more gives 0.6. The tolerance of 0.05 leaves room for the
    // frame steps.
    rt.RunFor(0.4);
    EXPECT_NEAR(Intensity(lamp), 0.7f, 0.05f);
    EXPECT_NEAR(lamp->lightSelf->color.r, 0.7f, 0.05f) << "the colour follows the same phase";
    rt.RunFor(0.4);
    EXPECT_NEAR(Intensity(lamp), 0.1f, 0.05f) << "past 1 the phase starts again at 0";
    rt.RunFor(0.5);
    EXPECT_NEAR(Intensity(lamp), 0.6f, 0.05f) << "the cycle starts over endlessly";
}

TEST(LightController, EachLoopHasItsOwnIdAndEndsWithItsOwnerOnly)
{
    TestRuntime rt;
    LightController* first = Lamp("First", 0.0f, 1.0f);
    LightController* second = Lamp("Second", 0.0f, 1.0f);
    EXPECT_NE(EnvironmentLoop::IdOf(*first, LightController::LOOP_LABEL),
              EnvironmentLoop::IdOf(*second, LightController::LOOP_LABEL));
    rt.RunFor(0.3);
    engine::Destroy(&first->gameObject());
    rt.Step();
    // KillById returns how many loops it ended, so 1 means that this one was still running after
    // the first light was destroyed.
    EXPECT_EQ(engine::Tween::KillById(EnvironmentLoop::IdOf(*second, LightController::LOOP_LABEL)), 1)
        << "the other light's loop still runs";

    LightController* third = Lamp("Third", 0.0f, 1.0f);
    rt.RunFor(0.2);
    // The id and the light are fetched while the controller still exists, since neither can be
    // reached through it afterwards.
    const std::string id = EnvironmentLoop::IdOf(*third, LightController::LOOP_LABEL);
    engine::Light* light = third->gameObject().GetComponent<engine::Light>();
    engine::Destroy(third); // the component alone, its object stays
    rt.Step();
    const float before = light->intensity;
    EXPECT_EQ(engine::Tween::KillById(id), 0);
    rt.RunFor(0.3);
    EXPECT_FLOAT_EQ(light->intensity, before);
}

TEST(EnvironmentLoop, CycleOfZeroOrBadLengthIsRefusedByName)
{
    // NaN needs its own row: it compares false with everything, so a plain check for zero or less
    // would let it through.
    for (float length : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(length);
        // A new runtime for each length starts with its own log, so an error from an earlier
        // length cannot satisfy the check.
        TestRuntime rt;
        LightController* lamp = Lamp("StreetLamp", 0.0f, length);
        rt.RunFor(0.5);
        EXPECT_FLOAT_EQ(Intensity(lamp), -1.0f) << "the light is left alone";
        EXPECT_TRUE(
            rt.log().Contains("'StreetLamp': ChangeLight: animTime must be above 0 seconds", engine::LogLevel::Error));
        EXPECT_EQ(engine::Tween::KillById(EnvironmentLoop::IdOf(*lamp, LightController::LOOP_LABEL)), 0);
    }
}

TEST(RiverMaterialAnim, ScrollsTheLastMatchingMaterialAndKeepsItsVerticalOffset)
{
    TestRuntime rt;
    // "Water" also matches the start of "WaterFoam", so there are two candidates and the later
    // one, at index 2, is expected to move.
    engine::MeshRenderer* renderer = Painted({"Water", "Bank", "WaterFoam"});
    renderer->sharedMaterials()[2]->SetMainTextureOffset({0.0f, 0.25f});
    auto* river = renderer->gameObject().AddComponent<RiverMaterialAnim>();
    river->meshRenderer = renderer;
    river->materialsName = "Water";
    river->animTime = 2.0f;
    river->offsetStartNum = 0.0f;
    river->offsetEndNum = 1.0f;
    // One second is half of the two-second cycle, so the offset stands halfway between 0 and 1.
    rt.RunFor(1.0);
    // The vertical offset was set on the shared material but is read from materials(), so the 0.25
    // also shows that it carried over.
    const auto& own = renderer->materials();
    EXPECT_NEAR(own[2]->mainTextureOffset().x, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(own[2]->mainTextureOffset().y, 0.25f);
    EXPECT_FLOAT_EQ(own[0]->mainTextureOffset().x, 0.0f) << "only the last match scrolls";

    // No name matches here, so the component has nothing to scroll and must leave the material as
    // it is.
    engine::MeshRenderer* road = Painted({"Road"});
    auto* dry = road->gameObject().AddComponent<RiverMaterialAnim>();
    dry->meshRenderer = road;
    dry->materialsName = "Water";
    rt.RunFor(0.5);
    EXPECT_FLOAT_EQ(dry->meshRenderer->materials()[0]->mainTextureOffset().x, 0.0f);
}

TEST(MaterialColorGradient, MatchesInNameOrderAndAnimatesOnlyThoseWithAGradient)
{
    TestRuntime rt;
    engine::MeshRenderer* renderer = Painted({"GlassRed", "Glass", "Frame"});
    auto* colours = renderer->gameObject().AddComponent<MaterialColorGradient>();
    colours->meshRenderer = renderer;
    // The order of these names decides the order of the animated list, not the order on the
    // renderer: Frame sits last there but comes first here. Gradients are then paired by place in
    // that list, red with the first and green with the second.
    colours->materialsName = {"Frame", "Glass"};
    colours->animTime = 1.0f;
    colours->gradient = {engine::Gradient({{0, engine::Color(0, 0, 0, 1)}, {1, engine::Color(1, 0, 0, 1)}}),
                         engine::Gradient({{0, engine::Color(0, 0, 0, 1)}, {1, engine::Color(0, 1, 0, 1)}})};
    rt.RunFor(0.5);
    const auto& animated = colours->animatedMaterials();
    ASSERT_EQ(animated.size(), 3u);
    EXPECT_EQ(animated[0], renderer->materials()[2]) << "Frame first, then both glasses";
    EXPECT_NEAR(animated[0]->color().r, 0.5f, 0.05f);
    EXPECT_NEAR(animated[1]->color().g, 0.5f, 0.05f);
    EXPECT_EQ(animated[2]->color(), engine::Color::White()) << "no third gradient";
}
