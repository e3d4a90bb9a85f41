/*
 * Runs the player's car in two loops that share the speed state. The frame update counts down the
 * combo, stunt and sprint timers, turns a swipe into a jump or a queued lane change, and starts
 * the queued one. The fixed update works out the speed, runs the base step and then adds the
 * distance score. Finished lane changes are compared with the car noted before the turn to count
 * overtakes, which feed combo, nitro gauge and shield charge. Contacts lead to damage, and at zero
 * health to a stopped clock until the race ends or a continue follows.
 */
#include "race/cars/PlayerCarController.h"

#include "race/camera/CameraController.h"
#include "race/cars/AmbulanceController.h"
#include "race/effects/EffectManager.h"
#include "race/flow/GameManager.h"
#include "race/spawn/SpawnManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/config/GlobalConfig.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Runtime.h"
#include "services/StatManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

ENGINE_REGISTER_COMPONENT(PlayerCarController);

engine::Ref<PlayerCarController> PlayerCarController::instance;
static engine::StaticReset s_reset([] { PlayerCarController::instance.reset(); });

namespace {

// Contacts closer together than this are only logged as a second hit; they are handled like any
// other.
constexpr float SECOND_HIT_WINDOW = 1.0f;
// Largest sideways offset, to either side, at which a contact still counts as head-on rather than
// as a graze.
constexpr float HEAD_ON_HALF_WIDTH = 0.5f;
// Ceiling of a sprint as a multiple of the top speed: a top speed of 70 allows 84.
constexpr float SPRINT_TOP_RATE = 1.2f;
constexpr float SPEED_TEXT_RATE = 2.5f;

// Null while no race manager exists, so callers check it first. SpeedStep uses it unchecked
// because FixedUpdate has just tested it.
GameManager* Race()
{
    return GameManager::instance.get();
}

bool RaceIn(GameState state)
{
    GameManager* race = Race();
    return race && race->gameState() == state;
}

std::string LevelLabel()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    return StatManager::LevelLabel(progress->CurLevelChapter(), progress->CurLevel());
}

} // namespace

// The comparisons are written negated so that a NaN statistic is reported too; a plain "less than"
// test would let it through.
std::string PlayerCarController::CheckStat(const CarStat& stat, const GlobalConfig& config)
{
    if (!(stat.acceleration > 0.0f))
        return "acceleration must be above 0, found " + std::to_string(stat.acceleration);
    if (!(stat.maxSpeed >= config.limitSpeed))
        return "maxSpeed " + std::to_string(stat.maxSpeed) + " is below the tuning's limitSpeed " +
               std::to_string(config.limitSpeed);
    return {};
}

// ---- life cycle ----

void PlayerCarController::Awake()
{
    CarController::Awake();
    engine::Log::Info("car awake");
    if (!engineAudio)
        engineAudio = GetComponent<engine::AudioSource>();
    if (engine::Transform* child = transform().Find("Speed"))
        textSpeed = child->gameObject().GetComponent<engine::TextMesh>();
    // The newest car wins: an earlier instance is destroyed and this one takes its place.
    // OnDestroy clears the reference only if it still points at the car being destroyed, so the
    // old car's end does not wipe out the new entry.
    if (PlayerCarController* old = instance.get(); old && old != this) {
        engine::Destroy(&old->gameObject());
    } else if (engine::TextMesh* text = textSpeed.get()) {
        text->SetEnabled(false);
    }
    instance = this;
    // Each new touch rebuilds the whole list from the fingers now down, leaving out those that
    // began on the interface. ReadTouch empties the list once a swipe is recognised, so holding or
    // dragging on gives no second operation until another finger lands.
    _fingerDownHandle = engine::TouchGestures::onFingerDown.Subscribe(GetLifetime(), [this](const engine::Finger&) {
        _fingers.clear();
        for (const engine::FingerPtr& finger : engine::TouchGestures::Fingers())
            if (finger->isDown && !finger->startedOverGui)
                _fingers.push_back(finger);
    });
    // The race manager configures the car and then activates it.
    gameObject().SetActive(false);
}

