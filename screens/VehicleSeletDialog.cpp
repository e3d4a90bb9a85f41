/*
 * Runs the screen where a car is chosen before a race. Init binds the nodes; AfterShow resets the
 * state, follows energy changes and starts a routine that adds the cards one by one and ends in
 * ShowInfo. ShowInfo fills the panel from CarManager's CurUseCarConfig, picks the level itself in
 * endless mode, and decides which start button is visible. Clicks arrive in OnBtnClick and lead to
 * a start, a video, a trial offer, the upgrade screen or back. A start sets _isStarting, which
 * blocks further clicks until the next showing, and AfterHide drops the subscription and the
 * cards.
 */
#include "screens/VehicleSeletDialog.h"

#include "garage/GarageCameraManager.h"
#include "garage/MainDialog.h"
#include "garage/UIUpGradeDialog.h"
#include "garage/UiOwnVehicleItem.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "screens/LevelDailog.h"
#include "screens/ScreenTexts.h"
#include "screens/TaskExplainDialog.h"
#include "screens/TrialVehicleDialog.h"
#include "screens/UiVoice.h"
#include "screens/VehicleUpgradePromptDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "services/StatManager.h"
#include "services/TarvoAdManager.h"

#include "core/boot/GameScenes.h"
#include "core/boot/Loading.h"
#include "core/config/CarPropertyContent.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTweens.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

using screens::LanguageText;
using screens::PlayUiVoice;
using screens::SetShown;
using screens::SetText;

