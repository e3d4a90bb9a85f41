/*
 * Fills the briefing for the current level each time it is shown and builds its reward row.
 * AfterShow looks up the fragment rewards, writes the texts, has ShowTaskExplain choose the target
 * layout and mark the targets from the saved result, then starts CreateCards. That coroutine loads
 * cards one at a time and can go on after AfterShow has returned, so it carries a generation
 * number and stops at the first card AdoptCard refuses. debrisContent links the two and must be
 * set before SetCarCardReward runs.
 */
#include "screens/TaskExplainDialog.h"

#include "garage/MainDialog.h"
#include "garage/UiCoinItem.h"
#include "garage/UiOwnVehicleItem.h"
#include "screens/LevelDailog.h"
#include "screens/ScreenTexts.h"
#include "screens/UILevelInfoCon.h"
#include "screens/VehicleSeletDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "services/StatManager.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelCarDebrisContent.h"
#include "core/config/LevelPassData.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <sstream>

using screens::LanguageText;
using screens::SetShown;
using screens::SetText;

namespace {

constexpr const char* TARGET = "MiddlePart/ExplainPart/TargetInfoPart";

std::string Path(const std::string& a, const char* b)
{
    return a + "/" + b;
}

void Paint(const engine::Ref<engine::Text>& text, bool achieved)
{
    if (engine::Text* t = text.get())
        t->color = achieved ? GameConfig::colorFlagGreen : GameConfig::ColorGrey;
}

} // namespace

void TaskExplainDialog::Init()
{
    UIDialog::Init();
    const std::string target = TARGET, list = PATH_TARGETS;
    _textTitle = &Find<engine::Text>("MiddlePart/ExplainPart/TextLevel/TextLevelType");
    _textLevel = &Find<engine::Text>("MiddlePart/ExplainPart/TextLevel");
    _textSuggestScoresNum = &Find<engine::Text>("MiddlePart/AdvisePart/TextValue");
    _textSuggestScoresMsg = &Find<engine::Text>("MiddlePart/AdvisePart/TextValue/Text");
    FindTran("MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View");
    onlyOneTarget = &FindTran(Path(target, "MainTarget")).gameObject();
    _textTaskTarget = &Find<engine::Text>(Path(target, "MainTarget/Text"));
    flagHight = &FindTran(Path(target, "MainTarget/Text/ImageFlag/ImageFlagHight")).gameObject();
    moreThanOneTarget = &FindTran(list).gameObject();
    threeTaskTarget = &FindTran(Path(list, "Target3")).gameObject();
    _textTaskTarget1 = &Find<engine::Text>(Path(list, "Target1/Text"));
    _textTaskTarget2 = &Find<engine::Text>(Path(list, "Target2/Text"));
    _textTaskTarget3 = &Find<engine::Text>(Path(list, "Target3/Text"));
    flagHight1 = &FindTran(Path(list, "Target1/ImageFlag/ImageFlagHight")).gameObject();
    flagHight2 = &FindTran(Path(list, "Target2/ImageFlag/ImageFlagHight")).gameObject();
    flagHight3 = &FindTran(Path(list, "Target3/ImageFlag/ImageFlagHight")).gameObject();
    // This label sits inside the Target1 row, so it is on screen only when the level has extra
    // tasks.
    _textMain = &Find<engine::Text>(Path(list, "Target1/Text/MainTag/Text"));
}

void TaskExplainDialog::AfterShow()
{
    UIDialog::AfterShow();
    const Level& level = LevelPassData::Instance()->curLevel();
    // An exception from this lookup must not stop the rest of the briefing from being filled in.
    // CreateCards reads the null pointer as no fragment cards.
    try {
        debrisContent = &CarDebrisManage::Instance()->GetDebrisConfig(level.levelIndex);
    } catch (const std::exception& e) {
        // Without its reward row the level shows its coin card alone.
        debrisContent = nullptr;
        engine::Log::Error("level briefing of level " + std::to_string(level.levelIndex) + ": " + e.what());
    }
    SetText(_textTaskMsg, LanguageText(2005001));
    SetText(_textMain, LanguageText(1003007));
    SetText(_textRewardMsg, LanguageText(2005002));
    std::ostringstream power;
    power << level.recomemendForce;
    SetText(_textSuggestScoresNum, power.str());
    SetText(_textSuggestScoresMsg, LanguageText(1005002));
    SetText(_textBtnNext, LanguageText(2005003));
    ShowTaskExplain();
    SetCarCardReward();
    // OpenVehicleSelection hides this tutorial again under the same check.
    if (PlayerPrefsTools::IsFirstStartGameTutorial())
        TutorialPlayDialog::Instance()->ShowTutorial(13);
    StatManager::instance()->FirstEvent(
        StatEvent::EveryLevelChooseLevelNum,
        StatManager::LevelLabel(GameManagerEX::Instance()->CurLevelChapter(), level.levelId));
}

