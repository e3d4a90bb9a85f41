/*
 * Sends animator triggers and finds the race camera, tolerating absent objects.
 */
#include "race/items/ItemAnimation.h"

#include "race/camera/CameraController.h"
#include "race/cars/PlayerCarController.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"

void ItemAnimation::Trigger(const engine::Ref<engine::Animator>& animator, const char* trigger)
{
    if (engine::Animator* a = animator.get())
        a->SetTrigger(trigger);
}

CameraController* ItemAnimation::RaceCamera(const PlayerCarController& car)
{
    if (CameraController* camera = car.cameraController.get())
        return camera;
    engine::Camera* main = engine::Camera::main();
    // Null also when the main camera carries no CameraController, so callers must test the result
    // before they shake it.
    return main ? main->GetComponent<CameraController>() : nullptr;
}
