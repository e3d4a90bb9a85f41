/*
 * Runs the race camera in two steps a frame: Update works out the wanted pose in
 * _currentCameraSetting, and LateUpdate places the transform from it and adds the shake. Each
 * blend starts at a base pose, _lastCameraSeting, which Rebase sets to the present pose; most also
 * use _updateTime, the seconds since the last event that reset it. SetTarget must come first,
 * because without a car or a race manager no pose is computed and no follow happens. The base
 * stays empty until the first Rebase, and that emptiness is what selects the intro fade. Nitro,
 * sprint and death looks go through the post-process volume and the time scale, apart from the
 * pose.
 */
#include "race/camera/CameraController.h"

#include "race/cars/CarAudio.h"
#include "race/cars/CarController.h"
#include "race/cars/PlayerCarController.h"
#include "race/effects/EffectManager.h"
#include "race/flow/GameManager.h"

#include "core/audio/AudioUtility.h"
#include "engine/assets/Archive.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VirtualCamera.h"
#include "engine/sequence/SequencePlayer.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(CameraController);

namespace {

// The single ease of the global time scale.
engine::Tween s_timeScaleTween;
// The ease belongs to no single camera: its getter and setter capture nothing, and OnDestroy
// leaves it running.
engine::StaticReset s_reset([] { s_timeScaleTween = {}; });

// num / den, or 1 (the blend has arrived) when there is nothing to divide by.
float Ratio(float num, float den)
{
    // Only an exact zero is caught. Results below 0 or above 1 pass through, and Blend clamps
    // them.
    return den != 0.0f ? num / den : 1.0f;
}

} // namespace

void CameraController::Fields(engine::Archive& a)
{
    a("cameraSettings", cameraSettings);
    a("startCam", startCam);
    a("endCam", endCam);
    a("endSequencePlayer", endSequencePlayer);
    a("postVolume", postVolume);
    a("lockZ", lockZ);
    a("lockY", lockY);
    a("shakeDuration", shakeDuration);
    a("shakeAmount", shakeAmount);
    a("decreaseFactor", decreaseFactor);
}

const CameraSettings& CameraController::Presets() const
{
    // Built once, on first use. The zero fade time makes Progress return 1, so a timed blend
    // arrives on its first update. A preset added to CameraSettings but not to this list would
    // silently keep its default fade of one second.
    static const CameraSettings atOnce = [] {
        CameraSetting s = CameraSetting::init;
        s.fadeTime = 0.0f;
        return CameraSettings{s, s, s, s, s, s, s, s};
    }();
    return cameraSettings ? *cameraSettings : atOnce;
}

GameManager* CameraController::Race() const
{
    return GameManager::instance.get();
}

void CameraController::Start()
{
    _mainCam = GetComponent<engine::Camera>();
    _currentCameraSetting = CameraSetting::init;
    if (!cameraSettings)
        engine::Log::Warning(gameObject().name + ": CameraController has no 'cameraSettings'; every pose is the "
                                                 "default one and is reached at once");
    // The scene's own look has to be read before any nitro or death look overwrites it. Effects
    // the profile lacks keep the DefaultLook values.
    if (engine::PostProcessVolume* volume = postVolume.get()) {
        const engine::VolumeProfile& p = volume->profile;
        if (p.vignette) {
            _defaultLook.vignetteColor = p.vignette->color;
            _defaultLook.vignetteIntensity = p.vignette->intensity;
            _defaultLook.vignetteSmoothness = p.vignette->smoothness;
        }
        if (p.chromaticAberration)
            _defaultLook.aberration = p.chromaticAberration->intensity;
        if (p.colorAdjustments)
            _defaultLook.saturation = p.colorAdjustments->saturation;
    }
}

// Both tweens call back into this object, so they must be stopped before it goes away.
void CameraController::OnDestroy()
{
    Unsubscribe();
    _aberrationTween.Kill();
    _shakeTween.Kill();
}

