/*
 * One popup with two routes, a new car and a star gained. The public Show functions hand car and
 * route to Fill, which either shows the popup, so that AfterShow fills it, or refreshes it in
 * place. The star row loads slot by slot, and ShowStar then lights the car's stars and plays a
 * delayed clip on the newest. _showing numbers the row builds, so a callback from an earlier one
 * can tell it is stale. The button leads on to car selection or the vehicle info screen.
 */
#include "garage/GetCarOrUpStarDialog.h"

#include "garage/GarageCameraManager.h"
#include "garage/MainDialog.h"
#include "garage/VehicleInfoDialog.h"

#include "screens/ScreenTexts.h"
#include "screens/VehicleSeletDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/config/AudioConfig.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <charconv>

using screens::SetShown;
using screens::SetText;

namespace {

// The shortest decimal form of a single-precision number: a whole number has no fraction.
std::string Shortest(float value)
{
    // std::to_chars writes no terminating zero, so the string is cut at `end`. 120.0f gives "120"
    // and 2.5f gives "2.5", where std::to_string would give "120.000000".
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

// Null without an audio manager or its config; the callers then skip the music.
AudioConfig* Sounds()
{
    AudioManager* audio = AudioManager::instance.get();
    return audio ? audio->audioConfig.get() : nullptr;
}

} // namespace

void GetCarOrUpStarDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _textRisingStar = &Find<engine::Text>(PATH_RISING_STAR);
    _textTip = &Find<engine::Text>(PATH_TIP);
    _textTitle = &Find<engine::Text>(PATH_TITLE);
    _starPart = &FindTran(PATH_STARS);
    _targetInfoPart = &FindTran(PATH_TARGET_INFO);
    _textForceLimit = &Find<engine::Text>(PATH_FORCE_LIMIT);
    _textUpLevel = &Find<engine::Text>(PATH_UP_LEVEL);
    _btnGo = &BindButton(PATH_GO);
    _textBtnGo = &Find<engine::Text>(std::string(PATH_GO) + "/Text");
    // The gift car is granted by the progress service, which opens this popup through its hook.
    GameManagerEX::Instance()->giftCarScreens.showNewCar = [] { GetCarOrUpStarDialog::Instance()->ShowGetCar(); };
}

void GetCarOrUpStarDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void GetCarOrUpStarDialog::AfterShow()
{
    UIDialog::AfterShow();
    MainDialog::Instance()->Hide();
    if (AudioConfig* sounds = Sounds())
        AudioUtility::PlayMusic(sounds->getCarOrUpCarBGM, 1.0f);
    SetText(_textBtnGo, Text(2017004));
    // Fill names the car; a plain Show leaves _askedCar null and falls back to the car on display.
    curShowCarConfig = _askedCar ? _askedCar : CarManager::Instance()->CurShowCarConfig;
    ShowTexts();
    // The order matters: DsetroyStar raises _showing, and CreatStar stamps its loads with the new
    // number. The other way round, the fresh row would be thrown away.
    DsetroyStar();
    CreatStar();
}

void GetCarOrUpStarDialog::AfterHide()
{
    UIDialog::AfterHide();
    // Cleared so that a later plain Show does not bring back the car of this one.
    _askedCar = nullptr;
    // Slots still loading and the star timer belong to the showing that has ended.
    ++_showing;
    if (AudioConfig* sounds = Sounds())
        AudioUtility::PlayMusic(sounds->bgmGarage, 1.0f);
}

void GetCarOrUpStarDialog::ShowGetCar()
{
    Fill(CarManager::Instance()->CurShowCarConfig, Route::GetCar);
}

void GetCarOrUpStarDialog::ShowVideoGetCar()
{
    if (CarConfig* offered = CarManager::Instance()->CurUnlockCarConfig)
        ShowVideoGetCar(*offered);
}

void GetCarOrUpStarDialog::ShowVideoGetCar(CarConfig& wonCar)
{
    // With the flag cleared, the button leads to the vehicle info screen instead of car selection.
    VehicleSeletDialog::Instance()->isBackVehicleSelect = false;
    Fill(&wonCar, Route::GetCar);
}

void GetCarOrUpStarDialog::ShowUpStar()
{
    Fill(CarManager::Instance()->CurShowCarConfig, Route::UpStar);
}

void GetCarOrUpStarDialog::Fill(CarConfig* car, Route route)
{
    // Both must be set before Show, since AfterShow reads them.
    _askedCar = car;
    _route = route;
    if (!IsVisble()) {
        Show(); // its show hook takes the car and the texts, now or when the panel arrives
        return;
    }
    curShowCarConfig = car;
    ShowTexts();
    // Shown before the fill named its car: the row is built again for the car of the fill.
    if (_rowCar != car) {
        DsetroyStar();
        CreatStar();
    }
}

