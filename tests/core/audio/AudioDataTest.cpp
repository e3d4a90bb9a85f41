/*
 * Checks the shipped sound data from the assets that name clips down to the samples themselves.
 * One test follows the audio config and the sound bank, another gathers clip addresses from the
 * JSON assets and compares each clip with its descriptor, and the last reads the mixer's groups
 * and parameters. The helpers turn these sources into plain addresses, which are then loaded
 * through AudioUtility. The first two tests end by requiring a log without warnings or errors, so
 * a clip that loads with a complaint fails as well.
 */
#include "core/audio/AudioGroups.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/config/AudioConfig.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using engine::LogLevel;
using engine::testing::TestRuntime;

namespace {

// Serves both as the filter that recognises a clip address and as the part cut off to get the
// descriptor's name, so it must keep its trailing slash.
const char* const CLIPS = "Assets/05.Audio/Clips/";

// Every clip reference of the bank, through its own field list.
std::vector<std::string> BankAddresses(UIAudio& bank)
{
    // Writing the bank out as JSON lists its fields without naming them here, so a sound added to
    // the bank's field list is checked with no change to this test.
    engine::Json written;
    engine::Archive a(written);
    written = a.WriteFields(bank);
    std::vector<std::string> out;
    // Each entry becomes "field: address", and an array gives one entry per element, all under the
    // same field name. The field name is there for the failure messages.
    for (const auto& [key, value] : written.items()) {
        if (value.is_array())
            for (const auto& item : value)
                out.push_back(key + ": " + item.get<std::string>());
        else
            out.push_back(key + ": " + value.get<std::string>());
    }
    return out;
}

// The ASSERTs leave only this helper, so a bad clip is recorded and the caller continues with its
// next one. They also require the function to return void.
void ExpectClip(const AudioClipRef& ref, const std::string& what)
{
    ASSERT_FALSE(ref.empty()) << what << " has no clip";
    auto clip = AudioUtility::LoadClip(ref);
    ASSERT_TRUE(clip) << what << ": " << ref.address;
    EXPECT_GT(clip->length(), 0.0f) << what;
    EXPECT_TRUE(clip->data()) << what << " has no samples";
}

// Every string of a JSON document that names a clip.
void CollectClipAddresses(const nlohmann::json& json, std::set<std::string>& out)
{
    // Searches arrays and objects to any depth, looking at values but not at object keys. A
    // document that failed to parse is neither a string nor structured, so it adds nothing.
    if (json.is_string() && json.get<std::string>().starts_with(CLIPS))
        out.insert(json.get<std::string>());
    else if (json.is_structured())
        for (const auto& item : json)
            CollectClipAddresses(item, out);
}

} // namespace

TEST(AudioData, ShippedSoundAssetsAreComplete)
{
    TestRuntime rt;
    auto config = engine::Assets::Load<AudioConfig>("Assets/05.Audio/AudioConfig.asset");
    ASSERT_TRUE(config);
    for (LevelEnviorment e : {LevelEnviorment::City, LevelEnviorment::Desert, LevelEnviorment::Snow})
        ExpectClip(config->GetLevelAudio(e), "music of " + std::string(engine::EnumName(e)));
    // The first element spells out the pair type, and the elements written only in braces take
    // theirs from it.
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
    // 12 + 2 + 37 = 51, counting array elements one by one. A new sound in the bank means raising
    // this number.
    EXPECT_EQ(addresses.size(), 51u) << "twelve sounds, two nitro voices, 37 voices";
    // Cuts the entry after its first ": " to get the bare address back, and passes the whole entry
    // as the label.
    for (const std::string& entry : addresses)
        ExpectClip({entry.substr(entry.find(": ") + 2)}, entry);

    // Every clip file in the catalog reads.
    for (const std::string& address : rt.runtime().assets().Addresses())
        if (address.starts_with("Assets/05.Audio/Clips/"))
            ExpectClip({address}, address);
    // Comes last so that it covers all the loads above.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning) + rt.log().Count(LogLevel::Error), 0u);
}