void CameraController::Unsubscribe()
{
    if (CarController* car = _carController.get())
        car->onCarStateChanged.Unsubscribe(_carStateHandle);
    if (PlayerCarController* player = _playerCar.get())
        player->onDamage.Unsubscribe(_damageHandle);
    // Uses the manager stored by SetTarget, not the present instance, so the handle goes back to
    // the object that issued it.
    if (GameManager* race = _race.get())
        race->onRaceFinished.Unsubscribe(_finishHandle);
    _carStateHandle = _damageHandle = _finishHandle = {};
}

// ---- target and intro ----

void CameraController::SetTarget(CarController* target)
{
    // Has to run before the references below are replaced, since it reaches the old car and
    // manager through them.
    Unsubscribe();
    _carController = target;
    // Null for a car that is not the player's. Such a target gets no damage subscription, and the
    // player-only steps elsewhere are passed over.
    _playerCar = dynamic_cast<PlayerCarController*>(target);
    _race = Race();
    if (!target)
        return;
    for (engine::VirtualCamera* cam : {startCam.get(), endCam.get()})
        if (cam) {
            cam->follow = &target->transform();
            cam->lookAt = &target->transform();
        }
    originalDistance = transform().position() - target->transform().position();
    _carStateHandle = target->onCarStateChanged.Subscribe(
        GetLifetime(), [this](CarState from, CarState to) { OnCarStateChanged(from, to); });
    if (PlayerCarController* player = _playerCar.get())
        _damageHandle = player->onDamage.Subscribe(GetLifetime(), [this] { Rebase(); });
    if (GameManager* race = _race.get())
        _finishHandle = race->onRaceFinished.Subscribe(GetLifetime(), [this](bool) {
            _updateTime = 0.0f;
            StartRoutine(WaitLandingThenShowEndCam(), "EndCam");
        });
}

void CameraController::EndIntro(bool isSkip)
{
    CarController* car = _carController.get();
    GameManager* race = Race();
    engine::Log::Info(std::string("EndIntro:") + (isSkip ? "True" : "False") +
                      ",Game State:" + std::string(race ? engine::EnumName(race->gameState()) : "none") +
                      ",Car State:" + std::string(car ? engine::EnumName(car->carState()) : "none"));
    if (engine::VirtualCamera* cam = startCam.get())
        cam->SetEnabled(false);
    if (PlayerCarController* player = _playerCar.get())
        player->ShowSpeedHUD();
    const engine::Vector3 at = transform().position();
    // Expresses the camera's present place as a preset relative to the car, the reverse of what
    // Place does, so the fade can start where the intro ended. With the car at height 1 and depth
    // 50 and the camera at height 6 and depth 42, elevation is 5 and dropBehind is 8.
    _endIntroCameraSetting = CameraSetting{0,
                                           car ? at.y - car->transform().position().y : 0.0f,
                                           car ? car->posZ() - at.z : 0.0f,
                                           _mainCam ? _mainCam->fieldOfView : CameraSetting::init.fov,
                                           0.0f,
                                           0.0f,
                                           0.0f};
    _updateTime = 0.0f;
    _introFadeTime = 0.0f;
    if (!isSkip)
        return; // the frame update fades from the intro's pose
    transform().SetPosition(SKIP_INTRO_POSITION);
    // The new position holds no shake, so the record of it must be cleared or LateUpdate would
    // subtract an offset that was never added.
    _appliedShake = {};
    _currentCameraSetting = Presets().initSpeedCameraSetting;
    // Gives the base pose a value, which makes UpdateSetting bypass the intro fade. The race
    // therefore has to be told here that the fade is over.
    Rebase();
    if (race)
        race->EndIntroFade();
}

// ---- looks ----

