#pragma once
// Sits on the rendering camera and puts it where the live virtual camera is, after the frame
// updates. When another virtual camera becomes live the camera blends over that camera's
// `blendTime` from where the camera was; with none live it leaves the camera to game code.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component
{
public:
    bool useUnscaledTime = false;

    void Fields(Archive& a) override;

    VirtualCamera* liveCamera() const { return _live.get(); }
    bool IsBlending() const { return _blendDuration > 0.0f && _blendElapsed < _blendDuration; }

protected:
    void LateUpdate() override;

private:
    Ref<VirtualCamera> _live;
    Vector3 _fromPosition;
    Quaternion _fromRotation;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
};

} // namespace engine
