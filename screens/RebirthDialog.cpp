/*
 * Offers another chance after a crash or a time-out in exchange for a video, and ends the race if
 * the player declines or lets the countdown run out. Each opening gets a new number, a reason read
 * from the car and a full countdown, which Update drains in real time. Both outcomes pass through
 * Answer, which sets _countdown to -1; clicks, video results and Update all take zero or less as
 * settled. Refusal goes on to DelayGameOver, a watched video to reviving the car or adding time.
 */
#include "screens/RebirthDialog.h"

#include "screens/GamePlayDialog.h"
#include "screens/ScreenTexts.h"

#include "race/camera/CameraController.h"
#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "services/StatManager.h"
#include "services/TarvoAdManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

using screens::LanguageText;
using screens::SetShown;
using screens::SetText;

namespace {

constexpr const char* VIDEO_PAGE = "gift";
// Text of the offer after a crash; after a time-out the design's prompt 2022002.
constexpr int CRASH_PROMPT = 2022005;

// Asks for a race and a car, the same condition under which AfterShow stops the music, so the two
// calls pair up.
void RecoverMusic()
{
    if (GameManager::instance && PlayerCarController::instance)
        AudioUtility::SpecialStopOrRecoverMusic(false, 0.0f);
}

} // namespace

void RebirthDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    Find<engine::Animation>(PATH_TIME);
    _textTitle = &Find<engine::Text>(PATH_TITLE);
    _textMsg = &Find<engine::Text>(PATH_MSG);
    _textCountTime = &Find<engine::Text>(PATH_COUNT);
    _textBtnClose = &Find<engine::Text>(std::string(PATH_CLOSE) + "/Text");
    _textBtnAddTime = &Find<engine::Text>(std::string(PATH_WATCH) + "/Text");
    _circleUIPart = &Find<engine::Image>(PATH_RING);
    _bglightUIPart = &Find<engine::Image>(PATH_GLOW);
    _btnClose = &BindButton(PATH_CLOSE);
    _btnTimeWatchAd = &BindButton(PATH_WATCH);
    _UIBlack = &Find<engine::Image>("UIBlack");
}

std::string RebirthDialog::LevelLabel() const
{
    GameManagerEX* progress = GameManagerEX::Instance();
    return StatManager::LevelLabel(progress->CurLevelChapter(), progress->CurLevel());
}

void RebirthDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    // The layout's clip player runs on real time: the race is frozen behind the offer.
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void RebirthDialog::CanvasHideLogic()
{
    UIDialog::CanvasHideLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_OUT);
}

void RebirthDialog::AfterShow()
{
    UIDialog::AfterShow();
    // A new number for each opening makes a video result that belongs to an earlier one
    // recognisable.
    ++_offer;
    PlayerCarController* car = PlayerCarController::instance.get();
    // Health at or below zero means a crash; a car with health left, or no car, counts as a
    // time-out. The reason picks the prompt, the HUD flag that is used up and the reward.
    _reason = car && car->health() <= 0 ? Reason::Crash : Reason::Time;
    if (engine::Image* black = _UIBlack.get())
        black->raycastTarget = true;
    _timeReckon = 0.0f;
    _countdown = COUNTDOWN;
    _videoPlaying = false;
    // The displayed count is clamped to zero or more, so -1 matches none of its values and the
    // first counted frame always writes the text.
    _shownSeconds = -1;
    SetColours(false);
    if (engine::Image* ring = _circleUIPart.get())
        ring->fillAmount = 1.0f;
    SetText(_textTitle, LanguageText(2022001));
    SetText(_textMsg, LanguageText(_reason == Reason::Crash ? CRASH_PROMPT : 2022002));
    SetText(_textBtnClose, LanguageText(2022004));
    SetText(_textBtnAddTime, LanguageText(2022003));
    SetText(_textCountTime, "10");
    if (GameManager::instance && car)
        AudioUtility::SpecialStopOrRecoverMusic(true, 0.0f);
    const std::string label = LevelLabel();
    StatManager::instance()->Event(StatEvent::EveryLevelAddTimeShowNum, label);
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelAddTimePlayerNum, label);
}

void RebirthDialog::OnLanguageChanged()
{
    UIDialog::OnLanguageChanged();
}

void RebirthDialog::AfterHide()
{
    UIDialog::AfterHide();
    if (engine::Image* black = _UIBlack.get())
        black->raycastTarget = false;
}

void RebirthDialog::SetColours(bool warning)
{
    // Remembered so that Update switches to the warning colours once per offer; the call in
    // AfterShow clears it for the next one.
    _warning = warning;
    if (engine::Image* ring = _circleUIPart.get())
        ring->color = warning ? _colorOut_Circle : _colorNormal_Circle;
    if (engine::Image* glow = _bglightUIPart.get())
        glow->color = warning ? _colorOut_Bglight : _colorNormal_Bglight;
}

