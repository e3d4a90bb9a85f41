// Clips, controllers, mixers and sound clips load by address like designer records: cached and
// shared per address, and a bad file is one error naming the address and the key.

#include "WiringFixture.h"

#include "engine/anim/AnimationClipAsset.h"
#include "engine/anim/AnimatorControllerAsset.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioMixerAsset.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

using engine::Assets;
using engine::LogLevel;
using engine::testing::TestRuntime;
using wiringtest::FixtureOptions;

namespace {

// A record whose field is another record by address.
struct Chain
{
    std::shared_ptr<Chain> next;

    // The archive reads next as an address, so loading one Chain loads the one it names. The LoopA
    // case below uses this to make a load depend on itself.
    void Fields(engine::Archive& a) { a("next", next); }
};

} // namespace

TEST(AssetFormats, LoadByAddressAndShareOneCopy)
{
    TestRuntime rt(FixtureOptions());

    auto bounce = Assets::Load<engine::AnimationClip>("Anim/CarBounce");
    ASSERT_TRUE(bounce);
    EXPECT_EQ(bounce->name, "CarBounce");
    EXPECT_FLOAT_EQ(bounce->length(), 0.5f);
    ASSERT_EQ(bounce->events().size(), 1u);
    EXPECT_EQ(bounce->events()[0].functionName, "OnBounce");
    // The pointers are compared, not the contents, so a second load that parsed the file again
    // would fail here.
    EXPECT_EQ(Assets::Load<engine::AnimationClip>("Anim/CarBounce"), bounce);

    // A state's clip by address is the very clip loaded at that address; the file's own clips are found first.
    auto controller = Assets::Load<engine::AnimatorController>("Anim/BodyController");
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->states.size(), 2u);
    EXPECT_EQ(controller->states[0].clip, Assets::Load<engine::AnimationClip>("Anim/BodyRock"));
    ASSERT_TRUE(controller->states[1].clip);
    EXPECT_EQ(controller->states[1].clip->name, "Still");

    auto engineSound = Assets::Load<engine::AudioClip>("Audio/Engine");
    ASSERT_TRUE(engineSound);
    EXPECT_EQ(engineSound->name(), "Engine");
    EXPECT_FLOAT_EQ(engineSound->length(), 2.5f);
    EXPECT_EQ(Assets::Load<engine::AudioClip>("Audio/Engine"), engineSound);

    auto mixer = Assets::Load<engine::AudioMixer>("Audio/GameMixer");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->name, "GameMixer");
    ASSERT_TRUE(mixer->FindGroup("Master/Engine"));
    // GetFloat reports by its return value whether the mixer has the parameter and writes the
    // value through the reference, so both are checked.
    float volume = 0;
    EXPECT_TRUE(mixer->GetFloat("EngineVolume", volume));
    EXPECT_FLOAT_EQ(volume, -6);
    EXPECT_EQ(Assets::Manager().AddressOf(mixer), "Audio/GameMixer");

    // Asynchronously, on a later frame, from the same cache.
    auto horn = Assets::LoadAsync<engine::AudioClip>("Audio/Horn");
    // The request must not finish inside the call that makes it, even though the file is small.
    // One step later it is done, and the plain load that follows must return the same object.
    EXPECT_FALSE(horn.isDone());
    rt.Step();
    ASSERT_TRUE(horn.isDone());
    ASSERT_TRUE(horn.result());
    EXPECT_EQ(horn.result(), Assets::Load<engine::AudioClip>("Audio/Horn"));
    // Counted once at the end, so it covers the loads above it, the asynchronous one included.
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(AssetFormats, SoundDataGivesTheClipItsSamplesAndLength)
{
    TestRuntime rt(FixtureOptions());
    struct Row
    {
        const char* address;
        int channels;
        int frequency;
        std::size_t frames;
    };
    // The length is worked out from frames and rate: 2205 / 22050 and 4410 / 44100 both come to
    // 0.1 seconds, so the two files differ in format but not in length.
    for (const Row& row : {Row{"Audio/Beep", 1, 22050, 2205}, Row{"Audio/Tone", 2, 44100, 4410}}) {
        SCOPED_TRACE(row.address);
        auto clip = Assets::Load<engine::AudioClip>(row.address);
        ASSERT_TRUE(clip && clip->data());
        EXPECT_EQ(clip->data()->channels, row.channels);
        EXPECT_EQ(clip->data()->frequency, row.frequency);
        EXPECT_EQ(clip->data()->frames(), row.frames);
        EXPECT_FLOAT_EQ(clip->length(), float(row.frames) / float(row.frequency));
        // The expected sample is a sine of amplitude 8000 scaled by 32768 into the range -1 to 1.
        // The phase grows with the channel count because frame 10 starts at index 10 * channels in
        // interleaved samples: sin(3) gives about 0.034 for the mono file and sin(6) about -0.068
        // for the stereo one.
        EXPECT_NEAR(clip->data()->At(10, 0), 8000.0f * std::sin(10.0f * row.channels * 0.3f) / 32768.0f, 0.05f);
    }
    EXPECT_FALSE(Assets::Load<engine::AudioClip>("Audio/Engine")->data()) << "a clip by length alone is silent";
}

