/*
 * Points the race cameras at a chosen car: messages store the choice, and LateUpdate applies it
 * each frame to the CameraController on the main camera. Lane and rival choices steer startCam,
 * while the ending flag aims endCam at the player.
 */
#include "race/camera/CameraChangeTarget.h"

#include "race/camera/CameraController.h"
#include "race/cars/RaceCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/SpawnManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

#include <variant>

ENGINE_REGISTER_COMPONENT(CameraChangeTarget);

namespace {

// Follows and looks at the same transform; if either pointer is null, the camera keeps its earlier
// targets.
void Aim(engine::VirtualCamera* cam, CarController* car)
{
    if (!cam || !car)
        return;
    cam->follow = &car->transform();
    cam->lookAt = &car->transform();
}

} // namespace

void CameraChangeTarget::LookTargetAtLane(int laneIndex)
{
    _lookLaneIndex = laneIndex;
    // Drops the earlier rival, so one choice at a time drives startCam.
    _targetRace.reset();
}

void CameraChangeTarget::LookEndingTarget()
{
    isLookMain = true;
}

void CameraChangeTarget::LookTargetRandom()
{
    // Lanes count from 0 in LateUpdate, so -1 turns lane aiming off and lets the rival take over.
    _lookLaneIndex = -1;
    SpawnManager* registry = SpawnManager::instance.get();
    if (!registry)
        return;
    PlayerCarController* player = PlayerCarController::instance.get();
    for (const engine::Ref<CarController>& racer : registry->raceCarControllers())
        if (CarController* car = racer.get(); car && car != player)
            _targetRace = dynamic_cast<RaceCarController*>(car);
}

CameraController* CameraChangeTarget::RaceCamera()
{
    engine::Camera* main = engine::Camera::main();
    return main ? main->GetComponent<CameraController>() : nullptr;
}

void CameraChangeTarget::LateUpdate()
{
    CameraController* camera = RaceCamera();
    if (!camera)
        return;
    if (_lookLaneIndex >= 0) {
        const GameManager* race = GameManager::instance.get();
        const CarSpawner* spawner = race ? race->carSpawner.get() : nullptr;
        if (!spawner)
            return;
        // Looked up anew each frame, so a car that enters the map after the message is still
        // picked up.
        auto it = spawner->raceCars.find(_lookLaneIndex);
        if (it == spawner->raceCars.end())
            return;
        Aim(camera->startCam.get(), it->second.get());
    }
    if (RaceCarController* rival = _targetRace.get())
        Aim(camera->startCam.get(), rival);
    if (isLookMain)
        Aim(camera->endCam.get(), PlayerCarController::instance.get());
}

bool CameraChangeTarget::OnMessage(std::string_view message, const engine::MessageArg& arg)
{
    // The lane message must carry an int; with any other payload it matches no branch and returns
    // false.
    if (message == "LookTargetAtLane" && std::holds_alternative<int>(arg))
        LookTargetAtLane(std::get<int>(arg));
    else if (message == "LookEndingTarget")
        LookEndingTarget();
    else if (message == "LookTargetRandom")
        LookTargetRandom();
    else
        return false;
    return true;
}
