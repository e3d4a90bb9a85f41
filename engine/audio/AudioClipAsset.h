#pragma once
// The file of a sound clip: {"name": "Horn", "data": "Audio/Clips/Horn.wav", "length": 1.25}. "data" is
// a WAV or Ogg Vorbis file below the assets folder, and the clip's length is that of its samples; a
// "length" given beside it (seconds) must agree within LENGTH_TOLERANCE. Without "data" the clip is a
// silent name and "length". Loading an AudioClip by address reads one
// (`Assets::Load<AudioClip>("Audio/Horn")`, or a std::shared_ptr<AudioClip> field such as AudioSource's "clip").

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioClip.h"

#include <optional>

namespace engine {

struct AudioClipAsset
{
    static constexpr float LENGTH_TOLERANCE = 0.001f;

    std::string name;
    std::string data;
    std::optional<float> length;

    void Fields(Archive& a)
    {
        a("name", name);
        a("data", data);
        a("length", length);
    }
};

template <> struct AssetFormat<AudioClip>
{
    static std::shared_ptr<AudioClip> Read(const Json& json, const std::string& file,
                                           std::vector<std::string>& unknownKeys, AssetManager& assets);
};

} // namespace engine