void RebirthDialog::Update()
{
    UIDialog::Update();
    // Grows by a fixed step per call, not by elapsed time, so the wait for the close button is a
    // number of frames. It stands before the early return and therefore also runs while a video
    // holds the countdown.
    _timeReckon += RECKON_STEP;
    if (_timeReckon > CLOSE_DELAY) {
        SetShown(_btnClose, true);
        _timeReckon = 0.0f;
    }
    // A video on the screen holds the offer: its time is not the player's.
    if (_countdown <= 0.0f || _videoPlaying)
        return;
    // Unscaled time, because with the race frozen the scaled delta would be zero and the offer
    // would never run out.
    _countdown -= engine::Time::unscaledDeltaTime();
    if (engine::Image* ring = _circleUIPart.get())
        ring->fillAmount = std::max(0.0f, _countdown / COUNTDOWN);
    // Rounds to the nearest second: 9.6 shows 10, 9.4 shows 9, and 0.4 already shows 0 while the
    // offer is still open. The text is rewritten only when the number changes.
    const int seconds = std::max(0, int(std::lround(_countdown)));
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        char text[8];
        std::snprintf(text, sizeof text, "%d", seconds);
        SetText(_textCountTime, text);
    }
    if (_countdown < WARNING_BELOW && !_warning)
        SetColours(true);
    // Runs once per offer, as Refuse leaves _countdown at -1 and the test above returns from then
    // on.
    if (_countdown <= 0.0f)
        Refuse();
}

void RebirthDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // A settled offer takes no more clicks, so a refusal cannot be counted twice or start a second
    // game over.
    if (!IsVisble() || _countdown <= 0.0f)
        return;
    const std::string label = LevelLabel();
    if (btn == _btnClose.get()) {
        StatManager::instance()->Event(StatEvent::EveryLevelClickTImeNoNum, label);
        StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstClickTImeNoNum, label);
        Refuse();
    } else if (btn == _btnTimeWatchAd.get() && !_videoPlaying) {
        StatManager::instance()->Event(StatEvent::EveryLevelClickWatchTimeNum, label);
        StatManager::instance()->FirstEvent(StatEvent::EveryLevelClickWatchTimePlayerNum, label);
        // Set before the call, so that a result delivered from inside PlayVideo finds the flag up
        // and Answer can clear it for good. It also holds the countdown and blocks a second video.
        _videoPlaying = true;
        // Captured by value: the callback must compare the number of the offer that asked, not the
        // one open when it returns.
        const std::uint32_t offer = _offer;
        TarvoAdManager::Instance()->PlayVideo(
            1, VIDEO_PAGE, [this, offer](int) { OnVideoWatched(offer); }, *PanelGo());
    }
}

void RebirthDialog::Answer()
{
    // Settles the offer before hiding, so whatever arrives during or after Hide already sees it as
    // closed.
    _countdown = -1.0f;
    _videoPlaying = false;
    Hide();
}

void RebirthDialog::Refuse()
{
    Answer();
    // The race is ended from a routine handed to TimerManager, after the dialog has been told to
    // hide.
    TimerManager::Instance()->StartRoutine(DelayGameOver(), "DelayGameOver");
}

void RebirthDialog::OnVideoWatched(std::uint32_t offer)
{
    // An answer for an offer already closed (refused, run out, or granted) grants nothing.
    if (offer != _offer || _countdown <= 0.0f || !IsVisble())
        return;
    PlayerCarController* car = PlayerCarController::instance.get();
    GamePlayDialog* hud = GamePlayDialog::Instance();
    // Crash and time-out have separate flags, so using up one kind of rescue leaves the other
    // available.
    if (_reason == Reason::Crash)
        hud->isCheckCanWatchCashToRebirth = false;
    else
        hud->isCheckCanWatchTimeToRebirth = false;
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio->advance);
    // Closes the offer before the reward is given, so a repeated result for it fails the test
    // above.
    Answer();
    RecoverMusic();
    if (car) {
        if (_reason == Reason::Crash)
            car->Revive();
        else
            car->AddTime();
    }
    const std::string label = LevelLabel();
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelTimeWatchVideoNum, label);
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstTimeWatchVideoNum, label);
}

engine::Routine RebirthDialog::DelayGameOver()
{
    // Comes first because RecoverMusic needs the race and car instances, which the next steps
    // bring to their end. Each step checks its own object, so a missing car does not keep the race
    // from ending.
    RecoverMusic();
    if (PlayerCarController* car = PlayerCarController::instance.get())
        car->Kill();
    if (GameManager* race = GameManager::instance.get())
        race->GameOver();
    if (engine::Camera* camera = engine::Camera::main())
        if (CameraController* raceCamera = camera->GetComponent<CameraController>())
            raceCamera->FailShowFailEndCam();
    // The only suspension point, after all the work is done; it is also what makes this function a
    // coroutine.
    co_await engine::NextFrame();
}