namespace {

// Key of a stored flag: when it is not 0, the warning start goes straight to the race instead of
// opening the upgrade prompt.
constexpr const char* NOT_SHOW_PROMPT = "NotShowVehicleUpgradePromptDialog";

// Uses the stream's default format of six significant digits without trailing zeros: 120.0 gives
// "120" and 95.5 gives "95.5", while 1000000 turns into "1e+06".
std::string Number(float value)
{
    std::ostringstream s;
    s << value;
    return s.str();
}

// Keeps two decimals even for whole numbers, so 3.0 gives "3.00". snprintf cuts a longer result to
// 31 characters instead of writing past the buffer.
std::string Fixed2(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

// Entry `level` (1-based) of a property's value list; a level outside the list is a data error.
float At(const std::vector<float>& values, int level, const char* property, const CarConfig& car)
{
    // With five values, level 1 reads index 0 and level 5 reads index 4, while 0 and 6 throw.
    // ShowInfo catches the exception and logs its text, which is why the message names the car and
    // the property.
    if (level < 1 || level > int(values.size()))
        throw std::out_of_range("car " + std::to_string(car.carId) + ": no " + property + " value for level " +
                                std::to_string(level));
    return values[std::size_t(level - 1)];
}

void SetColor(const engine::Ref<engine::Text>& text, const engine::Color& color)
{
    if (engine::Text* t = text.get())
        t->color = color;
}

void SetColor(const engine::Ref<engine::Image>& image, const engine::Color& color)
{
    if (engine::Image* i = image.get())
        i->color = color;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on)
{
    if (engine::Button* b = button.get())
        b->interactable = on;
}

// Gives the group a text sits in, so that ShowInfo can show or hide the title, values and
// background together. The result is null when the text is gone or has no parent.
engine::SceneObject* ParentOf(const engine::Ref<engine::Text>& text)
{
    engine::Text* t = text.get();
    engine::Transform* parent = t ? t->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

} // namespace

void VehicleSeletDialog::Init()
{
    UIDialog::Init();
    const std::string info = "MiddlePart/VehicleInfoPart/", attr = "MiddlePart/AttributePart/";
    _anim = &Find<engine::Animation>("");
    _animUseOil = &Find<engine::Animation>(PATH_USE_OIL);
    _textEnergy = &Find<engine::Text>(PATH_ENERGY);
    _textCountDownPart = &Find<engine::Text>("TopPart/OilPart/TimePart/TextValue");
    _countDownPart = &FindTran(PATH_COUNTDOWN).gameObject();
    _btnBack = &BindButton(PATH_BACK);
    _goVehicleCardlist = &Find<engine::HorizontalLayoutGroup>(PATH_CARDS);
    _scrollView = &Find<engine::RectTransform>("MiddlePart/AttributePart/VehicleCardPart/VehicleCardList/Scroll View");
    _textGrade = &Find<engine::Text>(info + "Grade&PerformsPart/TextGrade");
    _textGradeEndless = &Find<engine::Text>(info + "EndlessSelfPart/TextGrade");
    _textCarName = &Find<engine::Text>(info + "TextName");
    _textPerformancePointsMsg = &Find<engine::Text>(info + "Grade&PerformsPart/TextTitle");
    _textPerformancePointsMsgEndless = &Find<engine::Text>(info + "EndlessSelfPart/TextTitle");
    // The current points are a child of the highest-points text, so hiding that text's parent
    // hides both numbers. The endless variant below is nested the same way.
    _textCurrentPerformancePoints = &Find<engine::Text>(info + "Grade&PerformsPart/TextValue/Text");
    _textHighestPerformancePoints = &Find<engine::Text>(info + "Grade&PerformsPart/TextValue");
    _textCurrentPerformancePointsEndless = &Find<engine::Text>(info + "EndlessSelfPart/TextValue/Text");
    _textHighestPerformancePointsEndless = &Find<engine::Text>(info + "EndlessSelfPart/TextValue");
    _textRecommendPerformancePointsMsg = &Find<engine::Text>(info + "AdvisePart/TextValue/Text");
    _textRecommendPerformancePoints = &Find<engine::Text>(info + "AdvisePart/TextValue");
    _imageRecommendPerformancePoints = &Find<engine::Image>(info + "AdvisePart/BottomPart");
    // The space after MaxSpeed is part of the path that is looked up. Remove it only together with
    // a rename of the node.
    _textMaxSpeedTitle = &Find<engine::Text>(attr + "MaxSpeed /TextAttribute");
    _textMaxSpeedValue = &Find<engine::Text>(attr + "MaxSpeed /StateValue/TextValue");
    _imageMaxSpeedValue = &Find<engine::Image>(attr + "MaxSpeed /ProgressBar/StateLoad");
    _textNitrogenTitle = &Find<engine::Text>(attr + "Stunt/TextAttribute");
    _textNitrogenTitleValue = &Find<engine::Text>(attr + "Stunt/StateValue/TextValue");
    _imageNitrogenTitleValue = &Find<engine::Image>(attr + "Stunt/ProgressBar/StateLoad");
    _textAcceleratedSpeedTitle = &Find<engine::Text>(attr + "Speed/TextAttribute");
    _textAcceleratedSpeedValue = &Find<engine::Text>(attr + "Speed/StateValue/TextValue");
    _imageAcceleratedSpeedValue = &Find<engine::Image>(attr + "Speed/ProgressBar/StateLoad");
    _textShieldTitle = &Find<engine::Text>(attr + "HP/TextAttribute");
    _textShieldValue = &Find<engine::Text>(attr + "HP/StateValue/TextValue");
    _imageShieldValue = &Find<engine::Image>(attr + "HP/ProgressBar/StateLoad");
    _btnStart = &BindButton(PATH_START);
    _textBtnStart = &Find<engine::Text>(std::string(PATH_START) + "/Text");
    _btnUpdata = &BindButton(PATH_UPGRADE);
    _imageUpdata = &Find<engine::Image>(PATH_UPGRADE);
    _textBtnUpdata = &Find<engine::Text>(std::string(PATH_UPGRADE) + "/Text");
    _btnStartWarn = &BindButton(PATH_START_WARN);
    _textBtnStartWarn = &Find<engine::Text>(std::string(PATH_START_WARN) + "/Text");
    _btnStartAd = &BindButton(PATH_START_AD);
    _textBtnStartAd = &Find<engine::Text>(std::string(PATH_START_AD) + "/Text");
    _imagUIBack = &Find<engine::Image>("UIBlack");
}

std::string VehicleSeletDialog::LevelLabel() const
{
    return StatManager::LevelLabel(GameManagerEX::Instance()->CurLevelChapter(),
                                   LevelPassData::Instance()->curLevel().levelId);
}

void VehicleSeletDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void VehicleSeletDialog::AfterShow()
{
    UIDialog::AfterShow();
    // LockForStart makes this image catch taps over the screen, so a new showing has to let them
    // through again.
    if (engine::Image* black = _imagUIBack.get())
        black->raycastTarget = false;
    // Cleared here and not in AfterHide, so that a late click or video answer on a hidden screen
    // still finds the start locked.
    _isStarting = false;
    isBackVehicleSelect = false;
    // The mode is read once per showing, before ShowInfo can replace the current level with an
    // endless entry. The panel layout and OnBack both follow this stored value.
    _isEndlessMode = LevelPassData::Instance()->curLevel().model == LevelModel::EndlessMode;
    SetShown(_animUseOil, false);

    GameManagerEX* progress = GameManagerEX::Instance();
    // Recovery is checked before the label is drawn, so the first text already shows the count
    // that check leaves behind.
    progress->CheckEnergyRecovery();
    SyncEnergyInfo();
    // A panel destroyed while shown (a scene switch) never hid: its subscription is dropped here.
    if (_energySubscription)
        progress->OnChangeEnergy.Unsubscribe(*_energySubscription);
    _energySubscription = progress->OnChangeEnergy.Subscribe(PanelLifetime(), [this] { SyncEnergyInfo(); });

    SetText(_textRecommendPerformancePointsMsg, LanguageText(1005002));
    SetText(_textPerformancePointsMsg, LanguageText(1005001));
    SetText(_textPerformancePointsMsgEndless, LanguageText(1005001));
    SetText(_textAcceleratedSpeedTitle, LanguageText(1004001));
    SetText(_textMaxSpeedTitle, LanguageText(1004002));
    SetText(_textNitrogenTitle, LanguageText(1004003));
    SetText(_textShieldTitle, LanguageText(1004004));
    SetText(_textBtnUpdata, LanguageText(2006002));
    SetText(_textBtnStart, LanguageText(2006001));
    SetText(_textBtnStartWarn, LanguageText(2006001));
    SetText(_textBtnStartAd, LanguageText(2006001));
    // A factor of 0 empties the bars whatever _bars still holds from an earlier car. They stay
    // empty until the cards are loaded and ShowInfo starts the fill.
    FillBars(0.0f);

    CarManager* cars = CarManager::Instance();
    try {
        // If the lookup throws, the assignment does not happen: CurUseCarConfig keeps its former
        // value and the screen still opens.
        cars->CurUseCarConfig = &cars->GetCarInfo(progress->CurUseVehicle());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("vehicle selection: ") + e.what());
    }
    // The raised generation makes a routine left over from an earlier showing stop at its next
    // check, so its cards do not mix with the new ones.
    TimerManager::Instance()->StartRoutine(CreatCarCard(++_cardGeneration), "VehicleSeletCards");
    // The loading overlay of a return from a race goes a second after the screen is up.
    _timeCount = 0.0f;
    // The tween serves as a timer: the counter runs from 0 to 1 and only the completion matters.
    // That callback captures nothing of the dialog and works on global state alone.
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, LOADING_SECONDS)
        .SetTarget(*PanelGo())
        .OnComplete([] {
            Loading::Hide();
            GameConfig::CameraState = GarageCameraState::CarSelectCamera;
            GarageCameraManager::ShowCameraIfPresent();
        });

    TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
    // At most one tutorial is started, in this order of priority. Boss stages 1, 2 and 3 map to
    // tutorials 22, 24 and 26, and another stage number starts none.
    if (PlayerPrefsTools::IsFirstStartGameTutorial())
        tutorial->ShowTutorial(5);
    else if (PlayerPrefsTools::IsAgainMeetJapanTeamTutorial())
        tutorial->ShowTutorial(16);
    else if (const int stage = PlayerPrefsTools::PrepareBossLevelTutorial(); stage >= 1 && stage <= 3)
        tutorial->ShowTutorial(20 + 2 * stage);
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelChooseLevelStartNum, LevelLabel());
}

void VehicleSeletDialog::AfterHide()
{
    UIDialog::AfterHide();
    if (_energySubscription) {
        GameManagerEX::Instance()->OnChangeEnergy.Unsubscribe(*_energySubscription);
        _energySubscription.reset();
    }
    // Brings back the buttons that a start switched off, so the next showing can be used. The
    // black image and _isStarting are reset in AfterShow instead.
    SetInteractable(_btnStart, true);
    SetInteractable(_btnStartWarn, true);
    SetInteractable(_btnUpdata, true);
    // The fill callbacks capture this dialog, so they are stopped before they can go on writing
    // bars on a hidden screen.
    _barTween.Kill();
    // This is the dialog's own Destroy: it removes the cards and outdates a routine that is still
    // loading them, not the dialog object.
    Destroy();
}

void VehicleSeletDialog::Update()
{
    UIDialog::Update();
    SyncEnergyCountDown();
}

// ---- cards ----

float VehicleSeletDialog::ScrollTarget(int selected, float cardWidth, float spacing)
{
    // `selected` counts from 1, and 0 means that no card is selected. Up to the fourth card the
    // list stays at 0. With cards 200 wide and a spacing of 20, the fifth gives 220 * -1 = -220
    // and the seventh 220 * -3 = -660, which shifts the list left.
    return selected >= 5 ? (cardWidth + spacing) * float(4 - selected) : 0.0f;
}

