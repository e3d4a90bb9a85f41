/*
 * Checks that JSON templates and scene assets become live objects with their fields and references
 * bound. The small Tpl components are registered by type name, which is how the fixture files
 * refer to them, and each lists its keys in Fields. Tests instantiate or load through Assets, then
 * compare the tree, the references and the log with what is expected. Failure cases also compare
 * object counts before and after, because a bad template must leave nothing behind.
 */
#include "AssetFixture.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace assettest;
using engine::Assets;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::testing::TestRuntime;

namespace {

// Has no fields of its own; it carries just the enabled state that the base class provides.
class TplBox : public engine::Component
{};

class TplWheel : public engine::Component
{
public:
    float radius = 0.3f;

    void Fields(engine::Archive& a) override { a("radius", radius); }
};

// Records what Awake saw: fields and references must be in place by then.
class TplCar : public engine::Component
{
public:
    float speed = 0;
    std::vector<int> gears;
    Ref<TplCar> self;
    Ref<SceneObject> body;
    Ref<Transform> rearTransform;
    Ref<TplWheel> rear;
    Ref<TplWheel> front;
    // Bound by a reference that names an object but no component type, so the type of the member
    // decides what fits.
    Ref<TplWheel> firstWheel;

    // Starts at a value that no fixture uses, so an Awake that never ran can't be mistaken for one
    // that saw the right speed.
    float speedInAwake = -1;
    bool refsInAwake = false;

    void Fields(engine::Archive& a) override
    {
        a("speed", speed);
        a("gears", gears);
        a("self", self);
        a("body", body);
        a("rearTransform", rearTransform);
        a("rear", rear);
        a("front", front);
        a("firstWheel", firstWheel);
    }

protected:
    void Awake() override
    {
        speedInAwake = speed;
        // Ands all six references together, so a single one still unbound during Awake leaves this
        // false.
        refsInAwake = self && body && rearTransform && rear && front && firstWheel;
    }
};

// Points at objects elsewhere in a scene, which makes it the probe for references between roots
// and between a scene and its base.
class TplFollow : public engine::Component
{
public:
    Ref<Transform> target;
    Ref<TplCar> car;

    void Fields(engine::Archive& a) override
    {
        a("target", target);
        a("car", car);
    }
};

// A component type named in a template must be registered, or instantiation fails with "unknown
// component type", as the 'Nope' case below shows.
ENGINE_REGISTER_COMPONENT(TplBox);
ENGINE_REGISTER_COMPONENT(TplWheel);
ENGINE_REGISTER_COMPONENT(TplCar);
ENGINE_REGISTER_COMPONENT(TplFollow);

// Counts the active scene's objects, so it also notices strays that were never attached to the
// expected parent.
std::size_t ObjectCount(TestRuntime& rt)
{
    return rt.runtime().scenes().ActiveScene().Objects().size();
}

} // namespace

