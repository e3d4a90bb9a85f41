#include "race/effects/EffectManager.h"

#include "race/cars/PlayerCarController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

ENGINE_REGISTER_COMPONENT(EffectManager);

engine::Ref<EffectManager> EffectManager::instance;
static engine::StaticReset s_reset([] { EffectManager::instance.reset(); });

void EffectManager::Awake()
{
    if (EffectManager* old = instance.get(); old && old != this)
        engine::Destroy(&old->gameObject());
    instance = this;
}

void EffectManager::OnDestroy()
{
    if (instance == this)
        instance.reset();
}

void EffectManager::Init(PlayerCarController* carController)
{
    _carController = carController;
}

void EffectManager::PlayEfx(ItemType, engine::Transform*) {}

void EffectManager::PlayCrashEffect(engine::Transform*) {}

void EffectManager::SpawnAmbulanceEffect(engine::Vector3, std::function<void()> onDespawn)
{
    StartRoutine(AmbulanceWarning(std::move(onDespawn)));
}

void EffectManager::PlaySmallSprintEffect(float) {}

engine::Routine EffectManager::AmbulanceWarning(std::function<void()> onDespawn)
{
    co_await engine::Seconds(2.0f);
    if (onDespawn)
        onDespawn();
}
