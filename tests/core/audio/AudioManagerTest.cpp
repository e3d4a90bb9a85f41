/*
 * Exercises the life of the audio manager in a headless runtime: how the prefab is wired, which
 * copy is live as scenes change, and when music returns after the application was paused. Copies
 * come from SpawnManager, while sound requests go through the static AudioUtility functions, which
 * have to reach whichever manager is live. The tests drive time themselves, by steps or by
 * seconds, and then read the sources, the event recorder and the log. Scene loads, destruction and
 * the application's pause are followed by a step or a timed run before their effects are checked.
 */
#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using engine::AudioEventType;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using engine::testing::TestRuntime;

namespace {

const char* const MANAGER = "Assets/05.Audio/AudioManager.prefab";
const AudioClipRef GARAGE_MUSIC{"Assets/05.Audio/Clips/MusicGarage"};
const AudioClipRef RACE_MUSIC{"Assets/05.Audio/Clips/MusicCity"};

// Makes a new copy on each call and returns a plain pointer. A test that expects the manager to be
// destroyed stores it in a Ref instead, which turns false once the object is gone.
AudioManager* SpawnManager()
{
    return engine::Assets::Instantiate(MANAGER)->GetComponent<AudioManager>();
}

} // namespace

TEST(AudioManager, ShippedManagerIsWired)
{
    TestRuntime rt;
    AudioManager* manager = SpawnManager();
    // The links are asserted before they are followed, as the checks after them dereference these
    // pointers.
    ASSERT_TRUE(manager->audioMixer);
    ASSERT_TRUE(manager->audioConfig);
    EXPECT_FALSE(manager->audioConfig->bgmGarage.empty());
    ASSERT_TRUE(manager->bgmSource && manager->environmentSource);
    // Music and environment sound need a source each, because one source holds a single clip and a
    // single mute state.
    EXPECT_NE(manager->bgmSource.get(), manager->environmentSource.get());
    ASSERT_TRUE(manager->uiAudio);
    EXPECT_EQ(manager->uiAudio->voice_NOS.size(), 2u);
    EXPECT_EQ(rt.log().Count(LogLevel::Warning) + rt.log().Count(LogLevel::Error), 0u);
}

TEST(AudioManager, ALaterSceneCopyReplacesTheKeptOneAtOnce)
{
    TestRuntime rt;
    auto& scenes = rt.runtime().scenes();
    auto& recorder = rt.runtime().audio().recorder();
    // The scene builder below writes to this by reference when the race scene is built, so the
    // frame can be compared with the recorded stop later on.
    std::uint64_t raceBuiltAt = 0;
    scenes.RegisterScene("Race", [&](engine::Scene&) {
        SpawnManager();
        raceBuiltAt = engine::Time::frameCount();
        AudioUtility::PlayMusic(RACE_MUSIC, 1.0f); // in the same step as the replacement
    });
    scenes.RegisterScene("Garage", [](engine::Scene&) { SpawnManager(); });
    scenes.RegisterScene("Menu", [](engine::Scene&) {});

    // The first copy is kept across scene loads.
    Ref<AudioManager> boot = SpawnManager();
    // The first manager becomes the live instance as soon as it is instantiated, before any step
    // has run.
    EXPECT_EQ(AudioManager::instance, boot);
    EXPECT_TRUE(boot->gameObject().scene()->persistent());
    AudioUtility::PlayMusic(GARAGE_MUSIC, 1.0f);
    scenes.LoadScene("Menu");
    rt.Step(2);
    ASSERT_TRUE(boot);
    EXPECT_TRUE(boot->bgmSource->isPlaying());
    EXPECT_TRUE(rt.log().Contains("Level Loaded", LogLevel::Info));

    // The race scene's copy silences the kept one in the step it arrives and takes its place.
    scenes.LoadScene("Race");
    // One step only: the replacement has to be complete within it, with no frame in which both
    // managers play.
    rt.Step();
    Ref<AudioManager> race = AudioManager::instance;
    ASSERT_TRUE(race);
    EXPECT_NE(race, boot);
    // This copy arrived while a kept one was alive, so it belongs to its scene. The garage's copy
    // further down comes after the race copy has ended with its scene, and is expected to be kept
    // like the first.
    EXPECT_FALSE(race->gameObject().scene()->persistent());
    // Exactly one stop is expected, in the frame in which the race scene was built. A later frame
    // would mean that the old music played on beside the new.
    const auto stopped = recorder.Find(AudioEventType::Stopped, "MusicGarage");
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].frame, raceBuiltAt);
    EXPECT_FALSE(boot) << "destroyed by the end of that frame";
    EXPECT_TRUE(race->bgmSource->isPlaying()) << "the music went to the live manager";
    EXPECT_EQ(race->bgmSource->clip->name(), "MusicCity");
    EXPECT_TRUE(rt.log().Contains("AudioManager destroyed", LogLevel::Info));

    // It ends with its scene; the garage's copy starts the cycle again.
    scenes.LoadScene("Garage");
    rt.Step();
    EXPECT_FALSE(race);
    Ref<AudioManager> garage = AudioManager::instance;
    ASSERT_TRUE(garage);
    EXPECT_TRUE(garage->gameObject().scene()->persistent());
    AudioUtility::PlayMusic(GARAGE_MUSIC, 1.0f);
    EXPECT_TRUE(garage->bgmSource->isPlaying());

    // A scene without a copy keeps it.
    scenes.LoadScene("Menu");
    rt.Step();
    EXPECT_TRUE(garage);
    EXPECT_EQ(AudioManager::instance, garage);
}

