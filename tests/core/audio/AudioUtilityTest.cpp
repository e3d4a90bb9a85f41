/*
 * Drives AudioUtility's static sound calls on a headless runtime and checks what reaches the audio
 * sources, the mixer parameters, the preference store and the log. The RaceSound fixture builds a
 * small race scene whose music, ambient loop and engine source the cases work on, and each case
 * gets a fresh one. Time advances when a case calls rt.Step, so waits are counted in frames of
 * 0.05 s. Some cases change the time scale to tell sounds that run on real time from those held by
 * game time. One case attaches a software mixer and compares the samples it renders.
 */
#include "core/audio/AudioUtility.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/config/AudioConfig.h"
#include "core/config/LevelData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::AudioEventType;
using engine::AudioSource;
using engine::SceneObject;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

const char* const MANAGER = "Assets/05.Audio/AudioManager.prefab";
const char* const RACE_AUDIO = "Assets/05.Audio/AudioConfig.asset";

AudioClipRef Clip(const std::string& name)
{
    return {"Assets/05.Audio/Clips/" + name};
}

// Fixes the frame at 0.05 s so that frame counts turn into known times: rt.Step(2) is 0.1 s and
// rt.Step(20) is one second. The fade and one-shot checks are worked out from this length, so a
// change here shifts their expected values.
TestRuntimeOptions TwentyFps()
{
    TestRuntimeOptions o;
    o.frameTime = 0.05;
    return o;
}

// A race scene's sound: the shipped audio manager, the race's sound asset lent by a race object,
// and a player car with its engine sound.
class RaceSound : public ::testing::Test
{
protected:
    // The runtime is built in the initialiser list because the body already loads assets and
    // creates objects on it. The race object owns the lent sound asset: destroying it takes the
    // asset away from AudioUtility. The engine source loops and is already playing when a case
    // begins, so a case that wants silence from it has to stop it.
    RaceSound() : rt(TwentyFps())
    {
        manager = engine::Assets::Instantiate(MANAGER)->GetComponent<AudioManager>();
        race = SceneObject::Create("Race");
        AudioUtility::SetRaceAudio(*race, engine::Assets::Load<AudioConfig>(RACE_AUDIO));
        engine = SceneObject::Create("PlayerCar")->AddComponent<AudioSource>();
        engine->clip = AudioUtility::LoadClip(Clip("EngineStart"));
        engine->loop = true;
        engine->Play();
        AudioUtility::SetPlayerEngineAudio(engine);
    }

    AudioSource& music() { return *manager->bgmSource; }
    AudioSource& ambient() { return *manager->environmentSource; }
    float OtherCar()
    {
        // Starts at a level that no case expects, so a parameter that GetFloat leaves unset shows
        // up as a failed comparison with 1 or 0.01.
        float value = -1.0f;
        manager->audioMixer->GetFloat(AudioUtility::OTHER_CAR, value);
        return value;
    }
    // Starts the race sound as the race manager does.
    void StartRace(LevelEnviorment enviorment = LevelEnviorment::City)
    {
        Level level;
        level.enviorment = enviorment;
        AudioUtility::PlayEnviormentMusic();
        AudioUtility::PlayLevelMusic(level, 1.0f);
    }
    std::string MusicClip() { return music().clip ? music().clip->name() : ""; }

    TestRuntime rt;
    AudioManager* manager = nullptr;
    SceneObject* race = nullptr;
    // Shares its name with the engine namespace. In front of :: the name still means the
    // namespace, since that lookup ignores variables, while engine-> reaches this source.
    AudioSource* engine = nullptr;
};

} // namespace

