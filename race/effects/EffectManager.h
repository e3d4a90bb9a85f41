#pragma once
// The race effects. Minimal for now: it remembers the player car, and the effect requests of the
// spawner, the items and the rivals are accepted (the ambulance warning ends after 2 seconds).

#include "core/config/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>

namespace engine {
class Transform;
}
class PlayerCarController;

class EffectManager : public engine::Component
{
public:
    static engine::Ref<EffectManager> instance;

    void Init(PlayerCarController* carController);

    // The pickup effect of an item kind, following `followTransform` when given.
    void PlayEfx(ItemType itemType, engine::Transform* followTransform);
    void PlayCrashEffect(engine::Transform* attachTransform);
    // The ambulance warning at `localPosition`; `onDespawn` runs when it goes away 2 seconds later.
    void SpawnAmbulanceEffect(engine::Vector3 localPosition, std::function<void()> onDespawn);
    void PlaySmallSprintEffect(float duration);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AmbulanceWarning(std::function<void()> onDespawn);

    engine::Ref<PlayerCarController> _carController;
};
