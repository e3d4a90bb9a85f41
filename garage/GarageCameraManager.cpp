/*
 * Frames the garage camera from one shared value, GameConfig::CameraState. Callers set that value
 * first and then ask for ShowCamera, mostly through the static entry, which finds the live
 * director in _instance. ShowCamera stops the clip and the tweens of the last framing, then starts
 * the move, turns, clip and orbit setting of the new one and shows or hides the black cover.
 */
#include "garage/GarageCameraManager.h"

#include "garage/CameraOrbit.h"
#include "garage/CameraTweener.h"
#include "garage/Gesture.h"
#include "garage/GestureDetection.h"

#include "core/config/GameConfig.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(GarageCameraManager);

namespace {

const engine::Vector3 SELECT_POSITION{-0.216f, -1.877f, -6.932f};
const engine::Vector3 SELECT_TURN{-2.96f, 1.656f, -0.19f};
const engine::Vector3 GIFT_TURN{40.777f, 218.723f, 18.957f};
const engine::Vector3 PIVOT_TURN{30.0f, 210.0f, 0.0f};

// A component the object lacks is skipped, so the camera may carry just some of the orbit parts.
template <class C> void Enable(engine::SceneObject& on, bool enabled)
{
    if (C* c = on.GetComponent<C>())
        c->SetEnabled(enabled);
}

} // namespace

void GarageCameraManager::Fields(engine::Archive& a)
{
    a("Camera", Camera);
    a("CamAnim", CamAnim);
    a("NormalPos", NormalPos);
    a("GaragePos", GaragePos);
    a("GiftCatPos", GiftCatPos);
    a("duration", duration);
    a("Black", Black);
}

void GarageCameraManager::ShowCameraIfPresent()
{
    if (GarageCameraManager* director = instance())
        director->ShowCamera();
}

void GarageCameraManager::Awake()
{
    // The newest director wins: an older one goes with its whole scene object. OnDestroy clears
    // _instance only when it still names the dying director, so the older one's end cannot wipe
    // the newer one's entry.
    if (GarageCameraManager* older = _instance.get(); older && older != this)
        engine::Destroy(&older->gameObject());
    _instance = this;
}

void GarageCameraManager::Start()
{
    // Replaces a duration read through Fields, so moves started from here on take 0.8 seconds.
    duration = DURATION;
    ShowCamera();
}

void GarageCameraManager::OnDestroy()
{
    if (_instance.get() == this)
        _instance = nullptr;
}

void GarageCameraManager::Update()
{
    // Both keys write the shared state, so later ShowCamera calls keep the forced framing until
    // something sets another. With both pressed in one frame, A wins.
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
        GameConfig::CameraState = GarageCameraState::AnimationCamera;
        ShowCamera();
    } else if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
        GameConfig::CameraState = GarageCameraState::GiftCarShowCamera;
        ShowCamera();
    }
}

void GarageCameraManager::ShowCamera()
{
    engine::Camera* camera = Camera.get();
    if (!camera)
        return;
    if (engine::Animation* clips = CamAnim.get())
        clips->Stop();
    // A framing starts from wherever the last one left the camera, and nothing of the last one
    // keeps moving it.
    KillMoves();
    const bool black = GameConfig::CameraState == GarageCameraState::AnimationCamera ||
                       GameConfig::CameraState == GarageCameraState::GetNewCarCamera;
    switch (GameConfig::CameraState) {
    case GarageCameraState::AnimationCamera:
        PlayClip(CLIP_MAIN_MENU);
        MoveTo(NormalPos);
        SetOrbit(false);
        break;
    case GarageCameraState::DragCamera:
        MoveTo(NormalPos);
        SetOrbit(true);
        break;
    case GarageCameraState::CarInfoCamera:
        MoveTo(GaragePos);
        TurnCamera({0, 0, 0});
        TurnPivot(PIVOT_TURN);
        camera->fieldOfView = CAR_INFO_FIELD_OF_VIEW;
        SetOrbit(false);
        break;
    case GarageCameraState::CarSelectCamera:
        MoveTo(SELECT_POSITION);
        TurnCamera(SELECT_TURN);
        TurnPivot(PIVOT_TURN);
        SetOrbit(false);
        break;
    case GarageCameraState::GetNewCarCamera:
        PlayClip(CLIP_GET_NEW_CAR);
        MoveTo(NormalPos);
        SetOrbit(false);
        break;
    case GarageCameraState::GiftCarShowCamera:
        MoveTo(GiftCatPos);
        TurnCamera(GIFT_TURN);
        TurnPivot(PIVOT_TURN);
        SetOrbit(false);
        break;
    // An unlisted state leaves the cover as it was, though the clip and the tweens have been
    // stopped by now.
    default:
        return;
    }
    if (engine::SceneObject* cover = Black.get())
        cover->SetActive(black);
}

void GarageCameraManager::KillMoves()
{
    _move.Kill();
    _cameraTurn.Kill();
    _pivotTurn.Kill();
}

void GarageCameraManager::MoveTo(engine::Vector3 target)
{
    _move = engine::TweenLocalPosition(Camera->transform(), target, duration);
}

void GarageCameraManager::TurnCamera(engine::Vector3 euler)
{
    // The duration is zero, so the turn does not ease while the move still glides for `duration`
    // seconds.
    _cameraTurn = engine::TweenLocalRotation(Camera->transform(), engine::Quaternion::Euler(euler), 0.0f);
}

void GarageCameraManager::TurnPivot(engine::Vector3 euler)
{
    // The pivot is the camera's parent: turning it swings the camera around the pivot's origin,
    // while MoveTo and TurnCamera work in the pivot's local space. A camera without a parent skips
    // this.
    if (engine::Transform* pivot = Camera->transform().parent())
        _pivotTurn = engine::TweenLocalRotation(*pivot, engine::Quaternion::Euler(euler), 0.0f);
}

// The four parts go on and off together. Switching GestureDetection off also makes it forget an
// open drag, so the next free-orbit framing starts without one.
void GarageCameraManager::SetOrbit(bool on)
{
    engine::SceneObject& camera = Camera->gameObject();
    Enable<CameraOrbit>(camera, on);
    Enable<Gesture>(camera, on);
    Enable<CameraTweener>(camera, on);
    Enable<GestureDetection>(camera, on);
}

void GarageCameraManager::PlayClip(const char* clip)
{
    if (engine::Animation* clips = CamAnim.get())
        clips->Play(clip);
}
