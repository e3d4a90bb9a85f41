/*
 * Runs one race from the opening of the scene to its result. Start launches a chain of routines,
 * SetUp, BeginPlay and LoadCar, each awaiting the next, and a failing step ends it through
 * FailSetUp. The intro then takes _gameState through IntroFade to Playing, the state in which
 * Update moves the clock and hands a Measure snapshot to the finish rule. Time-outs and crashes
 * pass through Rebirth, which parks the race in PreGameOver or loses it. Results meet in
 * OnRaceFinished, which lets one through. The zero point _distanceOffset is shared by distance()
 * and the spawners.
 */
#include "race/flow/GameManager.h"

#include "race/camera/AdjustCamera.h"
#include "race/camera/CameraController.h"
#include "race/cars/CarAudio.h"
#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarController.h"
#include "race/effects/EffectConfig.h"
#include "race/effects/EffectManager.h"
#include "race/flow/FinishRules.h"
#include "race/items/ItemSpawner.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/SpawnManager.h"
#include "race/track/TrackSpawner.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "devtools/BehaviourRecord.h"
#include "screens/BeginDialog.h"
#include "screens/GamePlayDialog.h"
#include "screens/RebirthDialog.h"
#include "services/StatManager.h"
#include "services/TarvoAdManager.h"
#include "tutorial/NewbieGuideMnager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchGestures.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(GameManager);

engine::Ref<GameManager> GameManager::instance;
static engine::StaticReset s_reset([] { GameManager::instance.reset(); });

void GameManager::Fields(engine::Archive& a)
{
    a("level", level);
    a("globalConfig", _globalConfigRef);
    a("effectConfig", _effectConfigRef);
    a("audioConfig", _audioConfigRef);
    a("trackSpawner", trackSpawner);
    a("carSpawner", carSpawner);
    a("propSpawner", propSpawner);
    a("uiRoot", uiRoot);
    a("startDirector", startDirector);
    a("recordBehaviour", recordBehaviour);
}

float GameManager::distance() const
{
    PlayerCarController* car = PlayerCarController::instance.get();
    return car ? car->posZ() - _distanceOffset : 0.0f;
}

BehaviourRecord* GameManager::behaviourRecord() const
{
    return recordBehaviour ? GetComponent<BehaviourRecord>() : nullptr;
}

void GameManager::SetRunTime(float seconds)
{
    // A NaN or infinity would stay in the clock for good, because Update and AddTime only add to
    // it or subtract from it.
    if (!std::isfinite(seconds)) {
        engine::Log::Warning("GameManager.SetRunTime: " + std::to_string(seconds) + " is not a race time; ignored");
        return;
    }
    _runTime = seconds;
}

// The clock counts up, so giving time back means subtracting: at 30.0, AddTime(5) leaves 25.0 and
// AddTime(-5) leaves 35.0. The result is not clamped, so an early bonus can make it negative.
void GameManager::AddTime(int val)
{
    _runTime -= float(val);
}

// ---- creation and set-up ----

void GameManager::Awake()
{
    // A newer manager replaces the older one, whole scene object included. OnDestroy clears
    // instance only if it still names the object being destroyed, so a late destruction of the old
    // one leaves the new reference alone.
    if (GameManager* old = instance.get(); old && old != this)
        engine::Destroy(&old->gameObject());
    instance = this;
    if (HasChosenLevel())
        level = LevelPassData::Instance()->curLevel();
    curveController = GetComponent<engine::WorldBend>();
}

void GameManager::OnDestroy()
{
    if (_tutorialHandle)
        NewbieGuideMnager::instance()->onTutorialComplete.Unsubscribe(_tutorialHandle);
    if (instance == this)
        instance.reset();
}

void GameManager::Start()
{
    gameObject().AddComponent<engine::TouchGestures>();
    StartRoutine(SetUp(), "SetUp");
    // The analytics go out while the road is still being built.
    const std::string label = LevelLabel();
    StatManager::instance()->Event(StatEvent::EveryLevelPlayerNum, label);
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstPlayerNum, label);
    StatManager::instance()->StartLevel(label);
}