void PlayerCarController::Start()
{
    CarController::Start();
    // SpeedStep computes the speed from this base, so it must hold the starting speed before the
    // first step.
    _beforeUseNitroSpeed = speed;
    if (engine::TextMesh* text = textSpeed.get())
        text->text = SpeedText(speed);
    _health = 100;
    specailCooldownTimer = 0.0f;
    specailCoodAddTimer = 0.0f;
    if (!body)
        if (engine::Transform* child = transform().Find("Body"))
            body = &child->gameObject();
    if (body) {
        animator = body->GetComponent<engine::Animator>();
        if (engine::Transform* light = body->transform().Find("Headlight"))
            if (GameManager* race = Race())
                light->gameObject().SetActive(race->level.dayTime == DayTime::Night ||
                                              race->level.dayTime == DayTime::Morning);
    }
    if (engine::Animator* anim = animator.get())
        anim->SetEnabled(false);
    if (isOwner && engineAudio && AudioUtility::enableSfx())
        PlayEngineAudio();
    // A bad statistic is reported but does not stop the race: SpeedStep raises a negative
    // acceleration to 0 and a low top speed to the limit.
    if (const GlobalConfig* tuning = globalConfig())
        if (std::string problem = CheckStat(stat, *tuning); !problem.empty())
            engine::Log::Error("Car " + std::to_string(dataId) + " on '" + gameObject().name + "': " + problem +
                               "; it keeps its speed at the tuning's limitSpeed");
}

void PlayerCarController::OnDestroy()
{
    CarController::OnDestroy();
    engine::TouchGestures::onFingerDown.Unsubscribe(_fingerDownHandle);
    if (instance == this)
        instance.reset();
}

// ---- per frame ----

void PlayerCarController::Update()
{
    // Outside play the timers below stand still, so a pause in the race state costs neither combo
    // nor cooldown.
    if (!RaceIn(GameState::Playing))
        return;
    if (engine::TextMesh* text = textSpeed.get())
        text->text = SpeedText(speed);
    const float dt = engine::Time::deltaTime();
    // ComboStep refills this timer at each overtake; once it runs out the chain starts again from
    // zero.
    _comboCooldownTimer -= dt;
    if (_comboCooldownTimer <= 0.0f) {
        _combo = 0;
        _firstComboTime = 0.0f;
    }
    // The two timers mirror each other: one falls from the cooling time to 0 while the other
    // climbs towards it, and at rest the second is held at the full cooling time.
    if (specailCooldownTimer > 0.0f) {
        specailCooldownTimer -= dt;
        specailCoodAddTimer += dt;
    } else {
        specailCooldownTimer = 0.0f;
        specailCoodAddTimer = stat.coolingTime;
    }
    if (_smallSprintTimer > 0.0f)
        _smallSprintTimer -= dt;
    else if (_usingSmallSprint)
        EndUseSamallSprint();
    // Reading comes before processing so that a swipe can start its lane change in the same frame.
    if (isOwner) {
        ReadTouch();
        ProcessOperation();
    }
    // In the first tutorial the gap is reported on every frame in which the front car is within
    // view, not just once, so listeners must cope with repeats.
    if (PlayerPrefsTools::IsFirstTutorial())
        if (SpawnManager* registry = SpawnManager::instance.get())
            if (CarController* front = registry->GetFrontCar(this))
                if (const float gap = front->posZ() - posZ(); gap <= FRONT_CAR_VIEW)
                    onFrontCar.Raise(gap);
}

