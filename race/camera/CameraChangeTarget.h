#pragma once
// Points the virtual cameras of the intro and ending sequences at a car: the racer of a start lane,
// a rival, or the player's car. Its operations are for sequence events.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraController;
class CarController;
class RaceCarController;

class CameraChangeTarget : public engine::Component
{
public:
    bool isLookMain = false;

    void LookTargetAtLane(int laneIndex);
    void LookEndingTarget();
    // Looks at the last rival in the registry's list of racers.
    void LookTargetRandom();

    int lookLaneIndex() const { return _lookLaneIndex; }
    RaceCarController* targetRace() const { return _targetRace.get(); }

protected:
    void LateUpdate() override;
    // Sequence events by operation name; LookTargetAtLane takes the lane as the event's int.
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

private:
    static CameraController* RaceCamera();

    int _lookLaneIndex = -1;
    engine::Ref<RaceCarController> _targetRace;
};