TEST(AssetFormats, BadFilesGiveOneErrorNamingAddressAndKey)
{
    TestRuntime rt(FixtureOptions());
    using Loader = std::function<bool(const std::string&)>;
    // Each loader hides its asset type behind one signature and tells only whether an object came
    // back, so a single table can drive five types.
    const Loader clip = [](const std::string& a) { return Assets::Load<engine::AnimationClip>(a) != nullptr; };
    const Loader controller = [](const std::string& a) {
        return Assets::Load<engine::AnimatorController>(a) != nullptr;
    };
    const Loader sound = [](const std::string& a) { return Assets::Load<engine::AudioClip>(a) != nullptr; };
    const Loader mixer = [](const std::string& a) { return Assets::Load<engine::AudioMixer>(a) != nullptr; };
    const Loader chain = [](const std::string& a) { return Assets::Load<Chain>(a) != nullptr; };
    struct Case
    {
        const char* name;
        Loader load;
        const char* address;
        // All of these must occur in the same message, in no set order. Cases where one asset
        // names another use several, to see that both the outer key and the inner fault are told.
        std::vector<const char*> fragments;
    };
    // The type asked for decides how a file is read: Anim/CarBounce is a good clip in the first
    // test and fails here only because a mixer is asked for. The value 1e+39 is a valid number in
    // JSON but lies beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"clip with a bad event", clip, "Anim/Broken", {"Anim/Broken.json: events[0].time: negative time"}},
        {"unknown address", clip, "Anim/Nowhere", {"unknown address"}},
        {"clip read as a mixer", mixer, "Anim/CarBounce", {"Anim/CarBounce.json: unknown key"}},
        {"controller naming no clip",
         controller,
         "Anim/ControllerUnknownClip",
         {"states[0].clip: unknown clip 'Anim/NotThere'"}},
        {"controller naming a broken clip",
         controller,
         "Anim/ControllerBrokenClip",
         {"states[0].clip", "asset 'Anim/Broken': Anim/Broken.json: events[0].time"}},
        {"sound without a name", sound, "Audio/NoName", {"Audio/NoName.json: name: a clip needs a name"}},
        {"sound of negative length", sound, "Audio/NegativeLength", {"Audio/NegativeLength.json: length"}},
        {"sound of a wrong type", sound, "Audio/WrongType", {"Audio/WrongType.json: length: expected a number"}},
        {"sound data that is no sound", sound, "Audio/NotSound", {"data: 'Audio/NotSound.wav': not a WAV"}},
        {"sound data of 8-bit samples", sound, "Audio/EightBit", {"data: 'Audio/EightBit.wav'", "not 16-bit"}},
        {"sound data missing", sound, "Audio/MissingData", {"data", "Audio/Nothing.wav"}},
        {"sound longer than its data", sound, "Audio/WrongLength", {"length: 5", "does not match", "Beep.wav"}},
        {"mixer group outside Master", mixer, "Audio/BadMixer", {"groups[0] 'Music' is not a path under Master"}},
        {"mixer value beyond a float", mixer, "Audio/LoudMixer", {"parameters.Loud.value 1e+39 is out of range"}},
        {"records that load each other", chain, "Records/LoopA", {"next", "asset 'Records/LoopB'", "refers to itself"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one below belongs to this load alone.
        rt.log().ClearCaptured();
        EXPECT_FALSE(c.load(c.address));
        // An assertion that ends the test, because back() on the next line needs at least one
        // captured message.
        ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
        const std::string& error = rt.log().Captured().back().message;
        // With a start position of 0, rfind can match only at the beginning, so this is a test for
        // a prefix. The asset that was asked for must be named first, even when the fault lies in
        // another asset that it loads.
        EXPECT_EQ(error.rfind("asset '" + std::string(c.address) + "'", 0), 0u) << error;
        for (const char* fragment : c.fragments)
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}
