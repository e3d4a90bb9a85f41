#pragma once
// One chapter card of the carousel: an open chapter shows its stars and an enter button, a locked
// one its two opening targets; the chapter just opened plays its unlock show and enters by itself.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace engine

class UIChapteriem : public engine::Component
{
public:
    static constexpr const char* ANIM_NAME_IN = "RegionItem_In";
    static constexpr const char* ANIM_NAME_OUT = "RegionItem_Out";
    static constexpr const char* ANIM_NAME_STANDBY = "RegionItem_Standby";
    static constexpr const char* ANIM_NAME_LOCKIN = "StateLocked_In";
    static constexpr const char* ANIM_NAME_STATE_IN = "RegionTarget1_In";
    static constexpr const char* ANIM_NAME_STATE_OUT = "RegionTarget2_In";
    static constexpr const char* PATH_ENTER = "RegionPart/StatePlay/ButtonPart/ButtonGet";

    // One of each per chapter, indexed by chapter - 1.
    std::vector<std::shared_ptr<engine::Sprite>> chapterImg;
    std::vector<std::shared_ptr<engine::Sprite>> backImg;
    std::vector<engine::Color> colors;
    int curchapter = 0;

    void Fields(engine::Archive& a) override;

    void ShowChapterinfo(int chapterid);
    // percent: the card's distance from the centre in half steps.
    void SetUI(float percent);
    void OnClick();
    // The unlock show of a chapter just opened; it ends by entering the chapter.
    void WaitTimeDo();

    // The opening targets of chapter k (k >= 2): the previous chapter complete, enough stars.
    static bool TargetOneMet(int chapter);
    static bool TargetTwoMet(int chapter);

    bool IsLockedLook() const;

protected:
    void Awake() override;

private:
    void WriteLockedTexts();
    void SetLockedLook(bool locked);
    // The next step of the unlock show after `seconds` of game time, while the card exists.
    void ShowStep(float seconds, void (UIChapteriem::*step)());
    void ShowTargetOne();
    void ShowTargetTwo();
    void OpenLock();
    void TurnUnlocked();

    engine::Ref<engine::Animation> _anim, _stateLockAnim, _RegionAnim;
    engine::Ref<engine::Text> _textCurrentMedal, _textCurrentMedalNum, _textTotalMedalNum;
    engine::Ref<engine::Text> _textmsg1, _textTitle, _textmsg, _textOk;
    engine::Ref<engine::SceneObject> _stateTarget1Complete, _stateTarget2Complete, _statePlay, _stateLocked;
    engine::Ref<engine::Image> _uiPart, _imgLogo, _imgBack;
    engine::Ref<engine::Button> _btnOK;
    bool _bound = false;
};
