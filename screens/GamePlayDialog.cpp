/*
 * Runs the race HUD: goal area, clock, progress strip, pause button, and the overtaking and
 * bonus-time tips. Init caches the layout's objects, RegistedEvents ties the HUD to one race, and
 * AfterShow lays out the goal area for the level's model. From then on Update polls the race and
 * the car for the running numbers, while subscribed events trigger the tips. AfterHide stops what
 * could outlive the showing (tweens, the countdown routine, subscriptions).
 */
#include "screens/GamePlayDialog.h"

#include "screens/PauseDialog.h"
#include "screens/ScreenTexts.h"
#include "screens/UIFollowPlayer.h"

#include "race/cars/HitFlyTaskTrack.h"
#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemSpawner.h"
#include "race/spawn/CarSpawner.h"
#include "services/StatManager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/config/GlobalConfig.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

using screens::LanguageText;
using screens::SetShown;
using screens::SetText;

namespace {

// The resting place, size and colour of the clock's backing, put back by ResetCountdownClip.
constexpr engine::Vector2 TIME_BACK_POSITION{-4.9f, 0.0f};
constexpr engine::Vector2 TIME_BACK_SIZE{10.0f, 0.0f};
constexpr engine::Color TIME_BACK_COLOR{165 / 255.0f, 55 / 255.0f, 249 / 255.0f, 1.0f};

} // namespace

// ---- rules ----

GamePlayDialog::GoalArea GamePlayDialog::GoalAreaOf(LevelModel model)
{
    // Each case states just what differs from GoalArea's defaults. The text ids double as
    // switches: SetLine hides a line whose id is 0. A new model needs a case here and a matching
    // one in RefreshInfo, or its numbers stay at their starting values.
    GoalArea a;
    switch (model) {
    case LevelModel::Time:
        a.target = false;
        a.middle = true;
        a.checkpointLayer = a.rivalLayer = false;
        break;
    case LevelModel::Race:
        a.time = false;
        a.middle = true;
        a.line1 = 2008008;
        break;
    case LevelModel::Overtake:
        a.line1 = 2008001;
        break;
    case LevelModel::Checkpoint:
        a.line1 = 2008006;
        a.middle = a.checkPoint = true;
        a.checkpointLayer = a.rivalLayer = false;
        break;
    case LevelModel::Special:
        a.line1 = 2008011;
        break;
    case LevelModel::Point:
        // Points use the second line, so RefreshInfo writes them to the second value label, not
        // the first.
        a.line2 = 2008004;
        break;
    case LevelModel::Crash:
        a.line1 = 2008005;
        break;
    case LevelModel::Segment:
        a.target = false;
        a.middle = true;
        a.rivalLayer = false;
        break;
    case LevelModel::EndlessMode:
        a.endless = 2008007;
        a.coins = true;
        break;
    case LevelModel::Combo:
        a.line1 = 2008010;
        break;
    case LevelModel::HitFlyAway:
        a.line1 = 2008002;
        break;
    case LevelModel::KeepSpeed:
        a.middle = true;
        a.checkpointLayer = a.rivalLayer = false;
        a.line1 = 2008009;
        break;
    case LevelModel::ContinuePassCheckPoint:
        a.line1 = 2008003;
        a.middle = a.checkPoint = true;
        a.checkpointLayer = a.rivalLayer = false;
        break;
    default: // Distance and the extra-task kinds: an empty goal area
        break;
    }
    return a;
}

void GamePlayDialog::FormatClock(float t, char (&out)[16])
{
    // Whole seconds and hundredths are cut, not rounded, so 75.5 gives "01:15.50" and 3725.25
    // gives "62:05.25". A time below zero gives "00:00.00", which keeps an expired clock at zero.
    long long s = std::isfinite(t) ? (long long)std::trunc(t) : 0;
    long long c = (long long)std::trunc((t - float(s)) * 100.0f);
    if (s < 0 || t < 0.0f)
        s = 0;
    if (c < 0 || t < 0.0f)
        c = 0;
    // Past an hour the minutes keep counting, so that the clock never wraps.
    std::snprintf(out, sizeof out, "%02lld:%02lld.%02lld", s / 60, s % 60, c);
}

