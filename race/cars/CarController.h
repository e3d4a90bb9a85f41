#pragma once
// The base of every car on the road. Minimal for now: it drives the car forward along z at its
// speed on each fixed step and carries the fields the race manager reads and sets.

#include "race/cars/HitFlyTaskTrack.h"

#include "core/progress/CarConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

class CameraController;

enum class CarState
{
    Normal = 0,
    Turn = 1,
    FlyUp = 2,
    FlyDown = 3,
    Death = 4
};

class CarController : public engine::Component
{
public:
    int dataId = 0;
    int place = 0;
    float speed = 0.0f;
    CarStat stat;
    engine::Ref<CameraController> cameraController;
    std::vector<HitFlyTaskTrack> hitFlyTasks;

    CarState carState() const { return _carState; }
    void SetCarState(CarState state);
    float posZ() const;
    int curLaneIndex() const { return _curLaneIndex; }
    void SetCurLaneIndex(int lane) { _curLaneIndex = lane; }

    void StopEngineAudio();

protected:
    void FixedUpdate() override;

private:
    CarState _carState = CarState::Normal;
    int _curLaneIndex = 0;
};