TEST(AudioData, EveryClipTheAssetsNameHasSamplesOfItsStatedLength)
{
    TestRuntime rt;
    const std::filesystem::path root = rt.runtime().assets().AssetsDir();
    std::set<std::string> named;
    // The catalogue is left out so that a clip counts as named only when an asset refers to it.
    // Parsing runs with exceptions off, so a malformed file gives a discarded value instead of
    // ending the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json" && entry.path().filename() != "catalog.json")
            CollectClipAddresses(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false), named);
    // Guards the loop below, which would pass without checking anything if the search found no
    // names.
    EXPECT_GT(named.size(), 80u);
    for (const char* rigClip : {"Overtake", "PerfectOvertake", "Sprint", "Crash", "FlyBrake", "ProtectActive",
                                "ProtectDeactive", "Death", "Brake", "AmbulanceAlert", "CheckPointMiss", "EngineLoop"})
        EXPECT_TRUE(named.contains(CLIPS + std::string(rigClip))) << rigClip << " is named nowhere";

    for (const std::string& address : named) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(rt.runtime().assets().HasAddress(address));
        auto clip = AudioUtility::LoadClip({address});
        ASSERT_TRUE(clip && clip->data());
        const engine::AudioData& data = *clip->data();
        EXPECT_GT(data.frames(), 0u);
        // "Assets/05.Audio/Clips/Crash" becomes "Crash", whose descriptor is
        // Audio/Clips/Crash.json under the assets folder.
        const std::string descriptor = address.substr(std::string(CLIPS).size());
        const nlohmann::json record =
            nlohmann::json::parse(std::ifstream(root / "Audio" / "Clips" / (descriptor + ".json")), nullptr, false);
        // Also catches a descriptor that is absent or malformed, since a discarded value contains
        // no keys. The contains test has to come first, because indexing a const object with a
        // missing key is undefined.
        ASSERT_TRUE(record.contains("length") && record["length"].is_number());
        // Within one sample of what the file holds.
        EXPECT_NEAR(record["length"].get<double>(), double(data.frames()) / double(data.frequency),
                    1.0 / double(data.frequency));
        // Compared without a tolerance: the clip must report the very length its sample data
        // gives, whereas the written length may be off by rounding.
        EXPECT_EQ(clip->length(), data.length());
    }

    // Adds up every regular file below the Audio folder, descriptors as well as samples. The limit
    // is in decimal megabytes, 8,000,000 bytes.
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Audio"))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    EXPECT_LT(bytes, 8u * 1000u * 1000u) << "the game's audio should stay under 8 MB";
    EXPECT_EQ(rt.log().Count(LogLevel::Warning) + rt.log().Count(LogLevel::Error), 0u);
}

TEST(AudioData, ShippedMixerHasOneGroupPerAudioGroup)
{
    TestRuntime rt;
    auto loaded = engine::Assets::Load<engine::AudioMixer>("Assets/05.Audio/GameMixer.mixer");
    ASSERT_TRUE(loaded);
    const engine::AudioMixer& mixer = *loaded;
    // Exactly one match is wanted: none means the group is missing, and two would make the lookup
    // by name ambiguous.
    for (AudioGroups g : {AudioGroups::OtherCar, AudioGroups::Collision, AudioGroups::Pickup, AudioGroups::UI})
        EXPECT_EQ(mixer.FindMatchingGroups(engine::EnumName(g)).size(), 1u) << engine::EnumName(g);
    // Starts at a value that neither check expects, so a GetFloat that succeeded without writing
    // its output would be noticed.
    float value = -1.0f;
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", value));
    EXPECT_EQ(value, 0.0f);
    // The variable still holds 0 from the read above, so the 1 expected next has to come from this
    // call.
    ASSERT_TRUE(mixer.GetFloat("OtherCar", value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(mixer.FindGroup("Master/OtherCar")->pitch, 1.0f);
}
