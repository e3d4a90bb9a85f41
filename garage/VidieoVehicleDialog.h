#pragma once
// The video car panel: the car offered for a number of rewarded videos, the videos watched so far
// and a button for the next one; the last video gives the car and moves the offer on to the next
// car of the progress service's video-car stack.

#include "ui/UIDialog.h"

#include "garage/OfferTools.h"
#include "garage/RewardedVideoRequest.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Image;
class Text;
class Transform;
} // namespace engine
class CarConfig;

class VidieoVehicleDialog : public UIDialog<VidieoVehicleDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "VideoVehiclePanel_In";
    static constexpr const char* ANIM_NAME_OUT = "VideoVehiclePanel_Out";
    static constexpr const char* VIDEO_PAGE = "main";

    static constexpr const char* PATH_VEHICLE = "ImageVehicle";
    static constexpr const char* PATH_CAR_LEVEL =
        "MiddlePart/GiveVehicleInfoPart/CarNamePart/TextName/GradesPart/TextGrade";
    static constexpr const char* PATH_CAR_NAME = "MiddlePart/GiveVehicleInfoPart/CarNamePart/TextName";
    static constexpr const char* PATH_TIP = "MiddlePart/GiveVehicleInfoPart/TextTips";
    static constexpr const char* PATH_COUNT = "MiddlePart/UnlockInfoPart/TextValue";
    static constexpr const char* PATH_STARS = "MiddlePart/GiveVehicleInfoPart/StarPart";
    static constexpr const char* PATH_VIDEO = "MiddlePart/ButtonAD";
    static constexpr const char* PATH_BACK = "TopPart/ButtonBack";

    // Shows the panel for the car on offer (CarManager's unlock car) and fills it; nothing, with an
    // error logged, while no car is on offer.
    void ShowInfo();

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    void DsetroyStar();
    void CreatStar();

    CarConfig* carConfig() const { return _carConfig; }
    const offers::StarRow& starRow() const { return _stars; }

private:
    void Fill();
    void OnVideoWatched(CarConfig& car);
    void GrantCar(CarConfig& car);
    static void MoveOfferOn(CarConfig& granted);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Image> _imgVehicle;
    engine::Ref<engine::Text> _textCarLevel, _textCarName, _textTip, _textCurCoutdown, _textBtnVideo;
    engine::Ref<engine::Transform> _starPart;
    engine::Ref<engine::Button> _btnWatchVideo, _btnBack;
    CarConfig* _carConfig = nullptr;
    offers::StarRow _stars;
    RewardedVideoRequest _video;
};
