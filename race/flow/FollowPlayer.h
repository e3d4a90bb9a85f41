#pragma once
// Keeps its scene object at a fixed distance along the road from the player car (the ambulance
// warning rides along with it).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FollowPlayer : public engine::Component
{
public:
    // Takes the present distance to the player car as the one to keep.
    void InitPosition();

protected:
    void Update() override;

private:
    engine::Vector3 _initPosition;
    float _offsetZ = 0.0f;
};
