#pragma once
// The file of a sound clip: {"name": "Horn", "length": 1.25}, the length in seconds. Loading an
// AudioClip by address reads one (`Assets::Load<AudioClip>("Audio/Horn")`, or a
// std::shared_ptr<AudioClip> field such as AudioSource's "clip").

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioClipAsset
{
    std::string name;
    float length = 0.0f;

    void Fields(Archive& a)
    {
        a("name", name);
        a("length", length);
    }
};

template <> struct AssetFormat<AudioClip>
{
    static std::shared_ptr<AudioClip> Read(const Json& json, const std::string& file,
                                           std::vector<std::string>& unknownKeys, AssetManager& assets);
};

} // namespace engine
