#pragma once
// A box on the road: the player's car takes a damage hit that keeps its health (the combo breaks and
// the car blinks) and, unless shielded, loses half its speed.

#include "race/items/ItemTrigger.h"

#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class Box : public ItemTrigger
{
public:
    engine::Ref<engine::Animator> animator;

    void Fields(engine::Archive& a) override;
    void OnPlayerCarEnter(PlayerCarController* playerCarController) override;

protected:
    void OnDisable() override;
};
