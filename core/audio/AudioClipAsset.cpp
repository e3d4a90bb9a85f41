/*
 * Reads a clip's name and length, then builds the engine clip on first use and shares it with
 * later callers.
 */
#include "core/audio/AudioClipAsset.h"

#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"

void AudioClipAsset::Fields(engine::Archive& a)
{
    a("name", name);
    a("length", length);
    // The checks below apply to loaded data only.
    if (!a.isReading())
        return;
    if (name.empty())
        a.Fail("a clip needs a \"name\"");
    if (length < 0.0f)
        a.Fail("\"length\" " + std::to_string(length) + " is negative");
    // Drops the cached clip so the next Clip() uses the newly read values.
    _clip.reset();
}

const std::shared_ptr<engine::AudioClip>& AudioClipAsset::Clip()
{
    if (!_clip)
        _clip = engine::AudioClip::Create(name, length);
    return _clip;
}

// Gives null for an empty reference or a failed load.
std::shared_ptr<engine::AudioClip> AudioClipAsset::Load(const AudioClipRef& ref)
{
    if (ref.empty())
        return nullptr;
    auto asset = engine::Assets::Load(ref);
    return asset ? asset->Clip() : nullptr;
}
