/*
 * Turns contact with the player's car into damage, a slowdown and a roll animation, which is reset
 * when the box is disabled.
 */
#include "race/items/Box.h"

#include "race/cars/PlayerCarController.h"
#include "race/items/ItemAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(Box);

void Box::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("animator", animator);
}

void Box::OnPlayerCarEnter(PlayerCarController* playerCarController)
{
    // Signed side of the hit: a box at x 1.0 and a car at 2.5 give -1.5.
    const float offsetX = transform().position().x - playerCarController->transform().position().x;
    playerCarController->Damage(playerCarController->health(), offsetX, DamageSource::Box);
    playerCarController->HitDecressHalfSpeed();
    ItemAnimation::Trigger(animator, "Roll");
}

void Box::OnDisable()
{
    ItemAnimation::Trigger(animator, "Idle");
}