std::string GamePlayDialog::ClockText(float t)
{
    // Builds a string for callers that want one; the per-frame path in UpdateTime formats into the
    // member buffer instead.
    char out[16];
    FormatClock(t, out);
    return out;
}

// ---- the layout ----

void GamePlayDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _targePart = &FindTran(PATH_TARGET).gameObject();
    // The image sits on the goal panel's own object. ShowLevelInfo can switch the backing off
    // through it while the panel itself stays shown.
    _targetBack = &Find<engine::Image>(PATH_TARGET);
    _txtLevelMode1 = &Find<engine::Text>(PATH_MODE1);
    _txtLevelCulValue1 = &Find<engine::Text>(PATH_VALUE1);
    _txtLevelSumValue1 = &Find<engine::Text>(PATH_SUM1);
    _txtLevelMode2 = &Find<engine::Text>(PATH_MODE2);
    _txtLevelCulValue2 = &Find<engine::Text>(PATH_VALUE2);
    _txtLevelSumValue2 = &Find<engine::Text>(PATH_SUM2);
    _txtEndlessLevelMode = &Find<engine::Text>(PATH_ENDLESS);
    _txtLevelValue = &Find<engine::Text>(PATH_ENDLESS_VALUE);
    _targeCoinsPart = &FindTran(PATH_COINS).gameObject();
    _txtEndlessCoinsValue = &Find<engine::Text>(PATH_COINS_VALUE);
    _timePart = &FindTran(PATH_TIME).gameObject();
    _anim_TimePart = &Find<engine::Animation>(PATH_TIME);
    _textCountDown = &Find<engine::Text>(PATH_COUNTDOWN);
    _uiPart = &Find<engine::Image>(PATH_TIME_BACK);
    _btnPause = &BindButton(PATH_PAUSE);
    _middlePart = &FindTran(PATH_MIDDLE).gameObject();
    _strip = &engine::RectTransform::Of(FindTran(PATH_STRIP).gameObject());
    _checkPointPart = &FindTran(PATH_CHECKPOINTS);
    _rivalPart = &FindTran(PATH_RIVALS);
    _player = &engine::RectTransform::Of(FindTran(PATH_PLAYER).gameObject());
    _imgEndPoint = &FindTran(PATH_END_POINT).gameObject();
    _imgCheckPoint = &FindTran(PATH_CHECK_POINT).gameObject();
    _showTipOvertake = &FindTran(PATH_OVERTAKE).gameObject();
    _overtakeAnim = &Find<engine::Animation>(PATH_OVERTAKE);
    _textOvertake = &Find<engine::Text>(PATH_OVERTAKE_TEXT);
    _textComboNum = &Find<engine::Text>(PATH_COMBO_NUM);
    _imageCombo = &Find<engine::Image>(PATH_COMBO_BAR);
    _showTipSegmentTime = &FindTran(PATH_SEGMENT_TIP).gameObject();
    _segmentTimeAnim = &Find<engine::Animation>(PATH_SEGMENT_TIP);
    _textSegmentTime = &Find<engine::Text>(PATH_SEGMENT_TEXT);
    _markerPart = &FindTran(PATH_MARKERS);
}

const Level& GamePlayDialog::RaceLevel() const
{
    // The result is a reference, so the fallback has to outlive the call. Without a race, callers
    // get an empty level and need no null check.
    static const Level none;
    GameManager* race = GameManager::instance.get();
    return race ? race->level : none;
}

// ---- race set-up ----