void CameraController::UseNitro(float effectFadeTime, bool changeColor, float colorRate)
{
    // With _updateTime back at 0, the difference taken in UpdateNormalSetting starts at 0 - (-1) =
    // 1, so the mid-speed blend has its full weight at once instead of easing in.
    _lastEndUsingNitroEffectTime = -1.0f;
    Rebase();
    _updateTime = 0.0f;
    const GameManager* race = Race();
    if (changeColor && race && race->globalConfig)
        SetColor(NITRO_VIGNETTE_COLOR, race->globalConfig->vignetteIntensity, race->globalConfig->vignetteSmoothness);
    TweenAberration(colorRate, effectFadeTime);
}

void CameraController::UseNitroEffect(float effectFadeTime, bool changeColor, float colorRate)
{
    // A repeated call while the effect runs would replay the sound and the sprint effect and
    // restart the tween.
    if (_usingNitroEffect)
        return;
    const GameManager* race = Race();
    if (const CarAudio* rig = race ? race->carAudio.get() : nullptr; rig && !rig->brake.empty())
        AudioUtility::CreateSFX(rig->brake, transform().position(), AudioGroups::Collision, 0.0f, 1.0f, false);
    if (EffectManager* effects = EffectManager::instance.get(); effects && race && race->globalConfig)
        effects->PlaySmallSprintEffect(race->globalConfig->cameraInitSprintTime);
    // Switches UpdateNormalSetting to the start-sprint pose. Unlike UseNitro, this method leaves
    // the base pose and _updateTime alone, so the sprint window counts from whatever last reset
    // that clock.
    _usingNitroEffect = true;
    if (changeColor && race && race->globalConfig)
        SetColor(NITRO_VIGNETTE_COLOR, race->globalConfig->vignetteIntensity, race->globalConfig->vignetteSmoothness);
    TweenAberration(colorRate, effectFadeTime);
}

void CameraController::EndUseNitro()
{
    // The look and the pose stay while the player's nitro is still running.
    if (PlayerCarController* player = _playerCar.get(); player && player->usingNitro())
        return;
    Rebase();
    _updateTime = 0.0f;
    RestoreLook();
}

void CameraController::EndUseNitroEffect()
{
    if (!_usingNitroEffect)
        return;
    _usingNitroEffect = false;
    RestoreLook();
}

void CameraController::RestoreLook()
{
    SetColor("", _defaultLook.vignetteIntensity, _defaultLook.vignetteSmoothness);
    // The saved colour is already a Color, while SetColor takes HTML text, so it is written
    // straight to the vignette.
    if (engine::PostProcessVolume* volume = postVolume.get(); volume && volume->profile.vignette)
        volume->profile.vignette->color = _defaultLook.vignetteColor;
    // The aberration eases back over a second, whereas the vignette values above change at once.
    TweenAberration(_defaultLook.aberration, 1.0f);
}

void CameraController::SetColor(const std::string& htmlColor, float intensity, float smoothness)
{
    engine::PostProcessVolume* volume = postVolume.get();
    if (!volume || !volume->profile.vignette)
        return;
    engine::Vignette& vignette = *volume->profile.vignette;
    engine::Color color;
    // Text that does not parse leaves the colour as it was; intensity and smoothness are still
    // applied.
    if (engine::Color::TryParseHtml(htmlColor.c_str(), color))
        vignette.color = color;
    vignette.intensity = intensity;
    vignette.smoothness = smoothness;
}

void CameraController::SetChromaticAberration(float intensity)
{
    if (engine::PostProcessVolume* volume = postVolume.get(); volume && volume->profile.chromaticAberration)
        volume->profile.chromaticAberration->intensity = intensity;
}

float CameraController::GetChromaticAberration() const
{
    const engine::PostProcessVolume* volume = postVolume.get();
    return volume && volume->profile.chromaticAberration ? volume->profile.chromaticAberration->intensity : 0.0f;
}

void CameraController::TweenAberration(float to, float duration)
{
    // Two tweens writing the same intensity would fight each other. The new one starts from the
    // value the old one had reached.
    _aberrationTween.Kill();
    _aberrationTween = engine::Tween::To([this] { return GetChromaticAberration(); },
                                         [this](float v) { SetChromaticAberration(v); }, to, duration);
    _aberrationTween.SetTarget(*this);
}