// Returns an empty string when the race can be set up, otherwise a description of the problem. The
// order matters: the tuning and lane tests dereference globalConfig, which the loads before them
// have secured.
std::string GameManager::CheckSetUp()
{
    if (std::string problem = LevelProblem(level); !problem.empty())
        return problem;
    // An asset assigned before the scene starts (a tool, a test) is taken as it is.
    auto load = [](auto& ref, auto& target, const char* key) -> std::string {
        if (target)
            return {};
        if (ref.empty())
            return std::string("no asset address in '") + key + "'";
        target = engine::Assets::Load(ref);
        if (!target)
            return std::string("the asset '") + ref.address + "' of '" + key + "' could not be loaded";
        return {};
    };
    // The braced list calls load for all three assets before the loop looks at an answer, so a
    // failure of the first does not stop the other two; the first problem in list order is
    // returned.
    for (std::string problem :
         {load(_globalConfigRef, globalConfig, "globalConfig"), load(_effectConfigRef, effectConfig, "effectConfig"),
          load(_audioConfigRef, audioConfig, "audioConfig")})
        if (!problem.empty())
            return problem;
    if (std::string problem = CarController::CheckTuning(*globalConfig); !problem.empty())
        return "'" + _globalConfigRef.address + "': " + problem;
    if (!trackSpawner)
        return "no track spawner in 'trackSpawner'";
    if (!carSpawner)
        return "no traffic spawner in 'carSpawner'";
    if (!propSpawner)
        return "no item spawner in 'propSpawner'";
    if (!SpawnManager::instance)
        return "no race entity registry in the scene";
    if (!EffectManager::instance)
        return "no effects manager in the scene";
    if (!RaceCamera())
        return "the main camera has no race camera";
    // LoadCar uses this value as an index into the lanes, so a bad one must be stopped here. With
    // three lanes, 0 to 2 pass and 3 fails; the default lane 1 needs at least two lanes.
    if (StartLane() < 0 || StartLane() >= int(globalConfig->lanes.size()))
        return "start lane " + std::to_string(StartLane()) + " is not one of the " +
               std::to_string(globalConfig->lanes.size()) + " lanes of '" + _globalConfigRef.address + "'";
    return {};
}

int GameManager::StartLane() const
{
    BehaviourRecord* recorder = behaviourRecord();
    return recorder ? recorder->startLane : 1;
}

CameraController* GameManager::RaceCamera() const
{
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<CameraController>() : nullptr;
}

engine::Routine GameManager::SetUp()
{
    if (std::string problem = CheckSetUp(); !problem.empty()) {
        FailSetUp(problem);
        co_return;
    }
    // Success is read from the callback: if laid is still false after the wait, the road was not
    // built. The lambda can refer to this local because the routine's frame lives on while it
    // waits.
    bool laid = false;
    co_await trackSpawner->Init([&laid] { laid = true; }, false);
    if (!laid) {
        FailSetUp("the road could not be built");
        co_return;
    }
    co_await BeginPlay();
}

engine::Routine GameManager::BeginPlay()
{
    if (!HasChosenLevel() && !engine::Assets::Instantiate(AUDIO_MANAGER_RESOURCE)) {
        FailSetUp(std::string("the resource '") + AUDIO_MANAGER_RESOURCE + "' could not be created");
        co_return;
    }
    StartRaceMusic();
    co_await LoadCar();
}

