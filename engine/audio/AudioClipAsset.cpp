/*
 * Turns a clip's JSON record into an AudioClip, silent or backed by decoded samples, and reports
 * each contradiction against the key that caused it.
 */
#include "engine/audio/AudioClipAsset.h"

#include <cmath>
#include <stdexcept>

namespace engine {

std::shared_ptr<AudioClip> AssetFormat<AudioClip>::Read(const Json& json, const std::string& file,
                                                        std::vector<std::string>& unknownKeys, AssetManager& assets)
{
    AudioClipAsset record;
    ReadRecord(json, file, record, &unknownKeys);
    if (record.name.empty())
        throw AssetError(file, "name", "a clip needs a name");
    // Written as a negated comparison so that a NaN, which fails every comparison, is rejected
    // too.
    if (record.length && !(*record.length >= 0.0f))
        throw AssetError(file, "length", "a clip cannot be shorter than 0 seconds");
    if (record.data.empty()) {
        if (!record.length)
            throw AssetError(file, "length", "a clip without \"data\" needs a length");
        return AudioClip::Create(record.name, *record.length);
    }
    auto data = assets.LoadShared<AudioData>(record.data, file, "data", [&](const std::string& bytes) {
        try {
            return AudioData::Decode(bytes);
        } catch (const std::runtime_error& e) {
            // The decoder knows only the bytes, so its error is rethrown with the clip's file and
            // the data address.
            throw AssetError(file, "data", "'" + record.data + "': " + e.what());
        }
    });
    // For samples of 1.25 s, a stated 1.2505 passes and 1.252 throws.
    if (record.length && std::abs(*record.length - data->length()) > AudioClipAsset::LENGTH_TOLERANCE)
        throw AssetError(file, "length",
                         std::to_string(*record.length) + " s does not match the " + std::to_string(data->length()) +
                             " s of '" + record.data + "'");
    return AudioClip::Create(record.name, data);
}

} // namespace engine