void CameraController::EnableSlomotion()
{
    if (engine::PostProcessVolume* volume = postVolume.get(); volume && volume->profile.colorAdjustments)
        volume->profile.colorAdjustments->saturation = DEATH_SATURATION;
    const GameManager* race = Race();
    const float scalingTime = race && race->globalConfig ? race->globalConfig->scalingTime : 0.0f;
    // Slows to 0.2 and, on completion, returns to normal speed over 0.2 seconds of game time. A
    // SetTimeScale or ScaleTime call during the slowdown drops the recovery with it. The callback
    // captures nothing, so it does not depend on this camera still existing.
    ScaleTime(DEATH_TIME_SCALE, scalingTime, engine::EaseType::OutSine,
              [] { ScaleTime(1.0f, DEATH_RECOVER_TIME, engine::EaseType::InSine, nullptr); });
}

void CameraController::DisableSlomotion()
{
    // Removes only the grey; the time scale recovers through the chain started in EnableSlomotion.
    if (engine::PostProcessVolume* volume = postVolume.get(); volume && volume->profile.colorAdjustments)
        volume->profile.colorAdjustments->saturation = _defaultLook.saturation;
}

void CameraController::ShakePosition(float duration, float strength, int vibrato, float randomness)
{
    _shakeTween.Kill();
    // The new shake starts from rest, not from where the old one stopped. The tween writes only
    // this offset, and LateUpdate is what moves the camera by it.
    _shakeOffset = {};
    engine::ShakeSettings settings;
    settings.strength = {strength, strength, strength};
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    _shakeTween = engine::Tween::Shake([this] { return _shakeOffset; }, [this](engine::Vector3 v) { _shakeOffset = v; },
                                       duration, settings);
    _shakeTween.SetTarget(*this);
}

// ---- time scale ----

void CameraController::SetTimeScale(float scale)
{
    // A running ease would overwrite the new scale on its next step.
    s_timeScaleTween.Kill();
    engine::Time::SetTimeScale(scale);
    // Scaling the step with time keeps the number of fixed steps per real second steady: at scale
    // 0.2 the step is 0.004 game seconds, which is still 0.02 real seconds.
    engine::Time::SetFixedDeltaTime(scale * FIXED_STEP_PER_SCALE);
}

void CameraController::ScaleTime(float scale, float time, engine::EaseType ease, std::function<void()> onComplted)
{
    s_timeScaleTween.Kill();
    s_timeScaleTween = engine::Tween::To([] { return engine::Time::timeScale(); },
                                         [](float value) {
                                             // The scale is read afresh at each step, so the ease
                                             // drops its writes for as long as the scale is 0 and
                                             // cannot undo a pause.
                                             if (engine::Time::timeScale() == 0.0f)
                                                 return;
                                             engine::Time::SetTimeScale(value);
                                             engine::Time::SetFixedDeltaTime(value * FIXED_STEP_PER_SCALE);
                                         },
                                         scale, time);
    s_timeScaleTween.SetEase(ease);
    if (onComplted)
        s_timeScaleTween.OnComplete(std::move(onComplted));
}

// ---- race end ----

engine::Routine CameraController::WaitLandingThenShowEndCam()
{
    // Holds the ending back while the car is in the air. A car that no longer exists also ends the
    // wait, so the ending camera still appears.
    co_await engine::Until([this] {
        const CarController* car = _carController.get();
        return !car || (car->carState() != CarState::FlyUp && car->carState() != CarState::FlyDown);
    });
    ShowEndCam();
}

void CameraController::ShowEndCam()
{
    if (engine::VirtualCamera* cam = startCam.get())
        cam->SetEnabled(false);
    if (engine::VirtualCamera* cam = endCam.get())
        cam->SetEnabled(true);
    if (engine::SequencePlayer* sequence = endSequencePlayer.get(); sequence && sequence->timeline)
        sequence->Play();
}

void CameraController::FailShowFailEndCam()
{
    ShowEndCam();
}