// The environment picks the clip for a normal level and the Boss type overrides it: Desert gives
// MusicDesert when normal and MusicBoss when Boss. The rows use one music source with no stop in
// between, so a call must also replace the clip that is already playing.
TEST_F(RaceSound, LevelMusicByEnvironmentAndBoss)
{
    struct Row
    {
        LevelEnviorment enviorment;
        LevelType type;
        const char* music;
    };
    const Row rows[] = {
        {LevelEnviorment::City, LevelType::normal, "MusicCity"},
        {LevelEnviorment::Desert, LevelType::normal, "MusicDesert"},
        {LevelEnviorment::Snow, LevelType::normal, "MusicSnow"},
        {LevelEnviorment::Desert, LevelType::Boss, "MusicBoss"},
        {LevelEnviorment::Snow, LevelType::Boss, "MusicBoss"},
    };
    for (const Row& r : rows) {
        Level level;
        level.enviorment = r.enviorment;
        level.levelType = r.type;
        AudioUtility::PlayLevelMusic(level, 1.0f);
        EXPECT_EQ(MusicClip(), r.music) << r.music;
        EXPECT_TRUE(music().isPlaying() && music().loop) << r.music;
    }

    // Without the race's sound asset (its owner gone) nothing changes.
    engine::Destroy(race);
    // Steps a frame so that the destruction is finished before the owner counts as gone. The last
    // row's music is then stopped, or isPlaying would still be true because of it.
    rt.Step();
    AudioUtility::StopMusic(0.0f);
    AudioUtility::PlayLevelMusic(Level(), 1.0f);
    EXPECT_FALSE(music().isPlaying());
}

