#pragma once
// The trial offer, shown by the vehicle selection's start when its trial rule fires: race the coming
// level once with a car not owned yet, at its top star, for a rewarded video. Both answers cost one
// unit of oil and start the race at once; only the watched video makes it a trial race.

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

class TrialVehicleDialog : public UIDialog<TrialVehicleDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "TryVehiclePanel_In";
    static constexpr const char* ANIM_NAME_OUT = "TryVehiclePanel_Out";
    static constexpr const char* HAVE_VIDEO_PAGE = "try";
    // The availability is asked for on "try", the video itself plays on "gift".
    static constexpr const char* VIDEO_PAGE = "gift";

    static constexpr const char* PATH_VEHICLE = "ImageVehicle";
    static constexpr const char* PATH_CAR_LEVEL = "MiddlePart/GiveVehicleInfoPart/TextName/GradesPart/TextGrade";
    static constexpr const char* PATH_CAR_NAME = "MiddlePart/GiveVehicleInfoPart/TextName";
    static constexpr const char* PATH_TIP = "MiddlePart/GiveVehicleInfoPart/TextTips";
    static constexpr const char* PATH_VIDEO = "MiddlePart/ButtonAD";
    static constexpr const char* PATH_GIVE_UP = "MiddlePart/ButtonNO";
    static constexpr const char* PATH_STARS = "MiddlePart/GiveVehicleInfoPart/StarPart";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    // Spends one unit of oil and starts the race; only the first call of a showing does anything.
    void StartGame();
    void DsetroyStar();
    void CreatStar();

    const CarConfig* carConfig() const { return _carConfig; }
    const offers::StarRow& starRow() const { return _stars; }

private:
    void OnVideoWatched();

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Image> _imgVehicle;
    engine::Ref<engine::Text> _textCarLevel, _textCarName, _textTip, _textBtnVideo, _textBtnGiveUp;
    engine::Ref<engine::Button> _btnWatchVideo, _btnGiveUp;
    engine::Ref<engine::Transform> _starPart;
    offers::StarRow _stars;
    CarConfig* _carConfig = nullptr;
    RewardedVideoRequest _video;
    bool _started = false;
};