// Builds the owned cars' cards first, then those of cars not yet bought whose collected debris
// reaches CompoundDebrisNum; the rest get no card. `generation` is the value of _cardGeneration at
// the start, taken by copy so that it can be compared after each wait.
engine::Routine VehicleSeletDialog::CreatCarCard(std::uint32_t generation)
{
    CarManager* cars = CarManager::Instance();
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!cars->CarConfigSum)
        co_return;
    // These pointers into the catalogue stay in use across the waits below, so its entries must
    // not move while cards are loading.
    std::vector<CarConfig*> owned, ready;
    for (CarConfig& car : cars->CarConfigSum->carConfigs) {
        if (progress->GetBoughtCar(car.carId))
            owned.push_back(&car);
        else if (progress->GetCarDebrisNum(car.carDebristype) >= car.CompoundDebrisNum)
            ready.push_back(&car);
    }
    int selected = 0;
    for (std::size_t i = 0; i < owned.size() + ready.size(); ++i) {
        const bool isOwned = i < owned.size();
        CarConfig* car = isOwned ? owned[i] : ready[i - owned.size()];
        engine::HorizontalLayoutGroup* list = _goVehicleCardlist.get();
        // Waiting for one card before asking for the next keeps the cards in list order. The
        // parent is fetched anew on each pass, because the layout may have gone during a wait.
        engine::Ref<engine::SceneObject> made =
            co_await engine::Assets::InstantiateAsync(Vehicle_ITEM, list ? &list->transform() : nullptr);
        engine::SceneObject* card = made.get();
        if (!card)
            co_return;
        // The screen may have closed, or shown again, while the card was loading.
        if (generation != _cardGeneration || !_goVehicleCardlist.get()) {
            // The card is not in _caritems yet, so Destroy could not find it and it has to be
            // removed here.
            engine::Destroy(card);
            co_return;
        }
        _caritems.emplace_back(card);
        // Named by its car, so that a script can tap the card of a given car.
        card->name = "Car" + std::to_string(car->carId);
        if (UiOwnVehicleItem* item = card->GetComponent<UiOwnVehicleItem>()) {
            item->SetCarConfig(car);
            item->ShowCardInfo(isOwned ? UiOwnVehicleItemType::VehicleSelectOwned
                                       : UiOwnVehicleItemType::VehicleSelectPrepareSynthetic,
                               0);
        }
        // Read after the card was added, so the size is its position counted from 1: the third
        // card gives 3. A car that is only ready to be assembled is not matched.
        if (isOwned && car->carId == progress->CurUseVehicle())
            selected = int(_caritems.size());
    }
    // Both steps wait for the whole list: the scroll measures the first card, and the panel comes
    // up once the choice is complete.
    ScrollToSelected(selected);
    ShowInfo();
}

void VehicleSeletDialog::ScrollToSelected(int selected)
{
    engine::HorizontalLayoutGroup* list = _goVehicleCardlist.get();
    if (!list)
        return;
    float width = 0.0f;
    // Without a card the width stays 0. That does no harm, as `selected` is then 0 and the target
    // is 0 as well.
    if (!_caritems.empty())
        if (engine::SceneObject* first = _caritems.front().get())
            width = engine::RectTransform::Of(*first).rect().width;
    engine::TweenLocalMoveX(list->transform(), ScrollTarget(selected, width, list->spacing), SCROLL_SECONDS)
        .SetTarget(list->gameObject());
}

// Marks the card of the car in use and unmarks the others, so it has to be called after that car
// changes. A card without a car config is shown as not selected.
void VehicleSeletDialog::ShowPitchState()
{
    const int inUse = GameManagerEX::Instance()->CurUseVehicle();
    for (engine::Ref<engine::SceneObject>& object : _caritems)
        if (engine::SceneObject* card = object.get())
            if (UiOwnVehicleItem* item = card->GetComponent<UiOwnVehicleItem>())
                item->ShowSelected(item->carConfig() && item->carConfig()->carId == inUse);
}

void VehicleSeletDialog::Destroy()
{
    // Raised first, so that a routine still waiting for a card sees it is outdated and destroys
    // that card when it arrives.
    ++_cardGeneration;
    for (engine::Ref<engine::SceneObject>& card : _caritems)
        if (engine::SceneObject* object = card.get())
            engine::Destroy(object);
    _caritems.clear();
}

// ---- the car panel ----

void VehicleSeletDialog::ShowCar(const CarConfig& carConfig)
{
    CarManager* cars = CarManager::Instance();
    cars->DestroyCar();
    cars->Loadcar(&carConfig);
}

