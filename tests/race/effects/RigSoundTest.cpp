// Every sound the race makes through the player car's rig: each car event, the stunt, the nitro look,
// the barrier and the missed checkpoint, as the clip, mixer group and volume the recorder heard.

#include "../flow/RaceRig.h"

#include "race/cars/CarAudio.h"
#include "race/items/Barrier.h"
#include "race/items/Checkpoint.h"

#include "core/audio/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Clips are given by their full path, but the recorder reports the bare name: this path for
// "Crash" is heard as "Crash".
AudioClipRef Clip(const std::string& name)
{
    return {"Assets/05.Audio/Clips/" + name};
}

// The defaulted comparison covers clip, group and volume, so comparing two lists checks the
// sounds, their order and their exact volume together.
struct Heard
{
    std::string clip;
    std::string group;
    float volume;
    bool operator==(const Heard&) const = default;
};

// GoogleTest uses this operator to print the sounds of a failed comparison in words instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Heard& h)
{
    return out << h.clip << " in " << h.group << " at " << h.volume;
}

// A race whose rig has every clip and whose audio manager has the game's mixer groups.
struct SoundRace
{
    SoundRace() : race(RaceLevel(LevelModel::Distance, 100000, 1000))
    {
        auto* audio = engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->audioMixer = std::make_shared<engine::AudioMixer>("GameMixer");
        for (const char* group : {"Master/OtherCar", "Master/Collision", "Master/Pickup", "Master/UI"})
            audio->audioMixer->AddGroup(group);
    }

    // The clips are assigned once the race is playing, and each slot gets a different name, so a
    // sound taken from the wrong slot shows up as the wrong clip.
    void Play()
    {
        ASSERT_TRUE(race.RunUntilState(GameState::Playing));
        CarAudio& rig = *race.manager->carAudio;
        rig.overtake = Clip("Overtake");
        rig.peferctOvertake = Clip("PerfectOvertake");
        rig.sprint = Clip("Sprint");
        rig.crash = Clip("Crash");
        rig.flyBrake = Clip("FlyBrake");
        rig.protectActive = Clip("ProtectActive");
        rig.protectDeactive = Clip("ProtectDeactive");
        rig.death = Clip("Death");
        rig.brake = Clip("Brake");
    }

    // The one-shots started since the last call.
    std::vector<Heard> Started()
    {
        engine::AudioRecorder& recorder = race.rt.runtime().audio().recorder();
        std::vector<Heard> out;
        // Sources whose name does not begin with SFX_ are passed over, so other audio that starts
        // in the meantime does not disturb the expected lists.
        for (const engine::AudioRecord& r : recorder.Find(engine::AudioEventType::Started))
            if (r.source.starts_with("SFX_"))
                out.push_back({r.clip, r.group, r.volume});
        // Clearing after the copies are made turns the next call into a list of what started since
        // this one.
        recorder.Clear();
        return out;
    }

    RaceRig race;
};

