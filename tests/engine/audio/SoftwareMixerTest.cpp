// The mixer sample by sample on a four-frame clip: pitch between samples, gain, loop and end, the
// data's own rate, stereo; and through the audio system, a source's volume, pitch and groups, its
// position kept from one published frame to the next, and silence once it stops.

#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <vector>

using engine::AudioData;
using engine::SoftwareMixer;

namespace {

constexpr int RATE = 44100;
// Exact in 16 bits: 0.5, -0.25, 0.75, 0.25.
const std::vector<float> S = {0.5f, -0.25f, 0.75f, 0.25f};

std::shared_ptr<AudioData> Data(const std::vector<float>& samples, int channels = 1, int frequency = RATE)
{
    auto d = std::make_shared<AudioData>();
    d->channels = channels;
    d->frequency = frequency;
    for (float v : samples)
        d->samples.push_back(std::int16_t(v * 32768.0f));
    return d;
}

std::vector<float> Render(SoftwareMixer& mixer, int frames)
{
    std::vector<float> out(std::size_t(frames) * SoftwareMixer::CHANNELS, 123.0f);
    mixer.Render(out.data(), frames);
    return out;
}

// The left channel; for a mono clip the right one must be the same.
std::vector<float> Left(const std::vector<float>& stereo, bool mono = true)
{
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        left.push_back(stereo[i]);
        if (mono)
            EXPECT_EQ(stereo[i + 1], stereo[i]) << "frame " << i / 2;
    }
    return left;
}

float Mid(float a, float b)
{
    return (a + b) / 2.0f;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want, const char* name)
{
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-6f) << name << ", frame " << i;
}

} // namespace

TEST(SoftwareMixer, OneVoiceSampleBySample)
{
    struct Row
    {
        const char* name;
        float gain;
        float pitch;
        bool loop;
        int frequency;
        std::vector<float> want;
    };
    const Row rows[] = {
        {"as recorded, then silence", 1.0f, 1.0f, false, RATE, {S[0], S[1], S[2], S[3], 0, 0}},
        {"gain", 0.5f, 1.0f, false, RATE, {0.25f, -0.125f, 0.375f, 0.125f, 0}},
        {"half pitch between samples, fading out past the end",
         1.0f,
         0.5f,
         false,
         RATE,
         {S[0], Mid(S[0], S[1]), S[1], Mid(S[1], S[2]), S[2], Mid(S[2], S[3]), S[3], S[3] / 2, 0, 0}},
        {"data at half the output rate", 1.0f, 1.0f, false, RATE / 2, {S[0], Mid(S[0], S[1]), S[1], Mid(S[1], S[2])}},
        {"double pitch", 1.0f, 2.0f, false, RATE, {S[0], S[2], 0, 0}},
        {"loop", 1.0f, 1.0f, true, RATE, {S[0], S[1], S[2], S[3], S[0], S[1], S[2]}},
        {"loop across the seam",
         1.0f,
         1.5f,
         true,
         RATE,
         {S[0], Mid(S[1], S[2]), S[3], Mid(S[0], S[1]), S[2], Mid(S[3], S[0]), S[1]}},
    };
    for (const Row& row : rows) {
        SoftwareMixer mixer(RATE);
        mixer.Publish({{1, Data(S, 1, row.frequency), row.gain, row.pitch, row.loop, 0.0}});
        ExpectSamples(Left(Render(mixer, int(row.want.size()))), row.want, row.name);
        EXPECT_EQ(mixer.renderedFrames(), row.want.size()) << row.name;
    }
}

TEST(SoftwareMixer, VoicesSumStereoKeepsItsChannelsAndANewIdStartsWhereTold)
{
    SoftwareMixer mixer(RATE);
    const auto stereo = Data({0.5f, -0.5f, 0.25f, 0.75f}, 2); // frames (0.5, -0.5) and (0.25, 0.75)
    const auto mono = Data(S);
    mixer.Publish({{1, stereo, 1.0f, 1.0f, false, 0.0}, {2, mono, 1.0f, 1.0f, false, 1.0 / RATE}});
    ExpectSamples(Render(mixer, 3), {0.5f + S[1], -0.5f + S[1], 0.25f + S[2], 0.75f + S[2], S[3], S[3]}, "sum");

    // A voice published again goes on where it was (here: past its end); a new id starts anew.
    mixer.Publish({{2, mono, 1.0f, 1.0f, false, 0.0}, {3, mono, 0.5f, 1.0f, false, 0.0}});
    ExpectSamples(Left(Render(mixer, 2)), {0.5f * S[0], 0.5f * S[1]}, "next table");
}

TEST(SoftwareMixer, ASourceThroughItsGroupsAndMasterVolume)
{
    engine::testing::TestRuntime rt;
    SoftwareMixer mixer(RATE);
    rt.runtime().audio().SetOutput(&mixer);
    engine::AudioMixer groups("Mixer");
    auto ui = groups.AddGroup("Master/UI");
    ASSERT_TRUE(groups.ExposeParameter("MasterVolume", 0.0f, groups.master()));
    ui->volume = engine::Decibels::FromLinear(0.5f);
    groups.SetFloat("MasterVolume", engine::Decibels::FromLinear(0.5f));

    auto* source = engine::SceneObject::Create("Voice")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Create("Blip", Data(S));
    source->outputAudioMixerGroup = ui;
    source->loop = true;
    source->SetVolume(0.8f);
    source->Play();
    engine::AudioSystem& audio = rt.runtime().audio();
    audio.PublishVoices(); // as every frame's audio update does

    const float g = 0.8f * 0.5f * 0.5f;
    ExpectSamples(Left(Render(mixer, 3)), {g * S[0], g * S[1], g * S[2]}, "volume x group x master");
    audio.PublishVoices(); // the same voice again: it goes on from where the device was
    ExpectSamples(Left(Render(mixer, 3)), {g * S[3], g * S[0], g * S[1]}, "position kept");

    ui->pitch = 2.0f; // a group's pitch speeds up what passes through it
    audio.PublishVoices();
    ExpectSamples(Left(Render(mixer, 2)), {g * S[2], g * S[0]}, "group pitch");

    source->mute = true;
    audio.PublishVoices();
    ExpectSamples(Left(Render(mixer, 2)), {0, 0}, "muted");
    source->mute = false;
    source->Stop();
    audio.PublishVoices();
    ExpectSamples(Left(Render(mixer, 2)), {0, 0}, "stopped");
    audio.SetOutput(nullptr);
}
