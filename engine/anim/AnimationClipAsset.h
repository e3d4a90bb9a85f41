#pragma once
// Animation clips by address: the clip file (see AnimationClip::FromJson) read through the asset
// manager and shared by everyone who loads that address, as `Assets::Load<AnimationClip>("Anim/Wave")`
// or a std::shared_ptr<AnimationClip> field.

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetManager.h"

namespace engine {

template <> struct AssetFormat<AnimationClip>
{
    static std::shared_ptr<AnimationClip> Read(const Json& json, const std::string& file,
                                               std::vector<std::string>& unknownKeys, AssetManager& assets);
};

} // namespace engine