// Measures how far the centre of the tracked fingers has moved since they touched down and takes
// the larger axis as the intent. Nothing is read while an operation waits, which keeps swipes to
// one queued lane change at a time.
void PlayerCarController::ReadTouch()
{
    // A lifted finger leaves the list: it cannot swipe any more.
    std::erase_if(_fingers, [](const engine::FingerPtr& finger) { return !finger->isDown; });
    if (_fingers.empty() || !_clickOperations.empty())
        return;
    const GlobalConfig* tuning = globalConfig();
    if (!tuning)
        return;
    const engine::Vector2 d =
        engine::TouchGestures::GetScreenCenter(_fingers) - engine::TouchGestures::GetStartScreenCenter(_fingers);
    if (d.Magnitude() == 0.0f)
        return;
    const engine::Screen& screen = engine::Runtime::Current().screen();
    if (std::fabs(d.x) > std::fabs(d.y)) {
        // The threshold is a share of the screen width: with a share of 0.05 and 1080 pixels, the
        // drag must pass 54.
        if (std::fabs(d.x) > tuning->horDragMoveDistance * float(screen.width)) {
            _fingers.clear();
            // Stored before ClickTurn because CanTurn hands it to the tutorial's check.
            _xOffset = {d.x, true};
            ClickTurn(d.x < 0.0f ? -1 : 1);
        }
    } else if (d.y > JUMP_SWIPE_HEIGHT * float(screen.height)) {
        // The fingers are dropped before the checks, so a refused jump also uses up the swipe and
        // is not tried again on the next frame.
        _fingers.clear();
        _xOffset = {d.y, false};
        if (checkCanTurn && !checkCanTurn(_xOffset))
            return;
        if (carState() != CarState::FlyUp && carState() != CarState::FlyDown && engine::Time::time() > _nextFlyTime &&
            _finishTurn)
            Fly(transform().position(), JUMP_ANGLE);
    }
}

std::string PlayerCarController::SpeedText(float speed)
{
    char buffer[32];
    // Six significant digits, as a player reads a speed: float noise such as 150.49994 shows as 150.5.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, speed * SPEED_TEXT_RATE, std::chars_format::general, 6);
    // Short enough to stay in the string's own buffer: the read-out changes every step.
    return std::string(buffer, result.ptr) + " km/h";
}

void PlayerCarController::ShowSpeedHUD()
{
    if (engine::TextMesh* text = textSpeed.get()) {
        text->text = SpeedText(speed);
        text->SetEnabled(true);
    }
}

// ---- operations ----

void PlayerCarController::ClickTurn(int dir)
{
    if (CanTurn())
        _clickOperations.push_back({dir, carState()});
}

// Refuses a turn while the tutorial forbids it, while the car is rising or spinning, and while a
// turn asked for during a fall is still waiting or was taken less than FLY_DOWN_TURN_GAP ago. A
// first request during a fall is accepted and waits in the queue.
bool PlayerCarController::CanTurn() const
{
    if (checkCanTurn && !checkCanTurn(_xOffset))
        return false;
    if (!_clickOperations.empty() && _clickOperations.front().clickCarState == CarState::FlyDown)
        return false;
    if (_tookOperation && _lastOperation.clickCarState == CarState::FlyDown &&
        engine::Time::time() - _lastClickTime < FLY_DOWN_TURN_GAP)
        return false;
    return carState() != CarState::FlyUp && !_isSpining;
}

void PlayerCarController::ProcessOperation()
{
    // During a fall the operation stays queued, so a swipe made in the air takes effect on
    // landing.
    if (_clickOperations.empty() || carState() == CarState::FlyDown)
        return;
    const GlobalConfig* tuning = globalConfig();
    _lastOperation = _clickOperations.front();
    _clickOperations.pop_front();
    _tookOperation = true;
    // Counts from when the operation is taken, not from the swipe; CanTurn measures its gap after
    // a fall from here.
    _lastClickTime = engine::Time::time();
    if (!tuning || !CanTurnToTarget(_lastOperation.idr))
        return;
    // A lane change in progress is abandoned where it is, without its finish.
    StopRoutine(_turnRoutine);
    StopRoutine(_rotateRoutine);
    _turnRoutine = Turn(_lastOperation.idr, tuning->turnTime);
    _rotateRoutine = Rotate(tuning->rotateAngle * float(_lastOperation.idr), tuning->turnTime);
}

// ---- speed ----

void PlayerCarController::FixedUpdate()
{
    const GlobalConfig* tuning = globalConfig();
    // The speed is settled before the base step and scored after it, so both work with this step's
    // value unless the base step changes it.
    if (tuning && Race())
        SpeedStep(*tuning);
    CarController::FixedUpdate();
    if (tuning && Race())
        ScoreStep(*tuning);
}