// A switch is on when its key is absent or holds 1; both 0 and 2 read as off, so this is not a
// test for non-zero. With music off, the race start still assigns the clip, so switching on later
// has something to play, and the other-car level is held at 0.01 instead of 1.
TEST_F(RaceSound, SwitchesAreHonouredByMusicAndEffects)
{
    struct Row
    {
        const char* name;
        std::optional<int> stored; // both switches hold this; none: the keys are absent
        bool on;
    };
    const Row rows[] = {{"absent", std::nullopt, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
    for (const Row& r : rows) {
        // Music from the row before would otherwise still be sounding and hide what this row's
        // switch does.
        AudioUtility::StopMusic(0.0f);
        for (const char* key : {"EnableMusic", "EnableSfx"}) {
            if (r.stored)
                rt.store().SetInt(key, *r.stored);
            else
                rt.store().DeleteKey(key);
        }
        EXPECT_EQ(AudioUtility::enableMusic(), r.on) << r.name;
        EXPECT_EQ(AudioUtility::enableSfx(), r.on) << r.name;

        StartRace();
        EXPECT_EQ(music().isPlaying(), r.on) << r.name;
        EXPECT_EQ(ambient().isPlaying(), r.on) << r.name;
        EXPECT_EQ(MusicClip(), "MusicCity") << r.name << ": the clip is set even while music is off";
        EXPECT_FLOAT_EQ(OtherCar(), r.on ? 1.0f : 0.01f) << r.name;

        AudioSource* sfx = AudioUtility::CreateSFX(Clip("Coin"), {}, AudioGroups::Pickup, 1.0f, 1.0f, false);
        EXPECT_EQ(sfx != nullptr, r.on) << r.name;
        EXPECT_EQ(SceneObject::Find("SFX_Coin") != nullptr, r.on) << r.name;
        // Twenty frames are one second, well past the 0.4 s of Coin, so the next row's search by
        // name does not find this row's object.
        rt.Step(20); // the coin is gone again
    }
}

// Switching off stops both loops but keeps their clips, which is why switching on can resume them
// without another race start. Both directions also write the choice to the store, so it holds for
// later reads.
TEST_F(RaceSound, SwitchingMusicDuringARace)
{
    StartRace();
    rt.Step(5);
    AudioUtility::SetEnableMusic(false);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(ambient().isPlaying());
    EXPECT_FLOAT_EQ(OtherCar(), 0.01f);
    EXPECT_EQ(rt.store().GetInt("EnableMusic", -1), 0);
    EXPECT_TRUE(rt.log().Contains("stop bg music:MusicCity,volume:1", engine::LogLevel::Info));

    AudioUtility::StopMusic(0.0f); // nothing is playing: no second line
    EXPECT_EQ(std::count_if(rt.log().Captured().begin(), rt.log().Captured().end(),
                            [](const engine::LogEntry& e) { return e.message.starts_with("stop bg music:"); }),
              1);

    // A volume left over from before must not survive the switch: 0.3 is set while the music is
    // off, and switching on has to bring it back to 1.
    music().SetVolume(0.3f);
    AudioUtility::SetEnableMusic(true);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(ambient().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
    EXPECT_FLOAT_EQ(ambient().volume(), 1.0f);
    EXPECT_FLOAT_EQ(OtherCar(), 1.0f);
    EXPECT_EQ(rt.store().GetInt("EnableMusic", -1), 1);

    AudioUtility::SetEnableSfx(false);
    EXPECT_EQ(rt.store().GetInt("EnableSfx", -1), 0);
    EXPECT_TRUE(music().isPlaying()) << "the effects switch leaves the music alone";
}

TEST_F(RaceSound, MusicDipRunsOnRealTime)
{
    // FadeMusic(0.5, 1): down to 0.5 over the first half second, back to 1 over the second.
    const float expected[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}; // every 0.1 s
    // Two frames pass per expected value, so the volume moves by 0.1 per check: the drop of 0.5
    // takes five checks, or 0.5 s. The same values must come at scale 1, 0.2 and 0, which shows
    // that the dip goes on in a slowed or frozen game.
    for (float scale : {1.0f, 0.2f, 0.0f}) {
        engine::Time::SetTimeScale(scale);
        AudioUtility::PlayMusic(Clip("MusicGarage"), 1.0f);
        AudioUtility::FadeMusic(0.5f, 1.0f);
        for (float volume : expected) {
            rt.Step(2);
            ASSERT_NEAR(music().volume(), volume, 1e-4f) << "time scale " << scale;
        }
        // Four more frames show that the dip has settled at 1 and does not run on past its end.
        rt.Step(4);
        EXPECT_FLOAT_EQ(music().volume(), 1.0f);
    }

    AudioUtility::StopMusic(0.0f);
    AudioUtility::FadeMusic(0.5f, 1.0f);
    rt.Step(10);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f) << "no dip while the music is stopped";
}

// Opening the pop-up lowers the music in one go but lets it play, stops the engine and fades the
// ambient loop over the given second. Closing it restores them without a fade. The second round
// freezes the game, since the ambient fade must also finish at time scale 0.
TEST_F(RaceSound, DuckingUnderAPopUp)
{
    for (float scale : {1.0f, 0.0f}) {
        engine::Time::SetTimeScale(1.0f);
        AudioUtility::PalyMusic();
        StartRace();
        engine->Play();
        rt.Step();
        engine::Time::SetTimeScale(scale); // a pause or a continue offer freezes the game

        AudioUtility::SpecialStopOrRecoverMusic(true, 1.0f);
        EXPECT_FLOAT_EQ(music().volume(), 0.5f) << "the race asset's hitFadeTargetVal, at once";
        EXPECT_TRUE(music().isPlaying());
        EXPECT_FALSE(engine->isPlaying());
        EXPECT_FLOAT_EQ(OtherCar(), 0.01f);
        // Ten frames are 0.5 s, half of the one-second fade, so the loop stands at 0.5 and still
        // plays. The next ten frames complete the fade, and its end stops the source.
        rt.Step(10);
        EXPECT_NEAR(ambient().volume(), 0.5f, 1e-4f) << "time scale " << scale;
        EXPECT_TRUE(ambient().isPlaying());
        rt.Step(10);
        EXPECT_FALSE(ambient().isPlaying()) << "stopped at the end of its fade, time scale " << scale;

        AudioUtility::SpecialStopOrRecoverMusic(false, 1.0f);
        EXPECT_FLOAT_EQ(music().volume(), 1.0f);
        EXPECT_TRUE(ambient().isPlaying());
        EXPECT_FLOAT_EQ(ambient().volume(), 1.0f);
        EXPECT_TRUE(engine->isPlaying());
        EXPECT_FLOAT_EQ(OtherCar(), 1.0f);
    }
}

// The pop-up opens 0.1 s into a music dip and closes 0.3 s later, so the dip and the one-second
// ambient fade are both cut short. A fade left running would pull a volume down again or stop the
// loop at its end.
TEST_F(RaceSound, PopUpClosedWhileTheAmbientLoopFades)
{
    StartRace();
    AudioUtility::FadeMusic(0.5f, 1.0f);
    rt.Step(2);
    AudioUtility::SpecialStopOrRecoverMusic(true, 1.0f);
    rt.Step(6);
    AudioUtility::SpecialStopOrRecoverMusic(false, 1.0f);
    EXPECT_FLOAT_EQ(ambient().volume(), 1.0f);
    // Thirty frames are 1.5 s, longer than what was left of either fade: 0.7 s of the ambient one
    // and 0.6 s of the dip.
    rt.Step(30);
    EXPECT_TRUE(ambient().isPlaying()) << "the cut fade does not stop the loop later";
    EXPECT_FLOAT_EQ(ambient().volume(), 1.0f);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f) << "the earlier dip was cut by the duck";
}

// Closing the pop-up restarts the engine while effects are on, as the ducking case shows, but must
// not do so while they are off. The fixture has already started the engine, so it is stopped
// first. The value goes straight to the store, without SetEnableSfx, so the call has to honour
// what is stored.
TEST_F(RaceSound, EngineStaysSilentWithEffectsOff)
{
    rt.store().SetInt("EnableSfx", 0);
    engine->Stop();
    AudioUtility::SpecialStopOrRecoverMusic(true, 0.5f);
    AudioUtility::SpecialStopOrRecoverMusic(false, 0.5f);
    EXPECT_FALSE(engine->isPlaying());
}

// Leaving the race drops both clips as well as stopping the loops, so a later play call finds
// nothing to start. Pause and UnPause work on the mute flags and must cope with sources that hold
// no clip.
TEST_F(RaceSound, BackToTheGarageClearsTheRaceSound)
{
    StartRace();
    AudioUtility::DestoryEnvironment();
    EXPECT_FALSE(music().isPlaying() || ambient().isPlaying());
    EXPECT_FALSE(music().clip || ambient().clip);

    AudioUtility::Pause();
    EXPECT_TRUE(music().mute && ambient().mute);
    AudioUtility::UnPause();
    EXPECT_FALSE(music().mute || ambient().mute);
    EXPECT_TRUE(rt.log().Contains("unpause bg music", engine::LogLevel::Info));

    AudioUtility::PalyMusic(); // no clips: nothing to play, and no warnings about it
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Warning), 0u);
}