void GetCarOrUpStarDialog::ShowTexts()
{
    const bool upStar = _route == Route::UpStar;
    SetText(_textRisingStar, Text(upStar ? 2018001 : 2017001));
    SetText(_textTip, Text(upStar ? 2018002 : 2017002));
    SetText(_textTitle, Text(upStar ? 2018003 : 2017003));
    SetShown(_targetInfoPart, upStar);
    // The force and level lines sit in the target part, which the new-car route has just hidden.
    if (!upStar)
        return;
    LanguageManager* texts = LanguageManager::Instance();
    CarManager* cars = CarManager::Instance();
    SetText(_textForceLimit, texts->GetValueToFormat(2018005, {Shortest(cars->NextForce())}));
    SetText(_textUpLevel, texts->GetValueToFormat(2018006, {Shortest(cars->UnlockCarProLevel())}));
}

void GetCarOrUpStarDialog::DsetroyStar()
{
    for (engine::Ref<engine::SceneObject>& slot : StarList)
        if (engine::SceneObject* s = slot.get())
            engine::Destroy(s);
    StarList.clear();
    _tempAnim.reset();
    _rowCar = nullptr;
    // Slots of the old row that are still loading see a changed number on arrival and destroy
    // themselves.
    ++_showing;
}

void GetCarOrUpStarDialog::CreatStar()
{
    _rowCar = curShowCarConfig;
    if (!_rowCar || !_starPart)
        return;
    CreateSlot(_showing, _rowCar);
}

// Loads one slot and asks for the next from its callback, so the slots stay in order and
// StarList's size serves as the counter. With five entries in carCeilings, five loads run and the
// sixth call goes on to ShowStar.
void GetCarOrUpStarDialog::CreateSlot(int showing, CarConfig* car)
{
    if (StarList.size() >= car->carCeilings.size()) {
        ShowStar();
        return;
    }
    engine::Assets::InstantiateAsync(STAR_ITEM, _starPart.get(), [this, showing, car](engine::SceneObject* slot) {
        // The chain stops here, so a failed slot means ShowStar does not run for this row.
        if (!slot)
            return; // the loader has said why
        if (showing != _showing || !HasPanel()) {
            engine::Destroy(slot);
            return;
        }
        StarList.push_back(slot);
        // Slots start unlit; ShowStar lights them once the row is complete.
        if (engine::Transform* lit = slot->transform().Find(STAR_LIT))
            lit->gameObject().SetActive(false);
        CreateSlot(showing, car);
    });
}

void GetCarOrUpStarDialog::ShowStar()
{
    if (!_rowCar)
        return;
    // Capped by the row so the index stays in range: level 3 with five slots lights indexes 0 to
    // 2.
    const int stars = std::min(_rowCar->baseStat.carLevel, int(StarList.size()));
    for (int i = 0; i < stars; ++i) {
        engine::SceneObject* slot = StarList[std::size_t(i)].get();
        engine::Transform* lit = slot ? slot->transform().Find(STAR_LIT) : nullptr;
        if (!lit)
            continue;
        _tempAnim = lit->gameObject().GetComponent<engine::Animation>();
        lit->gameObject().SetActive(true);
        // Only the star that completes the level gets the timer: at level 3 that is i = 2. A level
        // above the slot count, say 6 with five slots, matches no index and plays no clip.
        if (i + 1 != _rowCar->baseStat.carLevel)
            continue;
        const int showing = _showing;
        _timeCount = 0.0f;
        // The tween serves as a timer: _timeCount runs from 0 to 1 over STAR_UP_DELAY, and only
        // its completion matters.
        engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, STAR_UP_DELAY)
            .SetTarget(*PanelGo())
            .OnComplete([this, showing] {
                // A timer of an earlier showing, or of one that has hidden, has nothing to light.
                if (showing != _showing || !IsVisble())
                    return;
                if (engine::Animation* anim = _tempAnim.get()) {
                    anim->Play(ANIM_NAME_StarUp);
                    ++_starUpPlays;
                }
            });
    }
}

void GetCarOrUpStarDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn != _btnGo.get() || !IsVisble())
        return;
    Hide();
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio->advance, false);
    VehicleSeletDialog* selection = VehicleSeletDialog::Instance();
    CarManager* cars = CarManager::Instance();
    if (selection->isBackVehicleSelect) {
        // The flag is used up by this one return, so the next popup leads to the vehicle info
        // screen unless it is set again.
        selection->isBackVehicleSelect = false;
        selection->Show();
        // The state must be set before the call, which reads it to pick the framing. In a scene
        // without a director the call does nothing.
        GameConfig::CameraState = GarageCameraState::CarSelectCamera;
        GarageCameraManager::ShowCameraIfPresent();
        // The car on display is swapped for the one in use.
        cars->DestroyCar();
        cars->Loadcar(cars->CurUseCarConfig);
        curShowCarConfig = cars->CurUseCarConfig;
        return;
    }
    VehicleInfoDialog::Instance()->Show();
    GameConfig::CameraState = GarageCameraState::CarInfoCamera;
    GarageCameraManager::ShowCameraIfPresent();
    // Comes last, so the tutorial step opens after the info screen has been shown and its framing
    // asked for.
    if (PlayerPrefsTools::IsFirstStartGameTutorial())
        TutorialPlayDialog::Instance()->ShowTutorial(10);
}
