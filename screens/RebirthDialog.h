#pragma once
// The continue offer after a time-out or a fatal crash, over a frozen race: ten seconds of real time
// to watch a rewarded video and go on. After a time-out the video puts the clock back to 15 seconds
// before the limit; after a crash it revives the car. Closing the offer, or letting the count-down
// run out, loses the race. The count-down stands still while a requested video plays.

#include "ui/UIDialog.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {
class Animation;
class Image;
class Text;
} // namespace engine

class RebirthDialog : public UIDialog<RebirthDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "RebirthPopup_In";
    static constexpr const char* ANIM_NAME_OUT = "RebirthPopup_Out";
    static constexpr float COUNTDOWN = 10.0f;
    static constexpr float WARNING_BELOW = 4.0f;
    // The close button shows once the per-frame counter, stepped by this much, passes CLOSE_DELAY.
    static constexpr float RECKON_STEP = 0.03f;
    static constexpr float CLOSE_DELAY = 3.0f;

    static constexpr const char* PATH_TITLE = "MiddlePart/GameInfoPart/TextTiele";
    static constexpr const char* PATH_MSG = "MiddlePart/GameInfoPart/TextPrompt";
    static constexpr const char* PATH_TIME = "MiddlePart/GameInfoPart/TimePart";
    static constexpr const char* PATH_COUNT = "MiddlePart/GameInfoPart/TimePart/TextValue";
    static constexpr const char* PATH_RING = "MiddlePart/GameInfoPart/TimePart/UIPart";
    static constexpr const char* PATH_GLOW = "MiddlePart/GameInfoPart/TimePart/BottomPart/UIPart";
    static constexpr const char* PATH_CLOSE = "BottomPart/ButtonPart/ButtonNO";
    static constexpr const char* PATH_WATCH = "BottomPart/ButtonPart/ButtonAD";

    // Why the offer is open: a crash continue revives the car, a time continue adds time.
    enum class Reason
    {
        Time,
        Crash
    };

    static constexpr engine::Color _colorNormal_Circle{165 / 255.0f, 56 / 255.0f, 249 / 255.0f, 1.0f};
    static constexpr engine::Color _colorNormal_Bglight{165 / 255.0f, 56 / 255.0f, 249 / 255.0f, 141 / 255.0f};
    static constexpr engine::Color _colorOut_Circle{1.0f, 54 / 255.0f, 64 / 255.0f, 1.0f};
    static constexpr engine::Color _colorOut_Bglight{1.0f, 54 / 255.0f, 64 / 255.0f, 161 / 255.0f};

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void Update() override;
    void OnBtnClick(engine::Button* btn) override;
    void OnLanguageChanged() override;

    // The video of the offer numbered `offer` has been watched: continues the race, unless that offer
    // has already been answered.
    void OnVideoWatched(std::uint32_t offer);

    Reason reason() const { return _reason; }
    float countdown() const { return _countdown; }
    bool videoPlaying() const { return _videoPlaying; }
    std::uint32_t offer() const { return _offer; }

private:
    engine::Routine DelayGameOver();
    void Refuse();
    void Answer();
    void SetColours(bool warning);
    std::string LevelLabel() const;

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textTitle, _textMsg, _textCountTime, _textBtnClose, _textBtnAddTime;
    engine::Ref<engine::Image> _circleUIPart, _bglightUIPart;
    engine::Ref<engine::Button> _btnClose, _btnTimeWatchAd;
    engine::Ref<engine::Image> _UIBlack;

    float _timeReckon = 0.0f;
    float _countdown = COUNTDOWN;
    Reason _reason = Reason::Time;
    bool _videoPlaying = false;
    bool _warning = false;
    std::uint32_t _offer = 0;
    int _shownSeconds = -1;
};