void GamePlayDialog::RegistedEvents()
{
    // Drops the subscriptions of an earlier call first; otherwise a second registration would run
    // each handler twice per event.
    DestryEvents();
    // A new race counts its racers afresh.
    carnum = 0;
    GameManager* race = GameManager::instance.get();
    PlayerCarController* car = PlayerCarController::instance.get();
    // All or nothing: if one of the four sources is absent, no handler is subscribed.
    if (!race || !car || !race->propSpawner || !race->carSpawner)
        return;
    // The sources are remembered, so that DestryEvents unsubscribes from the very objects used
    // here even if the global instances have changed by then.
    _race = race;
    _propSpawner = race->propSpawner.get();
    _carSpawner = race->carSpawner.get();
    _car = car;
    _checkPointHandle =
        _propSpawner->onSpawnCheckPoint.Subscribe([this](float d) { PropSpawner_onSpawnCheckPoint(d); });
    _carPlaceHandle = _carSpawner->onCarplace.Subscribe([this](RaceCarController* c) { CarSpawner_onCarplace(c); });
    _overtakeHandle =
        car->onOvertake.Subscribe([this](bool perfect, int combo) { Instance_onOvertake(perfect, combo); });
    _damageHandle = car->onDamage.Subscribe([this] { Instance_onDamage(); });
    _segmentHandle = race->onPassSegment.Subscribe([this](int index) { Instance_onPassSegment(index); });
    if (engine::Transform* panel = PanelTran())
        if (UIFollowPlayer* bar = panel->gameObject().GetComponentInChildren<UIFollowPlayer>(true))
            bar->RegisteEvent();
}

void GamePlayDialog::DestryEvents()
{
    if (ItemSpawner* items = _propSpawner.get())
        items->onSpawnCheckPoint.Unsubscribe(_checkPointHandle);
    if (CarSpawner* cars = _carSpawner.get())
        cars->onCarplace.Unsubscribe(_carPlaceHandle);
    if (PlayerCarController* car = _car.get()) {
        car->onOvertake.Unsubscribe(_overtakeHandle);
        car->onDamage.Unsubscribe(_damageHandle);
    }
    if (GameManager* race = _race.get())
        race->onPassSegment.Unsubscribe(_segmentHandle);
    // With the references cleared, a second call finds nothing to unsubscribe. RegistedEvents and
    // AfterHide can therefore both call this without tracking who came first.
    _propSpawner = nullptr;
    _carSpawner = nullptr;
    _car = nullptr;
    _race = nullptr;
}

// ---- showing and hiding ----

void GamePlayDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void GamePlayDialog::AfterShow()
{
    UIDialog::AfterShow();
    // Hidden until the tutorial check below has decided when it may appear.
    SetShown(_btnPause, false);
    if (RaceLevel().model == LevelModel::Segment)
        CreateSegment();
    isCheckCanWatchTimeToRebirth = true;
    SetShown(_showTipOvertake, false);
    SetShown(_showTipSegmentTime, false);
    // The gold sequence of an earlier showing is dropped before a new one takes its place. With
    // auto-kill off, the new one is kept until it is killed here or in AfterHide.
    _goldSequence.Kill();
    _goldSequence = engine::Sequence::Create();
    _goldSequence.SetAutoKill(false);
    ShowLevelInfo();
    ResetCountdownClip();
    // The call both starts a tutorial step, if there is one, and reports it. Without a step the
    // pause button is available at once.
    if (!TutorialPlayDialog::Instance()->ShowTutorial()) {
        SetShown(_btnPause, true);
        return;
    }
    // A tutorial step at the start: the pause button comes later, held by a tutorial pause.
    _timeCount = 0.0f;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, PAUSE_BUTTON_DELAY)
        .SetTarget(*PanelGo())
        .OnComplete([this] { SetShown(_btnPause, true); });
}