void CameraController::DisableCamera()
{
    // The car's state is read now, not when the wait ends. A car that is not dying gives a wait of
    // 0, and DisableAfter then goes straight on.
    const PlayerCarController* player = _playerCar.get();
    StartRoutine(
        DisableAfter(player && player->carState() == CarState::Death ? Presets().deathCameraSetting.fadeTime : 0.0f),
        "DisableCamera");
}

engine::Routine CameraController::DisableAfter(float seconds)
{
    if (seconds > 0.0f)
        co_await engine::Seconds(seconds);
    SetEnabled(false);
    if (engine::VirtualCamera* cam = endCam.get())
        cam->SetEnabled(false);
}

// ---- locks ----

void CameraController::UnlockY()
{
    _unlockTime = 0.0f;
    lockY = false;
    // Stores the height without the shake, so the ease in Place starts from the true follow
    // position.
    _unlockY = (transform().position() - _appliedShake).y;
}

void CameraController::UnlockZ()
{
    _unlockTime = 0.0f;
    lockZ = false;
    _unlockZ = (transform().position() - _appliedShake).z;
}

void CameraController::FixPosition()
{
    if (CarController* car = _carController.get()) {
        transform().SetPosition(car->transform().position() + originalDistance);
        // The position just written contains no shake, so none may be subtracted later.
        _appliedShake = {};
    }
}

// ---- frame ----

void CameraController::OnCarStateChanged(CarState from, CarState to)
{
    // Fixes the present pose as the start of the next blend and restarts its clock, so the camera
    // moves on from where it is instead of jumping.
    Rebase();
    _updateTime = 0.0f;
    if (to == CarState::Death)
        EnableSlomotion();
    else if (from == CarState::Death && to == CarState::Normal)
        DisableSlomotion();
}

void CameraController::UpdateShakeTimer()
{
    // The flag is taken before the countdown, so the frame that uses up the timer still counts as
    // shaking. With the default values the timer lasts 0.1 / 0.3, about a third of a second.
    _isShaking = _currentShakeDuration > 0.0f;
    if (_isShaking)
        _currentShakeDuration -= engine::Time::deltaTime() * decreaseFactor;
}

void CameraController::Update()
{
    UpdateShakeTimer();
    CarController* car = _carController.get();
    GameManager* race = Race();
    if (!car || !race)
        return;
    // The pose advances in the first three states. At game over only the clock runs, and in the
    // other states both stand still.
    switch (race->gameState()) {
    case GameState::Playing:
    case GameState::IntroFade:
    case GameState::PreGameOver:
        _updateTime += engine::Time::deltaTime();
        UpdateSetting(*car, *race);
        break;
    case GameState::GameOver:
        _updateTime += engine::Time::deltaTime();
        break;
    default:
        break;
    }
}

