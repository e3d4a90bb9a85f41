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