// Starts four one-shots two frames apart so that they overlap, then compares the frame each object
// was first seen inactive with the frame its sound was due to end. The group path is built from
// the enum name, so Pickup must be routed to Master/Pickup.
TEST_F(RaceSound, OneShotsAreRoutedAndPutAwayAfterTheirLength)
{
    struct Row
    {
        const char* clip;
        AudioGroups group;
        float length;
    };
    const Row rows[] = {{"Coin", AudioGroups::Pickup, 0.4f},
                        {"RaceWin", AudioGroups::UI, 3.5f},
                        {"Ramp", AudioGroups::Collision, 0.6f},
                        {"NitroSmall", AudioGroups::OtherCar, 1.2f}};
    auto& recorder = rt.runtime().audio().recorder();
    auto frame = [&] { return int(rt.runtime().time().frameCount); };
    // Finished objects are switched off and not destroyed, so these references stay valid and
    // activeSelf can still be asked after a sound has ended.
    std::vector<engine::Ref<SceneObject>> objects;
    std::vector<int> startedAt;
    for (const Row& r : rows) {
        startedAt.push_back(frame());
        AudioSource* source = AudioUtility::CreateSFX(Clip(r.clip), {1, 2, 3}, r.group, 0.5f, 4.0f, false);
        ASSERT_TRUE(source) << r.clip;
        EXPECT_EQ(source->gameObject().name, std::string("SFX_") + r.clip);
        EXPECT_EQ(source->transform().position(), engine::Vector3(1, 2, 3));
        EXPECT_EQ(source->spatialBlend, 0.5f);
        EXPECT_EQ(source->minDistance, 4.0f);
        const auto started = recorder.Find(AudioEventType::Started, r.clip);
        ASSERT_EQ(started.size(), 1u) << r.clip;
        EXPECT_EQ(started[0].group, std::string("Master/") + std::string(engine::EnumName(r.group)));
        objects.emplace_back(&source->gameObject());
        rt.Step(2); // each one starts while the earlier ones still sound
    }
    // Each object is put away once its own sound has ended, whatever started after it (the sound runs
    // from the frame after it starts; the object goes within the two frames after its end).
    std::vector<int> goneAt(std::size(rows), -1);
    const int checkedFrom = frame();
    // The longest sound needs 3.5 / 0.05 = 70 frames, so frame 200 leaves room for it. An object
    // never seen inactive keeps -1 and fails the lower limit below.
    while (frame() < 200) {
        for (std::size_t i = 0; i < std::size(rows); ++i)
            if (!objects[i]->activeSelf() && goneAt[i] < 0)
                goneAt[i] = frame();
        rt.Step();
    }
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Coin lasts 0.4 / 0.05 = 8 frames and Ramp 12. The quotient is rounded because float
        // division can land just under the whole number, and a plain cast would then lose a frame.
        const int endsAt = startedAt[i] + int(std::lround(rows[i].length / 0.05f));
        // If Coin starts at frame s, its end and checkedFrom are both s + 8, so it must be gone
        // later than s + 8 and no later than s + 10. For a sound that ended before the watching
        // began, checkedFrom sets the upper limit.
        EXPECT_GT(goneAt[i], std::min(endsAt, checkedFrom)) << rows[i].clip;
        EXPECT_LE(goneAt[i], std::max(endsAt, checkedFrom) + 2) << rows[i].clip;
    }
}