// The speed is not added up step by step but computed as a base plus time in the stage times a
// rate. Code that changes the speed for good must therefore also set _beforeUseNitroSpeed and the
// stage timers, or the next step overwrites the change. Below the limit the tuning's base
// acceleration applies, from the limit on the car's own.
void PlayerCarController::SpeedStep(const GlobalConfig& tuning)
{
    const GameState state = Race()->gameState();
    if (state == GameState::Prepare || state == GameState::Intro || state == GameState::IntroFade) {
        speed = normalSpeed();
        return;
    }
    // The speed stays as it was at the moment of death.
    if (state == GameState::PreGameOver)
        return;
    const float dt = engine::Time::deltaTime();
    const float L = tuning.limitSpeed;
    const float A = std::max(stat.acceleration, 0.0f);
    const float M = std::max(stat.maxSpeed, L); // a top speed below the limit would make the speed swing
    const bool sprint = isSprint();
    float s = speed;
    if (s < L) {
        _accelerationTimer2 = 0.0f;
        // A crash sets this timer to -1, so for one second the speed is held before it climbs
        // again. A base of 40 with acceleration 5 gives 40 until the timer passes 0, then 45 one
        // second later.
        _accelerationTimer1 += dt;
        if (_accelerationTimer1 > 0.0f)
            s = _beforeUseNitroSpeed + _accelerationTimer1 * tuning.baseAcceleration * (sprint ? 2.0f : 1.0f);
        // Remembers where the sprint crossed the limit, so that the next stage continues from
        // there instead of falling back to the lower base.
        if (sprint && s >= L)
            _lastStageSpeed = s;
    } else {
        _accelerationTimer1 = 0.0f;
        _accelerationTimer2 += dt;
        if (sprint) {
            const float base = _lastStageSpeed > 0.0f ? _lastStageSpeed : _beforeUseNitroSpeed;
            // Half as much acceleration again, up to the sprint ceiling: base 60 and acceleration
            // 2 give 66 after two seconds. The outer max keeps a base already above the ceiling
            // from being cut.
            s = std::max(std::min(base + _accelerationTimer2 * A * 1.5f, M * SPRINT_TOP_RATE), base);
        } else if (_beforeUseNitroSpeed > M) {
            // A speed left above the top by nitro glides down instead of dropping: from 84 with
            // top speed 70 and acceleration 2 it reads 78 after three seconds and settles at 70
            // after seven.
            s = std::max(_beforeUseNitroSpeed - _accelerationTimer2 * A, M);
        } else {
            // A car that climbed from 40 to a limit of 50 still has 40 as its base, so the limit
            // serves as the starting point here.
            s = std::min(std::max(L, _beforeUseNitroSpeed) + _accelerationTimer2 * A, M);
        }
    }
    speed = s;
    // The share is taken of the sprint ceiling, so the highest pitch is reached there and not at
    // the normal top speed.
    if (engine::AudioSource* sound = engineAudio.get())
        sound->SetPitch(engine::Mathf::Lerp(tuning.engineMinPitch, tuning.engineMaxPitch, s / (M * SPRINT_TOP_RATE)));
}

void PlayerCarController::ScoreStep(const GlobalConfig& tuning)
{
    if (!RaceIn(GameState::IntroFade) && !RaceIn(GameState::Playing))
        return;
    if (!(speed > tuning.getPointSpeed.min))
        return;
    const float rate = speed > tuning.getPointSpeed.max ? tuning.highSpeedPointRage : 1.0f;
    // Added once per fixed step, with the cube of the speed: 100 earns 0.7 points a step at rate
    // 1, and 50 earns an eighth of that. The total therefore depends on the length of the fixed
    // step.
    point += speed * speed * speed * 7e-7f * rate;
}

bool PlayerCarController::UseSmallSprint(float sprintTime, float vincibleTime)
{
    if (!CarController::UseSmallSprint(sprintTime, vincibleTime))
        return false;
    // Both stages restart, so the sprint's higher rate counts from now and not over time already
    // spent in the stage.
    _accelerationTimer1 = 0.0f;
    _accelerationTimer2 = 0.0f;
    // A longer invincibility (a continue, a jump) is kept.
    _vincibleTimer = std::max(_vincibleTimer, vincibleTime);
    onUseSmallSprint.Raise();
    if (isOwner)
        if (CameraController* camera = cameraController.get())
            if (const GlobalConfig* tuning = globalConfig())
                camera->UseNitro(0.5f, false, tuning->smallSprintColorRate);
    return true;
}

