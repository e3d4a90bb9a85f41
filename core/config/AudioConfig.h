#pragma once
// The sounds of a scene: pickup sounds by item kind, music by environment, the result, garage,
// new-car, countdown, ambient and boss clips, and the music dip of pop-ups and hits.

#include "core/config/ItemType.h"
#include "core/config/LevelEnums.h"
#include "engine/assets/AssetRef.h"

#include <vector>

namespace engine {
class Archive;
class AudioClip;
} // namespace engine

// A clip named by its address; AudioUtility::LoadClip gives the clip.
using AudioClipRef = engine::AssetRef<engine::AudioClip>;

struct PickupItemAudio
{
    AudioClipRef sound;
    ItemType itemType = ItemType::Slope;
    void Fields(engine::Archive& a);
};

struct LevelMusic
{
    LevelEnviorment levelEnviorment = LevelEnviorment::City;
    AudioClipRef sound;
    void Fields(engine::Archive& a);
};

class AudioConfig
{
public:
    std::vector<PickupItemAudio> pickupItemAudios;
    std::vector<LevelMusic> levelMusics;
    AudioClipRef settlement;
    AudioClipRef bgmGarage;
    AudioClipRef getCarOrUpCarBGM;
    AudioClipRef countdown;
    AudioClipRef enviorment;
    AudioClipRef bossLevelBGM;
    float hitFadeTargetVal = 0.5f;
    float hitFadeDuration = 1.0f;

    // The first matching entry's clip; an empty reference when none matches.
    const AudioClipRef& GetPickupItemAudio(ItemType itemType) const;
    const AudioClipRef& GetLevelAudio(LevelEnviorment levelEnviorment) const;

    void Fields(engine::Archive& a);
};
