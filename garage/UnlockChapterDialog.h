#pragma once
// A popup listing, as car cards that take no clicks, the cars of the newest unlocked chapter, with
// one button that closes it. No scene binds it yet; it is bound and shown like any other screen.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
} // namespace engine
class CarConfigSum;

class UnlockChapterDialog : public UIDialog<UnlockChapterDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "UnlockPopup_In";
    static constexpr const char* ANIM_NAME_OUT = "UnlockPopup_Out";
    static constexpr const char* Vehicle_ITEM = "VehicleCardItem";
    static constexpr const char* PATH_TITLE = "MiddlePart/UnlockTipsPart/BottomPart/TitlePart/TextTitle";
    static constexpr const char* PATH_EXPLAIN = "MiddlePart/UnlockTipsPart/BottomPart/Text1";
    static constexpr const char* PATH_GET_NEW_CAR = "MiddlePart/UnlockTipsPart/BottomPart/Text2";
    static constexpr const char* PATH_CONFIRM = "MiddlePart/ButtonConfirm";
    static constexpr const char* PATH_CARDS = "MiddlePart/UnlockTipsPart/BottomPart/VehicleCardPart/VehicleCardList";

    void Init() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;
    void LoadStaticInfo() override;

    // The cards of the newest unlocked chapter's cars, in catalogue order.
    void CreatCarCard();
    void Destroy();

    CarConfigSum* carConfigSum = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> caritems;

private:
    void CreateCard(int showing, std::size_t from);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textTitle, _textExplain, _textGetNewCar, _textSure;
    engine::Ref<engine::Transform> _vehicleCard;
    engine::Ref<engine::Button> _btnConfirm;
    int _showing = 0; // cards that arrive after their showing has ended are dropped
};
