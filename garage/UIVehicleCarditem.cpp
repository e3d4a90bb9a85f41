/*
 * Paints one car card from its CarConfig and the player's fragments, and opens the car's detail on
 * a tap. Awake binds the child parts once; a missing part is logged and leaves _bound false, which
 * keeps the card unpainted. ShowCardInfo expects the config and cardState to be set beforehand and
 * lets the state decide mask, bar and advice. OnClick hands the car to CarManager, closes the
 * lobby and brings up the detail dialog and the car model.
 */
#include "garage/UIVehicleCarditem.h"

#include "garage/GarageCameraManager.h"
#include "garage/MainDialog.h"
#include "garage/VehicleInfoDialog.h"
#include "screens/ScreenTexts.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <stdexcept>

ENGINE_REGISTER_COMPONENT(UIVehicleCarditem);

using screens::SetShown;
using screens::SetText;

namespace {

// Finds a required child or component and throws if it is absent, so Bind needs no check after
// each line and stops at the first gap.
template <class C> C* Part(engine::Transform& root, std::string_view path)
{
    engine::Transform* t = root.Find(path);
    if (!t)
        throw std::runtime_error("GarageItem: no child '" + std::string(path) + "'");
    // A SceneObject is the node itself and not a component on it, so it is returned without
    // GetComponent.
    if constexpr (std::is_same_v<C, engine::SceneObject>) {
        return &t->gameObject();
    } else {
        C* c = t->gameObject().GetComponent<C>();
        if (!c)
            throw std::runtime_error("GarageItem: no " + engine::TypeName<C>() + " on '" + std::string(path) + "'");
        return c;
    }
}

// A sprite of the catalogue by its name; a name the catalogue lacks keeps the layout's picture.
void SetSprite(engine::Image* image, const std::string& name)
{
    if (!image || name.empty())
        return;
    const std::string address = "Sprites/" + name;
    // The picture is already the right one, so repainting the card does not load it again.
    if (image->sprite && engine::Assets::Manager().AddressOf(image->sprite) == address)
        return;
    if (engine::Assets::Manager().HasAddress(address))
        image->sprite = engine::Assets::Load<engine::Sprite>(address);
}

// A power rating as the card shows it: a whole number.
std::string Whole(float value)
{
    // Halves round away from zero: 812.5 gives 813.
    return std::to_string(long(std::lround(value)));
}

std::string Count(int have, int need)
{
    return std::to_string(have) + "/" + std::to_string(need);
}

} // namespace

void UIVehicleCarditem::Awake()
{
    // Caught here so that one badly built card is logged and stays blank instead of stopping the
    // caller.
    try {
        Bind();
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
    }
}

void UIVehicleCarditem::Bind()
{
    engine::Transform& root = transform();
    _starPart = Part<engine::SceneObject>(root, PATH_STAR_PART);
    _advisePart = Part<engine::SceneObject>(root, PATH_ADVISE);
    _textStarUp = Part<engine::Text>(root, "VehicleInfoParts/AdvisePart/Text");
    _imgVehicle = Part<engine::Image>(root, "VehicleInfoParts/Vehicle");
    _imgCardVehicle = Part<engine::Image>(root, "CardItemParts/VehicleCardItem_S/ContentPart/Vehicle");
    _imgCardVehicleBg = Part<engine::Image>(root, "CardItemParts/VehicleCardItem_S/ContentPart");
    _textCurrentPerformancePoints = Part<engine::Text>(root, PATH_POWER);
    _textHighestPerformancePoints = Part<engine::Text>(root, PATH_MAX_POWER);
    _textVehicleName = Part<engine::Text>(root, PATH_NAME);
    _textVehicleLevel = Part<engine::Text>(root, PATH_GRADE);
    _txtBar = Part<engine::Text>(root, PATH_BAR_TEXT);
    _barStateNormal = Part<engine::Image>(root, std::string(PATH_BAR) + "/StateNormal");
    _barStateRising = Part<engine::Image>(root, std::string(PATH_BAR) + "/StateRising");
    _barStateUp = Part<engine::Image>(root, std::string(PATH_BAR) + "/StateUp");
    _stateNormal = Part<engine::SceneObject>(root, "CardItemParts/FragmentsItem/StateNormal");
    _stateRising = Part<engine::SceneObject>(root, "CardItemParts/FragmentsItem/StateRising");
    _maskPart = Part<engine::SceneObject>(root, PATH_MASK);
    _stateUnLock = Part<engine::SceneObject>(root, PATH_NO_FRAGMENTS);
    _btnClick = Part<engine::Button>(root, PATH_CLICK);
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup)
        throw std::runtime_error("GarageItem: no CanvasGroup on the card");
    engine::Transform& stars = _starPart->transform();
    for (int i = 0; i < stars.childCount(); ++i) {
        engine::Transform* slot = stars.GetChild(i);
        _starDark.push_back(&slot->gameObject());
        // A slot without a child still adds a null, which keeps both star lists the same length
        // and lets ShowCardInfo use one index for them.
        _starLight.push_back(slot->childCount() > 0 ? &slot->GetChild(0)->gameObject() : nullptr);
    }
    // Subscribed only after every part has been found, so a card whose binding failed does not
    // react to taps through this button.
    _btnClick->onClick.Subscribe(GetLifetime(), [this] { OnClick(); });
    _bound = true;
}

