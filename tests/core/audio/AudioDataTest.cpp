#include "core/audio/AudioUtility.h"
#include "core/audio/AudioGroups.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioMixerAsset.h"
#include "core/audio/UIAudio.h"
#include "core/config/AudioConfig.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogLevel;
using engine::testing::TestRuntime;

namespace {

// Every clip reference of the bank, through its own field list.
std::vector<std::string> BankAddresses(UIAudio& bank)
{
    engine::Json written;
    engine::Archive a(written);
    written = a.WriteFields(bank);
    std::vector<std::string> out;
    for (const auto& [key, value] : written.items()) {
        if (value.is_array())
            for (const auto& item : value)
                out.push_back(key + ": " + item.get<std::string>());
        else
            out.push_back(key + ": " + value.get<std::string>());
    }
    return out;
}

void ExpectClip(const AudioClipRef& ref, const std::string& what)
{
    ASSERT_FALSE(ref.empty()) << what << " has no clip";
    auto clip = AudioUtility::LoadClip(ref);
    ASSERT_TRUE(clip) << what << ": " << ref.address;
    EXPECT_GT(clip->length(), 0.0f) << what;
}

} // namespace

TEST(AudioData, ShippedSoundAssetsAreComplete)
{
    TestRuntime rt;
    auto config = engine::Assets::Load<AudioConfig>("Assets/05.Audio/AudioConfig.asset");
    ASSERT_TRUE(config);
    for (LevelEnviorment e : {LevelEnviorment::City, LevelEnviorment::Desert, LevelEnviorment::Snow})
        ExpectClip(config->GetLevelAudio(e), "music of " + std::string(engine::EnumName(e)));
    for (const auto& [ref, what] : {std::pair{config->settlement, "settlement"},
                                    {config->bgmGarage, "bgmGarage"},
                                    {config->getCarOrUpCarBGM, "getCarOrUpCarBGM"},
                                    {config->countdown, "countdown"},
                                    {config->enviorment, "enviorment"},
                                    {config->bossLevelBGM, "bossLevelBGM"}})
        ExpectClip(ref, what);
    for (const PickupItemAudio& p : config->pickupItemAudios)
        ExpectClip(p.sound, "pickup " + std::string(engine::EnumName(p.itemType)));
    EXPECT_FLOAT_EQ(config->hitFadeTargetVal, 0.5f);
    EXPECT_FLOAT_EQ(config->hitFadeDuration, 1.0f);

    auto* bank = engine::Assets::Instantiate("Assets/05.Audio/AudioManager.prefab")->GetComponent<UIAudio>();
    ASSERT_TRUE(bank);
    const auto addresses = BankAddresses(*bank);
    EXPECT_EQ(addresses.size(), 51u) << "twelve sounds, two nitro voices, 37 voices";
    for (const std::string& entry : addresses)
        ExpectClip({entry.substr(entry.find(": ") + 2)}, entry);

    // Every clip file in the catalog reads.
    for (const std::string& address : rt.runtime().assets().Addresses())
        if (address.starts_with("Assets/05.Audio/Clips/"))
            ExpectClip({address}, address);
    EXPECT_EQ(rt.log().Count(LogLevel::Warning) + rt.log().Count(LogLevel::Error), 0u);
}

TEST(AudioData, ShippedMixerHasOneGroupPerAudioGroup)
{
    TestRuntime rt;
    auto loaded = engine::Assets::Load<engine::AudioMixer>("Assets/05.Audio/GameMixer.mixer");
    ASSERT_TRUE(loaded);
    const engine::AudioMixer& mixer = *loaded;
    for (AudioGroups g : {AudioGroups::OtherCar, AudioGroups::Collision, AudioGroups::Pickup, AudioGroups::UI})
        EXPECT_EQ(mixer.FindMatchingGroups(engine::EnumName(g)).size(), 1u) << engine::EnumName(g);
    float value = -1.0f;
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", value));
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(mixer.GetFloat("OtherCar", value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(mixer.FindGroup("Master/OtherCar")->pitch, 1.0f);
}

