// A track built from one template with every kind of engine component a designer places: it must
// drive, collide, animate, sound and draw as a scene put together in code would.

#include "WiringFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldBend.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::Assets;
using engine::AudioEventType;
using engine::LogLevel;
using engine::SceneObject;
using engine::Vector3;
using engine::testing::TestRuntime;
using wiringtest::FixtureOptions;

namespace {

// Hears what reaches the car: trigger entries and animation events.
class RaceProbe : public engine::Component
{
public:
    // Names of the objects whose triggers the car entered, in order of entry and with repeats
    // kept, so a second entry would show up as an extra element.
    std::vector<std::string> entered;
    // Message name and integer argument. An argument of another type, or none, is stored as -1, so
    // it cannot be taken for the 7 that the bounce event carries.
    std::vector<std::pair<std::string, int>> messages;

    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override
    {
        // get_if on a pointer returns null when the variant holds another type, where std::get
        // would throw.
        const int* value = std::get_if<int>(&arg);
        messages.emplace_back(std::string(message), value ? *value : -1);
        return true;
    }

protected:
    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().name); }
};

// The registered name is what lets the track template place the probe on the car. The test only
// looks it up there and does not add it itself.
ENGINE_REGISTER_COMPONENT(RaceProbe);

// The path is relative to root, with a slash between levels, and must exist because the result is
// a reference. A wrong one is reported by its text.
SceneObject& Child(SceneObject& root, const char* path)
{
    engine::Transform* t = root.transform().Find(path);
    EXPECT_TRUE(t) << path;
    return t->gameObject();
}

// Taken before and after a failed Instantiate, this count shows whether a half-built object was
// left in the active scene.
std::size_t ObjectCount(TestRuntime& rt)
{
    return rt.runtime().scenes().ActiveScene().Objects().size();
}

} // namespace