// The object of a finished one-shot is used again, so a caller must not hold on to the source
// after its sound: the same pointer comes back with another name, position, group and clip, and
// with its volume reset to 1.
TEST_F(RaceSound, APutAwayOneShotIsTakenByTheNextOneOfItsScene)
{
    rt.runtime().scenes().RegisterScene("Next", [](engine::Scene&) {});
    AudioSource* first = AudioUtility::CreateSFX(Clip("Coin"), {}, AudioGroups::Pickup, 0, 1, false);
    first->loop = true; // a caller's change does not outlive the sound
    first->SetVolume(0.2f);
    first->loop = false;
    rt.Step(20);
    ASSERT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->clip) << "a put-away source holds no clip";

    AudioSource* second = AudioUtility::CreateSFX(Clip("Ramp"), {4, 5, 6}, AudioGroups::Collision, 1, 2, false);
    EXPECT_EQ(second, first) << "the put-away object is taken";
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(second->gameObject().name, "SFX_Ramp");
    EXPECT_EQ(second->transform().position(), engine::Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(second->volume(), 1.0f);
    EXPECT_EQ(second->outputAudioMixerGroup->path(), "Master/Collision");
    EXPECT_TRUE(second->isPlaying());
    EXPECT_NE(AudioUtility::CreateSFX(Clip("Coin"), {}, AudioGroups::Pickup, 0, 1, false), second)
        << "one still sounding is not taken";
    // Enough for both Ramp (12 frames) and the second Coin (8 frames) to end, so their objects are
    // put away when the scene is replaced.
    rt.Step(20);

    // Put-away objects go with their scene; the next scene's one-shots get objects of their own.
    engine::Ref<SceneObject> kept = &second->gameObject();
    rt.runtime().scenes().LoadScene("Next");
    rt.Step();
    EXPECT_FALSE(kept);
    // Reusing an object of the old scene here would hand out a destroyed one, so the new source
    // must belong to the active scene.
    AudioSource* next = AudioUtility::CreateSFX(Clip("Coin"), {}, AudioGroups::Pickup, 0, 1, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->gameObject().scene(), &rt.runtime().scenes().ActiveScene());
    EXPECT_TRUE(next->isPlaying());
}