// Builds the race in a fixed order: car record, sound rig, model, traffic and items, then camera,
// effects and intro. The waits can span frames, and a failure leaves the routine before _setUpDone
// is set.
engine::Routine GameManager::LoadCar()
{
    std::string problem;
    co_await EnsureCarInUse(problem);
    if (!problem.empty()) {
        FailSetUp(problem);
        co_return;
    }
    // The record may be null. The default template is then used, and the car component keeps its
    // own stat and dataId.
    CarConfig* record = TakeRaceCar();
    const std::string prefab = record && !record->levelPrefab.empty() ? record->levelPrefab : DEFAULT_CAR_PREFAB;

    auto rig = co_await engine::Assets::InstantiateAsync(CAR_AUDIO_ADDRESS, &transform());
    carAudio = rig ? rig->GetComponent<CarAudio>() : nullptr;
    if (!carAudio) {
        FailSetUp(std::string("the sound rig '") + CAR_AUDIO_ADDRESS + "' has no CarAudio");
        co_return;
    }
    auto model = co_await engine::Assets::InstantiateAsync(prefab, &transform());
    if (!model) {
        FailSetUp("the car template '" + prefab + "' could not be created");
        co_return;
    }

    PlayerCarController* car = model->AddComponent<PlayerCarController>();
    car->hitFlyTasks.clear();
    car->isOwner = true;
    car->speed = PLAYER_START_SPEED;
    // Listeners are called with the component attached and its start speed set, but before the
    // record's stats, the lane position and the camera target are in place.
    OnCarLoaded.Raise();
    if (curveController)
        curveController->pivot = &model->transform();
    const bool firstTutorial = IsFirstTutorial();
    if (firstTutorial)
        NewbieGuideMnager::instance()->Init();
    if (record) {
        car->stat = record->baseStat;
        car->dataId = record->carId;
    }

    const int startLane = StartLane();
    // The lane supplies x and the tuning asset supplies z, so the car is in position before the
    // spawners run.
    model->transform().SetPosition(
        engine::Vector3(globalConfig->lanes[std::size_t(startLane)].position, 0.0f, globalConfig->initCarPosZ));
    if (!firstTutorial && HasChosenLevel())
        GamePlayDialog::Instance()->RegistedEvents();

    // Kept so that the car can be tested for existence after the waits below, which a raw pointer
    // would not allow.
    engine::Ref<PlayerCarController> carRef = car;
    co_await carSpawner->Init();
    carSpawner->CheckForSpawnNormalCar(true);
    co_await carSpawner->CheckForSpawnRaceCar(uiRoot.get());
    co_await propSpawner->Init();
    HideLoading();

    // The spawners took their time: make sure what the rest needs is still there.
    CameraController* camera = RaceCamera();
    if (!carRef || !camera || !carSpawner || !propSpawner || !EffectManager::instance || !SpawnManager::instance) {
        FailSetUp("a part of the race went away during the set-up");
        co_return;
    }
    camera->SetTarget(car);
    car->cameraController = camera;
    if (level.model == LevelModel::HitFlyAway) {
        HitFlyTaskTrack task;
        task.duration = float(level.extraTargetValue);
        task.target = level.targetValue;
        car->hitFlyTasks.push_back(task);
    }
    if (startDirector)
        startDirector->SetActive(true);
    model->SetActive(true);
    car->SetCurLaneIndex(startLane);
    EffectManager::instance->Init(car);
    SpawnManager::instance->AddPlayerCar();
    keepSpeedSuccess = false;
    if (!MusicOn())
        car->StopEngineAudio();

    // Opens SkipBeginAnim, which relies on the car, camera and spawners being ready. In the first
    // tutorial _isSkipEnterIntro is set just below, so a skip stays refused there.
    _setUpDone = true;
    if (firstTutorial) {
        _tutorialHandle = NewbieGuideMnager::instance()->onTutorialComplete.Subscribe(
            GetLifetime(), [this] { Instance_onTutorialComplete(); });
        _isSkipEnterIntro = true;
        NewEnterIntroEnterIntro_Tutorial();
    } else {
        BeginDialog::Instance()->Show();
        _introRoutine = StartRoutine(IntroRoutine(), "Intro");
    }
}

void GameManager::FailSetUp(const std::string& reason)
{
    engine::Log::Error("Race set-up of " + level.sceneName() + " failed: " + reason);
    HideLoading();
    ReturnToGarage();
}

// ---- intro ----

engine::Routine GameManager::IntroRoutine()
{
    _gameState = GameState::Intro;
    co_await engine::Seconds(globalConfig->introTime);
    NewEnterIntro();
}

// Makes the car's present position the zero of the race before the spawners are given it. With the
// car at z 40 and a level distance of 1000, distance() now reads 0 and PreSpawn receives 1040.
void GameManager::NewEnterIntro()
{
    PlayerCarController* car = PlayerCarController::instance.get();
    _distanceOffset = car ? car->posZ() : 0.0f;
    carSpawner->AdjustFixedSpawnOffset(_distanceOffset);
    propSpawner->offset = _distanceOffset;
    propSpawner->PreSpawn(_distanceOffset + float(level.distance));
    if (HasChosenLevel())
        GamePlayDialog::Instance()->Show();
    EnterIntroFade();
}

void GameManager::NewEnterIntroEnterIntro_Tutorial()
{
    TutorialPlayDialog::Instance()->ShowTutorial(1);
    EnterIntroFade();
}