void CameraController::UpdateSetting(CarController& car, GameManager& race)
{
    const CameraSettings& presets = Presets();
    // Before the first Rebase there is no base, so the present pose stands in for it.
    const CameraSetting last = _lastCameraSeting.value_or(_currentCameraSetting);
    switch (car.carState()) {
    // In flight the blend runs on the time since the state change: 0.2 seconds into a 0.5 second
    // fade is 0.4 of the way.
    case CarState::FlyUp:
        _currentCameraSetting =
            CameraSetting::Blend(last, presets.flyUpCameraSetting,
                                 CameraSetting::Progress(_updateTime, presets.flyUpCameraSetting.fadeTime));
        return;
    case CarState::FlyDown:
        _currentCameraSetting =
            CameraSetting::Blend(last, presets.flyDownCameraSetting,
                                 CameraSetting::Progress(_updateTime, presets.flyDownCameraSetting.fadeTime));
        return;
    // Turning and dying hold the pose reached so far.
    case CarState::Turn:
    case CarState::Death:
        return;
    case CarState::Normal:
        break;
    }
    // A base pose exists once the intro fade has ended or was skipped. Nothing clears it again, so
    // from then on this branch is taken.
    if (_lastCameraSeting) {
        UpdateNormalSetting(car, race);
        return;
    }
    // The intro fade: from where the intro left the camera to the chase pose, then to the low-speed pose.
    const CameraSetting& chase = presets.initSpeedCameraSetting;
    const CameraSetting& low = presets.lowSpeedCameraSetting;
    if (_updateTime < chase.fadeTime) {
        _currentCameraSetting =
            CameraSetting::Blend(_endIntroCameraSetting, chase, CameraSetting::Progress(_updateTime, chase.fadeTime));
        return;
    }
    // The second leg needs its own clock because _updateTime already holds the first leg. With
    // fades of 1 and 2 seconds, the low-speed pose is reached about 3 seconds after the intro.
    _introFadeTime += engine::Time::deltaTime();
    _currentCameraSetting = CameraSetting::Blend(chase, low, CameraSetting::Progress(_introFadeTime, low.fadeTime));
    if (_introFadeTime < low.fadeTime)
        return;
    engine::Log::Info("EndIntroFade");
    race.EndIntroFade();
    // Setting the base ends the intro fade for good, and the zeroed clock starts the normal blends
    // afresh.
    Rebase();
    _updateTime = 0.0f;
}

void CameraController::UpdateNormalSetting(CarController& car, GameManager& race)
{
    const CameraSettings& presets = Presets();
    const CameraSetting last = *_lastCameraSeting;
    const GlobalConfig* tuning = race.globalConfig.get();
    if (_usingNitroEffect) {
        const float sprintTime = tuning ? tuning->cameraInitSprintTime : 0.0f;
        // The sprint window and the blend inside it have separate lengths: with a window of 2
        // seconds and a fade of 0.5, the pose is reached at 0.5 and held until 2. Without a config
        // the window is 0 and the effect ends at once.
        if (_updateTime < sprintTime) {
            const CameraSetting& sprint = presets.startSprintCameraSetting;
            _currentCameraSetting =
                CameraSetting::Blend(last, sprint, CameraSetting::Progress(_updateTime, sprint.fadeTime));
            return;
        }
        // The sprint pose becomes the new base, and the noted time lets the mid-speed blend below
        // ease in from this moment. This same frame then carries on into the speed bands.
        Rebase();
        _lastEndUsingNitroEffectTime = _updateTime;
        EndUseNitroEffect();
    }
    // Read again because the Rebase above may have replaced the base since `last` was copied.
    const CameraSetting from = *_lastCameraSeting;
    const float recovery = car.accelerationTimer1();
    const float before = car.beforeUseNitroSpeed();
    if (recovery < 0.0f) {
        // A negative timer is used as progress, with -1 as the start and 0 as the end: -0.25 gives
        // 0.75 of the way. Within one fixed step of zero the pose becomes the base, so the next
        // band starts from it.
        _currentCameraSetting = CameraSetting::Blend(from, presets.lowSpeedCameraSetting, recovery + 1.0f);
        if (recovery + engine::Time::fixedDeltaTime() >= 0.0f)
            Rebase();
    } else if (car.isSprint()) {
        // The sprint band reaches 20 percent above the top speed. With a maximum of 50 and 40
        // before the nitro, the room is 60 - 40 = 20, so a speed of 50 is halfway to the
        // high-speed pose.
        const float room = car.stat.maxSpeed * 1.2f - before;
        _currentCameraSetting =
            CameraSetting::Blend(from, presets.highSpeedCameraSetting, Ratio(std::abs(car.speed - before), room));
    } else {
        // Grows from 0.01 to 1 in the second after the start sprint ends, which prevents a jump to
        // the mid-speed pose.
        const float f = engine::Mathf::Lerp(0.01f, 1.0f, _updateTime - _lastEndUsingNitroEffectTime);
        const bool slowing = car.speed > 0.0f ? before / car.speed > 1.0f : before > 0.0f;
        const float k = slowing ? 2.0f : 1.0f;
        // At full f, a maximum of 50 and 40 before the nitro, a speed of 45 gives 5 / 10 = 0.5.
        // Slowing from 60 to 57, both differences are negative: -3 / -10 = 0.3, doubled to 0.6. A
        // negative product is clamped to 0 by Blend and keeps the base pose.
        _currentCameraSetting = CameraSetting::Blend(from, presets.midSpeedCameraSetting,
                                                     k * f * Ratio(car.speed - before, car.stat.maxSpeed - before));
    }
}

