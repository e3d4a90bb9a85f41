// Scene loading: the registry, single-mode loads, asynchronous loads held at 0.9, and what
// survives a load.

#include "Journal.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using coretest::Journal;
using coretest::Recorder;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

// Google Test builds a new fixture for each test, so the registry, journal and load list start
// afresh. No registered scene is loaded yet: a test starts in an active scene whose name is the
// empty string.
struct SceneFixture : ::testing::Test
{
    Journal journal; // outlives the runtime, whose teardown still writes to it
    TestRuntime rt{TestRuntimeOptions{.frameTime = 0.02}};
    SceneManager& scenes = rt.runtime().scenes();
    std::vector<std::string> loaded;

    // Registering only stores a builder; it runs when a load activates the scene, and what it
    // creates lands in that new scene. Garage carries a Recorder, so its callbacks show up in the
    // journal under "garage", while Race has only a plain object and adds nothing there.
    SceneFixture()
    {
        scenes.RegisterScene("Garage", [this](Scene&) {
            SceneObject::Create("GarageRoot")->AddComponent<Recorder>(&journal, "garage");
        });
        scenes.RegisterScene("Race", [](Scene&) { SceneObject::Create("Track"); });
        // One name is appended per finished load, so the list shows the order of loads as well as
        // how many there were.
        scenes.sceneLoaded.Subscribe([this](Scene& s) { loaded.push_back(s.name()); });
    }
};

using Scenes = SceneFixture;

