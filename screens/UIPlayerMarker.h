#pragma once
// A place label that floats over one rival car on the screen: the rival's place and name, put each
// frame where the race camera sees the point above the car.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Camera;
class RectTransform;
class Text;
} // namespace engine

class RaceCarController;

class UIPlayerMarker : public engine::Component
{
public:
    // How far above the car the label floats, in world units.
    static constexpr float HEIGHT_ABOVE_CAR = 3.0f;

    engine::Ref<engine::Text> placeText;
    engine::Ref<engine::Text> nameText;

    void Fields(engine::Archive& a) override;

    void Setup(RaceCarController* raceCarController);
    void UpdatePlace();
    void UpdatePosition(const engine::Camera* camera);
    // Where the label goes for a viewport point of the camera: the point itself, or (-1, -1), off
    // the screen, for a point behind the camera.
    static engine::Vector2 MarkerAnchor(engine::Vector3 viewport);
    RaceCarController* raceCar() const { return _raceCar.get(); }
    int curPlace() const { return _curPlace; }

protected:
    void LateUpdate() override;

private:
    engine::Ref<RaceCarController> _raceCar;
    engine::Ref<engine::RectTransform> _rect;
    int _curPlace = -1;
    char _placeBuffer[12] = {};
};
