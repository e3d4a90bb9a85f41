#pragma once
// The garage camera's director: six framings of the car on its turntable, one per garage situation,
// chosen by GameConfig::CameraState and applied by ShowCamera. Only the free-orbit framing lets the
// player turn the view. One per garage scene; race scenes have none, so callers go through
// ShowCameraIfPresent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animation;
class Camera;
class SceneObject;
} // namespace engine

class GarageCameraManager : public engine::Component
{
public:
    static constexpr const char* CLIP_MAIN_MENU = "Garage_MainMenu";
    static constexpr const char* CLIP_GET_NEW_CAR = "Garage_GetNewCar";
    static constexpr float DURATION = 0.8f;
    static constexpr float CAR_INFO_FIELD_OF_VIEW = 60.0f;

    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Animation> CamAnim;
    engine::Vector3 NormalPos;
    engine::Vector3 GaragePos;
    engine::Vector3 GiftCatPos{-3.177f, 3.568f, 3.348f};
    float duration = DURATION;
    engine::Ref<engine::SceneObject> Black;

    static GarageCameraManager* instance() { return _instance.get(); }
    // The garage's framing of GameConfig::CameraState; nothing outside the garage scene.
    static void ShowCameraIfPresent();

    void Fields(engine::Archive& a) override;
    void ShowCamera();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void KillMoves();
    void MoveTo(engine::Vector3 target);
    void TurnCamera(engine::Vector3 euler);
    void TurnPivot(engine::Vector3 euler);
    void SetOrbit(bool on);
    void PlayClip(const char* clip);

    engine::Tween _move, _cameraTurn, _pivotTurn;
    static inline engine::Ref<GarageCameraManager> _instance;
};