TEST_F(Scenes, LoadSceneReplacesTheActiveSceneOnTheNextFrame)
{
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    Ref<SceneObject> old = SceneObject::Create("Old");
    old->AddComponent<Recorder>(&journal, "old");
    scenes.LoadScene("Garage");
    // LoadScene only queues the request. Until the next Step the old object lives on and the
    // active scene keeps its empty name.
    EXPECT_TRUE(old);
    EXPECT_EQ(scenes.ActiveSceneName(), "");

    rt.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(scenes.ActiveSceneName(), "Garage");
    EXPECT_EQ(loaded, std::vector<std::string>{"Garage"});
    ASSERT_NE(SceneObject::Find("GarageRoot"), nullptr);
    EXPECT_EQ(SceneObject::Find("GarageRoot")->scene(), &scenes.ActiveScene());
    // The old scene is torn down before the new one is built, and the new one starts that frame.
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"old.Awake", "old.OnEnable", "old.OnDisable", "old.OnDestroy",
                                                         "garage.Awake", "garage.OnEnable", "garage.Start",
                                                         "garage.FixedUpdate", "garage.Update", "garage.LateUpdate"}));
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveAndTheRestIsDestroyed)
{
    auto* keeper = SceneObject::Create("Keeper");
    Ref<SceneObject> keeperChild = SceneObject::Create("KeeperChild", &keeper->transform());
    DontDestroyOnLoad(keeper);
    auto* parent = SceneObject::Create("Parent");
    Ref<SceneObject> keptByChild = parent;
    // Keeping works on whole root hierarchies. Asking for a child therefore keeps Parent too, and
    // logs the warning about the root that is checked below.
    DontDestroyOnLoad(SceneObject::Create("Child", &parent->transform())); // keeps its root
    Ref<SceneObject> doomed = SceneObject::Create("Doomed");
    Ref<SceneObject> doomedChild = SceneObject::Create("DoomedChild", &doomed->transform());
    // Created under a kept object later: kept as well.
    Ref<SceneObject> lateChild = SceneObject::Create("Late", &keeper->transform());

    scenes.LoadScene("Race");
    rt.Step();
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(doomedChild);
    ASSERT_TRUE(keeperChild);
    EXPECT_TRUE(keptByChild);
    EXPECT_TRUE(lateChild);
    // Kept objects belong to the persistent scene, not to the active one, and keep their hierarchy
    // there, so the path lookup still finds the child.
    EXPECT_EQ(keeper->scene(), &scenes.PersistentScene());
    EXPECT_EQ(keeperChild->scene(), &scenes.PersistentScene());
    EXPECT_EQ(SceneObject::Find("Keeper/KeeperChild"), keeperChild.get());
    EXPECT_TRUE(rt.log().Contains("root", LogLevel::Warning));

    // A second load shows that being kept is lasting, while Track, an ordinary object of Race,
    // goes with its scene.
    scenes.LoadScene("Garage");
    rt.Step();
    EXPECT_TRUE(keeperChild);
    EXPECT_EQ(SceneObject::Find("Track"), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    Ref<SceneObject> old = SceneObject::Create("Old");
    auto op = scenes.LoadSceneAsync("Race");
    int completions = 0;
    op->completed.Subscribe([&](AsyncOperation& o) {
        // The handler counts its calls, since completion must be announced exactly once, and
        // checks that isDone is already set when it is told.
        ++completions;
        EXPECT_TRUE(o.isDone);
    });
    // This has to be cleared before the loading frames run out; otherwise the scene would activate
    // in the last of them and never be held.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);

    float last = 0.0f;
    // Each loading frame must raise the progress, and the last one must bring it to 0.9. The rest,
    // up to 1.0, comes only with activation.
    for (int frame = 0; frame < scenes.framesToLoad; ++frame) {
        rt.Step();
        EXPECT_GT(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    // Extra frames change nothing while activation is withheld: the old scene stays, the builder
    // has not run and sceneLoaded has not fired.
    rt.Step(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(old);
    EXPECT_EQ(SceneObject::Find("Track"), nullptr);
    EXPECT_TRUE(loaded.empty());

    op->allowSceneActivation = true;
    rt.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_FALSE(old);
    EXPECT_NE(SceneObject::Find("Track"), nullptr);
    EXPECT_EQ(scenes.ActiveSceneName(), "Race");
    EXPECT_EQ(loaded, std::vector<std::string>{"Race"});
    EXPECT_EQ(completions, 1);
}

TEST_F(Scenes, AsyncLoadTakesItsFramesEvenWhenAllowed)
{
    struct Row
    {
        int framesToLoad;
        int framesUntilDone;
    };
    // A load takes as many frames as framesToLoad says, activation included, so 3 gives 3. Zero
    // still needs one frame, because the swap happens inside a Step.
    for (Row row : {Row{3, 3}, Row{7, 7}, Row{1, 1}, Row{0, 1}}) {
        SCOPED_TRACE(row.framesToLoad);
        scenes.framesToLoad = row.framesToLoad;
        auto op = scenes.LoadSceneAsync("Race");
        int frames = 0;
        // The cap of 20 ends the loop if a load never completes, and the count then fails the
        // check instead of hanging the test.
        while (!op->isDone && frames < 20) {
            rt.Step();
            ++frames;
        }
        EXPECT_EQ(frames, row.framesUntilDone);
    }
}

TEST_F(Scenes, LoadsRunOneAtATimeInOrder)
{
    auto first = scenes.LoadSceneAsync("Race");
    first->allowSceneActivation = false;
    scenes.LoadScene("Garage"); // queued behind the held one
    // The held load blocks the queue, so Garage cannot overtake it. Once released, Race activates
    // in one frame and Garage in the one after.
    rt.Step(5);
    EXPECT_EQ(scenes.ActiveSceneName(), "");
    first->allowSceneActivation = true;
    rt.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "Race");
    rt.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "Garage");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Race", "Garage"}));
}

TEST_F(Scenes, AnUnknownSceneIsAnErrorAndChangesNothing)
{
    Ref<SceneObject> old = SceneObject::Create("Old");
    auto op = scenes.LoadSceneAsync("Nowhere");
    scenes.LoadScene("Nowhere");
    // The failure is known before any Step: the operation comes back already done, with the
    // scene's name in its error text.
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("Nowhere"), std::string::npos);
    rt.Step();
    EXPECT_TRUE(old);
    // One error for each of the two calls, the asynchronous and the plain one.
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(rt.log().Contains("scene 'Nowhere' is not registered", LogLevel::Error));
    EXPECT_FALSE(scenes.HasScene("Nowhere"));
    EXPECT_TRUE(scenes.HasScene("Race"));
}

TEST_F(Scenes, AFailingBuilderIsLoggedAndTheSceneStillLoads)
{
    scenes.RegisterScene("Broken", [](Scene&) {
        // Created before the throw, this object stays: a failing builder is not rolled back, and
        // sceneLoaded still fires for the scene.
        SceneObject::Create("Half");
        throw std::runtime_error("builder failed");
    });
    scenes.LoadScene("Broken");
    rt.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "Broken");
    EXPECT_NE(SceneObject::Find("Half"), nullptr);
    EXPECT_TRUE(rt.log().Contains("builder failed", LogLevel::Error));
    EXPECT_EQ(loaded, std::vector<std::string>{"Broken"});
}

TEST_F(Scenes, OnDestroyCreatingObjectsDuringAnUnloadLeavesNothingBehind)
{
    struct Respawner : Component
    {
        // Points to a local of the test, which is gone before the fixture's runtime is torn down,
        // so no Respawner may outlive the load.
        int* made;
        explicit Respawner(int* m) : made(m) {}
        void OnDestroy() override
        {
            // Each destruction leaves a new one behind, a few times over.
            if (++*made < 20)
                SceneObject::Create("Respawned")->AddComponent<Respawner>(made);
        }
    };
    int made = 0;
    SceneObject::Create("First")->AddComponent<Respawner>(&made);
    scenes.LoadScene("Race");
    rt.Step();
    // First raises the count to 1 and leaves an object behind, that one raises it to 2, and so on
    // until the twentieth creates nothing. All 20 hooks run within one Step, so the unload has to
    // repeat until the old scene is empty.
    EXPECT_EQ(made, 20);
    EXPECT_EQ(SceneObject::Find("Respawned"), nullptr);
    // A leftover from the old scene would turn up here as a second root beside Track.
    for (SceneObject* root : scenes.ActiveScene().RootObjects())
        EXPECT_EQ(root->name, "Track");
}

} // namespace
