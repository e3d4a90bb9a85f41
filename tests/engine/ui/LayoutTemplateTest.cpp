/*
 * Instantiates broken layout files from a fixture folder and checks how each is refused. A call
 * has to return null, leave the canvas childless and the scene's object count unchanged, and log a
 * single error with the expected fragments. One runtime and one canvas serve the whole table, so
 * the captured log is cleared before each case.
 */
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace engine::testing;

namespace {

// The folder is found from this source's own path, so tests/engine/ui leads to tests/data/assets.
// The path is tidied as text, without looking at the disk.
TestRuntimeOptions FixtureAssets()
{
    TestRuntimeOptions options;
    options.assetsDir =
        (std::filesystem::path(__FILE__).parent_path() / "../../data/assets").lexically_normal().string();
    return options;
}

} // namespace

// A screen's layout with a mistake in it is refused whole: one error names the layout file and where in
// it the mistake is, and nothing of it is left under the canvas.
TEST(LayoutTemplate, ABadLayoutIsOneErrorNamingItsFileAndPathAndBuildsNothing)
{
    TestRuntime rt(FixtureAssets());
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    struct Case
    {
        const char* address;
        std::vector<const char*> fragments;
    };
    const Case cases[] = {
        {"Layouts/UnknownType", {"Layouts/UnknownType.json: children[0].components[1].type", "'Txet'"}},
        {"Layouts/BadPath", {"Layouts/BadPath.json: children[0].components[1].m_graphics[1]", "\"Ok/Icon\""}},
        {"Layouts/DuplicateName",
         {"Layouts/DuplicateName.json: components[1].content", "two children of 'View' are named 'Content'"}},
        {"Layouts/MissingSprite", {"Layouts/MissingSprite.json: children[0].components[0].sprite", "Sprites/Nope"}},
        {"Layouts/MissingFont",
         {"Layouts/MissingFont.json: children[0].components[0]", "font 'Comic.ttf' is not in the Fonts folder"}},
        {"Layouts/BadColour", {"Layouts/BadColour.json: children[0].components[0].color", "#12345G"}},
    };
    // Taken after the canvas is made, so it is included in the baseline.
    const std::size_t objects = rt.runtime().scenes().ActiveScene().Objects().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        rt.log().ClearCaptured();
        EXPECT_EQ(Assets::Instantiate(c.address, &canvas->transform()), nullptr);
        EXPECT_EQ(canvas->transform().childCount(), 0);
        EXPECT_EQ(rt.runtime().scenes().ActiveScene().Objects().size(), objects);
        // Must stop the test on failure, because back() below needs at least one captured message.
        ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
        const std::string& error = rt.log().Captured().back().message;
        for (const char* fragment : c.fragments)
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    // The one error still counted is the last case's; later frames may add none.
    rt.Step(2);
    EXPECT_TRUE(rt.log().Count(LogLevel::Error) == 1u);
}