void PlayerCarController::EndUseSamallSprint()
{
    CarController::EndUseSamallSprint();
    // Clears the sprint's starting point, or a later sprint begun above the limit would continue
    // from this one's value.
    _lastStageSpeed = 0.0f;
    _accelerationTimer2 = 0.0f;
    if (isOwner)
        if (CameraController* camera = cameraController.get())
            camera->EndUseNitro();
    onEndUseSmallSprint.Raise();
}

bool PlayerCarController::UseNitro()
{
    // The spin is tested first so that the base never starts its nitro for a spinning car.
    if (_isSpining || !CarController::UseNitro())
        return false;
    if (isOwner) {
        const AudioManager* audio = AudioManager::instance.get();
        if (EffectManager* effects = EffectManager::instance.get();
            effects && audio && audio->uiAudio && !audio->uiAudio->voice_NOS.empty())
            StartRoutine(effects->SetOvertakeAudio(1.0f, true), "SetOvertakeAudio");
        const std::string label = LevelLabel();
        StatManager::instance()->Event(StatEvent::EveryLevelNitrogenNum, label);
        StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstNitrogenNum, label);
        if (CameraController* camera = cameraController.get())
            camera->UseNitro(1.0f, true, 0.25f);
    }
    _accelerationTimer1 = 0.0f;
    _accelerationTimer2 = 0.0f;
    // Nitro builds on the speed reached so far: started at 60 it continues from 60, with both
    // stage timers at zero.
    _beforeUseNitroSpeed = speed;
    ++useNitroCount;
    return true;
}

void PlayerCarController::EndUseNitro()
{
    CarController::EndUseNitro();
    onNitroComplted.Raise();
    if (isOwner)
        if (CameraController* camera = cameraController.get())
            camera->EndUseNitro();
    if (stat.acceleration > 0.0f)
        _accelerationTimer += accelerationTime();
    _accelerationTimer2 = 0.0f;
    // The boosted speed becomes the new base, which lets SpeedStep bring it down gradually when it
    // lies above the top speed.
    _beforeUseNitroSpeed = speed;
    _lastStageSpeed = 0.0f;
}

// A shield keeps the speed untouched. Otherwise the car drops to its normal speed, and the timer
// at -1 makes SpeedStep wait a second before accelerating. Speed and base are set together, as the
// step rebuilds one from the other.
void PlayerCarController::HitDecressSpeed()
{
    if (HasShield())
        return;
    _accelerationTimer2 = 0.0f;
    _accelerationTimer1 = -1.0f;
    speed = _beforeUseNitroSpeed = normalSpeed();
}

void PlayerCarController::HitDecressHalfSpeed()
{
    if (HasShield())
        return;
    _accelerationTimer2 = 0.0f;
    _accelerationTimer1 = -1.0f;
    speed = _beforeUseNitroSpeed = speed * 0.5f;
}

// ---- score, combo, gauge ----

void PlayerCarController::SetNitro(int value)
{
    // A gain of 10 at 95 ends at 100, and a further gain at 100 raises no event because nothing
    // changes.
    value = std::clamp(value, 0, MAX_NITRO);
    if (value == _nitro)
        return;
    onChangeNitro.Raise(_nitro, value);
    _nitro = value;
}

void PlayerCarController::SetCombo(int value)
{
    const float now = engine::Time::time();
    if (_firstComboTime == 0.0f)
        _firstComboTime = now;
    _lastComboTime = now;
    if (value != _combo) {
        // With a top speed of 67 the cap is (9 / 0.9 * 18 + 170) / 2 = 175: leaving a combo of 3
        // adds 150 points, leaving 4 adds 175 instead of 200. The first step, from 0 to 1, adds
        // nothing.
        const float cap = ((stat.maxSpeed - 58.0f) / 0.9f * 18.0f + 170.0f) * 0.5f;
        point += std::min(float(_combo) * 50.0f, cap);
    }
    _combo = value;
}

void PlayerCarController::ComboStep()
{
    // A cooldown of zero or less switches combos off: the timer is set but the count stays.
    _comboCooldownTimer = comboCooldown;
    if (comboCooldown > 0.0f)
        SetCombo(_combo + 1);
}

// ---- overtakes ----

