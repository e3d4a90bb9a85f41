#pragma once
// The popup that presents one fragment reward for one car: the car card above a fragment bar that
// counts and fills from the count before the reward to the count after it, against the car's goal
// (assembly, next star or "MAX"), then takes the rising or assembly look when the goal is reached.
// The settlement entry presents fragments already granted and asks the settlement for the next one
// when closed; the video entry grants them itself. Next can be pressed once the reveal is done.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

class CarConfig;
class UiOwnVehicleItem;

class GetDebrisDialog : public UIDialog<GetDebrisDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "GetDebrisPopup_In";
    static constexpr const char* ANIM_NAME_OUT = "GetDebrisPopup_Out";
    static constexpr const char* PATH_NEXT = "ButtonNext";
    static constexpr const char* PATH_ITEM = "MiddlePart/DebrisPart/FragmentsItem";
    static constexpr const char* PATH_BAR_TEXT = "MiddlePart/DebrisPart/FragmentsItem/ProgressPart/TextValue";
    static constexpr const char* PATH_CAPTION = "MiddlePart/DebrisPart/PromptPart/TextPrompt";
    static constexpr const char* PATH_CARD = "MiddlePart/DebrisPart/VehicleCardItem_S";
    static constexpr float BAR_FILL_TIME = 0.6f;

    // The bar's looks.
    enum class Look
    {
        Normal,
        TopStar,
        Rising,
        Assembly
    };

    void Init() override;
    void CanvasShowLogic() override;
    void CanvasHideLogic() override;

    // Settlement entry: presents the reward at `index` of the settlement's list, already granted.
    void ShowCarCardReward(int rewardNum, int carConfigIndex, int index);
    // Video entry: grants `rewardNum` fragments of the car and presents them; nothing below 1.
    void ShowVideoCarCardReward(int rewardNum, int carConfigIndex);
    void Onclick();

    bool isSettlement = true;
    bool revealing() const { return _revealing; }
    Look look() const { return _look; }

private:
    struct Timing
    {
        float first, second;
    };
    // False, with nothing shown or granted, while the reveal of an earlier fill is under way or the
    // car is not in the catalogue.
    bool CanFill(int carConfigIndex, const char* entry) const;
    void Fill(int rewardNum, int carConfigIndex, int index, bool settlement);
    void Reveal(int oldNum, int newNum, CarConfig& car, Timing timing);
    void SetLook(Look look);
    void RevealDone();
    void AfterTimer(float seconds, std::function<void()> step);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Button> _btnContinue;
    engine::Ref<engine::Image> _barStateNormal, _barStateRising, _barStateUp;
    engine::Ref<engine::SceneObject> _stateNormal, _stateRising;
    engine::Ref<engine::Text> _txtBar, _textStateTitle;
    engine::Ref<UiOwnVehicleItem> _card;
    float _timeCount = 0.0f;
    bool _revealing = false;
    Look _look = Look::Normal;
};
