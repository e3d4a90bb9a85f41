#pragma once
// A road barrier: the player's car knocks it flying with a crash effect and a dip in the music; the
// car keeps its speed and health.

#include "race/items/ItemTrigger.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

class Barrier : public ItemTrigger
{
public:
    float hitFlyY = 8.0f;
    float hitFlyTime = 1.0f; // seconds
    engine::Ref<engine::Animator> animator;

    void Fields(engine::Archive& a) override;
    void OnPlayerCarEnter(PlayerCarController* playerCarController) override;

protected:
    void OnDisable() override;

private:
    engine::Tween _flyTween;
};