// Chooses the layout by the number of extra tasks. None shows the single main target; one shows
// the list without its Target3 row, since 1 >= 2 is false; two or more show all three rows, and a
// third extra task would have no row.
void TaskExplainDialog::ShowTaskExplain()
{
    const Level& level = LevelPassData::Instance()->curLevel();
    const bool onlyMain = level.extraTasks.empty();
    UILevelInfoCon* texts = UILevelInfoCon::instance();
    SetShown(onlyOneTarget, onlyMain);
    SetShown(moreThanOneTarget, !onlyMain);
    if (onlyMain) {
        texts->ShowMainTargetUI(level, _textTaskTarget.get());
    } else {
        SetShown(threeTaskTarget, level.extraTasks.size() >= 2);
        texts->ShowExtraTaskUI(level, _textTaskTarget2.get(), _textTaskTarget3.get());
        texts->ShowMainTargetUI(level, _textTaskTarget1.get());
    }
    texts->ShowLevelInfoUI(level, _textTitle.get(), true);
    SetText(_textLevel, std::to_string(level.levelId));
    GameManagerEX* progress = GameManagerEX::Instance();
    ShowOnTarget(progress->GetLevalData(progress->CurLevelChapter(), level.levelId), onlyMain);
}

// A saved record, whatever its contents, means the main target was achieved; null means it was
// not. The rows are shifted by one against the tasks: task1 belongs to row 2 and task2 to row 3. A
// record with task1 = 1 and task2 = 0 lights rows 1 and 2 and leaves row 3 grey.
void TaskExplainDialog::ShowOnTarget(const LevalData* levaldata, bool isOnlyMainTask)
{
    const bool won = levaldata != nullptr;
    if (isOnlyMainTask) {
        SetShown(flagHight, won);
        Paint(_textTaskTarget, won);
        return;
    }
    const bool first = won && levaldata->task1 == 1;
    const bool second = won && levaldata->task2 == 1;
    SetShown(flagHight1, won);
    Paint(_textTaskTarget1, won);
    SetShown(flagHight2, first);
    Paint(_textTaskTarget2, first);
    SetShown(flagHight3, second);
    Paint(_textTaskTarget3, second);
}

// The level number counts only together with its chapter: level 4 matches in chapter 3 but not in
// chapter 2.
bool TaskExplainDialog::IsTaggedLevel(int chapter, int levelId)
{
    return (chapter == 1 && levelId == 6) || (chapter == 2 && (levelId == 6 || levelId == 10)) ||
           (chapter == 3 && (levelId == 4 || levelId == 10));
}

void TaskExplainDialog::SetCarCardReward()
{
    // Taking a new number here also makes any CreateCards run still waiting on a load out of date,
    // so its next card is refused.
    TimerManager::Instance()->StartRoutine(CreateCards(NextCardGeneration()), "TaskExplainCards");
}

engine::Routine TaskExplainDialog::CreateCards(std::uint32_t generation)
{
    // Copied, not referenced, because the current level may change while the coroutine is
    // suspended in a load.
    const Level level = LevelPassData::Instance()->curLevel();
    GameManagerEX* progress = GameManagerEX::Instance();
    const int chapter = progress->CurLevelChapter();
    engine::Ref<engine::SceneObject> coin =
        co_await engine::Assets::InstantiateAsync(Coin_ITEM, _vehicleCardReward.get());
    // A failed load ends the run as well, so without its coin card the row gets no fragment cards
    // either.
    if (!AdoptCard(coin.get(), generation))
        co_return;
    if (UiCoinItem* item = coin->GetComponent<UiCoinItem>()) {
        if (IsTaggedLevel(chapter, level.levelId))
            item->ShowMoreCardInfo();
        else
            item->ShowCardInfo();
    }
    // Reading debrisContent is sound at this point: AdoptCard has just confirmed the generation,
    // and nothing suspends in between, so the pointer still belongs to this showing.
    if (progress->GetLevalData(chapter, level.levelId) || !debrisContent)
        co_return;
    // The loop suspends at every card, so it walks its own copy and does not depend on the config
    // row or on debrisContent staying unchanged.
    const std::vector<CarDebrisInt> rewards = debrisContent->carDebrisInts;
    for (const CarDebrisInt& reward : rewards) {
        engine::Ref<engine::SceneObject> card =
            co_await engine::Assets::InstantiateAsync(Vehicle_ITEM, _vehicleCardReward.get());
        if (!AdoptCard(card.get(), generation))
            co_return;
        card->name = "Car" + std::to_string(reward.CarDebrisId);
        if (UiOwnVehicleItem* item = card->GetComponent<UiOwnVehicleItem>()) {
            item->SetCarConfig(&CarManager::Instance()->GetCarInfo(reward.CarDebrisId));
            item->ShowCardInfo(UiOwnVehicleItemType::TaskExplain, reward.CarDebrisNum);
        }
    }
}

// OnBtnClick sets the camera state after this returns, so the windows are switched while the old
// state is still in place.
void TaskExplainDialog::OpenVehicleSelection()
{
    if (PlayerPrefsTools::IsFirstStartGameTutorial())
        TutorialPlayDialog::Instance()->Hide();
    MainDialog::Instance()->Hide();
    LevelDailog::Instance()->Hide();
    Hide();
    VehicleSeletDialog::Instance()->Show();
}