TEST(AudioManager, EveryCallFindsTheLiveManager)
{
    TestRuntime rt;
    rt.runtime().scenes().RegisterScene("Race", [](engine::Scene&) {});
    Ref<AudioManager> first = SpawnManager();
    AudioUtility::PlayMusic(GARAGE_MUSIC, 1.0f); // the facade now knows this one
    // The step after this matters: it lets the destruction finish, so the following calls run with
    // no manager at all.
    engine::Destroy(&first->gameObject());
    rt.Step();
    AudioUtility::PlayMusic(GARAGE_MUSIC, 1.0f); // no manager: nothing to do, nothing touched
    EXPECT_EQ(AudioUtility::GetAudioGroup(AudioGroups::UI), nullptr);

    AudioManager* second = SpawnManager();
    // Sets the pitch by parameter name, and the next check reads it back from the group, which
    // ties the mixer's parameter to that group.
    AudioUtility::SetAuidoMixerPitch(AudioUtility::OTHER_CAR, 0.01f);
    EXPECT_EQ(AudioUtility::GetAudioGroup(AudioGroups::OtherCar)->pitch, 0.01f);
    EXPECT_EQ(AudioUtility::GetAudioGroup(AudioGroups::OtherCar), second->audioMixer->FindGroup("Master/OtherCar"));
    AudioUtility::PlayMusic(GARAGE_MUSIC, 1.0f);
    EXPECT_TRUE(second->bgmSource->isPlaying());
}

TEST(AudioManager, MusicResumesOneGameSecondAfterTheAppReturns)
{
    struct Row
    {
        float timeScale;
        double seconds; // of real time after the return
        bool unmuted;
    };
    // The wait is one second of game time, which is real seconds times the time scale. At 0.5,
    // 1.05 real seconds are 0.525 and the sound stays muted, while 2.05 give 1.025 and it returns.
    // At scale 0 no amount of real time is enough.
    const Row rows[] = {
        {1.0f, 0.9, false}, {1.0f, 1.05, true}, {0.5f, 1.05, false}, {0.5f, 2.05, true}, {0.0f, 5.0, false}};
    for (const Row& r : rows) {
        // A fresh runtime for each row, since the log is searched at the end and a message from an
        // earlier row would count for this one.
        TestRuntime rt;
        AudioManager* manager = SpawnManager();
        AudioUtility::PlayMusic(GARAGE_MUSIC, 1.0f);
        AudioUtility::Pause();
        rt.Step(); // started components hear the application's pause
        rt.runtime().SetApplicationPaused(true);
        rt.runtime().SetApplicationPaused(false);
        // Set after the application returns but before any time runs, so the whole wait passes at
        // this row's scale.
        engine::Time::SetTimeScale(r.timeScale);
        rt.RunFor(r.seconds);
        EXPECT_EQ(!manager->bgmSource->mute, r.unmuted) << r.timeScale << " " << r.seconds;
        EXPECT_EQ(!manager->environmentSource->mute, r.unmuted) << r.timeScale << " " << r.seconds;
        // The log message has to agree with the mute state in both directions, so it must also be
        // absent while the wait is unfinished.
        EXPECT_EQ(rt.log().Contains("continue unpause", LogLevel::Info), r.unmuted);
    }
}