void GamePlayDialog::AfterHide()
{
    UIDialog::AfterHide();
    DestroyObj();
    // The combo bar's tween is tied to an id and not to the panel, so it is ended by that id here.
    // Its callbacks use this dialog.
    engine::Tween::KillById(COMBO_TWEEN_ID);
    _isCombo = false;
    _goldSequence.Kill();
    // The countdown routine runs on the race's object, so hiding the HUD would not end it.
    if (GameManager* host = _countdownHost.get())
        host->StopRoutine(_countdownRoutine);
    _countdownHost = nullptr;
    DestryEvents();
}

void GamePlayDialog::Update()
{
    UIDialog::Update();
    RefreshInfo();
}

void GamePlayDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    PlayerCarController* car = PlayerCarController::instance.get();
    // Once the car's health is gone the pause button does nothing.
    if (btn != _btnPause.get() || !car || car->health() <= 0)
        return;
    PauseDialog* pause = PauseDialog::Instance();
    // Read before the pause screen is shown, so that nothing done on showing it gets into the
    // value.
    const float scale = engine::Time::timeScale();
    pause->Show();
    // Only a pause screen that is up may freeze the race: otherwise nothing could resume it.
    if (!pause->IsVisble())
        return;
    // The pause screen gets the scale from before the tap: a race running at 0.5 leaves 0.5 here,
    // and not the 0 set on the next line.
    pause->timeScaleBeforePause = scale;
    engine::Time::SetTimeScale(0.0f);
}

// ---- goal area ----

void GamePlayDialog::SetLine(const engine::Ref<engine::Text>& title, int textId)
{
    // Id 0 means the model has no such line; the label is hidden and its old text left alone.
    SetShown(title, textId != 0);
    if (textId != 0)
        SetText(title, LanguageText(textId));
}

void GamePlayDialog::WriteInt(const engine::Ref<engine::Text>& label, int value)
{
    // _number is one scratch buffer shared with WriteTotal and the tips, so its text has to be
    // passed on before the next write.
    std::snprintf(_number, sizeof _number, "%d", value);
    SetText(label, _number);
}

void GamePlayDialog::WriteTotal(const engine::Ref<engine::Text>& label, int value, const char* suffix)
{
    // The suffix carries the unit: 30 with "s" gives "/30s", 12 with an empty one gives "/12".
    std::snprintf(_number, sizeof _number, "/%d%s", value, suffix);
    SetText(label, _number);
}

void GamePlayDialog::ShowLevelInfo()
{
    const Level& level = RaceLevel();
    const GoalArea area = GoalAreaOf(level.model);
    // The checkpoint image and the end-point image exclude each other, so exactly one of them is
    // switched on.
    SetShown(_imgCheckPoint, area.checkPoint);
    SetShown(_imgEndPoint, !area.checkPoint);
    SetShown(_middlePart, area.middle);
    SetShown(_targePart, area.target);
    SetShown(_targeCoinsPart, area.coins);
    SetShown(_timePart, area.time);
    SetShown(_checkPointPart, area.checkpointLayer);
    SetShown(_rivalPart, area.rivalLayer);
    SetLine(_txtLevelMode1, area.line1);
    SetLine(_txtLevelMode2, area.line2);
    SetLine(_txtEndlessLevelMode, area.endless);
    // The goal panel's backing only behind a line.
    if (engine::Image* back = _targetBack.get())
        back->SetEnabled(area.line1 || area.line2 || area.endless);
    SetText(_txtLevelCulValue1, "0");
    SetText(_txtLevelCulValue2, "0");
    // What the total means depends on the model: seconds to hold for KeepSpeed, the number of
    // racers for Race, and the level's target value otherwise.
    if (level.model == LevelModel::KeepSpeed)
        WriteTotal(_txtLevelSumValue1, level.extraTargetValue, "s");
    else if (level.model == LevelModel::Race)
        WriteTotal(_txtLevelSumValue1, carnum, "");
    else
        WriteTotal(_txtLevelSumValue1, level.targetValue, "");
    WriteTotal(_txtLevelSumValue2, level.targetValue, "");
    SetText(_txtLevelValue, "0m");
    SetText(_txtEndlessCoinsValue, "0");
}