TEST(Template, InstantiatesTheTreeWithFieldsAndResolvedReferences)
{
    TestRuntime rt(FixtureOptions());
    SceneObject* parent = SceneObject::Create("Garage");
    parent->transform().localPosition = {10, 0, 0};

    SceneObject* car = Assets::Instantiate("Templates/Car", &parent->transform());
    ASSERT_TRUE(car);
    EXPECT_EQ(car->transform().parent(), &parent->transform());
    EXPECT_EQ(car->name, "Car");
    EXPECT_EQ(car->tag, "Player");
    EXPECT_EQ(car->layer, 8);
    EXPECT_EQ(car->transform().localPosition, engine::Vector3(1, 2, 3));
    // The parent sits at x = 10 without rotation or scale and the car at local x = 1, giving 11.
    // The car's own scale of 2 affects its children, not its own position.
    EXPECT_NEAR(car->transform().position().x, 11, 1e-5);
    EXPECT_NEAR(car->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(car->transform().localScale, engine::Vector3(2, 2, 2));

    Transform* body = car->transform().Find("Body");
    Transform* rearWheel = car->transform().Find("Body/RearWheel");
    ASSERT_TRUE(body && rearWheel);
    // A disabled component is still attached and an inactive child is still found by path, so both
    // states can be read back from the built tree.
    EXPECT_FALSE(body->gameObject().GetComponent<TplBox>()->enabled());
    EXPECT_FALSE(car->transform().Find("Body/Lights")->gameObject().activeSelf());

    auto* c = car->GetComponent<TplCar>();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->speed, 12.5f);
    EXPECT_EQ(c->gears, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c->self.get(), c);
    EXPECT_EQ(c->body.get(), &body->gameObject());
    EXPECT_EQ(c->rearTransform.get(), rearWheel);
    EXPECT_EQ(c->rear.get(), rearWheel->gameObject().GetComponent<TplWheel>());
    // The two wheels are given radii 0.4 and 0.5, both unlike the default 0.3. A reference to the
    // wrong wheel or a field that was skipped would show.
    EXPECT_FLOAT_EQ(c->rear->radius, 0.4f);
    EXPECT_EQ(c->front.get(), body->gameObject().GetComponent<TplWheel>()) << "\"@Body:TplWheel\"";
    EXPECT_FLOAT_EQ(c->front->radius, 0.5f);
    EXPECT_EQ(c->firstWheel.get(), c->front.get()) << "without a type, the first component that fits";
    // Awake has already run when Instantiate returns; no frame has been stepped yet.
    EXPECT_FLOAT_EQ(c->speedInAwake, 12.5f);
    EXPECT_TRUE(c->refsInAwake);

    // A second copy binds to its own objects, not to the first copy's.
    SceneObject* again = Assets::Instantiate("Templates/Car", &parent->transform());
    ASSERT_TRUE(again);
    auto* c2 = again->GetComponent<TplCar>();
    EXPECT_EQ(c2->self.get(), c2);
    EXPECT_EQ(c2->rear.get(), again->transform().Find("Body/RearWheel")->gameObject().GetComponent<TplWheel>());
    EXPECT_EQ(c->rear->radius, 0.4f);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(Template, BadTemplatesGiveOneErrorAndCreateNothing)
{
    TestRuntime rt(FixtureOptions());
    SceneObject* parent = SceneObject::Create("Parent");
    struct Case
    {
        const char* address;
        std::vector<const char*> fragments;
    };
    // Expected fragments give the place in the JSON as well as the reason, as in
    // children[0].components[0].type. AmbiguousRef shows that a path matching two siblings of one
    // name is refused instead of taking the first.
    const Case cases[] = {
        {"Templates/UnknownType",
         {"Templates/UnknownType.json: children[0].components[0].type", "unknown component type 'Nope'"}},
        {"Templates/BadRef", {"Templates/BadRef.json: components[0].rear", "no object \"Body/Nowhere\""}},
        {"Templates/BadRefType", {"components[0].self", "no component TplCar on \"Body\""}},
        {"Templates/AmbiguousRef",
         {"components[0].rear", "\"Body/Wheel\" is ambiguous: two children of 'Body' are named 'Wheel'"}},
        {"Templates/BadField", {"components[0].speed", "expected a number, found string \"fast\""}},
        {"Templates/Malformed", {"Templates/Malformed.json: malformed JSON at line 4, column 2"}},
        {"Templates/Missing", {"unknown address"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        rt.log().ClearCaptured();
        std::size_t objects = ObjectCount(rt);
        EXPECT_EQ(Assets::Instantiate(c.address, &parent->transform()), nullptr);
        // Both counts are needed: this one catches a partial tree under the parent, the next one
        // objects left elsewhere in the scene.
        EXPECT_EQ(parent->transform().childCount(), 0);
        EXPECT_EQ(ObjectCount(rt), objects);
        ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
        const std::string& error = rt.log().Captured().back().message;
        EXPECT_NE(error.find("asset '" + std::string(c.address) + "'"), std::string::npos) << error;
        for (const char* fragment : c.fragments)
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    // Runs two more frames, so that anything half built by the failures above would get the chance
    // to misbehave.
    rt.Step(2);
}

TEST(Template, UnknownKeysAreWarnedOnce)
{
    TestRuntime rt(FixtureOptions());
    ASSERT_TRUE(Assets::Instantiate("Templates/Typos"));
    EXPECT_TRUE(rt.log().Contains("Templates/Typos.json: postion: unknown key", LogLevel::Warning));
    EXPECT_TRUE(rt.log().Contains("Templates/Typos.json: components[0].raduis: unknown key", LogLevel::Warning));
    // Remembered before the second instantiation; an unchanged total means the warnings are not
    // repeated for later copies. An unknown key does not stop the template from being built.
    std::size_t warnings = rt.log().Count(LogLevel::Warning);
    ASSERT_TRUE(Assets::Instantiate("Templates/Typos"));
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), warnings);
}

TEST(Template, InstantiateAsyncCompletesLaterAndSkipsADestroyedParent)
{
    TestRuntime rt(FixtureOptions());
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* delivered = nullptr;
    auto op = Assets::InstantiateAsync("Templates/Car", &parent->transform(), [&](SceneObject* o) { delivered = o; });
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(parent->transform().childCount(), 0);
    rt.Step();
    ASSERT_TRUE(op.isDone());
    ASSERT_TRUE(delivered);
    EXPECT_EQ(op.result().get(), delivered);
    EXPECT_EQ(delivered->transform().parent(), &parent->transform());

    // Destroyed before completion, or only marked for destruction at the frame of completion.
    for (int frames : {2, 1}) {
        // With two frames the parent is already gone when the load completes. With one it is only
        // marked and still exists, so checking for existence alone would not be enough.
        SCOPED_TRACE(frames);
        Assets::Manager().loadFrames = frames;
        rt.log().ClearCaptured();
        SceneObject* doomed = SceneObject::Create("Doomed");
        bool called = false;
        // The callback is still called once the parent is gone, with null, so a caller waiting for
        // it is not left hanging.
        auto late = Assets::InstantiateAsync("Templates/Car", &doomed->transform(), [&](SceneObject* o) {
            called = true;
            EXPECT_EQ(o, nullptr);
        });
        engine::Destroy(doomed);
        // Counted after Destroy but before the step, when the doomed parent is still in the scene.
        // That is why the expected count afterwards is one less.
        std::size_t objects = ObjectCount(rt);
        rt.Step(frames);
        EXPECT_TRUE(called);
        EXPECT_FALSE(late.result());
        EXPECT_EQ(ObjectCount(rt), objects - 1) << "only the parent went; nothing was built";
        EXPECT_TRUE(rt.log().Contains("parent was destroyed", LogLevel::Warning));
    }
}

TEST(Template, SceneAssetBuildsOnLoadSceneWithReferencesAcrossRoots)
{
    TestRuntime rt(FixtureOptions());
    // Ties a scene name to the address of its asset; LoadScene takes the name. The broken BadRoot
    // asset produces no error until it is loaded.
    Assets::RegisterScene("Track", "Scenes/Track");
    Assets::RegisterScene("BadRoot", "Scenes/BadRoot");
    rt.runtime().scenes().LoadScene("Track");
    // The frames are needed because the switch is checked only after stepping, not right after
    // LoadScene.
    rt.Step(2);
    ASSERT_EQ(rt.runtime().scenes().ActiveSceneName(), "Track");

    SceneObject* camera = SceneObject::Find("Camera");
    ASSERT_TRUE(camera);
    auto* follow = camera->GetComponent<TplFollow>();
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->target.get(), &SceneObject::Find("Road/Lane1")->transform());
    // The camera refers to a root that comes after it in the file, so references can only be bound
    // once all roots exist.
    EXPECT_EQ(follow->car.get(), SceneObject::Find("Player")->GetComponent<TplCar>()) << "a root defined later";
    EXPECT_FLOAT_EQ(follow->car->speed, 3);

    rt.log().ClearCaptured();
    rt.runtime().scenes().LoadScene("BadRoot");
    rt.Step(2);
    // A scene that can't be built still becomes the active one, but empty. Nothing of Track
    // remains, and the single error says why.
    EXPECT_EQ(rt.runtime().scenes().ActiveSceneName(), "BadRoot");
    EXPECT_EQ(rt.runtime().scenes().ActiveScene().Objects().size(), 0u);
    ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(rt.log().Contains("scene 'BadRoot' is empty: asset 'Scenes/BadRoot': Scenes/BadRoot.json: "
                                  "objects[0].components[0].target: \"@.\" names no object in a scene",
                                  LogLevel::Error));
}

TEST(Template, SceneOnABaseSceneBuildsBothAndRefersAcrossThem)
{
    TestRuntime rt(FixtureOptions());
    Assets::RegisterScene("TrackLit", "Scenes/TrackLit");
    rt.runtime().scenes().LoadScene("TrackLit");
    rt.Step(2);
    ASSERT_TRUE(SceneObject::Find("Camera")) << "the base scene's objects are built";
    SceneObject* lighting = SceneObject::Find("Lighting");
    ASSERT_TRUE(lighting);
    // Lighting belongs to the scene on top and Lane1 to the base, so both sets of objects must
    // share one lookup for the reference to bind.
    EXPECT_EQ(lighting->GetComponent<TplFollow>()->target.get(), &SceneObject::Find("Road/Lane1")->transform());

    struct Case
    {
        const char* scene;
        const char* error;
    };
    // LoopA reaches itself through its chain of bases and must be stopped by name. TrackBadLit has
    // a usable base but a bad reference on top, so the objects of the base have to go as well.
    const Case cases[] = {
        {"LoopA", "scene 'LoopA' is empty: asset 'Scenes/LoopA': its bases come back to 'Scenes/LoopA'"},
        {"TrackBadLit", "scene 'TrackBadLit' is empty: asset 'Scenes/TrackBadLit': Scenes/TrackBadLit.json: "
                        "objects[0].components[0].car: no object \"Nowhere\" in the scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        rt.log().ClearCaptured();
        Assets::RegisterScene(c.scene, std::string("Scenes/") + c.scene);
        rt.runtime().scenes().LoadScene(c.scene);
        rt.Step(2);
        EXPECT_EQ(rt.runtime().scenes().ActiveScene().Objects().size(), 0u) << "nothing of the base is left";
        EXPECT_TRUE(rt.log().Contains(c.error, LogLevel::Error));
    }
}

TEST(Template, HostileNestingIsAnErrorNotAStackOverflow)
{
    // Builds well-formed JSON: 5000 openings, one empty object in the middle, and 5000 matching
    // closings. The failure therefore has to come from the depth limit and not from a syntax
    // error.
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < 5000; ++i)
        text += "]}";
    try {
        // Parsing and reading both sit inside the try block, so the limit may be enforced by
        // either as long as it arrives as an AssetError naming the file.
        engine::ReadRecord<engine::ObjectTemplate>(engine::ParseJson(text, "deep.json"), "deep.json");
        FAIL() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "deep.json");
        EXPECT_NE(e.message().find("deeper than"), std::string::npos) << e.what();
    }
}
