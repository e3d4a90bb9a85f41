/*
 * Knocks the item forward when the player's car hits it: the models swap, the car slows, the
 * camera shakes and a tween carries the item off. OnDisable restores the look for the next
 * placement.
 */
#include "race/items/Oil.h"

#include "race/camera/CameraController.h"
#include "race/cars/PlayerCarController.h"
#include "race/items/ItemAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(Oil);

void Oil::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("originModel", originModel);
    a("crashModel", crashModel);
    a("hitFlyY", hitFlyY);
    a("animator", animator);
    a("hitFlyTime", hitFlyTime);
    if (a.isReading() && !(hitFlyTime >= 0.0f))
        a.Fail("hitFlyTime must not be negative, found " + std::to_string(hitFlyTime));
}

void Oil::OnPlayerCarEnter(PlayerCarController* playerCarController)
{
    if (originModel)
        originModel->SetActive(false);
    if (crashModel)
        crashModel->SetActive(true);
    playerCarController->HitDecressSpeed();
    if (CameraController* camera = ItemAnimation::RaceCamera(*playerCarController))
        camera->ShakePosition(SHAKE_DURATION, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS);
    ItemAnimation::Trigger(animator, "Roll");
    _flyTween.Kill();
    // Speed is read after HitDecressSpeed has been called. A hitFlyTime of 0.5 at speed 20 moves
    // the item 10 along z.
    _flyTween = engine::TweenLocalMoveBy(
        transform(), engine::Vector3(0.0f, hitFlyY, hitFlyTime * playerCarController->speed), hitFlyTime);
}

void Oil::OnDisable()
{
    // The pool disables an item before parking it, so a tween left running would drag it away from
    // its parking place.
    _flyTween.Kill();
    ItemAnimation::Trigger(animator, "Idle");
    if (originModel)
        originModel->SetActive(true);
    if (crashModel)
        crashModel->SetActive(false);
}
