#pragma once
// The upgrade screen: coins buy the four properties of the car on display one level at a time, each
// up to the cap of the car's current star. One property row is open at a time, with its price on the
// button below or the notice that the star's cap is reached; back returns to the screen that opened it.

#include "ui/UIDialog.h"

#include "core/config/GameConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Animation;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;
class CarPropertyContent;

// Where the upgrade screen's back button leads.
enum class UIUpGradeDialogBackType
{
    backVehicleInfo = 0,
    backVehicleSelect = 1,
    backVehicleUpgradePrompt = 2,
    backFailDialog = 3
};

class UIUpGradeDialog : public UIDialog<UIUpGradeDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "UpgradePanel_In";
    static constexpr const char* ANIM_UP = "UPGradePane_In";
    static constexpr const char* ANIM_UPIMAGE = "UpgradeImagePart";
    static constexpr const char* ANIM_UPOUT = "UPGradePane_Out";
    static constexpr float TAB_LOCK_TIME = 1.0f;
    static constexpr float NOTICE_DELAY = 1.0f;
    static constexpr engine::Vector2 NOTICE_POSITION{383.0f, 322.0f};
    static constexpr float OPEN_HEIGHT = 577.5f;
    static constexpr float FOLDED_HEIGHT = 180.5f;

    static constexpr const char* PATH_COIN = "TopPart/CoinPart/TextValue";
    static constexpr const char* PATH_BACK = "TopPart/ButtonOptions";
    static constexpr const char* PATH_GRADE = "TopPart/Grade&PerformsPart";
    static constexpr const char* PATH_UP = "BottonPart/ButtonUP";
    static constexpr const char* PATH_NO_COIN_UP = "BottonPart/ButtonNoUP";
    static constexpr const char* PATH_MAX_UP = "BottonPart/ButtonMaxUP";
    // The four rows under "MiddlePart/", in CarProperties order.
    static constexpr std::array<const char*, 4> ROWS = {"Accelera", "MaxSpeed", "Nos", "Shields"};

    CarConfig* curShowCarConfig = nullptr;
    const CarPropertyContent* carPropertyContent = nullptr;
    std::string lastCarPropertie;

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    // Remembers where back leads, then shows the screen (on a shown screen only the back type changes).
    void DialogJudgeShow(UIUpGradeDialogBackType dialogBackType);
    // Everything again, after a screen over this one closes.
    void RefresshInfo();
    // The bottom button and the rows' views for the selected property.
    void ShowBtn();
    // Opens the selected row and folds the others.
    void ShowLayout();
    // Closes the row opened last.
    void ShowCloseAnim();
    // Grade, power rating (counting up from the rating shown last), values, increments and bars.
    void ShowCarInfo();
    void OnAceeleraUp();
    void OnHighSpeedUp();
    void OnNitrogenUp();
    void OnShieldUp();
    void Instance_OnChangeCoin();

    UIUpGradeDialogBackType dialogBackType() const { return _dialogBackType; }
    int oldForce() const { return _oldForce; }

private:
    struct Row
    {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Animation> anim;
        engine::Ref<engine::SceneObject> light, open, advise, valueState, upState, marker, increment;
        engine::Ref<engine::RectTransform> adviseRect;
        engine::Ref<engine::Button> tab;
        engine::Ref<engine::Text> name, adviseText, level, levelLabel, valueText, upText, incrementText;
        engine::Ref<engine::Image> loadBar, upBar;
    };

    void WriteStaticTexts();
    void WriteCoins();
    void Purchase();
    void SelectTab(CarProperties property);
    void LockTabs();
    void RestartRowClip(engine::Animation* anim);
    void SendUpgradeEvents(CarProperties property, int level);
    void Refresh();
    bool IsFull(CarProperties property);
    int CapOf(CarProperties property) const;
    int PriceOf(CarProperties property) const;
    void PlayVoice(bool propertyUp);

    UIUpGradeDialogBackType _dialogBackType = UIUpGradeDialogBackType::backVehicleInfo;
    int _oldForce = 0;
    std::array<std::optional<engine::EventHandle>, 5> _subscriptions;

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textCoin, _textRankTitle, _textUp, _textBtnTitle, _textBtnUpValue, _textBtnNoCoinTitle,
        _textBtnNoCoinTitleValue, _textMaxUp, _textCarLevel, _textCurCarValue, _textMaxCarValue;
    engine::Ref<engine::Button> _btnBack, _btnUp, _btnNoCoinUp;
    engine::Ref<engine::SceneObject> _maxUp;
    std::array<Row, 4> _rows;
};
