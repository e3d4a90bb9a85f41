#pragma once
// A car card of the lobby's garage page: picture, name, grade, stars, power rating and the fragment
// bar toward assembling the car or its next star. A tap opens the car detail with that car.

#include "garage/CarCardState.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace engine

class CarConfig;

class UIVehicleCarditem : public engine::Component
{
public:
    static constexpr int STAR_UP_TEXT = 1000010;
    static constexpr const char* PATH_STAR_PART = "VehicleInfoParts/StarPart";
    static constexpr const char* PATH_ADVISE = "VehicleInfoParts/AdvisePart";
    static constexpr const char* PATH_NAME = "CardItemParts/VehicleCardItem_S/StateName/Text";
    static constexpr const char* PATH_GRADE = "VehicleInfoParts/Grade&PerformsPart/TextGrade";
    static constexpr const char* PATH_POWER = "VehicleInfoParts/Grade&PerformsPart/TextValue/Text";
    static constexpr const char* PATH_MAX_POWER = "VehicleInfoParts/Grade&PerformsPart/TextValue";
    static constexpr const char* PATH_BAR_TEXT = "CardItemParts/FragmentsItem/ProgressPart/TextValue";
    static constexpr const char* PATH_BAR = "CardItemParts/FragmentsItem/ProgressPart/ProgressBar";
    static constexpr const char* PATH_MASK = "MaskPart";
    static constexpr const char* PATH_NO_FRAGMENTS = "MaskPart/StateNoFragments";
    static constexpr const char* PATH_CLICK = "Click";

    CarCardState cardState = CarCardState::Lock;

    CarConfig* carConfig() const { return _carConfig; }
    void SetCarConfig(CarConfig* car) { _carConfig = car; }
    int childIndex() const { return _childIndex; }
    // The card's place in the shown list (1-based), which the fade window follows.
    void SetChildIndex(int index) { _childIndex = index; }

    // Fills the card from the catalogue and the progress; `index` is its place for the fade window.
    void ShowCardInfo(int index);
    // Alpha 1 when min <= index <= max, else 0.
    void SetCanvasGroup(int min, int max);
    void OnClick();
    // The tutorial's tap: only while the car-assembly lesson is on.
    void TutorialClickBtn();

    // The parts, for screens and tests that read what the card shows.
    engine::SceneObject* maskPart() const { return _maskPart.get(); }
    engine::SceneObject* noFragmentsMark() const { return _stateUnLock.get(); }
    engine::SceneObject* advisePart() const { return _advisePart.get(); }
    engine::Image* barNormal() const { return _barStateNormal.get(); }
    engine::Image* barRising() const { return _barStateRising.get(); }
    engine::Image* barUp() const { return _barStateUp.get(); }
    engine::SceneObject* lookNormal() const { return _stateNormal.get(); }
    engine::SceneObject* lookRising() const { return _stateRising.get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& starDark() const { return _starDark; }
    const std::vector<engine::Ref<engine::SceneObject>>& starLight() const { return _starLight; }
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }

protected:
    void Awake() override;

private:
    void Bind();
    void ShowBar(engine::Image* shown, float fill);
    void SetLook(bool rising);

    CarConfig* _carConfig = nullptr;
    int _childIndex = 0;
    bool _bound = false;
    engine::Ref<engine::SceneObject> _starPart, _advisePart;
    engine::Ref<engine::Text> _textStarUp;
    engine::Ref<engine::Image> _imgVehicle, _imgCardVehicle, _imgCardVehicleBg;
    engine::Ref<engine::Text> _textCurrentPerformancePoints, _textHighestPerformancePoints;
    engine::Ref<engine::Text> _textVehicleName, _textVehicleLevel, _txtBar;
    engine::Ref<engine::Image> _barStateNormal, _barStateRising, _barStateUp;
    engine::Ref<engine::SceneObject> _stateNormal, _stateRising;
    engine::Ref<engine::SceneObject> _maskPart, _stateUnLock;
    engine::Ref<engine::Button> _btnClick;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<engine::SceneObject>> _starLight, _starDark;
};