// The state changes before the camera is looked up, so EndIntroFade is accepted even when there is
// no race camera.
void GameManager::EnterIntroFade()
{
    _gameState = GameState::IntroFade;
    CameraController* camera = RaceCamera();
    if (!camera)
        return;
    camera->EndIntro(_isSkipEnterIntro);
    if (AdjustCamera* adjust = camera->GetComponent<AdjustCamera>())
        adjust->SetDefaultRotate();
}

void GameManager::SkipBeginAnim()
{
    // Only an intro that has not ended yet can be skipped, and only once.
    if (!_setUpDone || _isSkipEnterIntro || (_gameState != GameState::Prepare && _gameState != GameState::Intro))
        return;
    _isSkipEnterIntro = true;
    // Without this the waiting routine would call NewEnterIntro a second time, moving the zero of
    // the race and pre-spawning the items again.
    StopRoutine(_introRoutine);
    if (IsFirstTutorial())
        NewEnterIntroEnterIntro_Tutorial();
    else
        NewEnterIntro();
    BeginDialog::Instance()->Hide();
}

// Starts the race proper, with the clock running from the next Update. The state test drops calls
// that come before the fade or after the race has begun, which would otherwise replay the sprint
// effects.
void GameManager::EndIntroFade()
{
    if (_gameState != GameState::IntroFade)
        return;
    PlayerCarController* car = PlayerCarController::instance.get();
    engine::Log::Info("start posz:" + std::to_string(car ? car->posZ() : 0.0f));
    if (CameraController* camera = RaceCamera())
        camera->UseNitroEffect(0.5f, false, globalConfig->smallSprintColorRate);
    _gameState = GameState::Playing;
    // A skipped intro has its dialog hidden by SkipBeginAnim, and the first tutorial does not show
    // one.
    if (!_isSkipEnterIntro)
        BeginDialog::Instance()->Hide();
    for (auto& [lane, racer] : carSpawner->raceCars)
        if (auto* rival = dynamic_cast<RaceCarController*>(racer.get()); rival && rival != car)
            rival->PlaySmallSprintEffect(globalConfig->cameraInitSprintTime);
}

// Turns the guided race into an ordinary one from where the car stands. The spawn and turn checks
// are removed and the zero moves to the car, so the full level distance lies ahead: at z 300 with
// a distance of 500, PreSpawn receives 800.
void GameManager::Instance_onTutorialComplete()
{
    PlayerCarController* car = PlayerCarController::instance.get();
    if (car)
        car->SetHealth(1000000);
    NewbieGuideMnager::instance()->onTutorialComplete.Unsubscribe(_tutorialHandle);
    // Lets Update apply the finish rule from its next run on, by which time the new zero below has
    // been set.
    SetGuideComplete();
    carSpawner->checkCanSpawn = nullptr;
    propSpawner->checkCanSpawn = nullptr;
    if (car)
        car->checkCanTurn = nullptr;
    _distanceOffset = car ? car->posZ() : 0.0f;
    propSpawner->offset = _distanceOffset;
    propSpawner->PreSpawn(_distanceOffset + float(level.distance));
    carSpawner->CalLaneSpawnDistance(_distanceOffset);
    carSpawner->CheckForSpawnNormalCar(true);
}

// ---- race clock and finish ----

void GameManager::Update()
{
    if (IsFirstTutorial()) {
        // The tutorial race keeps its clock still; its rule applies once the guided part is over.
        if (IsGuideComplete())
            CheckRaceIsFinish();
        return;
    }
    if (_gameState != GameState::Playing)
        return;
    _runTime += engine::Time::deltaTime();
    CheckRaceIsFinish();
}

// Takes one snapshot for both the finish rule and CheckExtraTask. Without a player car, the car's
// values keep their RaceMeasures defaults and the distance is 0.
RaceMeasures GameManager::Measure() const
{
    RaceMeasures m;
    m.distance = distance();
    m.runTime = _runTime;
    m.deltaTime = engine::Time::deltaTime();
    if (PlayerCarController* car = PlayerCarController::instance.get()) {
        m.speed = car->speed;
        m.place = car->place;
        m.overtake = car->overtake;
        m.reachedCheckpoint = car->reachedCheckpoint;
        m.continuePassCheckpoint = car->continuePassCheckpoint;
        m.specialCount = car->specialCount;
        m.point = car->point;
        m.crash = car->crash;
        m.noCrash = car->noCrash;
        m.combo = car->combo();
        m.comboDuration = car->comboDuration();
        m.hitFlyTaskCompleted = !car->hitFlyTasks.empty() && car->hitFlyTasks.front().completed;
        m.dataId = car->dataId;
    }
    return m;
}

