#include "engine/audio/AudioClipAsset.h"

namespace engine {

std::shared_ptr<AudioClip> AssetFormat<AudioClip>::Read(const Json& json, const std::string& file,
                                                        std::vector<std::string>& unknownKeys, AssetManager&)
{
    AudioClipAsset record;
    ReadRecord(json, file, record, &unknownKeys);
    if (record.name.empty())
        throw AssetError(file, "name", "a clip needs a name");
    if (record.length < 0)
        throw AssetError(file, "length", "a clip cannot be shorter than 0 seconds");
    return AudioClip::Create(record.name, record.length);
}

} // namespace engine
