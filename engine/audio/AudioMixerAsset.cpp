/*
 * Turns a parsed mixer file into a shared AudioMixer, raising any problem found as an AssetError
 * that carries the file's name.
 */
#include "engine/audio/AudioMixerAsset.h"

namespace engine {

std::shared_ptr<AudioMixer> AssetFormat<AudioMixer>::Read(const Json& json, const std::string& file,
                                                          std::vector<std::string>&, AssetManager&)
{
    std::string problem;
    std::shared_ptr<AudioMixer> mixer = AudioMixer::FromJson(nlohmann::json(json), file, &problem);
    if (!mixer)
        throw AssetError(file, {}, problem);
    return mixer;
}

} // namespace engine