// Works in a fixed order: texts, endless level, car model, start buttons, then the bars. The first
// error ends it, so a missing property value still leaves the car and the buttons updated, while
// the bar tween is not restarted.
void VehicleSeletDialog::ShowInfo()
{
    CarManager* cars = CarManager::Instance();
    _carConfig = cars->CurUseCarConfig;
    if (!_carConfig)
        return;
    CarConfig& car = *_carConfig;
    try {
        carPropertyContent = &cars->GetPropertyContentConfig(car.carId);
        const Level& level = LevelPassData::Instance()->curLevel();
        const std::string grade(engine::EnumName(car.carLevel));
        const float power = cars->ForceUp(car);
        // The slash belongs to this text because the current points are a separate one: "320" and
        // "/450" read together as a ratio.
        const std::string highest = "/" + Number(cars->MaxForce(car));
        SetShown(ParentOf(_textRecommendPerformancePoints), !_isEndlessMode);
        SetShown(ParentOf(_textHighestPerformancePoints), !_isEndlessMode);
        SetShown(ParentOf(_textHighestPerformancePointsEndless), _isEndlessMode);
        if (_isEndlessMode) {
            SetText(_textGradeEndless, grade);
            SetText(_textCurrentPerformancePointsEndless, Number(power));
            SetText(_textHighestPerformancePointsEndless, highest);
            SetEndlessModeLevel(car.baseStat.maxSpeed);
        } else {
            SetText(_textGrade, grade);
            SetText(_textCurrentPerformancePoints, Number(power));
            SetText(_textHighestPerformancePoints, highest);
            SetText(_textRecommendPerformancePoints, Number(level.recomemendForce));
        }
        ShowCar(car);
        SetText(_textCarName, LanguageText(car.CarNameId));
        // The level is asked for again because SetEndlessModeLevel may have replaced it since
        // `level` was taken above.
        ChooseStartButtons(power, LevelPassData::Instance()->curLevel().recomemendForce);

        const CarPropertyContent& row = *carPropertyContent;
        const CarStat& stat = car.baseStat;
        const float speed = At(row.carHighSpeedNumInts, stat.curMaxSpeedLevel, "top speed", car);
        const float nitrogen = At(row.carNitrogenNumInts, stat.curNitrogenTimeLevel, "nitrogen", car);
        const float acceleration = At(row.carAccelerationNumInts, stat.curAccelerationLevel, "acceleration", car);
        const float shield = At(row.carShelidNumInts, stat.curShieldTimeLevel, "shield", car);
        // Bars are stored as fractions of the configured maximum and texts as the value to read.
        // Speed is converted and rounded up, so 199.2 is shown as "200".
        _bars.speed = speed / float(GameConfig::MaxSpeed);
        _bars.speedText = Number(std::ceil(speed * GameConfig::SpeedTransferCoefficient));
        _bars.nitrogen = nitrogen / float(GameConfig::MaxNitrogen);
        _bars.nitrogenText = Fixed2(nitrogen);
        // The offset is added above and below the line, so the bar never looks empty at low
        // values. If AcceleraLerp were 10 and MaxAccelera 40, an acceleration of 0 would fill
        // 10/50 = 0.2 and one of 40 would fill the bar.
        _bars.acceleration = (acceleration + float(GameConfig::AcceleraLerp)) /
                             float(GameConfig::AcceleraLerp + GameConfig::MaxAccelera);
        _bars.accelerationText = Fixed2(acceleration * GameConfig::SpeedTransferCoefficient);
        _bars.shield = shield / float(GameConfig::MaxShield);
        _bars.shieldText = Fixed2(shield);
    } catch (const std::exception& e) {
        // A catalogue or table that cannot describe the car leaves the panel as far as it got.
        engine::Log::Error(std::string("vehicle selection: ") + e.what());
        return;
    }
    // A fill still running for the previous car is stopped, or two tweens would write the same
    // bars.
    _barTween.Kill();
    _timeCount = 0.0f;
    // The bars grow with each step, but the number texts change only on completion, in
    // ShowBarValues.
    _barTween = engine::Tween::To([this] { return _timeCount; },
                                  [this](float v) {
                                      _timeCount = v;
                                      FillBars(v);
                                  },
                                  1.0f, BAR_SECONDS)
                    .SetTarget(*PanelGo())
                    .OnComplete([this] { ShowBarValues(); });
}