void UIVehicleCarditem::ShowCardInfo(int index)
{
    _childIndex = index;
    // Place and visibility are applied even when the card cannot be painted. Places 1 to 5 are
    // visible; place 6 gets alpha 0.
    SetCanvasGroup(1, 5);
    if (!_bound || !_carConfig)
        return;
    // Hidden first, because only an owned car with enough fragments for its next star shows it
    // again.
    SetShown(_advisePart, false);
    const CarConfig& car = *_carConfig;
    GameManagerEX* progress = GameManagerEX::Instance();
    const int n = progress->GetCarDebrisNum(car.carDebristype);
    const int s = car.baseStat.carLevel;
    const int top = int(car.EveryStarLevelDebris.size());

    // The car's ceilings decide how many star slots appear and its star level how many are lit:
    // with five ceilings and level 2, five slots show and the first two are lit.
    for (std::size_t i = 0; i < _starDark.size(); ++i) {
        SetShown(_starDark[i], i < car.carCeilings.size());
        SetShown(_starLight[i], int(i) < s);
    }
    LanguageManager* language = LanguageManager::Instance();
    SetText(_textStarUp, language->GetValue(STAR_UP_TEXT));
    SetText(_textVehicleName, language->GetValue(car.CarNameId));
    SetText(_textVehicleLevel, engine::EnumName(car.carLevel));
    CarManager* cars = CarManager::Instance();
    SetText(_textCurrentPerformancePoints, Whole(cars->ForceUp(car)));
    SetText(_textHighestPerformancePoints, "/" + Whole(cars->MaxForce(car)));
    SetSprite(_imgVehicle.get(), car.CarIamge);
    SetSprite(_imgCardVehicle.get(), car.CarIamge);
    SetSprite(_imgCardVehicleBg.get(), car.CarImgType);

    const bool covered = cardState != CarCardState::Owned;
    SetShown(_maskPart, covered);
    // The normal look is the starting point for each state; only the owned branch below may switch
    // to the rising one.
    SetLook(false);
    switch (cardState) {
    // A locked car shows no bar, and its count starts from 0 whatever number of fragments is held.
    case CarCardState::Lock:
        SetShown(_stateUnLock, true);
        ShowBar(nullptr, 0);
        SetText(_txtBar, "0/" + std::to_string(car.CompoundDebrisNum));
        break;
    case CarCardState::UnLock: {
        SetShown(_stateUnLock, false);
        const int need = car.CompoundDebrisNum;
        // The bar fills toward assembling the car: 12 of 30 fragments give 0.4. With enough of
        // them the other bar is shown full. The check on `need` keeps a zero out of the division.
        if (n < need)
            ShowBar(_barStateNormal.get(), need > 0 ? float(n) / float(need) : 1.0f);
        else
            ShowBar(_barStateUp.get(), 1.0f);
        SetText(_txtBar, Count(n, need));
        break;
    }
    case CarCardState::Owned:
        // No next star exists at or past the end of the cost list. This also keeps `s` within
        // range for the lookup below.
        if (s >= top || s < 0) {
            ShowBar(nullptr, 0);
            SetText(_txtBar, "MAX");
            break;
        }
        // The star level is the index of the next star's cost, so a car at level 2 reads the third
        // entry.
        const int need = car.EveryStarLevelDebris[std::size_t(s)];
        if (n < need) {
            ShowBar(_barStateNormal.get(), need > 0 ? float(n) / float(need) : 1.0f);
        } else {
            // Enough fragments for the next star: the look, the advice and the bar change
            // together. The count is not capped, so 45 of 40 reads "45/40".
            SetLook(true);
            SetShown(_advisePart, true);
            ShowBar(_barStateRising.get(), 1.0f);
        }
        SetText(_txtBar, Count(n, need));
        break;
    }
}

// Shows one of the three bars and hides the others, so no bar from an earlier state remains; null
// hides all three.
void UIVehicleCarditem::ShowBar(engine::Image* shown, float fill)
{
    for (engine::Image* bar : {_barStateNormal.get(), _barStateRising.get(), _barStateUp.get()}) {
        if (!bar)
            continue;
        SetShown(&bar->gameObject(), bar == shown);
        if (bar == shown)
            bar->fillAmount = fill;
    }
}

void UIVehicleCarditem::SetLook(bool rising)
{
    SetShown(_stateNormal, !rising);
    SetShown(_stateRising, rising);
}

// Uses the stored place, so the visible window can be moved without repainting the card. Only
// alpha changes.
void UIVehicleCarditem::SetCanvasGroup(int min, int max)
{
    if (engine::CanvasGroup* group = _canvasGroup.get())
        group->alpha = (_childIndex >= min && _childIndex <= max) ? 1.0f : 0.0f;
}

void UIVehicleCarditem::OnClick()
{
    if (!_carConfig)
        return;
    if (PlayerPrefsTools::IsCanSynthesisVehicleTutorial())
        TutorialPlayDialog::Instance()->ShowTutorial(7);
    CarManager* cars = CarManager::Instance();
    // Only an owned car becomes the one in use, while any tapped car becomes the one on display
    // below.
    if (cardState == CarCardState::Owned)
        cars->CurUseCarConfig = _carConfig;
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio->advance);
    cars->CurShowCarConfig = _carConfig;
    CarConfig* shown = _carConfig; // the lobby's hide destroys this card
    // From here on only locals and singletons may be used, since members of this card may no
    // longer exist.
    MainDialog::Instance()->Hide();
    GameConfig::CameraState = GarageCameraState::CarInfoCamera;
    GarageCameraManager::ShowCameraIfPresent();
    VehicleInfoDialog::Instance()->Show();
    // The previous model is removed before the new one is loaded, and the local copy of the config
    // names the car.
    cars->DestroyCar();
    cars->Loadcar(shown);
}

void UIVehicleCarditem::TutorialClickBtn()
{
    if (PlayerPrefsTools::IsCanSynthesisVehicleTutorial())
        OnClick();
}
