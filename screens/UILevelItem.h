#pragma once
// One level of the level map, placed in its chapter's part of the map: shows the level as locked,
// current or done with its number, goal title and earned flags, plays its part of the unlock
// sequence after a clear, and a tap makes it the chosen level and opens the briefing.

#include "core/config/LevelData.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

class UILevelItem : public engine::Component
{
public:
    static constexpr const char* ANIM_STANDBY = "LevelItem_Standby";
    static constexpr const char* ANIM_IN = "LevelItem_In";
    static constexpr const char* ANIM_OUT = "LevelItem_Out";
    static constexpr const char* PATH_START = "LevelPart/ContentPart/BtnStart";

    enum class Look
    {
        Locked,
        Done,
        CurrentNew,
        CurrentCleared
    };

    int chapterid = 0;
    int levelid = 0;
    int index = 0;

    void Fields(engine::Archive& a) override;

    const Level& level() const { return _level; }
    void ShowLevelInfo();
    void OnClick();
    void PlayAnimStandby();
    void PlayAnimIn();
    void PlayAnimOut();

    Look look() const { return _look; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLook(Look look);
    void ShowFlags();
    // Rests the item on the first frame of `clip`.
    void Hold(const char* clip);
    // `step` after `seconds` of game time, while the item exists.
    void Later(float seconds, void (UILevelItem::*step)());
    void OutAfterChapterDone();

    Level _level;
    bool _hasLevel = false;
    Look _look = Look::Locked;
    engine::Ref<engine::SceneObject> _stateComplete, _stateNormal, _stateLock, _stateLockUIPart;
    engine::Ref<engine::Image> _imgDarkFlagOne, _imgDarkFlagTwo, _imgDarkFlagThree;
    engine::Ref<engine::Image> _imgLightFlagOne, _imgLightFlagTwo, _imgLightFlagThree;
    engine::Ref<engine::Text> _textValue, _textTitle;
    engine::Ref<engine::Button> _btnStart;
    engine::Ref<engine::Animation> _anim;
};