// Compares the car's power with the level's recommendation, allowing a shortfall of up to
// `margin`. With 500 recommended and a margin of 50, power 440 is red with the warning start, 460
// is yellow with the normal start, and 500 is green. Without level data the margin is 0, so a
// shortfall of any size warns and yellow does not occur.
void VehicleSeletDialog::ChooseStartButtons(float power, float recommended)
{
    // The method runs again for another car, so the buttons go back to the plain start before the
    // choice is made.
    SetShown(_btnStartWarn, false);
    SetShown(_btnStartAd, false);
    SetShown(_btnStart, true);
    const float margin =
        GameManagerEX::Instance()->curLevelData ? GameManagerEX::Instance()->curLevelData->levelDiffcultNum : 0.0f;
    if (recommended > power + margin) {
        SetColor(_imageUpdata, GameConfig::colorGreen);
        SetColor(_imageRecommendPerformancePoints, GameConfig::colorRed);
        SetColor(_textCurrentPerformancePoints, GameConfig::colorRed);
        SetColor(_textCurrentPerformancePointsEndless, GameConfig::colorRed);
        SetShown(_btnStartWarn, true);
        SetShown(_btnStart, false);
    } else {
        const engine::Color& c = power < recommended ? GameConfig::colorYellow : GameConfig::colorGreen;
        SetColor(_imageUpdata, GameConfig::ColorWhite);
        SetColor(_imageRecommendPerformancePoints, c);
        SetColor(_textCurrentPerformancePoints, c);
        SetColor(_textCurrentPerformancePointsEndless, c);
    }
    // No oil left: a ready start video is the one way in; without one the start stays (and the start
    // takes the count below 0).
    if (GameManagerEX::Instance()->playerData.energy <= 0 && TarvoAdManager::Instance()->HaveVideo(VIDEO_PAGE)) {
        // Comes last, so it replaces whichever start was chosen above. The colours keep telling
        // how the car compares with the level.
        SetShown(_btnStartAd, true);
        SetShown(_btnStart, false);
        SetShown(_btnStartWarn, false);
        StatManager::instance()->Event(StatEvent::ShowClickStartVideoCount);
        StatManager::instance()->FirstEvent(StatEvent::ShowClickStartVideoNum);
    }
}

void VehicleSeletDialog::FillBars(float factor)
{
    const auto fill = [](const engine::Ref<engine::Image>& image, float amount) {
        if (engine::Image* i = image.get())
            i->fillAmount = amount;
    };
    fill(_imageShieldValue, factor * _bars.shield);
    fill(_imageAcceleratedSpeedValue, factor * _bars.acceleration);
    fill(_imageNitrogenTitleValue, factor * _bars.nitrogen);
    fill(_imageMaxSpeedValue, factor * _bars.speed);
}

void VehicleSeletDialog::ShowBarValues()
{
    SetText(_textMaxSpeedValue, _bars.speedText);
    SetText(_textNitrogenTitleValue, _bars.nitrogenText);
    SetText(_textAcceleratedSpeedValue, _bars.accelerationText);
    SetText(_textShieldValue, _bars.shieldText);
    // Sets the bars to their exact targets, whatever the last tween step wrote.
    FillBars(1.0f);
}

// Picks one of three endless levels from the car's top speed and makes it the current level. This
// has to happen before ChooseStartButtons and StartRaceScene, which read that level.
void VehicleSeletDialog::SetEndlessModeLevel(float vehicleSpeed)
{
    engine::Log::Info("endless level for top speed " + Number(vehicleSpeed));
    // The limits belong to the higher class: a speed equal to ENDLESS_SPEED_TWO gives entry 1, and
    // one equal to ENDLESS_SPEED_THREE gives entry 2.
    const std::size_t entry = vehicleSpeed < ENDLESS_SPEED_TWO ? 0 : vehicleSpeed < ENDLESS_SPEED_THREE ? 1 : 2;
    const std::shared_ptr<LevelData>& data = GameManagerEX::Instance()->curLevelData;
    // ShowInfo catches this throw before it loads the car or chooses buttons, and the current
    // level stays as it was.
    if (!data || entry >= data->endlessModeLevel.size())
        throw std::out_of_range("level data: endlessModeLevel has no entry " + std::to_string(entry));
    LevelPassData::Instance()->SetCurLevel(data->endlessModeLevel[entry]);
    // Both event tables are indexed by `entry`, so their order has to match endlessModeLevel, and
    // a further speed class needs a row in each.
    static constexpr StatEvent every[] = {StatEvent::StartEndlessGameLevelOne, StatEvent::StartEndlessGameLevelTwo,
                                          StatEvent::StartEndlessGameLevelThree};
    static constexpr StatEvent first[] = {StatEvent::StartEndlessGameLevelOnePlayer,
                                          StatEvent::StartEndlessGameLevelTwoPlayer,
                                          StatEvent::StartEndlessGameLevelThreePlayer};
    StatManager::instance()->Event(every[entry]);
    StatManager::instance()->FirstEvent(first[entry]);
}