TEST(RaceScene, TrackTemplateDrivesCollidesAnimatesSoundsAndDraws)
{
    TestRuntime rt(FixtureOptions());
    // Both shaders are registered before the template is built, because a material's transparency
    // can come from the queue of the shader it names: the exhaust is checked for that below, while
    // the car paint on Lit stays opaque.
    engine::Shader::Register("Lit");
    engine::Shader::Register("Particles", engine::Shader::TRANSPARENT_QUEUE);

    SceneObject* track = Assets::Instantiate("Race/Track");
    ASSERT_TRUE(track);
    // Every key of the template was read by some field: an unread one would have been warned about.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 0u);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);

    SceneObject& car = Child(*track, "Car");
    SceneObject& body = Child(*track, "Car/Body");
    auto* probe = car.GetComponent<RaceProbe>();
    ASSERT_TRUE(probe);

    // Drawn as the designer asked.
    auto* paint = car.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(paint && paint->sharedMaterial());
    EXPECT_EQ(paint->mesh, engine::PrimitiveMesh::Box);
    EXPECT_EQ(paint->sortingOrder, 2);
    const engine::Material& m = *paint->sharedMaterial();
    EXPECT_EQ(m.name, "CarPaint");
    EXPECT_EQ(m.shaderName, "Lit");
    // Colour channels are bytes divided by 255, so 224 becomes about 0.878 and 16 about 0.063.
    EXPECT_NEAR(m.color().r, 224 / 255.0f, 1e-6);
    EXPECT_NEAR(m.GetColor("_EmissionColor").r, 16 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(m.GetFloat("_Smoothness"), 0.6f);
    EXPECT_EQ(m.GetTexture("_BaseMap"), "CarAtlas");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(m.IsTransparent());
    auto* exhaust = Child(*track, "Car/Exhaust").GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(exhaust && exhaust->material);
    EXPECT_TRUE(exhaust->material->IsTransparent()) << "the queue of the shader it names";
    EXPECT_EQ(exhaust->simulationSpace, engine::ParticleSimulationSpace::World);
    EXPECT_TRUE(exhaust->isPlaying()) << "plays on awake";
    auto* label = body.GetComponent<engine::TextMesh>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "120 km/h");
    EXPECT_EQ(label->anchor, engine::TextAnchor::LowerCenter);
    EXPECT_EQ(label->alignment, engine::TextAlignment::Center);
    auto* banner = Child(*track, "Gate").GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->sprite, "GateBanner");
    EXPECT_TRUE(banner->flipX);
    auto* sun = track->GetComponent<engine::Light>();
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->type, engine::LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);

    // The camera in the template is the main camera and sees the car ahead, below its centre.
    engine::Camera* camera = engine::Camera::main();
    // Compared by pointer with the camera inside this track, so a main camera from elsewhere would
    // not do.
    ASSERT_EQ(camera, Child(*track, "MainCamera").GetComponent<engine::Camera>());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    // Viewport coordinates run from 0 to 1 with y pointing up, so x of 0.5 is the middle and y
    // between 0 and 0.5 is the lower half. The z value is the depth in front of the camera, 8
    // units here.
    Vector3 seen = camera->WorldToViewportPoint(car.transform().position());
    EXPECT_NEAR(seen.x, 0.5f, 1e-4);
    EXPECT_GT(seen.y, 0.0f);
    EXPECT_LT(seen.y, 0.5f);
    EXPECT_NEAR(seen.z, 8.0f, 1e-4);

    // The camera stands inside the tunnel's volume.
    engine::PostProcessValues post = engine::PostProcessVolume::Evaluate(camera->transform().position());
    EXPECT_TRUE(post.vignette.active);
    EXPECT_NEAR(post.vignette.intensity, 0.4f, 1e-5);
    EXPECT_TRUE(post.colorAdjustments.active);
    EXPECT_NEAR(post.colorAdjustments.saturation, -30.0f, 1e-4);
    // An effect that the volume does not switch on stays inactive even for a point inside it.
    EXPECT_FALSE(post.chromaticAberration.active);
    // The same query at a point outside the volume, to show that the vignette is local and not
    // applied to the whole scene.
    EXPECT_FALSE(engine::PostProcessVolume::Evaluate({0, 3, 40}).vignette.active);

    // The bend follows the car it points at; the gesture layer runs with the template's settings.
    engine::WorldBend* bend = engine::WorldBend::Active();
    ASSERT_TRUE(bend);
    // The template names the pivot by reference, and it must resolve to the transform of this very
    // car, hence the comparison of addresses.
    EXPECT_EQ(bend->pivot.get(), &car.transform());
    EXPECT_FLOAT_EQ(bend->Parameters().bendDistance, 150);
    ASSERT_EQ(engine::TouchGestures::instance.get(), track->GetComponent<engine::TouchGestures>());
    EXPECT_FLOAT_EQ(engine::TouchGestures::instance->swipeThreshold, 40);
    EXPECT_TRUE(engine::TouchGestures::instance->swipeOnRelease);

    // The engine sound started as the car appeared, through its mixer group.
    auto started = rt.runtime().audio().recorder().Find(AudioEventType::Started, "Engine");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].source, "Car");
    EXPECT_EQ(started[0].group, "Master/Engine");
    EXPECT_TRUE(started[0].loop);
    EXPECT_FLOAT_EQ(started[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(started[0].pitch, 1.1f);
    auto mixer = Assets::Load<engine::AudioMixer>("Audio/GameMixer");
    ASSERT_TRUE(mixer);
    // Group pointers can match only if the car and this test hold the same cached mixer. A second
    // copy would have an equal group at another address, and a volume change on one would not
    // reach the other.
    EXPECT_EQ(car.GetComponent<engine::AudioSource>()->outputAudioMixerGroup, mixer->FindGroup("Master/Engine"));
    EXPECT_FLOAT_EQ(mixer->FindGroup("Master/Engine")->volume, -6);

    // The bounce clip, loaded by address, plays on the body and calls back halfway.
    auto* animation = car.GetComponent<engine::Animation>();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->defaultClip, "CarBounce");
    ASSERT_TRUE(animation->Play());
    auto* animator = body.GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentStateName(), "Rock");
    // CarBounce lasts 0.5 seconds and its event sits halfway, at 0.25. Stopping at 0.3 is past the
    // event but before the end of the clip, so exactly one message is expected.
    rt.RunFor(0.3);
    ASSERT_EQ(probe->messages.size(), 1u);
    // The Animation component sits on the car and so does the probe, which is how the event
    // reaches it although the curve moves the body.
    EXPECT_EQ(probe->messages[0], (std::pair<std::string, int>{"OnBounce", 7}));
    // Two players move the same body at once: the clip lifts it along y while the animator's state
    // rocks it along x. Both offsets must be there, so neither may overwrite the other's axis.
    EXPECT_GT(body.transform().localPosition.y, 0.1f) << "bounce curve";
    EXPECT_GT(body.transform().localPosition.x, 0.05f) << "rock curve of the controller's state";
    animator->SetTrigger("Boost");
    // The trigger is not acted on inside SetTrigger; the animator takes it up as frames are
    // stepped, and two are enough to arrive in Still.
    rt.Step(2);
    EXPECT_EQ(animator->currentStateName(), "Still");

    // The body drives into the gate's trigger at 20 units a second.
    EXPECT_TRUE(probe->entered.empty());
    // Nothing may have been entered until now, so the wait really sees the entry happen. The limit
    // makes a car that never arrives fail the test instead of hanging it.
    ASSERT_TRUE(rt.RunUntil([&] { return !probe->entered.empty(); }, 240));
    EXPECT_EQ(probe->entered, std::vector<std::string>{"Gate"});
    // The trigger fires when the shapes meet, not the centres, so the car is expected at 30 - 0.5
    // - 2 = 27.5. The tolerance of half a unit is 0.025 seconds of travel at 20 units a second,
    // which allows for contact being noticed only on a physics step.
    EXPECT_NEAR(car.transform().position().z, 30 - 0.5f - 2, 0.5f);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(RaceScene, ComponentFieldsWriteWhatTheyRead)
{
    TestRuntime rt(FixtureOptions());
    SceneObject* track = Assets::Instantiate("Race/Track");
    ASSERT_TRUE(track);
    const auto& registry = engine::ComponentRegistry::Instance();
    std::vector<SceneObject*> objects{track};
    // Walks the whole tree, parents before children. The list grows while it is read, so the loop
    // goes by index and asks for the size each time; iterators would be invalidated by push_back.
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (engine::Transform* child : objects[i]->transform().children())
            objects.push_back(&child->gameObject());
    int compared = 0;
    for (SceneObject* object : objects) {
        for (engine::Component* c : object->GetComponents<engine::Component>()) {
            // typeid on the dereferenced pointer gives the actual component class, not the base. A
            // class the registry does not know yields an empty name and is skipped below, since no
            // factory could make a copy of it.
            std::string_view type = registry.NameOf(typeid(*c));
            // References to other objects are bound by the builder and not written.
            if (type.empty() || type == "WorldBend")
                continue;
            SCOPED_TRACE(object->name + ": " + std::string(type));
            engine::Json written = engine::WriteRecord(*c);
            // The copy starts with the defaults of a new component and gets its values only from
            // the written record. A field that is written in a form which reading changes, or a
            // set value that reading ignores, makes the two dumps differ.
            std::unique_ptr<engine::Component> copy = registry.Find(type)();
            engine::ReadRecord(written, "copy", *copy);
            EXPECT_EQ(engine::WriteRecord(*copy).dump(), written.dump());
            ++compared;
        }
    }
    // A lower bound, so that the test cannot pass by skipping nearly everything or by finding an
    // empty tree.
    EXPECT_GE(compared, 12);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(RaceScene, BadComponentFieldsGiveOneErrorAndCreateNothing)
{
    TestRuntime rt(FixtureOptions());
    struct Case
    {
        const char* address;
        std::vector<const char*> fragments;
    };
    // Each fragment pins the full key path down to the faulty field. Bad/Controller is the deepest
    // case: the template's child component names a controller, the controller's state names a
    // clip, and the clip has an event with a negative time. One message has to carry all three
    // levels.
    const Case cases[] = {
        {"Bad/WrongType", {"Bad/WrongType.json: components[0].velocity", "expected [x, y, z]"}},
        {"Bad/UnknownClip", {"components[0].clips[1]", "asset 'Anim/Nope': unknown address"}},
        {"Bad/UnknownMesh", {"components[0].mesh", "unknown value \"Torus\"", "Box, Plane"}},
        {"Bad/BrokenSound",
         {"components[0].clip", "asset 'Audio/NegativeLength'", "Audio/NegativeLength.json: length"}},
        {"Bad/UnknownGroup", {"components[0].outputAudioMixerGroup", "no group 'Master/Horns'"}},
        {"Bad/GroupWithoutMixer", {"components[0].outputAudioMixerGroup", "needs the \"mixer\""}},
        {"Bad/DefaultClip", {"components[0].defaultClip", "no clip named 'Jump'"}},
        {"Bad/Volume", {"components[0].volume", "1.5 is outside 0..1"}},
        {"Bad/Transparency", {"components[0].material.transparent", "render queue 2000 is opaque"}},
        {"Bad/Controller",
         {"children[0].components[0].controller", "states[0].clip: unknown clip 'Anim/Broken'",
          "Anim/Broken.json: events[0].time: negative time"}},
        {"Bad/ProfileType", {"components[0].profile.vignette.intensity", "expected a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        rt.log().ClearCaptured();
        // Taken anew for each case, so what is compared is the effect of this Instantiate alone.
        const std::size_t objects = ObjectCount(rt);
        EXPECT_EQ(Assets::Instantiate(c.address), nullptr);
        EXPECT_EQ(ObjectCount(rt), objects);
        ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
        const std::string& error = rt.log().Captured().back().message;
        // The address only has to occur somewhere in the message here, unlike in the asset tests,
        // where it must come first.
        EXPECT_NE(error.find("asset '" + std::string(c.address) + "'"), std::string::npos) << error;
        for (const char* fragment : c.fragments)
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    // Several of the bad templates hold audio components. Stepping gives a leftover source the
    // chance to start, and since the recorder is not cleared in this test, it would also show a
    // sound begun during any of the failed builds.
    rt.Step(2);
    EXPECT_TRUE(rt.runtime().audio().recorder().Records().empty()) << "no source was left to play";
}