void PlayerCarController::OnBeforeTurn(int)
{
    _willOvertakePerfect = false;
    SpawnManager* registry = SpawnManager::instance.get();
    _willOvertakeCar = registry ? registry->GetWillOvertakeCar(this, _willOvertakePerfect) : nullptr;
}

void PlayerCarController::OnFinishTurn()
{
    SpawnManager* registry = SpawnManager::instance.get();
    const GlobalConfig* tuning = globalConfig();
    // Taken out of the member at once, so a candidate counts for one lane change even when the
    // method returns early.
    CarController* w = _willOvertakeCar.get();
    _willOvertakeCar.reset();
    if (!registry || !tuning)
        return;
    bool p = false;
    CarController* c = registry->GetOvertakeCar(this, p);
    const NitroConfig& gain = tuning->nitroConfig;
    // Two different cars, one noted before the turn and one found after it, make a double
    // overtake: two overtakes and twice the perfect gauge gain, but one combo step and one charge.
    if (w && c && w != c) {
        c->overtakable = false;
        w->overtakable = false;
        engine::Log::Info("Double Overtake");
        overtake += 2;
        perfectOvertake += int(p) + int(_willOvertakePerfect);
        UseSmallSprint(1.0f, 0.0f);
        onDoubleOvertake.Raise();
        ComboStep();
        onOvertake.Raise(p || _willOvertakePerfect, _combo);
        SetNitro(_nitro + 2 * gain.perfectOvertake);
        OnCharge();
    } else if (c) {
        // Also the car that was both ahead and just passed: one car, one overtake.
        c->overtakable = false;
        engine::Log::Info("Overtake");
        ++overtake;
        UseSmallSprint(1.0f, 0.0f);
        if (p)
            ++perfectOvertake;
        // The combo goes up before the event so that listeners receive the new count.
        ComboStep();
        onOvertake.Raise(p, _combo);
        SetNitro(_nitro + (p ? gain.perfectOvertake : gain.overtake));
        OnCharge();
        c->Honking();
    } else if (w) {
        engine::Log::Info("Will Overtake");
        w->overtakable = false;
        ++overtake;
        UseSmallSprint(1.0f, 0.0f);
        ComboStep();
        onOvertake.Raise(_willOvertakePerfect, _combo);
        if (_willOvertakePerfect)
            ++perfectOvertake;
        SetNitro(_nitro + (_willOvertakePerfect ? gain.perfectOvertake : gain.overtake));
        OnCharge();
    }
}

void PlayerCarController::OnFly()
{
    if (const GlobalConfig* tuning = globalConfig())
        SetNitro(_nitro + tuning->nitroConfig.fly);
}

void PlayerCarController::OnOtherCarEnter(CarController*)
{
    engine::Log::Info("OnOtherCarEnter");
}

// ---- shield charge ----

bool PlayerCarController::HasShield() const
{
    const GlobalConfig* tuning = globalConfig();
    // The shield holds from a third of the full charge: with a maximum of 90 it is there from 30
    // upwards. Without tuning there is none.
    return tuning && float(charge) >= float(tuning->maxChargeValue) / 3.0f;
}

// The parameter selects which clip of the rig to play, so one method serves every sound. Without a
// race, a rig or a clip it stays silent.
void PlayerCarController::PlayRigSound(AudioClipRef CarAudio::*clip)
{
    const GameManager* race = Race();
    const CarAudio* rig = race ? race->carAudio.get() : nullptr;
    if (rig && !(rig->*clip).empty())
        AudioUtility::CreateSFX(rig->*clip, transform().position(), AudioGroups::Collision, 0.0f, 1.0f, false);
}

void PlayerCarController::OnCharge()
{
    const GlobalConfig* tuning = globalConfig();
    if (!tuning)
        return;
    // Compared with the state after the gain, so the activation sound plays only when this charge
    // crosses the threshold. The gain loses its fraction: a shieldTime of 12.9 adds 12.
    const bool hadShield = HasShield();
    charge += int(stat.shieldTime);
    if (!hadShield && HasShield())
        PlayRigSound(&CarAudio::protectActive);
    if (charge >= tuning->maxChargeValue)
        charge = tuning->maxChargeValue;
    onCharge.Raise();
}