// ---- per frame ----

void GamePlayDialog::RefreshInfo()
{
    GameManager* race = GameManager::instance.get();
    PlayerCarController* car = PlayerCarController::instance.get();
    if (!race || !car)
        return;
    const Level& level = race->level;
    const float d = race->distance();
    // The clock is derived from the run time: a limit of 60 with 45.5 run leaves 14.5. Lowering
    // the run time, as an endless overtake does, therefore gives time back.
    const float left = float(level.time) - race->runTime();
    // The share of the level driven, 0.25 after 250 of 1000 metres. A level without a distance
    // gives 0 and avoids the division by zero.
    const float byDistance = level.distance > 0 ? d / float(level.distance) : 0.0f;
    switch (level.model) {
    case LevelModel::Distance:
    case LevelModel::Time:
    case LevelModel::Segment:
        UpdateTime(left, nullptr);
        PlayerFollowRealtime(byDistance);
        break;
    case LevelModel::Race:
        // Rewritten each frame, since carnum may still change after ShowLevelInfo wrote the total.
        // This model has no UpdateTime call, matching the clock that GoalAreaOf hides.
        WriteTotal(_txtLevelSumValue1, carnum, "");
        WriteInt(_txtLevelCulValue1, car->place);
        PlayerFollowRealtime(byDistance);
        break;
    case LevelModel::Overtake:
        UpdateTime(left, nullptr);
        WriteInt(_txtLevelCulValue1, car->overtake);
        break;
    case LevelModel::Checkpoint:
        UpdateTime(left, nullptr);
        WriteInt(_txtLevelCulValue1, car->reachedCheckpoint);
        // The strip follows CheckPointGetPercent here instead of the share of the whole level.
        PlayerFollowRealtime(CheckPointGetPercent(d));
        break;
    case LevelModel::Point:
        UpdateTime(left, nullptr);
        WriteInt(_txtLevelCulValue2, int(std::floor(car->point)));
        break;
    case LevelModel::Special:
        UpdateTime(left, nullptr);
        WriteInt(_txtLevelCulValue1, int(std::floor(car->specialCount)));
        PlayerFollowRealtime(byDistance);
        break;
    case LevelModel::Crash:
        UpdateTime(left, nullptr);
        WriteInt(_txtLevelCulValue1, car->crash);
        PlayerFollowRealtime(byDistance);
        break;
    case LevelModel::EndlessMode:
        UpdateTime(left, nullptr);
        std::snprintf(_number, sizeof _number, "%dm", int(d));
        SetText(_txtLevelValue, _number);
        WriteInt(_txtEndlessCoinsValue, car->coin);
        break;
    case LevelModel::Combo:
        UpdateTime(left, nullptr);
        WriteInt(_txtLevelCulValue1, car->combo());
        break;
    case LevelModel::HitFlyAway:
        // This model has no value line of its own: the tracks are passed on, and UpdateTime writes
        // their sum.
        UpdateTime(left, &car->hitFlyTasks);
        break;
    case LevelModel::KeepSpeed:
        UpdateTime(left, nullptr);
        // After success the value is held at the target and the total gets a mark behind its unit,
        // so the display no longer follows keepSpeedTime. Before that the held time is cut to
        // whole seconds, 7.9 showing as 7.
        if (race->keepSpeedSuccess) {
            WriteInt(_txtLevelCulValue1, level.extraTargetValue);
            WriteTotal(_txtLevelSumValue1, level.extraTargetValue, "s \xE2\x88\x9A");
        } else {
            WriteInt(_txtLevelCulValue1, int(race->keepSpeedTime));
            WriteTotal(_txtLevelSumValue1, level.extraTargetValue, "s");
        }
        PlayerFollowRealtime(byDistance);
        break;
    case LevelModel::ContinuePassCheckPoint:
        UpdateTime(left, nullptr);
        WriteInt(_txtLevelCulValue1, car->continuePassCheckpoint);
        PlayerFollowRealtime(CheckPointGetPercent(d));
        break;
    default:
        break;
    }
}