void GameManager::CheckRaceIsFinish()
{
    if (_gameState != GameState::Playing || !PlayerCarController::instance)
        return;
    // CheckFinish works on this local set of counters, and only the two keep-speed values are
    // copied back from it. _lastPassSegment moves on in the loop below instead, one reported
    // segment at a time.
    FinishCounters counters{_lastPassSegment, keepSpeedTime, keepSpeedSuccess};
    const FinishCheck check = CheckFinish(level, Measure(), counters);
    keepSpeedTime = counters.keepSpeedTime;
    keepSpeedSuccess = counters.keepSpeedSuccess;
    // A passed segment gives its time back, so a clock at 42.5 drops to 32.5 for a segment worth
    // 10. The index is stored before the event, so a check started by a listener already counts
    // from the new segment.
    for (const PassedSegment& segment : check.passedSegments) {
        _lastPassSegment = segment.index;
        onPassSegment.Raise(segment.index);
        _runTime -= float(segment.time);
    }
    // Listeners of onPassSegment may have ended the race or opened the continue offer, and the
    // outcome worked out before they ran must then be dropped.
    if (_gameState != GameState::Playing)
        return;
    switch (check.outcome) {
    case FinishOutcome::None:
        break;
    case FinishOutcome::Win:
        if (check.recordEndlessDistance)
            RecordEndlessDistance(distance());
        OnRaceFinished(true);
        break;
    case FinishOutcome::Lose:
        OnRaceFinished(false);
        break;
    case FinishOutcome::TimeOut:
        CameraController::SetTimeScale(0.0f);
        TimeGameOver();
        break;
    }
}

bool GameManager::CheckExtraTask(const LevelTask& levelTask) const
{
    return ExtraTaskMet(levelTask, level, Measure());
}

// ---- continue offer and race end ----

void GameManager::TimeGameOver()
{
    Rebirth(GamePlayDialog::Instance()->isCheckCanWatchTimeToRebirth, false);
}

void GameManager::PreGameOver()
{
    Rebirth(GamePlayDialog::Instance()->isCheckCanWatchCashToRebirth, true);
}

// Settles a time-out or crash from the race state, the video's readiness and the dialog's flag. An
// offer moves the race to PreGameOver, which stops the clock and the finish checks until Continue;
// a loss kills the car before the result is reported.
void GameManager::Rebirth(bool continueAllowed, bool crashed)
{
    const bool videoReady = TarvoAdManager::Instance()->HaveVideo(REBIRTH_PAGE);
    switch (DecideRebirth(_gameState, videoReady, continueAllowed)) {
    case RebirthChoice::Offer:
        RebirthDialog::Instance()->Show();
        _gameState = GameState::PreGameOver;
        break;
    case RebirthChoice::Lose:
        if (PlayerCarController* car = PlayerCarController::instance.get())
            car->Kill();
        if (crashed)
            GameOver();
        else
            OnRaceFinished(false);
        break;
    case RebirthChoice::Ignore:
        break;
    }
}

// Only a pending offer can be resumed, so a late call cannot bring a finished race back to
// Playing.
void GameManager::Continue()
{
    if (_gameState == GameState::PreGameOver)
        _gameState = GameState::Playing;
}

void GameManager::GameOver()
{
    if (_gameState == GameState::GameOver || _raceFinished)
        return;
    OnRaceFinished(false);
    engine::Log::Info("Game Over");
}

void GameManager::InvokeFinishRace()
{
    OnRaceFinished(true);
}

void GameManager::OnRaceFinished(bool result)
{
    // The result is handed over once, however the race ends.
    if (_raceFinished)
        return;
    // Set before the steps below, so a nested call from one of them returns at once. The state
    // becomes GameOver before the event, so listeners see a race that is over.
    _raceFinished = true;
    PlayResultAudio(result);
    HandResultToProgress(result);
    _gameState = GameState::GameOver;
    onRaceFinished.Raise(result);
}

