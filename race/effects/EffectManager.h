#pragma once
// The race effects. Minimal for now: it remembers the player car.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerCarController;

class EffectManager : public engine::Component
{
public:
    static engine::Ref<EffectManager> instance;

    void Init(PlayerCarController* carController);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<PlayerCarController> _carController;
};