void PlayerCarController::DecreaseCharge()
{
    const GlobalConfig* tuning = globalConfig();
    // Nitro protects the charge: while it runs, nothing is taken.
    if (_usingNitro || !tuning)
        return;
    if (!HasShield()) {
        StatManager::instance()->Event(StatEvent::PlayUseChargeNum);
        return;
    }
    // With a maximum of 90 and a cost of 15, a charge of 40 falls to 25, below the threshold of
    // 30, and the shield's end is heard. From 60 it falls to 45 and the shield stays.
    charge -= tuning->hitDecressChargeValue;
    if (!HasShield() && RaceIn(GameState::Playing))
        PlayRigSound(&CarAudio::protectDeactive);
    ++damageCrashNum;
    if (charge < 0)
        charge = 0;
    onCharge.Raise();
}

// ---- contacts and damage ----

void PlayerCarController::EnterCarTrigger(CarController* triggerCar)
{
    if (!triggerCar || _health <= 0 || !RaceIn(GameState::Playing))
        return;
    const float now = engine::Time::time();
    if (now - _lastHitTime < SECOND_HIT_WINDOW)
        engine::Log::Info("second hit");
    _lastHitTime = now;
    const float dx = triggerCar->transform().position().x - transform().position().x;
    if (isVincible() || carState() == CarState::FlyUp || carState() == CarState::FlyDown) {
        onSafeHit.Raise(dx, false);
        return;
    }
    // A car that was just hit must not be counted as overtaken when the lane change ends.
    if (_willOvertakeCar.get() == triggerCar)
        _willOvertakeCar.reset();
    _hit = true;
    if (engine::Rigidbody* body = rigid())
        body->velocity = engine::Vector3::Zero();
    if (triggerCar->isBig) {
        _health = 0;
        Damage(0, dx, DamageSource::Truck);
        return;
    }
    const bool ambulance = dynamic_cast<AmbulanceController*>(triggerCar) != nullptr;
    if (std::fabs(dx) <= HEAD_ON_HALF_WIDTH || ambulance) {
        // The front edge is set back by one step of travel, since the cars have already moved into
        // each other. At position 100 with hitOffset 4, speed 50 and a step of 0.02 it is 101, so
        // a car at 101.5 is in front. An ambulance counts from any side.
        const float ahead = posZ() + hitOffset * 0.5f - engine::Time::deltaTime() * speed;
        if (triggerCar->posZ() > ahead || ambulance) {
            HitDecressSpeed();
            if (const GlobalConfig* tuning = globalConfig())
                SetNitro(_nitro + tuning->nitroConfig.hitCar);
            onHpHealth.Raise(_health);
            CameraController::ScaleTime(1.0f, hitScaleTime, engine::EaseType::OutSine, nullptr);
            // The health is passed on unchanged: such a crash costs speed and the combo but not
            // health.
            Damage(_health, dx, ambulance ? DamageSource::Ambulance : DamageSource::Normal);
        }
    } else {
        triggerCar->Honking();
        ++crash;
        OnCharge();
        onSafeHit.Raise(dx, false);
    }
    ++noCrash;
}

void PlayerCarController::Damage(int newVal, float offsetX, DamageSource damageSource)
{
    GameManager* race = Race();
    // Once the race is over, late contacts no longer change health, music or statistics.
    if (race && race->gameState() == GameState::GameOver)
        return;
    if (race && race->audioConfig)
        AudioUtility::FadeMusic(race->audioConfig->hitFadeTargetVal, race->audioConfig->hitFadeDuration);
    // The whole chain breaks, its times with it.
    _comboCooldownTimer = 0.0f;
    _combo = 0;
    _firstComboTime = 0.0f;
    _lastComboTime = 0.0f;
    _health = newVal;
    onHpHealth.Raise(newVal);
    onDamage.Raise();
    onDamageEx.Raise(offsetX);
    if (_health <= 0)
        OnDeath();
    else
        Shine();
    StatEvent crashEvent;
    switch (damageSource) {
    case DamageSource::Normal:
        crashEvent = StatEvent::EveryLevelCrashNormalCarNum;
        break;
    case DamageSource::Truck:
        crashEvent = StatEvent::EveryLevelCrashTruckNum;
        break;
    case DamageSource::Ambulance:
        crashEvent = StatEvent::EveryLevelCrashAmbulanceNum;
        break;
    case DamageSource::DrumpPanel:
        crashEvent = StatEvent::EveryLevelCrashDrumpPanelNum;
        break;
    // Sources without a crash statistic of their own, such as a barrier or a box, have had their
    // full effect by now and are just not counted.
    default:
        return;
    }
    StatManager::instance()->Event(crashEvent, LevelLabel());
}

