#pragma once
// A sound clip as designer data, loaded by address: its name and its length in seconds. Every owner
// of an address shares the one clip it makes.
//
//     {"name": "Coin", "length": 0.4}

#include "core/config/AudioConfig.h"

#include <memory>
#include <string>

namespace engine {
class Archive;
class AudioClip;
} // namespace engine

class AudioClipAsset
{
public:
    std::string name;
    float length = 0.0f;

    // A name is required and the length may not be negative.
    void Fields(engine::Archive& a);
    const std::shared_ptr<engine::AudioClip>& Clip();

    // The clip at the reference's address; null for an empty reference or an asset that failed to
    // load (which the asset layer reports).
    static std::shared_ptr<engine::AudioClip> Load(const AudioClipRef& ref);

private:
    std::shared_ptr<engine::AudioClip> _clip;
};
