/*
 * Drives an AudioSource in a headless runtime frame by frame and checks it in two ways: through
 * the source's own state, such as its position, and through the events that the audio system's
 * recorder logs with their frame numbers. Time moves on by rt.Step(), so expected positions and
 * event frames follow from counting frames. A call made between two steps is recorded under the
 * frame number last reached. Refused or corrected input is looked for in the runtime's captured
 * log.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AudioClip;
using engine::AudioEventType;
using engine::AudioSource;
using engine::LogLevel;
using engine::testing::TestRuntime;

namespace {

class AudioSourceTest : public ::testing::Test
{
protected:
    engine::AudioRecorder& recorder() { return rt.runtime().audio().recorder(); }
    std::uint64_t frame() { return rt.runtime().time().frameCount; }

    // Must stay the first member: members are initialised in declaration order, and the object and
    // its component are created inside this runtime.
    TestRuntime rt;
    engine::SceneObject* car = engine::SceneObject::Create("Car");
    AudioSource* source = car->AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> oneSecond = AudioClip::Create("engine", 1.0f);
};

} // namespace

TEST_F(AudioSourceTest, NonLoopingClipStopsAtItsEnd)
{
    // 60 frames per second; the position moves by pitch x unscaled frame time.
    struct Row
    {
        const char* name;
        float pitch;
        float timeScale;
        // For the one-second clip this is 60 / pitch; timeScale has no part in it, so a paused
        // game still takes 60 frames.
        int framesToEnd;
    };
    const Row rows[] = {
        {"normal pitch", 1.0f, 1.0f, 60},
        {"double pitch", 2.0f, 1.0f, 30},
        {"half pitch", 0.5f, 1.0f, 120},
        {"game paused", 1.0f, 0.0f, 60},
    };
    for (const Row& row : rows) {
        // The rows share one source and recorder, so without this the second row would find two
        // Ended events.
        recorder().Clear();
        engine::Time::SetTimeScale(row.timeScale);
        source->clip = oneSecond;
        source->SetPitch(row.pitch);
        source->Play();
        const std::uint64_t started = frame();
        // Stops one frame short of the end: at double pitch 29 frames of 2/60 s give 29/30, about
        // 0.967.
        rt.Step(row.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying()) << row.name;
        EXPECT_NEAR(source->time(), float(row.framesToEnd - 1) / float(row.framesToEnd), 1e-4f) << row.name;
        rt.Step();
        EXPECT_FALSE(source->isPlaying()) << row.name;
        // Reaching the end rewinds the position to exactly zero; it does not stay at the clip's
        // length.
        EXPECT_EQ(source->time(), 0.0f) << row.name;
        const auto ended = recorder().Find(AudioEventType::Ended);
        ASSERT_EQ(ended.size(), 1u) << row.name;
        // Frame numbers run on across rows: the first row ends at 60, the second starts there and
        // ends at 90.
        EXPECT_EQ(ended[0].frame, started + std::uint64_t(row.framesToEnd)) << row.name;
        EXPECT_EQ(ended[0].clip, "engine");
    }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndNeverEnds)
{
    source->clip = oneSecond;
    source->loop = true;
    source->Play();
    // 90 frames are 1.5 s, so the position passes the end once and stands at 0.5 s.
    rt.Step(90);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(recorder().Find(AudioEventType::Ended).empty());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds)
{
    source->clip = oneSecond;
    source->Play();
    rt.Step(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the whole clip, so a position that still crept on would show.
    rt.Step(100);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->UnPause();
    // Half the clip, 30 frames, is left after the pause: 29 keep it sounding and one more ends it.
    rt.Step(29);
    EXPECT_TRUE(source->isPlaying());
    rt.Step();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    rt.Step(10);
    source->Stop();
    EXPECT_EQ(source->time(), 0.0f);
    source->Stop(); // nothing left to stop: not recorded again

    std::vector<AudioEventType> types;
    for (const auto& r : recorder().Records())
        types.push_back(r.type);
    // A natural end is logged as Ended and a call to Stop() as Stopped; playing again after the
    // end is a new Started, not a Resumed.
    EXPECT_EQ(types,
              (std::vector<AudioEventType>{AudioEventType::Started, AudioEventType::Paused, AudioEventType::Resumed,
                                           AudioEventType::Ended, AudioEventType::Started, AudioEventType::Stopped}));
}

TEST_F(AudioSourceTest, PlaysAndOneShotsAreRecordedWithTheirGroup)
{
    engine::AudioMixer mixer;
    source->outputAudioMixerGroup = mixer.AddGroup("Master/Collision");
    source->SetVolume(0.8f);
    source->SetPitch(1.5f);
    source->PlayOneShot(AudioClip::Create("brake", 0.75f), 0.5f); // 0.5 s at pitch 1.5
    rt.Step(29);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot sounds for its clip's length";
    rt.Step();
    EXPECT_FALSE(source->isPlaying());

    source->clip = oneSecond;
    source->loop = true;
    source->mute = true;
    source->Play();

    const auto& records = recorder().Records();
    // The one-shot has finished by now but left no Ended record, so its start and the looping
    // Play() are all there is.
    ASSERT_EQ(records.size(), 2u);
    const auto& shot = records[0];
    EXPECT_EQ(shot.type, AudioEventType::OneShot);
    EXPECT_EQ(shot.frame, 0u);
    EXPECT_EQ(shot.source, "Car");
    EXPECT_EQ(shot.clip, "brake");
    // Source volume times the one-shot's own scale: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_FLOAT_EQ(shot.pitch, 1.5f);
    EXPECT_FALSE(shot.loop);
    EXPECT_EQ(shot.group, "Master/Collision");
    const auto& play = records[1];
    EXPECT_EQ(play.type, AudioEventType::Started);
    EXPECT_EQ(play.frame, 30u);
    EXPECT_EQ(play.clip, "engine");
    EXPECT_TRUE(play.loop);
    // Muting does not keep a play from being recorded; the record carries the flag instead.
    EXPECT_TRUE(play.mute);
    EXPECT_EQ(play.group, "Master/Collision");

    source->outputAudioMixerGroup = nullptr;
    source->PlayOneShot(oneSecond);
    EXPECT_EQ(recorder().Records().back().group, "") << "the default output";
}

TEST_F(AudioSourceTest, BadVolumeAndPitchAreClampedWithAWarning)
{
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char* name;
        bool pitch;
        float in;
        float out;
        // False for a volume above 1: it is cut to 1 silently, unlike negative or NaN input.
        bool warns;
    };
    const Row rows[] = {
        {"volume NaN", false, nan, 0.0f, true},      {"volume negative", false, -0.5f, 0.0f, true},
        {"volume loud", false, 1.5f, 1.0f, false},   {"pitch NaN", true, nan, 1.0f, true},
        {"pitch negative", true, -1.0f, 0.0f, true}, {"pitch infinite", true, inf, AudioSource::MAX_PITCH, true},
    };
    for (const Row& row : rows) {
        // A warning left from an earlier row would otherwise make the "volume loud" row fail.
        rt.log().ClearCaptured();
        if (row.pitch)
            source->SetPitch(row.in);
        else
            source->SetVolume(row.in);
        EXPECT_EQ(row.pitch ? source->pitch() : source->volume(), row.out) << row.name;
        EXPECT_EQ(rt.log().Contains("AudioSource on 'Car'", LogLevel::Warning), row.warns) << row.name;
    }
    rt.log().ClearCaptured();
    source->PlayOneShot(oneSecond, nan);
    // The last volume row left the source at 1.0, so the zero comes from the NaN scale. The shot
    // is still recorded, only silently.
    EXPECT_EQ(recorder().Records().back().volume, 0.0f);
    EXPECT_TRUE(rt.log().Contains("volume scale", LogLevel::Warning));
}

TEST_F(AudioSourceTest, NothingToPlayOnlyWarns)
{
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(rt.log().Contains("Play without a clip", LogLevel::Warning));
    EXPECT_TRUE(rt.log().Contains("PlayOneShot without a clip", LogLevel::Warning));

    source->clip = oneSecond;
    // With a clip assigned, the inactive object is the one remaining reason to refuse Play().
    car->SetActive(false);
    source->Play();
    EXPECT_TRUE(rt.log().Contains("not active", LogLevel::Warning));
    EXPECT_FALSE(source->isPlaying());
    rt.Step();
    EXPECT_TRUE(recorder().Records().empty());
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingOrDestroyingStops)
{
    auto* music = engine::SceneObject::Create("Music");
    // Deactivated before the component is added, so that play on awake waits until clip and loop
    // are set.
    music->SetActive(false);
    auto* bgm = music->AddComponent<AudioSource>();
    bgm->clip = oneSecond;
    bgm->loop = true;
    music->SetActive(true);
    EXPECT_TRUE(bgm->isPlaying());
    rt.Step();
    music->SetActive(false);
    EXPECT_FALSE(bgm->isPlaying());

    // The flag counts at each activation, not just the first: switching the object on again now
    // starts nothing.
    bgm->playOnAwake = false;
    music->SetActive(true);
    EXPECT_FALSE(bgm->isPlaying());
    bgm->Play();
    rt.Step();
    engine::Destroy(music);
    // Destroy() takes effect during the next frame. The second Play() was at frame 1 and one step
    // led to frame 2, so the stop is logged at frame 3.
    rt.Step(2);

    std::vector<std::pair<AudioEventType, std::uint64_t>> got;
    for (const auto& r : recorder().Records())
        got.emplace_back(r.type, r.frame);
    EXPECT_EQ(got, (std::vector<std::pair<AudioEventType, std::uint64_t>>{{AudioEventType::Started, 0},
                                                                          {AudioEventType::Stopped, 1},
                                                                          {AudioEventType::Started, 1},
                                                                          {AudioEventType::Stopped, 3}}));
}