void PlayerCarController::OnDeath()
{
    // Damage can arrive again at zero health; the flag makes the sound, the stopped clock and the
    // race's call happen once until ContinueRace clears it.
    if (_dead)
        return;
    _dead = true;
    PlayRigSound(&CarAudio::death);
    CameraController::SetTimeScale(0.0f);
    if (GameManager* race = Race())
        race->PreGameOver();
}

void PlayerCarController::Kill()
{
    CameraController::SetTimeScale(1.0f);
    SetCarState(CarState::Death);
    onDeath.Raise();
}

void PlayerCarController::Revive()
{
    CameraController::SetTimeScale(1.0f);
    _health = stat.health;
    onHpHealth.Raise(_health);
    ContinueRace();
}

void PlayerCarController::AddTime()
{
    CameraController::SetTimeScale(1.0f);
    // Winds the run time back so that 15 seconds remain: a level of 60 seconds continues at 45.
    if (GameManager* race = Race())
        race->SetRunTime(float(race->level.time) - TIME_LEFT_ON_ADD_TIME);
    ContinueRace();
}

void PlayerCarController::ContinueRace()
{
    // Cleared first, so a later death in the continued race is handled again.
    _dead = false;
    if (GameManager* race = Race())
        race->Continue();
    if (const GlobalConfig* tuning = globalConfig())
        _vincibleTimer = tuning->vincibleTime;
    Shine();
}

// ---- stunt ----

void PlayerCarController::Spin()
{
    if (specailCooldownTimer > 0.0f)
        return;
    // A running small sprint gives way to the stunt, and the invincibility it brought ends with
    // it.
    if (_usingSmallSprint) {
        _vincibleTimer = 0.0f;
        EndUseSamallSprint();
    }
    if (carState() != CarState::Normal || !_finishTurn || _usingNitro)
        return;
    if (engine::Animator* anim = animator.get())
        anim->SetBool("Stunt", true);
    if (!_isSpining)
        PlayRigSound(&CarAudio::brake);
    _isSpining = true;
    // Marks the stunt as not yet counted. The animation's report and the timed fallback may both
    // arrive, and OnSpinComplted accepts only the first.
    _spinPending = true;
    isSpecailSpining = false;
    specailCoodAddTimer = 0.0f;
    specailCooldownTimer = stat.coolingTime;
    // Restarts the fallback so that an older timer cannot end the new stunt early.
    StopRoutine(_spinRoutine);
    _spinRoutine = StartRoutine(EndSpinLate(), "EndSpinLate");
}

engine::Routine PlayerCarController::EndSpinLate()
{
    co_await engine::Seconds(SPIN_TIME);
    // A stunt carried into a jump is not ended in mid-air; the wait goes on until the car has
    // landed.
    while (carState() == CarState::FlyUp || carState() == CarState::FlyDown)
        co_await engine::NextFrame();
    // The handle is emptied before completion, so a stop request made from there does not reach
    // the coroutine that is still running.
    _spinRoutine = {};
    if (_spinPending)
        InvokeSpinCompleted();
}

void PlayerCarController::OnSpinComplted(bool isFlySpecial)
{
    if (!_spinPending)
        return;
    _spinPending = false;
    StopRoutine(_spinRoutine);
    if (isFlySpecial)
        specialCount += 1.0f;
    const GlobalConfig* tuning = globalConfig();
    const float param = tuning ? (isFlySpecial ? tuning->specialParam2 : tuning->specialParam1) : 0.0f;
    // Grows with the square of the speed: 100 gives 10, which a parameter of 2 and a rate of 1
    // turn into 20 points. Without tuning the parameter is 0 and so is the bonus, but the end is
    // still announced.
    const float bonus = speed * speed * 0.001f * param * stat.specialRate;
    engine::Log::Info("specal point:" + std::to_string(bonus));
    point += bonus;
    onSpinComplted.Raise(isFlySpecial);
}
