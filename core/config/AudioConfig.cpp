/*
 * Finds clips by pickup kind or environment with a linear search over lists that the Fields
 * methods exchange with an archive.
 */
#include "core/config/AudioConfig.h"

#include "engine/assets/Archive.h"

void PickupItemAudio::Fields(engine::Archive& a)
{
    a("sound", sound);
    a("itemType", itemType);
}

void LevelMusic::Fields(engine::Archive& a)
{
    a("levelEnviorment", levelEnviorment);
    a("sound", sound);
}

namespace {
// The getters return references, so the fallback needs to outlive the call; a local empty
// reference would dangle.
const AudioClipRef NO_CLIP;
}

const AudioClipRef& AudioConfig::GetPickupItemAudio(ItemType itemType) const
{
    // If two entries share a kind, the earlier one wins, so list order matters.
    for (const auto& entry : pickupItemAudios)
        if (entry.itemType == itemType)
            return entry.sound;
    return NO_CLIP;
}

const AudioClipRef& AudioConfig::GetLevelAudio(LevelEnviorment levelEnviorment) const
{
    // An environment without an entry yields the empty reference, not another environment's music.
    for (const auto& entry : levelMusics)
        if (entry.levelEnviorment == levelEnviorment)
            return entry.sound;
    return NO_CLIP;
}

void AudioConfig::Fields(engine::Archive& a)
{
    a("pickupItemAudios", pickupItemAudios);
    a("levelMusics", levelMusics);
    a("settlement", settlement);
    a("bgmGarage", bgmGarage);
    a("getCarOrUpCarBGM", getCarOrUpCarBGM);
    a("countdown", countdown);
    a("enviorment", enviorment);
    a("bossLevelBGM", bossLevelBGM);
    a("hitFadeTargetVal", hitFadeTargetVal);
    a("hitFadeDuration", hitFadeDuration);
}
