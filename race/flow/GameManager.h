#pragma once
// The race scene's manager: holds the level being raced and the scene's tuning assets, runs the
// set-up when the race scene opens, owns the race state and clock, applies the finish rule of the
// level's mode each frame, offers the continue after a time-out or a fatal crash and hands the
// result over once when the race ends. Every race component reaches it through `instance`.

#include "core/config/AudioConfig.h"
#include "core/config/GlobalConfig.h"
#include "core/config/LevelData.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "race/flow/FinishRules.h"

#include <memory>
#include <string>

namespace engine {
class Transform;
class SceneObject;
class WorldBend;
} // namespace engine

class CarAudio;
class TrackSpawner;
class CarSpawner;
class ItemSpawner;
class EffectConfig;
class BehaviourRecord;
class PlayerCarController;
class CameraController;
class CarConfig;

enum class GameState
{
    Prepare = 0,
    Intro = 1,
    IntroFade = 2,
    Playing = 3,
    Paused = 4,
    PreGameOver = 5,
    GameOver = 6
};

template <> struct engine::EnumNames<GameState>
{
    static constexpr std::pair<GameState, std::string_view> values[] = {
        {GameState::Prepare, "Prepare"},   {GameState::Intro, "Intro"},   {GameState::IntroFade, "IntroFade"},
        {GameState::Playing, "Playing"},   {GameState::Paused, "Paused"}, {GameState::PreGameOver, "PreGameOver"},
        {GameState::GameOver, "GameOver"},
    };
};

class GameManager : public engine::Component
{
public:
    // The rewarded-video placement of the continue offer.
    static constexpr const char* REBIRTH_PAGE = "gift";
    // The race car template when the car record names none.
    static constexpr const char* DEFAULT_CAR_PREFAB = "Player1";
    static constexpr const char* CAR_AUDIO_ADDRESS = "Assets/05.Audio/CarAudio.prefab";
    static constexpr const char* AUDIO_MANAGER_RESOURCE = "AudioManager";
    static constexpr float PLAYER_START_SPEED = 17.0f;

    static engine::Ref<GameManager> instance;

    Level level;
    std::shared_ptr<GlobalConfig> globalConfig;
    std::shared_ptr<EffectConfig> effectConfig;
    std::shared_ptr<AudioConfig> audioConfig;
    engine::Ref<CarAudio> carAudio;
    engine::Ref<TrackSpawner> trackSpawner;
    engine::Ref<CarSpawner> carSpawner;
    engine::Ref<ItemSpawner> propSpawner;
    engine::Ref<engine::Transform> uiRoot;
    engine::Ref<engine::SceneObject> startDirector;
    engine::Ref<engine::WorldBend> curveController;
    engine::Event<bool> onRaceFinished;
    engine::Event<int> onPassSegment;
    engine::Event<> OnCarLoaded;
    bool recordBehaviour = false;
    bool keepSpeedSuccess = false;
    float keepSpeedTime = 0.0f;
    float speedScale = 1.0f;

    GameState gameState() const { return _gameState; }
    // The player car's z minus the zero of the race; 0 without a player car.
    float distance() const;
    float distanceOffset() const { return _distanceOffset; }
    BehaviourRecord* behaviourRecord() const;

    // The race clock in seconds. The setter is for continues and fractional bonuses; a value that
    // is not a number is refused with a warning.
    float runTime() const { return _runTime; }
    void SetRunTime(float seconds);
    // Gives `val` seconds back to the clock (a negative value costs time).
    void AddTime(int val);

    void SkipBeginAnim();
    // Leaves the race for the garage after a failed set-up.
    void ReturnToGarage();
    void EndIntroFade();
    void Continue();

    void CheckRaceIsFinish();
    void OnRaceFinished(bool result);
    void InvokeFinishRace();
    void GameOver();
    void TimeGameOver();
    void PreGameOver();
    bool CheckExtraTask(const LevelTask& levelTask) const;

    void Fields(engine::Archive& a) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Set-up, in order; a failing step ends it through FailSetUp.
    std::string CheckSetUp();
    engine::Routine SetUp();
    engine::Routine BeginPlay();
    engine::Routine LoadCar();
    void FailSetUp(const std::string& reason);
    CameraController* RaceCamera() const;
    int StartLane() const;

    // A Race level opens on the tuning asset's intro sequence in place of the scene's.
    void UseRaceCameraTimeline();
    engine::Routine IntroRoutine();
    void NewEnterIntro();
    void NewEnterIntroEnterIntro_Tutorial();
    void EnterIntroFade();
    void Instance_onTutorialComplete();

    RaceMeasures Measure() const;
    void Rebirth(bool continueAllowed, bool crashed);

    // What the race asks of the progress, audio and boot services.
    static bool HasChosenLevel();
    std::string LevelLabel() const;
    bool IsFirstTutorial() const;
    bool IsGuideComplete() const;
    void SetGuideComplete();
    bool MusicOn() const;
    void StartRaceMusic();
    engine::Routine EnsureCarInUse(std::string& problem);
    CarConfig* TakeRaceCar();
    void HideLoading();
    void RecordEndlessDistance(float value);
    void PlayResultAudio(bool result);
    void HandResultToProgress(bool result);

    GameState _gameState = GameState::Prepare;
    float _distanceOffset = 0.0f;
    bool _isSkipEnterIntro = false;
    float _runTime = 0.0f;
    int _lastPassSegment = -1;
    engine::RoutineHandle _introRoutine;
    engine::EventHandle _tutorialHandle;
    bool _setUpDone = false;
    bool _raceFinished = false;

    engine::AssetRef<GlobalConfig> _globalConfigRef;
    engine::AssetRef<EffectConfig> _effectConfigRef;
    engine::AssetRef<AudioConfig> _audioConfigRef;
};