// ---- services of the progress and audio layers ----

bool GameManager::HasChosenLevel()
{
    // Level ids are 1-based: a holder that was never given a level holds id 0.
    return LevelPassData::Instance()->curLevel().levelId > 0;
}

std::string GameManager::LevelLabel() const
{
    GameManagerEX* progress = GameManagerEX::Instance();
    return StatManager::LevelLabel(progress->CurLevelChapter(), progress->CurLevel());
}

bool GameManager::IsFirstTutorial() const
{
    return PlayerPrefsTools::IsFirstTutorial();
}

bool GameManager::IsGuideComplete() const
{
    return PlayerPrefsTools::IsCompleteGuide();
}

void GameManager::SetGuideComplete()
{
    PlayerPrefsTools::SetIsCompleteGuide(true);
}

bool GameManager::MusicOn() const
{
    return AudioUtility::enableMusic();
}

void GameManager::StartRaceMusic()
{
    AudioUtility::SetRaceAudio(*this, audioConfig);
    AudioUtility::PlayEnviormentMusic();
    AudioUtility::PlayLevelMusic(level, 1.0f);
}

// Leaves problem empty on success. The string is held by reference across the waits, so it must
// outlive the routine; LoadCar keeps it in its own frame while awaiting.
engine::Routine GameManager::EnsureCarInUse(std::string& problem)
{
    // Until the garage has been opened (the first tutorial race) no car is in use yet.
    CarManager* cars = CarManager::Instance();
    if (cars->CurUseCarConfig)
        co_return;
    auto catalogue = co_await engine::Assets::LoadAsync<CarConfigSum>(GameConfig::CarConfigSumPath);
    if (!catalogue) {
        problem = "the car catalogue '" + GameConfig::CarConfigSumPath + "' could not be loaded";
        co_return;
    }
    cars->CarConfigSum = catalogue;
    auto levels = co_await engine::Assets::LoadAsync<LevelData>(GameConfig::LevelDataConfigPath);
    if (!levels) {
        problem = "the level data '" + GameConfig::LevelDataConfigPath + "' could not be loaded";
        co_return;
    }
    GameManagerEX::Instance()->curLevelData = levels;
    // Both choices point into the catalogue stored in CarManager above, so the pointer is good
    // only while that catalogue stays loaded.
    if (IsFirstTutorial())
        cars->CurUseCarConfig = &catalogue->tutorialCarConfig;
    else if (!catalogue->carConfigs.empty())
        cars->CurUseCarConfig = &catalogue->carConfigs.front();
    else
        problem = "the car catalogue '" + GameConfig::CarConfigSumPath + "' has no cars";
}

// Taking a trial car also clears its flag, so a second call would return the ordinary car: call it
// once per race. The result can be null.
CarConfig* GameManager::TakeRaceCar()
{
    CarManager* cars = CarManager::Instance();
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!progress->isTrailCar)
        return cars->CurUseCarConfig;
    // A trial car is raced once; the result flow drops it.
    progress->isTrailCar = false;
    progress->isClearTrailCar = true;
    return cars->TrialVehicleConfig;
}

void GameManager::HideLoading()
{
    // The loading overlay comes with the boot flow; nothing covers the race until then.
}

void GameManager::ReturnToGarage()
{
    // The return to the garage comes with the result flow of the progress service.
    engine::Log::Warning("Leaving the race: the way back to the garage is not there yet");
}

void GameManager::RecordEndlessDistance(float value)
{
    GameManagerEX::Instance()->endlessModeDistanceValue = value;
}

// The race music and the engine sound stop before the settlement track and the voice line start. A
// missing car, audio config or audio manager only skips its own part.
void GameManager::PlayResultAudio(bool result)
{
    AudioUtility::StopMusic(0.0f);
    if (PlayerCarController* car = PlayerCarController::instance.get())
        car->StopEngineAudio();
    if (audioConfig)
        AudioUtility::PlayMusic(audioConfig->settlement, 1.0f);
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(result ? audio->uiAudio->Win : audio->uiAudio->Lost);
}

void GameManager::HandResultToProgress(bool result)
{
    // The progress service's result flow (stars, unlocks, rewards, result screens) is not there
    // yet; until it is, the result is only logged.
    engine::Log::Info(std::string("Race result: ") + (result ? "won" : "lost"));
}