// ---- oil ----

void VehicleSeletDialog::SyncEnergyInfo()
{
    const int energy = GameManagerEX::Instance()->playerData.energy;
    // The countdown is hidden at the cap and also above it, as there is nothing to wait for then.
    SetShown(_countDownPart, energy < GameConfig::MAX_ENERGY_COUNT);
    SetText(_textEnergy, std::to_string(energy) + "/" + std::to_string(GameConfig::MAX_ENERGY_COUNT));
}

void VehicleSeletDialog::SyncEnergyCountDown()
{
    int seconds = 0;
    // Runs each frame from Update. When no recovery time is available the text keeps its last
    // value.
    if (GameManagerEX::Instance()->TryGetNextRecoveryEnergyCutDownTime(seconds))
        SetText(_textCountDownPart, GameManagerEX::UpdateTime(seconds, true));
}

// Runs `action` after USE_OIL_SECONDS, timed by a tween and not by the end of the clip. If the
// clip's length changes, the constant has to be changed with it.
void VehicleSeletDialog::PlayUseOilAnim(std::function<void()> action)
{
    SetShown(_animUseOil, true);
    if (engine::Animation* anim = _animUseOil.get())
        anim->Play(ANIM_NAME_USEOIL);
    _barTween.Kill(true);
    _timeCount = 0.0f;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, USE_OIL_SECONDS)
        .SetTarget(*PanelGo())
        .OnComplete(std::move(action));
}

// ---- starts ----

void VehicleSeletDialog::StartRaceScene()
{
    GameScenes::SwitchTo(LevelPassData::Instance()->curLevel().sceneName());
}

// Tells whether this press should lead to a trial car, and counts the press while doing so. Call
// it once per tap, as a second call would shift the rhythm of the offers.
bool VehicleSeletDialog::IsOfferTrial()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!TarvoAdManager::Instance()->HaveVideo(TRIAL_PAGE) || progress->playerData.lastUnlockChapter < 2 ||
        progress->playerData.lastUnlockLevel < 1 ||
        LevelPassData::Instance()->curLevel().levelType != LevelType::normal || !progress->CarNextConfig())
        return false;
    EveryDayNeedRefrashTime* daily = EveryDayNeedRefrashTime::Instance();
    if (daily->NowTrialVechicleCount() < 1)
        return false;
    // Presses are counted only when the conditions above hold. Offers then come on presses 1, 3,
    // 6, 9 and so on, while 2, 4 and 5 go on to the normal start.
    const int presses = daily->NowCilckStartCount() + 1;
    daily->SetNowCilckStartCount(presses);
    return presses == 1 || presses % 3 == 0;
}

void VehicleSeletDialog::LockForStart()
{
    // The flag is the actual guard, tested in OnBtnClick, StarGame and OnStartVideo. That is how
    // the warning button is blocked too, although it is not switched off here.
    _isStarting = true;
    SetInteractable(_btnStart, false);
    SetInteractable(_btnUpdata, false);
    if (engine::Image* black = _imagUIBack.get())
        black->raycastTarget = true;
}

void VehicleSeletDialog::StarGame()
{
    // Tested here as well as in OnBtnClick, so that a direct second call cannot take energy twice.
    if (_isStarting)
        return;
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstClickStartNum, LevelLabel());
    PlayUiVoice(&UIAudio::gameStartEngine);
    LockForStart();
    PlayUseOilAnim([this] {
        // Energy is taken when the animation time is over, not at the tap. It comes before Hide,
        // while SyncEnergyInfo still listens for the change.
        GameManagerEX::Instance()->ModifyEnergy(-1);
        Hide();
        StartRaceScene();
    });
}

void VehicleSeletDialog::StartByVideo()
{
    StatManager::instance()->Event(StatEvent::ClickStartVideoCount);
    StatManager::instance()->FirstEvent(StatEvent::ClickStartVideoNum);
    // Each tap gets its own number, which the callback carries by value. If videos 1 and 2 were
    // both asked for, an answer to 1 no longer matches and is ignored.
    const std::uint32_t request = ++_videoRequest;
    TarvoAdManager::Instance()->PlayVideo(
        1, VIDEO_PAGE, [this, request](int) { OnStartVideo(request); }, *PanelGo());
}