// With the last argument true the object outlives its sound: after one second Coin has ended, yet
// the object still exists, and it goes when its scene is unloaded.
TEST_F(RaceSound, CrossSceneOneShotsStayUntilTheirSceneUnloads)
{
    rt.runtime().scenes().RegisterScene("Next", [](engine::Scene&) {});
    engine::Ref<SceneObject> kept =
        &AudioUtility::CreateSFX(Clip("Coin"), {}, AudioGroups::UI, 0, 1, true)->gameObject();
    rt.Step(20);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(kept->GetComponent<AudioSource>()->isPlaying());
    rt.runtime().scenes().LoadScene("Next");
    rt.Step();
    EXPECT_FALSE(kept);
}

// A mixer without the wanted group does not cost the sound, which plays on the default output with
// a warning. Without a usable clip no source is made and the result is null, so callers have to
// check it.
TEST_F(RaceSound, MissingGroupOrClip)
{
    manager->audioMixer = std::make_shared<engine::AudioMixer>("Bare");
    AudioSource* source = AudioUtility::CreateSFX(Clip("Coin"), {}, AudioGroups::Pickup, 0, 1, false);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->outputAudioMixerGroup, nullptr) << "the default output";
    EXPECT_TRUE(rt.log().Contains("Didn't find audio group for Pickup", engine::LogLevel::Warning));

    EXPECT_EQ(AudioUtility::CreateSFX({}, {}, AudioGroups::UI, 0, 1, false), nullptr);
    EXPECT_EQ(AudioUtility::CreateSFX(Clip("NoSuchClip"), {}, AudioGroups::UI, 0, 1, false), nullptr);
    EXPECT_TRUE(rt.log().Contains("Assets/05.Audio/Clips/NoSuchClip", engine::LogLevel::Error));
}

// The level is 20 * log10(volume): 0.5 gives -6.0206 dB and 0.1 gives -20 dB. Zero has no
// logarithm, so it is held at 0.001, which gives -60 dB, and negative or not-a-number input ends
// there too. Reading back then returns 0.001 and not the value that was set.
TEST_F(RaceSound, MasterVolumeInDecibels)
{
    struct Row
    {
        float set;
        float decibels;
        float reads;
    };
    const Row rows[] = {{1.0f, 0.0f, 1.0f},     {0.5f, -6.0206f, 0.5f},  {0.1f, -20.0f, 0.1f},
                        {0.0f, -60.0f, 0.001f}, {-2.0f, -60.0f, 0.001f}, {std::nanf(""), -60.0f, 0.001f}};
    for (const Row& r : rows) {
        AudioUtility::SetMasterVolume(r.set);
        float db = 1.0f;
        ASSERT_TRUE(manager->audioMixer->GetFloat(AudioUtility::MASTER_VOLUME, db));
        EXPECT_NEAR(db, r.decibels, 1e-3f) << r.set;
        // The tolerance scales with the value, as a fixed 1e-4 would be a tenth of the 0.001
        // floor.
        EXPECT_NEAR(AudioUtility::GetMasterVolume(), r.reads, r.reads * 1e-4f) << r.set;
        EXPECT_NEAR(manager->audioMixer->master()->volume, r.decibels, 1e-3f) << "drives the master group";
    }
}