void GamePlayDialog::UpdateTime(float inputTime, const std::vector<HitFlyTaskTrack>* hitFlyTaskTracks)
{
    // The tracks are null for the other models, whose value label must stay as RefreshInfo wrote
    // it. With counts of 2, 0 and 3 the label shows 5.
    if (hitFlyTaskTracks) {
        int sum = 0;
        for (const HitFlyTaskTrack& task : *hitFlyTaskTracks)
            sum += task.count;
        WriteInt(_txtLevelCulValue1, sum);
    }
    FormatClock(inputTime, _clock);
    SetText(_textCountDown, _clock);
    // isOnce is a latch. The first frame at or under COUNTDOWN_FROM starts the countdown
    // animation, and later frames leave it running. If a time bonus lifts the clock above the
    // limit, the latch opens and the animation is reset, ready to start again on the next fall.
    if (inputTime <= COUNTDOWN_FROM) {
        if (!isOnce) {
            GameManager* race = GameManager::instance.get();
            // On the race's own object: the routine ends with the race scene.
            if (race) {
                _countdownHost = race;
                _countdownRoutine = race->StartRoutine(WaitAnimTime(), "HudCountDown");
            }
            isOnce = true;
        }
    } else if (isOnce) {
        isOnce = false;
        ResetCountdownClip();
    }
    if (engine::Text* clock = _textCountDown.get())
        clock->color = engine::Color::White();
}

void GamePlayDialog::ResetCountdownClip()
{
    // The routine has to stop first; if it were still waiting, it would start the standby clip
    // after this reset.
    if (GameManager* host = _countdownHost.get())
        host->StopRoutine(_countdownRoutine);
    _countdownHost = nullptr;
    if (engine::Animation* anim = _anim_TimePart.get()) {
        // Playing the clip, sampling it at 0 and stopping it puts the time part into the clip's
        // first pose without letting it run. The backing is then set by hand, after the clip, so
        // the constants have the last word.
        anim->Play(ANIM_NAME_COUNTDOWN_IN);
        anim->Sample(ANIM_NAME_COUNTDOWN_IN, 0.0f);
        anim->Stop();
    }
    if (engine::Image* back = _uiPart.get()) {
        engine::RectTransform& rect = engine::RectTransform::Of(back->gameObject());
        rect.SetAnchoredPosition(TIME_BACK_POSITION);
        rect.sizeDelta = TIME_BACK_SIZE;
        back->color = TIME_BACK_COLOR;
    }
}

// True while WaitAnimTime is in progress, about the first half second. The routine ends on
// starting the standby clip, so this turns false although the clock is still low.
bool GamePlayDialog::countdownRunning() const
{
    GameManager* host = _countdownHost.get();
    return host && host->IsRunning(_countdownRoutine);
}

engine::Routine GamePlayDialog::WaitAnimTime()
{
    if (engine::Animation* anim = _anim_TimePart.get())
        anim->Play(ANIM_NAME_COUNTDOWN_IN);
    co_await engine::Seconds(0.5f);
    // Fetched again, because the animation may have gone during the wait.
    if (engine::Animation* anim = _anim_TimePart.get())
        anim->Play(ANIM_NAME_COUNTDOWN_STANDY);
}

// ---- race events ----

