/*
 * Reacts to the player's car with an animation, sound, a crash effect and a flight tween, then
 * undoes the pose when disabled. The manager, effects and sound rig are each optional.
 */
#include "race/items/Barrier.h"

#include "race/cars/CarAudio.h"
#include "race/cars/PlayerCarController.h"
#include "race/effects/EffectManager.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemAnimation.h"

#include "core/audio/AudioUtility.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(Barrier);

void Barrier::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("hitFlyY", hitFlyY);
    a("hitFlyTime", hitFlyTime);
    a("animator", animator);
    // The negated comparison also refuses NaN.
    if (a.isReading() && !(hitFlyTime >= 0.0f))
        a.Fail("hitFlyTime must not be negative, found " + std::to_string(hitFlyTime));
}

void Barrier::OnPlayerCarEnter(PlayerCarController* playerCarController)
{
    ItemAnimation::Trigger(animator, "Roll");
    GameManager* race = GameManager::instance.get();
    if (race && race->audioConfig)
        AudioUtility::FadeMusic(race->audioConfig->hitFadeTargetVal, race->audioConfig->hitFadeDuration);
    if (EffectManager* effects = EffectManager::instance.get())
        effects->PlayCrashEffect(&playerCarController->transform());
    if (const CarAudio* rig = race ? race->carAudio.get() : nullptr; rig && !rig->crash.empty())
        AudioUtility::CreateSFX(rig->crash, playerCarController->transform().position(), AudioGroups::Collision, 0.0f,
                                1.0f, false);
    // An earlier flight must end first, or two tweens would move the barrier at once.
    _flyTween.Kill();
    // The forward distance is speed times duration, so the barrier keeps pace with the car on
    // average: at speed 20 for 2 seconds it moves 40 ahead.
    _flyTween = engine::TweenLocalMoveBy(
        transform(), engine::Vector3(0.0f, hitFlyY, hitFlyTime * playerCarController->speed), hitFlyTime);
}

void Barrier::OnDisable()
{
    _flyTween.Kill();
    ItemAnimation::Trigger(animator, "Idle");
}