TEST(RigSound, EveryEventPlaysItsRigClipInItsGroup)
{
    SoundRace r;
    r.Play();
    PlayerCarController& car = *r.race.car();
    car.stat.shieldTime = 400.0f; // one charge raises the shield, one hit takes it down again
    const std::string hit = "Master/Collision";
    // A row is an action and the full list of sounds it may start; an empty list demands silence.
    struct Row
    {
        const char* name;
        std::function<void()> act;
        std::vector<Heard> heard;
    };
    // The rows share one car and run in order, so their order matters. The end of nitro needs the
    // nitro before it, the two charges of 400 build the 800 that the shield-off row takes down,
    // and death comes last because it ends the car's race.
    const Row rows[] = {
        {"overtake", [&] { car.onOvertake.Raise(false, 1); }, {{"Overtake", hit, 1}}},
        {"perfect overtake",
         [&] { car.onOvertake.Raise(true, 2); },
         {{"Overtake", hit, 1}, {"PerfectOvertake", hit, 1}}},
        {"crash", [&] { car.onDamageEx.Raise(0.5f); }, {{"Crash", hit, 1}}},
        {"safe hit", [&] { car.onSafeHit.Raise(2.0f, true); }, {{"Crash", hit, 1}}},
        {"take-off", [&] { car.onfly.Raise(true); }, {{"Overtake", hit, 1}}},
        {"landing", [&] { car.onLanded.Raise(); }, {{"FlyBrake", hit, 1}}},
        {"nitro", [&] { car.onUseNitro.Raise(); }, {{"Sprint", hit, 1}}},
        {"no sound for the end of nitro", [&] { car.onEndUseNitro.Raise(); }, {}},
        {"shield on", [&] { car.OnCharge(); }, {{"ProtectActive", hit, 1}}},
        {"shield still on", [&] { car.OnCharge(); }, {}},
        {"shield off",
         [&] {
             for (int i = 0; i < 4; ++i) // 800 down to 200, below a third of 900
                 car.DecreaseCharge();
         },
         {{"ProtectDeactive", hit, 1}}},
        {"stunt spin", [&] { car.Spin(); }, {{"Brake", hit, 1}}},
        {"nitro look of the camera, asked twice",
         [&] {
             r.race.camera->EndUseNitroEffect(); // the start sprint's look may still be on
             // The second request finds the look already on and must stay silent, so the row
             // expects one Brake sound, not two.
             r.race.camera->UseNitroEffect(0.5f, false, 0.0f);
             r.race.camera->UseNitroEffect(0.5f, false, 0.0f);
         },
         {{"Brake", hit, 1}}},
        {"barrier",
         [&] { engine::SceneObject::Create("Barrier")->AddComponent<Barrier>()->OnPlayerCarEnter(&car); },
         {{"Crash", hit, 1}}},
        {"missed checkpoint",
         [&] {
             auto* checkpoint = engine::SceneObject::Create("CheckPoint")->AddComponent<Checkpoint>();
             checkpoint->unpassAudioClip = Clip("CheckPointMiss");
             // Placing the checkpoint one lane beside the car makes the entry count as a miss; in
             // the car's own lane it would not test the miss sound.
             checkpoint->curLaneIndex = car.curLaneIndex() + 1;
             checkpoint->OnCarEnter(&car);
         },
         {{"CheckPointMiss", "Master/Pickup", 1}}},
        {"death", [&] { car.Damage(0, 0.0f, DamageSource::Normal); }, {{"Crash", hit, 1}, {"Death", hit, 1}}},
    };
    // Throws away what the set-up and the start of the race have played, which would otherwise be
    // counted against the first row.
    r.Started();
    for (const Row& row : rows) {
        // No frame runs between the action and the check, so a sound has to start within the call
        // itself to be heard in its row.
        row.act();
        EXPECT_EQ(r.Started(), row.heard) << row.name;
    }
}

TEST(RigSound, NitroRaisesTheOvertakeVoiceFlagForASecond)
{
    SoundRace r;
    r.Play();
    EffectManager& effects = *r.race.effects;
    const engine::Ref<engine::SceneObject> voice = engine::SceneObject::Create("OvertakeVoice");
    // The test puts its own object in as the current overtake voice, so it can follow what the
    // routine does to it.
    effects.currentAudioOvertake = voice;
    // The routine runs up to its first wait inside StartRoutine, which is why the flags can be
    // checked without a frame. The true argument selects the nitro flag and leaves the jump flag
    // alone.
    r.race.car()->StartRoutine(effects.SetOvertakeAudio(1.0f, true), "SetOvertakeAudio");
    EXPECT_TRUE(effects.isNOSStopOvertakeAudio);
    EXPECT_FALSE(effects.isJumpStopOvertakeAudio);
    EXPECT_FALSE(effects.currentAudioOvertake);
    // The flag lasts the 1.0 second passed in: still up at 0.9, down again at 1.1.
    r.race.rt.RunFor(0.9);
    EXPECT_TRUE(effects.isNOSStopOvertakeAudio);
    r.race.rt.RunFor(0.2);
    EXPECT_FALSE(effects.isNOSStopOvertakeAudio);
    // Either state is accepted: the voice is already gone, or it is marked and waits for its
    // destruction.
    EXPECT_TRUE(!voice || voice->IsMarkedForDestroy());
}

} // namespace
