#pragma once
// The race camera: follows the player's car from behind and above, blends between the framing
// presets by the car's motion, speed band and sprint state, keeps inside the road sideways, tints the
// picture during nitro and sprints, greys it and slows the game when the car dies, and hands over
// between the intro, chase and ending cameras. It owns the race's two time-scale operations.

#include "race/camera/CameraSettings.h"
#include "race/cars/CarState.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Camera;
class PostProcessVolume;
class SequencePlayer;
class VirtualCamera;
} // namespace engine
class CarController;
class GameManager;
class PlayerCarController;

class CameraController : public engine::Component
{
public:
    // Every time-scale change made here sets the fixed step to the scale times this.
    static constexpr float FIXED_STEP_PER_SCALE = 0.02f;
    static constexpr float DEFAULT_X_DAMP = 0.3f;
    static constexpr float DEATH_TIME_SCALE = 0.2f;
    static constexpr float DEATH_RECOVER_TIME = 0.2f;
    static constexpr float DEATH_SATURATION = -100.0f;
    static constexpr const char* NITRO_VIGNETTE_COLOR = "#5E4BFDFF";
    // Where a skipped intro leaves the camera before the sideways smoothing takes it into the road.
    static constexpr engine::Vector3 SKIP_INTRO_POSITION{-3.35f, 0.0f, 0.0f};

    std::shared_ptr<CameraSettings> cameraSettings; // none: every preset is `CameraSetting::init`, reached at once
    engine::Ref<engine::VirtualCamera> startCam;
    engine::Ref<engine::VirtualCamera> endCam;
    engine::Ref<engine::SequencePlayer> endSequencePlayer;
    engine::Ref<engine::PostProcessVolume> postVolume;
    bool lockZ = false;
    bool lockY = false;
    engine::Vector3 originalDistance; // camera minus car when the target was set
    float shakeDuration = 0.1f;       // start of the shake timer
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f; // rate at which the shake timer runs down

    void Fields(engine::Archive& a) override;

    void SetTarget(CarController* target);
    void EndIntro(bool isSkip);
    // The nitro or small-sprint look.
    void UseNitro(float effectFadeTime, bool changeColor, float colorRate);
    // The start-sprint look after the intro.
    void UseNitroEffect(float effectFadeTime, bool changeColor, float colorRate);
    void EndUseNitro();
    void EndUseNitroEffect();
    void EnableSlomotion();
    void DisableSlomotion();
    // Stops the race camera, after the death preset's fade time when the player car is dying.
    void DisableCamera();
    void FailShowFailEndCam();
    void SetColor(const std::string& htmlColor, float intensity, float smoothness);
    void SetChromaticAberration(float intensity);
    float GetChromaticAberration() const;
    // Shakes the camera's position on top of its follow movement, fading out over `duration`; a new
    // shake replaces one still running.
    void ShakePosition(float duration, float strength, int vibrato, float randomness);
    // For sequence events: release the height or depth lock (the height eases to the follow pose
    // over a second), or put the camera at its offset from the car as it was when the target was set.
    void UnlockY();
    void UnlockZ();
    void FixPosition();
    // For sequence events: runs the shake timer from shakeDuration down, at decreaseFactor times the
    // frame time; it marks the camera as shaking and moves nothing (ShakePosition moves it).
    void ShakeCamera() { _currentShakeDuration = shakeDuration; }
    bool isShaking() const { return _isShaking; }

    // The global time scale at once, the fixed step with it; stops a running ease.
    static void SetTimeScale(float scale);
    // Eases the global time scale to `scale` over `time` seconds of game time, the fixed step with it;
    // a time scale of 0 (a pause or a freeze) is left alone by the ease. A new ease replaces one
    // still running (whose completion then does not run).
    static void ScaleTime(float scale, float time, engine::EaseType ease, std::function<void()> onComplted);

    const CameraSetting& currentCameraSetting() const { return _currentCameraSetting; }
    bool usingNitroEffect() const { return _usingNitroEffect; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The vignette, aberration and saturation the scene gave the volume, restored after each look.
    struct DefaultLook
    {
        engine::Color vignetteColor = engine::Color::Black();
        float vignetteIntensity = 0.0f;
        float vignetteSmoothness = 0.2f;
        float aberration = 0.0f;
        float saturation = 0.0f;
    };

    const CameraSettings& Presets() const;
    GameManager* Race() const;
    void Rebase() { _lastCameraSeting = _currentCameraSetting; }
    void UpdateShakeTimer();
    void UpdateSetting(CarController& car, GameManager& race);
    void UpdateNormalSetting(CarController& car, GameManager& race);
    void Place(CarController& car, const GameManager& race);
    void TweenAberration(float to, float duration);
    void RestoreLook();
    void ShowEndCam();
    void OnCarStateChanged(CarState from, CarState to);
    void Unsubscribe();
    engine::Routine WaitLandingThenShowEndCam();
    engine::Routine DisableAfter(float seconds);

    CameraSetting _currentCameraSetting = CameraSetting::init;
    engine::Ref<CarController> _carController;
    engine::Ref<PlayerCarController> _playerCar;
    engine::Ref<GameManager> _race;
    engine::Ref<engine::Camera> _mainCam;
    std::optional<CameraSetting> _lastCameraSeting;
    CameraSetting _endIntroCameraSetting;
    float _updateTime = 0.0f;
    float _introFadeTime = 0.0f;
    float _lastEndUsingNitroEffectTime = 0.0f;
    bool _usingNitroEffect = false;
    float _zVelocity = 0.0f;
    float _unlockY = -1.0f;
    float _unlockTime = 0.0f;
    float _unlockZ = -1.0f;
    float _currentShakeDuration = 0.0f;
    bool _isShaking = false;
    engine::Vector3 _shakeOffset;  // the shake tween's present offset
    engine::Vector3 _appliedShake; // the offset the transform holds now
    DefaultLook _defaultLook;
    engine::Tween _aberrationTween;
    engine::Tween _shakeTween;
    engine::EventHandle _carStateHandle;
    engine::EventHandle _damageHandle;
    engine::EventHandle _finishHandle;
};