void CameraController::LateUpdate()
{
    CarController* car = _carController.get();
    const GameManager* race = Race();
    // Last frame's shake is taken out first, or the offsets would pile up. From a base of 10, an
    // offset of 0.3 writes 10.3; the next frame recovers 10, and an offset of -0.1 then writes
    // 9.9.
    const engine::Vector3 base = transform().position() - _appliedShake;
    engine::Vector3 placed = base;
    if (car && race) {
        const GameState state = race->gameState();
        // In these states the follow is off and the camera keeps its place, though a shake still
        // moves it. Before game over Update goes on blending the pose, but it is not applied.
        if (state != GameState::Intro && state != GameState::PreGameOver && state != GameState::GameOver) {
            Place(*car, *race);
            placed = transform().position();
        }
    }
    transform().SetPosition(placed + _shakeOffset);
    _appliedShake = _shakeOffset;
}

void CameraController::Place(CarController& car, const GameManager& race)
{
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 here = transform().position() - _appliedShake;
    const engine::Vector3 target = car.transform().position() + engine::Vector3(0.0f, _currentCameraSetting.elevation,
                                                                                -_currentCameraSetting.dropBehind);
    float x = target.x;
    if (const GlobalConfig* tuning = race.globalConfig.get(); tuning && !tuning->lanes.empty()) {
        // The limits sit inside the outer lanes: lanes from -6 to 6 with an offset of 1.5 allow
        // -4.5 to 4.5.
        float lo = tuning->lanes.front().position + tuning->cameraBoundOffset;
        float hi = tuning->lanes.back().position - tuning->cameraBoundOffset;
        // std::clamp is undefined when the lower limit exceeds the upper. If the offset is too
        // wide for the road, both limits become the middle.
        if (lo > hi)
            lo = hi = 0.5f * (lo + hi);
        x = std::clamp(x, lo, hi);
    }
    if (std::isnan(x))
        engine::Log::Error("pos.x is NotN");
    if (std::isnan(here.x))
        engine::Log::Error("transform.position.x is NotN:");
    const float damp = _currentCameraSetting.xDamp > 0.0f ? _currentCameraSetting.xDamp : DEFAULT_X_DAMP;
    // _zVelocity carries the speed of the sideways smoothing between frames, despite its name. A
    // camera x that is not a number is replaced by the target, because smoothing from it could
    // never recover.
    float smoothed = std::isnan(here.x) ? x : engine::Mathf::SmoothDamp(here.x, x, _zVelocity, damp, dt);
    if (std::isnan(smoothed)) {
        smoothed = x;
        // A velocity that is not a number would spoil every later frame too.
        _zVelocity = 0.0f;
    }
    if (engine::Camera* cam = _mainCam.get())
        cam->fieldOfView = _currentCameraSetting.fov;

    float y = target.y;
    if (lockY) {
        // A locked height keeps the camera's own height without the shake, so shaking cannot make
        // it drift.
        y = here.y;
    } else if (_unlockY >= 0.0f) {
        _unlockTime += dt;
        // The elapsed seconds serve directly as the fraction: from 3 towards 9, half a second
        // gives 6, and after one second the height simply follows the target.
        y = engine::Mathf::Lerp(_unlockY, target.y, _unlockTime);
    }
    float z = target.z;
    if (lockZ)
        z = here.z;
    else if (_unlockZ >= 0.0f)
        _unlockTime += dt;
    // Written without the shake; LateUpdate reads this position back and adds the offset.
    transform().SetPosition({smoothed, y, z});
}
