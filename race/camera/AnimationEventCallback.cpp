/*
 * Turns two named messages into changes on the animator and the car: OnMessage matches the name
 * and calls the handler, which uses the references found in Awake. Other names return false as not
 * handled.
 */
#include "race/camera/AnimationEventCallback.h"

#include "race/cars/CarController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <string>

ENGINE_REGISTER_COMPONENT(AnimationEventCallback);

void AnimationEventCallback::Awake()
{
    _animator = GetComponent<engine::Animator>();
    // The car is looked up through the parents, unlike the animator; either may be absent, so the
    // handlers test both.
    _carController = gameObject().GetComponentInParent<CarController>();
}

bool AnimationEventCallback::OnMessage(std::string_view message, const engine::MessageArg&)
{
    if (message == STOP_ANIMATION) {
        OnStopAnimation();
        return true;
    }
    if (message == STOP_STUNT_IN) {
        OnStopStuntIn();
        return true;
    }
    return false;
}

void AnimationEventCallback::OnStopAnimation()
{
    if (engine::Animator* animator = _animator.get())
        animator->SetBool("Stunt", false);
    engine::Log::Info("Disable Stunt");
    if (CarController* car = _carController.get())
        car->InvokeSpinCompleted();
}

void AnimationEventCallback::OnStopStuntIn()
{
    engine::Log::Info("Fly Stop Stun:" + std::to_string(engine::Time::realtimeSinceStartup()));
    CarController* car = _carController.get();
    // The event may arrive when the car is no longer in FlyUp, and IsGround is then left alone.
    if (car && car->carState() == CarState::FlyUp)
        if (engine::Animator* animator = _animator.get())
            animator->SetBool("IsGround", false);
}
