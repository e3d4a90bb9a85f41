#pragma once
// The banner shown the moment a race ends, before the result screens: the player's finishing place in
// a Race level, otherwise whether the race was completed or failed. It has no buttons; the result flow
// shows it with the race's result and hides it two seconds later.

#include "ui/UIDialog.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class GameManager;

class ResuitPoppupDialog : public UIDialog<ResuitPoppupDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "ResuitPopup_In";
    static constexpr const char* PATH_STATE = "StatePart/StateEnd";
    static constexpr const char* PATH_TEXT1 = "StatePart/StateEnd/TextPart/Text1";
    static constexpr const char* PATH_TEXT2 = "StatePart/StateEnd/TextPart/Text2";
    static constexpr const char* PATH_TEXT3 = "StatePart/StateEnd/TextPart/Text3";
    static constexpr int TEXT_PLACE = 1007010;
    static constexpr int TEXT_COMPLETE = 2010001;
    static constexpr int TEXT_FAIL = 2010002;

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;

    // Shows the popup with the result of the race that has just ended; the race manager's finish
    // event fills it the same way when it follows.
    void ShowResult(bool result);
    void Instance_onRaceFinished(bool obj);
    void ShowCompleteOrFail(bool isWin);

    // The message the popup shows (empty until a result has been handed over).
    std::string message() const;

private:
    void SubscribeRace();

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::SceneObject> stateComplete;
    engine::Ref<engine::Text> _textMsg, _textMsg1, _textMsg2;
    engine::Ref<GameManager> _subscribedRace; // the race manager whose finish event is followed
    std::optional<engine::EventHandle> _raceFinished;
};