void GamePlayDialog::Instance_onOvertake(bool, int combo)
{
    GameManager* race = GameManager::instance.get();
    // In the endless mode an overtake buys time by winding the run time back: with a bonus of 3, a
    // run time of 40 becomes 37 and the clock gains 3 seconds. The %g format prints "+3S" or
    // "+2.5S" without trailing zeros.
    if (race && race->level.model == LevelModel::EndlessMode && race->globalConfig) {
        const float bonus = race->globalConfig->endlessModeOvertakeAddTime;
        race->SetRunTime(race->runTime() - bonus);
        std::snprintf(_number, sizeof _number, "+%gS", double(bonus));
        SetText(_textSegmentTime, _number);
        SetShown(_showTipSegmentTime, true);
        if (engine::Animation* anim = _segmentTimeAnim.get())
            anim->Play(SEGMENTTIME_ANIM_NAME);
    }
    // Tells Instance_onDamage that there is a combo to break.
    _isCombo = true;
    StatManager::instance()->Event(StatEvent::EveryLevelOverTakeNum,
                                   StatManager::LevelLabel(GameManagerEX::Instance()->CurLevelChapter(),
                                                           LevelPassData::Instance()->curLevel().levelId));
    SetText(_textOvertake, LanguageText(2008001));
    std::snprintf(_number, sizeof _number, "X%d", combo);
    SetText(_textComboNum, _number);
    SetShown(_showTipOvertake, true);
    if (engine::Animation* anim = _overtakeAnim.get()) {
        anim->Play(OVERTAKE_ANIM_NAME_IN);
        // Sampling at 0 restarts the tip from its first frame, also when an overtake follows while
        // the last tip is still up.
        anim->Sample(OVERTAKE_ANIM_NAME_IN, 0.0f);
    }
    // The previous bar has to go before a new one starts. Left alive, it would run out in the
    // middle of the new combo, clear _isCombo and play the tip's closing clip.
    engine::Tween::KillById(COMBO_TWEEN_ID);
    SetComboBar();
}

void GamePlayDialog::SetComboFill(float fill)
{
    // The tween reads and writes this number and the image merely mirrors it, so the combo runs
    // its course even without an image.
    _comboFill = fill;
    if (engine::Image* bar = _imageCombo.get())
        bar->fillAmount = fill;
}

void GamePlayDialog::SetComboBar()
{
    // Refilled before the tween is made, since the tween takes its start from _comboFill. The bar
    // then drains to 0 over COMBO_TIME, and reaching 0 is what ends the combo.
    SetComboFill(1.0f);
    engine::Tween::To([this] { return _comboFill; }, [this](float v) { SetComboFill(v); }, 0.0f, COMBO_TIME)
        .SetId(COMBO_TWEEN_ID)
        .OnComplete([this] {
            _isCombo = false;
            if (engine::Animation* anim = _overtakeAnim.get())
                anim->Play(OVERTAKE_ANIM_NAME_OUT);
        });
}

void GamePlayDialog::Instance_onDamage()
{
    // Without a running combo the closing clip must not play, as its tip has already closed or has
    // not been opened.
    if (!_isCombo)
        return;
    // The same closing steps as when the bar runs out, taken early. The flag is cleared first, so
    // further hits do not replay the clip.
    _isCombo = false;
    engine::Tween::KillById(COMBO_TWEEN_ID);
    if (engine::Animation* anim = _overtakeAnim.get())
        anim->Play(OVERTAKE_ANIM_NAME_OUT);
}

void GamePlayDialog::Instance_onPassSegment(int passIndex)
{
    const std::vector<LevelSegment>& segments = RaceLevel().levelSegments;
    // The last segment gets no tip: of three segments, indices 0 and 1 show one. The cast to int
    // matters for a level without segments, where the bound becomes -1 and index 0 is turned away
    // instead of passing an unsigned wrap-around.
    if (passIndex < 0 || passIndex >= int(segments.size()) - 1)
        return;
    // The tip shows the time of the segment just passed, "+15S" for 15, in the same label and clip
    // that the endless bonus uses.
    std::snprintf(_number, sizeof _number, "+%dS", segments[std::size_t(passIndex)].time);
    SetText(_textSegmentTime, _number);
    SetShown(_showTipSegmentTime, true);
    if (engine::Animation* anim = _segmentTimeAnim.get())
        anim->Play(SEGMENTTIME_ANIM_NAME);
}
