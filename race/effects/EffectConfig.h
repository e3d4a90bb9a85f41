#pragma once
// The asset of race effect timings and templates that the race manager holds: how long each effect
// stays on, where pickup effects appear, and the templates of the pooled effects.

#include "core/config/ItemType.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {
class Archive;
class ObjectTemplate;
} // namespace engine

// The pickup effect of one item type.
struct PoolableEffect
{
    std::shared_ptr<engine::ObjectTemplate> effectTemplate;
    ItemType itemType = ItemType::Slope;
    float duration = 1.0f; // seconds one shown effect lives

    void Fields(engine::Archive& a);
};

class EffectConfig
{
public:
    float traillightDuration = 1.0f;
    float crashDuration = 1.0f;
    float flySparkDuration = 1.0f;
    float turnLaneDuration = 2.0f; // read by the cars
    float smallSprintDuration = 1.0f;
    engine::Vector3 playItemEffectOffset;
    std::vector<PoolableEffect> effects;
    std::shared_ptr<engine::ObjectTemplate> crashEffect;
    std::shared_ptr<engine::ObjectTemplate> sideCrashEffect;
    std::shared_ptr<engine::ObjectTemplate> ambulanceSpawnEffect;

    void Fields(engine::Archive& a);
};