// Bank voices start at the manager's position but with a spatial blend of 0, so they are heard
// flat. The method called decides the group, not the clip: PlayUIVoice goes to Master/UI and
// PlayCollisionVoice to Master/Collision.
TEST_F(RaceSound, BankPlaysFlatVoices)
{
    UIAudio* bank = manager->uiAudio.get();
    ASSERT_TRUE(bank);
    manager->transform().SetPosition({5, 0, 0});
    AudioSource* voice = bank->PlayUIVoice(bank->Win);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->gameObject().name, "SFX_RaceWin");
    EXPECT_EQ(voice->transform().position(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(voice->spatialBlend, 0.0f);
    EXPECT_EQ(voice->outputAudioMixerGroup->path(), "Master/UI");
    EXPECT_EQ(bank->PlayCollisionVoice(bank->rollBack)->outputAudioMixerGroup->path(), "Master/Collision");
    EXPECT_EQ(bank->PlayUIVoice(AudioClipRef{}), nullptr);

    // The delayed form waits on game time: held while the game is frozen.
    bank->PlayUIVoice(bank->advance, 0.5f, false);
    engine::Time::SetTimeScale(0.0f);
    // One second of frames is twice the 0.5 s delay, yet nothing starts while game time stands
    // still. The 11 frames after the thaw give 0.55 s of game time, just past the delay.
    rt.Step(20);
    EXPECT_FALSE(SceneObject::Find("SFX_Confirm"));
    engine::Time::SetTimeScale(1.0f);
    rt.Step(11);
    EXPECT_TRUE(SceneObject::Find("SFX_Confirm"));
}

TEST_F(RaceSound, MusicSwitchedOffIsSilentInTheMixButInterfaceSoundsAreHeard)
{
    engine::SoftwareMixer mixer(44100);
    rt.runtime().audio().SetOutput(&mixer);
    // The engine loop would add to the measured energy, which is meant to come from the music and
    // the ambient loop.
    engine->Stop();
    StartRace();
    rt.Step();
    std::vector<float> out(2 * 2048);
    mixer.Render(out.data(), 2048);
    double energy = 0.0;
    for (float v : out)
        energy += double(v) * v;
    EXPECT_GT(energy / double(out.size()), 1e-4) << "the race music and the ambient loop are heard";

    AudioUtility::SetEnableMusic(false);
    AudioSource* voice = manager->uiAudio->PlayUIVoice(manager->uiAudio->advance);
    ASSERT_TRUE(voice);
    // Hands the changed voices to the mixer without stepping a frame, so the next Render begins at
    // the first sample of the interface sound.
    rt.runtime().audio().PublishVoices();
    // Only the interface sound is left: its samples at half the output rate, at full gain.
    const engine::AudioData& data = *voice->clip->data();
    ASSERT_EQ(data.frequency, 22050);
    mixer.Render(out.data(), 2048);
    // One clip sample covers 44100 / 22050 = 2 output frames. The buffer is interleaved stereo, so
    // frame 2k has its left channel at index 4k and holds sample k, while frame 2k + 1 holds the
    // mean of samples k and k + 1. A thousand samples use 2000 of the 2048 frames.
    for (std::size_t k = 0; k < 1000; ++k) {
        ASSERT_NEAR(out[4 * k], data.At(k, 0), 1e-6f) << "frame " << 2 * k;
        ASSERT_NEAR(out[4 * k + 2], (data.At(k, 0) + data.At(k + 1, 0)) / 2.0f, 1e-6f) << "frame " << 2 * k + 1;
    }
    // The mixer is a local that dies before the fixture's runtime, so it is detached here;
    // otherwise the audio system would be left pointing at a destroyed object.
    rt.runtime().audio().SetOutput(nullptr);
}
