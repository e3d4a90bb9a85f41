/*
 * Parses a clip file for the asset manager, turning the null result and problem text of FromJson
 * into an AssetError that carries the file name.
 */
#include "engine/anim/AnimationClipAsset.h"

namespace engine {

std::shared_ptr<AnimationClip> AssetFormat<AnimationClip>::Read(const Json& json, const std::string& file,
                                                                std::vector<std::string>&, AssetManager&)
{
    std::string problem;
    std::shared_ptr<AnimationClip> clip = AnimationClip::FromJson(nlohmann::json(json), file, &problem);
    if (!clip)
        throw AssetError(file, {}, problem);
    return clip;
}

} // namespace engine
