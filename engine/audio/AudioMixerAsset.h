#pragma once
// Audio mixers by address: the mixer file (see AudioMixer::FromJson) read through the asset
// manager, so that every source routed to "Audio/GameMixer" shares one mixer and its groups.

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

template <> struct AssetFormat<AudioMixer>
{
    static std::shared_ptr<AudioMixer> Read(const Json& json, const std::string& file,
                                            std::vector<std::string>& unknownKeys, AssetManager& assets);
};

} // namespace engine
