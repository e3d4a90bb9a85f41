/*
 * Runs a car card that offers fragments for watching a video. Awake finds the widgets and hides
 * the tap area, Start fills the fixed texts and checks for a video, and ShowCardInfo shows the
 * offer for an owned car. A tap goes through OnBtnClick to the video request, whose callback
 * reaches GetReward only while the card is still on show.
 */
#include "garage/AdFragmentsItem.h"

#include "garage/GetDebrisDialog.h"
#include "garage/OfferTools.h"

#include "screens/ScreenTexts.h"
#include "services/StatManager.h"
#include "services/TarvoAdManager.h"
#include "ui/widgets/UITools.h"

#include "core/progress/CarConfig.h"
#include "core/progress/GameManagerEX.h"

#include "engine/assets/AssetManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(AdFragmentsItem);

using screens::SetShown;
using screens::SetText;

namespace {

// Null when either the path or the component is absent, so callers check before use.
template <class C> C* Child(engine::Transform& root, const char* path)
{
    engine::Transform* found = root.Find(path);
    return found ? found->gameObject().GetComponent<C>() : nullptr;
}

// Keeps the present picture when there is no name or no asset at that address.
void SetSprite(engine::Image* image, const std::string& name)
{
    if (!image || name.empty())
        return;
    const std::string address = "Sprites/" + name;
    if (engine::Runtime::Current().assets().HasAddress(address))
        image->sprite = UITools::LoadSprite(address);
}

} // namespace

void AdFragmentsItem::Awake()
{
    _textVehicleName = Child<engine::Text>(transform(), PATH_NAME);
    _textLocked = Child<engine::Text>(transform(), PATH_LOCKED);
    _textAdMsg = Child<engine::Text>(transform(), PATH_AD_MSG);
    _btnWatchVideo = Child<engine::Button>(transform(), PATH_TAP);
    _imageVehicle = Child<engine::Image>(transform(), PATH_VEHICLE);
    _imageBg = Child<engine::Image>(transform(), PATH_IMAGE_BG);
    _bg = Child<engine::Image>(transform(), PATH_BG);
    if (engine::Button* tap = _btnWatchVideo.get())
        tap->onClick.Subscribe(GetLifetime(), [this] { OnBtnClick(); });
    // Stays hidden until ShowCardInfo finds that the car is owned.
    SetShown(_btnWatchVideo, false);
}

void AdFragmentsItem::Start()
{
    SetText(_textLocked, offers::Text(2026005));
    SetText(_textAdMsg, offers::Text(2026004));
    const bool ready = TarvoAdManager::Instance()->HaveVideo(VIDEO_PAGE);
    // Readiness decides here whether the tap works, ownership in ShowCardInfo whether it is shown.
    // The show events count only cards with a video to offer.
    if (ready) {
        StatManager::instance()->Event(StatEvent::ShowVideoCarPieceNum);
        StatManager::instance()->FirstEvent(StatEvent::FirstShowVideoCarPieceNum);
    }
    if (engine::Button* tap = _btnWatchVideo.get())
        tap->interactable = ready;
}

void AdFragmentsItem::OnDisable()
{
    _video.Cancel();
}

void AdFragmentsItem::ShowCardInfo()
{
    if (!carConfig)
        return;
    SetText(_textVehicleName, offers::Text(carConfig->CarNameId));
    SetSprite(_imageBg.get(), carConfig->ShopCarBg);
    offers::SetCarPicture(_imageVehicle.get(), *carConfig);
    const bool owned = GameManagerEX::Instance()->GetBoughtCar(carConfig->carId) != nullptr;
    SetShown(_btnWatchVideo, owned);
    SetShown(_bg, owned);
    SetShown(_imageBg, owned);
    // Hides the label's parent, so the whole badge goes and not just its text.
    if (engine::Text* badge = _textAdMsg.get(); badge && badge->transform().parent())
        SetShown(&badge->transform().parent()->gameObject(), owned);
}

void AdFragmentsItem::OnBtnClick()
{
    if (!carConfig || !GameManagerEX::Instance()->GetBoughtCar(carConfig->carId))
        return;
    StatManager* stat = StatManager::instance();
    stat->Event(StatEvent::ClickVideoCarPieceNum);
    stat->Event(StatEvent::EveryCarDerClickNum);
    stat->FirstEvent(StatEvent::FirstClickVideoCarPieceNum);
    stat->FirstEvent(StatEvent::EveryCarDerClickPlayer);
    // Copied because carConfig is public and may point to another car by the time the video ends.
    const int carId = carConfig->carId;
    _video.Play(VIDEO_PAGE, gameObject(), [this, carId] {
        // A screen hidden by alpha alone does not trigger OnDisable, so the callback checks for
        // itself. When hidden, neither the reward nor the finish events happen.
        if (OnShownScreen())
            GetReward(carId);
    });
}

void AdFragmentsItem::GetReward(int carId)
{
    StatManager* stat = StatManager::instance();
    stat->Event(StatEvent::FinshVideoCarPieceNum);
    stat->Event(StatEvent::EveryCarDerFinishNum);
    stat->FirstEvent(StatEvent::FirstFinshVideoCarPieceNum);
    stat->FirstEvent(StatEvent::EveryCarDerFinishPlayer);
    const int count = GetRandomVehicleCardNum(engine::Random::Range(0, 10));
    // The popup is given a number one below the car id: car 3 is passed as 2.
    GetDebrisDialog::Instance()->ShowVideoCarCardReward(count, carId - 1);
}

// With ten equally likely draws, 5 comes up once, 4 twice, 2 three times and 3 four times, an
// average of 3.1 fragments.
int AdFragmentsItem::GetRandomVehicleCardNum(int index)
{
    if (index < 0 || index >= 10)
        return 0;
    if (index == 0)
        return 5;
    if (index <= 2)
        return 4;
    if (index <= 5)
        return 2;
    return 3;
}

// Walks from the card itself up to the root. One group at zero alpha anywhere on the way hides the
// card, while a half-faded one still counts as shown.
bool AdFragmentsItem::OnShownScreen() const
{
    if (!gameObject().activeInHierarchy())
        return false;
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        if (const engine::CanvasGroup* group = t->gameObject().GetComponent<engine::CanvasGroup>())
            if (group->alpha <= 0.0f)
                return false;
    return true;
}
