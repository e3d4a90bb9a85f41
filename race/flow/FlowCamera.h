#pragma once
// Keeps its scene object at a fixed distance along the road from a camera (a backdrop that must
// never come closer).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class FlowCamera : public engine::Component
{
public:
    engine::Ref<engine::Transform> transCamera;

    void Fields(engine::Archive& a) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float _distancePosZ = 0.0f;
};