void VehicleSeletDialog::OnStartVideo(std::uint32_t request)
{
    // Only the latest request's first answer counts, and only while this showing waits for it.
    if (request != _videoRequest || _isStarting || !IsVisble())
        return;
    // Uses up the number: after request 3 is accepted the counter is 4, so a repeated answer with
    // 3 is dropped.
    ++_videoRequest;
    StatManager::instance()->Event(StatEvent::FinshClickStartVideoCount);
    StatManager::instance()->FirstEvent(StatEvent::FinshClickStartVideoNum);
    PlayUiVoice(&UIAudio::gameStartEngine);
    SetInteractable(_btnUpdata, false);
    // The video stands in for the energy, so there is no ModifyEnergy and no oil animation, and
    // the scene changes at once.
    LockForStart();
    Hide();
    StartRaceScene();
}

void VehicleSeletDialog::TutorialClickBtnStart()
{
    if (!PlayerPrefsTools::IsFirstStartGameTutorial())
        return;
    // Cleared before the click is passed on, so a repeated call does nothing. The click then takes
    // the same path as a tap on the start button, trial offer included.
    PlayerPrefsTools::SetIsFirstStartGameTutorial(false);
    StatManager::instance()->Event(StatEvent::BeginGuideCompleteFirstStartGame);
    OnBtnClick(_btnStart.get());
}

void VehicleSeletDialog::OnBack()
{
    PlayUiVoice(&UIAudio::rollBack);
    // The way back depends on the mode: endless returns to the main dialog, other levels to the
    // level dialog, each followed by its own task explanation.
    if (_isEndlessMode) {
        MainDialog::Instance()->Show();
        EndlessTaskExplainDialog::Instance()->Show();
    } else {
        LevelDailog::Instance()->Show();
        StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstCLickBackNum, LevelLabel());
        TaskExplainDialog::Instance()->Show();
    }
    Hide();
    // The state is set before the camera call, in the same order as in AfterShow and OnUpgrade.
    GameConfig::CameraState = GarageCameraState::AnimationCamera;
    GarageCameraManager::ShowCameraIfPresent();
}

void VehicleSeletDialog::OnUpgrade()
{
    Hide();
    PlayUiVoice(&UIAudio::advance);
    CarManager* cars = CarManager::Instance();
    try {
        // The upgrade side has its own pointer, CurShowCarConfig, which is set to the car in use.
        // If the lookup throws, it keeps its former value and the upgrade dialog still opens.
        cars->CurShowCarConfig = &cars->GetCarInfo(GameManagerEX::Instance()->CurUseVehicle());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("vehicle selection: ") + e.what());
    }
    GameConfig::CameraState = GarageCameraState::AnimationCamera;
    GarageCameraManager::ShowCameraIfPresent();
    UIUpGradeDialog::Instance()->DialogJudgeShow(UIUpGradeDialogBackType::backVehicleSelect);
}

void VehicleSeletDialog::OnBtnClick(engine::Button* btn)
{
    // The base class gets each click, including those ignored below. The null test matters because
    // buttons are told apart by pointer, and a null click would match a reference whose button is
    // gone.
    UIDialog::OnBtnClick(btn);
    // Once a start is under way nothing else is taken: the race is on its way.
    if (!btn || _isStarting || !IsVisble())
        return;
    if (btn == _btnUpdata.get()) {
        OnUpgrade();
    } else if (btn == _btnStartAd.get()) {
        StartByVideo();
    } else if (btn == _btnStartWarn.get()) {
        // The trial comes before the stored prompt flag, so a player who turned the prompt off can
        // still be offered a car.
        if (IsOfferTrial()) {
            Hide();
            TrialVehicleDialog::Instance()->Show();
        } else if (ProgressStore::Store().GetInt(NOT_SHOW_PROMPT, 0) != 0) {
            StarGame();
        } else {
            PlayUiVoice(&UIAudio::advance);
            // Unlike the trial, the prompt opens without hiding this screen.
            VehicleUpgradePromptDialog::Instance()->Show();
        }
    } else if (btn == _btnStart.get()) {
        if (IsOfferTrial()) {
            Hide();
            TrialVehicleDialog::Instance()->Show();
        } else {
            StarGame();
        }
    } else if (btn == _btnBack.get()) {
        OnBack();
    }
}

// Does not choose the mode itself: AfterShow reads it from the current level, so an endless level
// has to be set before this call.
void VehicleSeletDialog::SetEndlessMode()
{
    Show(true, 0);
}
