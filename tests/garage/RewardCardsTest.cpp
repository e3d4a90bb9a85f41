// The reward and car cards on the shipped templates, filled as the briefings, the vehicle selection
// and the chest fill them, and the briefings that show them, in a returning player's garage.

#include "tests/screens/GarageRun.h"

#include "garage/GetCarOrUpStarDialog.h"
#include "garage/UIDebrisItem.h"
#include "garage/UiCoinItem.h"
#include "garage/UiOwnVehicleItem.h"
#include "garage/UiUnlockItem.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "screens/TaskExplainDialog.h"
#include "screens/VehicleSeletDialog.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelCarDebrisContent.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Checks what the garage's reward and car cards show and what a tap on them changes. Each test
// starts its own GarageRun and stops if it is not ready, then sets levels, fragments or stars
// before asking a dialog or a card to show. Dialogs are read by full scene path through the UI
// driver, single cards by child path through the helpers below. Cards may not be there when Show
// returns, so the dialog tests wait before reading them.
const std::string BRIEFING = "UICanvas_Height/TaskPopup/MiddlePart/";
// Built from BRIEFING during start-up, in the order written, so BRIEFING must stay above it. The
// trailing slash lets a child's name be appended directly.
const std::string TARGETS = BRIEFING + "ExplainPart/TargetInfoPart/";
const std::string REWARDS = BRIEFING + "ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content/";
const std::string SELECTION = "UICanvas_Height/VehicleSeletPanel/";
const std::string CARDS =
    SELECTION + "MiddlePart/AttributePart/VehicleCardPart/VehicleCardList/Scroll View/Viewport/Content/";

CarManager& Cars()
{
    return *CarManager::Instance();
}

engine::SceneObject* Child(engine::SceneObject& card, const std::string& path)
{
    engine::Transform* t = card.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// True only if the child and its parents are active. A missing child counts as not shown, so a
// false result does not prove that the path exists.
bool Shown(engine::SceneObject& card, const std::string& path)
{
    engine::SceneObject* c = Child(card, path);
    return c && c->activeInHierarchy();
}

// A missing child gives "(none)", which makes a failed comparison readable. A child that exists
// must carry a Text component.
std::string TextAt(engine::SceneObject& card, const std::string& path)
{
    engine::SceneObject* c = Child(card, path);
    return c ? c->GetComponent<engine::Text>()->text : "(none)";
}

float FillAt(engine::SceneObject& card, const std::string& path)
{
    return Child(card, path)->GetComponent<engine::Image>()->fillAmount;
}

// The level must be chosen first. The wait ends at the first moment the count fits, so a test that
// must rule out extra cards arriving later has to wait and count again. Callers assert the result
// before they index the list.
bool OpenBriefing(GarageRun& g, std::size_t cards)
{
    TaskExplainDialog::Instance()->Show();
    return g.Until([&] { return TaskExplainDialog::Instance()->caritems().size() == cards; });
}

} // namespace

// The first two parts use the same level and depend on their order: its fragment cards are
// expected only while it is uncleared, so that view is checked before UnlockTaskTarget.
TEST(RewardCards, TheBriefingShowsTheTargetsFlagsAndRewardsOfTheChosenLevel)
{
    GarageRun g("briefing");
    ASSERT_TRUE(g.ready);

    // Never cleared: the coin card, then one car card per fragment reward of the level, in row order.
    g.Choose(1, 2);
    // The expected fragment cards come from the config row, so new reward data does not break the
    // test. An empty row would leave nothing to compare.
    const LevelCarDebrisContent& row = CarDebrisManage::Instance()->GetDebrisConfig(2);
    ASSERT_FALSE(row.carDebrisInts.empty());
    ASSERT_TRUE(OpenBriefing(g, 1 + row.carDebrisInts.size()));
    EXPECT_EQ(g.ui.TextOf(BRIEFING + "ExplainPart/TextLevel"), "2");
    EXPECT_EQ(g.ui.TextOf(BRIEFING + "AdvisePart/TextValue"), "110");
    EXPECT_EQ(g.ui.TextOf(BRIEFING + "AdvisePart/TextValue/Text"), "Recommended");
    EXPECT_TRUE(g.ui.IsShown(TARGETS + "TargetList/Target3"));
    EXPECT_FALSE(g.ui.IsShown(TARGETS + "MainTarget"));
    const auto& cards = TaskExplainDialog::Instance()->caritems();
    EXPECT_NE(cards[0]->GetComponent<UiCoinItem>(), nullptr);
    EXPECT_FALSE(Shown(*cards[0], "TagsPart"));
    EXPECT_FALSE(Shown(*cards[0], "StateNumber"));
    // Card 0 is the coins, so reward i sits at i + 1. A reward of 5 fragments for car 2 would give
    // a card named Car2 reading X5, without a click area.
    for (std::size_t i = 0; i < row.carDebrisInts.size(); ++i) {
        const CarDebrisInt& reward = row.carDebrisInts[i];
        EXPECT_EQ(cards[i + 1]->name, "Car" + std::to_string(reward.CarDebrisId));
        EXPECT_EQ(TextAt(*cards[i + 1], "StateNumber/Textvalue"), "X" + std::to_string(reward.CarDebrisNum));
        EXPECT_FALSE(Shown(*cards[i + 1], "ClickRange"));
    }
    for (const char* flag : {"Target1", "Target2", "Target3"})
        EXPECT_FALSE(g.ui.IsShown(TARGETS + "TargetList/" + flag + "/ImageFlag/ImageFlagHight")) << flag;
    // Hiding must empty the list, or cards left from this opening could satisfy a later wait.
    TaskExplainDialog::Instance()->Hide();
    g.Seconds(0.1);
    EXPECT_TRUE(TaskExplainDialog::Instance()->caritems().empty());

    // Cleared with only the second extra task: lines one and three lit, line two grey, no fragments.
    g.progress().UnlockTaskTarget(1, 2, 0, 1);
    // The 0 and 1 passed above mean first extra task missed, second one done. Line one stands for
    // the clear itself and the next two for the extra tasks, hence lit, grey, lit.
    ASSERT_TRUE(OpenBriefing(g, 1));
    // One card is already the right count when only the coins have arrived, so a wrongly added
    // fragment card gets half a second to turn up.
    g.Seconds(0.5);
    EXPECT_EQ(TaskExplainDialog::Instance()->caritems().size(), 1u);
    EXPECT_TRUE(g.ui.IsShown(TARGETS + "TargetList/Target1/ImageFlag/ImageFlagHight"));
    EXPECT_FALSE(g.ui.IsShown(TARGETS + "TargetList/Target2/ImageFlag/ImageFlagHight"));
    EXPECT_TRUE(g.ui.IsShown(TARGETS + "TargetList/Target3/ImageFlag/ImageFlagHight"));
    const auto colour = [&](const char* line) {
        return g.ui.Find(TARGETS + "TargetList/" + line + "/Text")->GetComponent<engine::Text>()->color;
    };
    EXPECT_EQ(colour("Target1"), GameConfig::colorFlagGreen);
    EXPECT_EQ(colour("Target2"), GameConfig::ColorGrey);
    EXPECT_EQ(colour("Target3"), GameConfig::colorFlagGreen);
    TaskExplainDialog::Instance()->Hide();

    // Extra tasks decide the target layout.
    struct Layout
    {
        std::size_t tasks;
        bool single, third;
    };
    // No extra task leaves MainTarget alone, one gives the list without Target3, and two give the
    // list with it.
    for (const Layout& l : {Layout{0, true, false}, Layout{1, false, false}, Layout{2, false, true}}) {
        // A copy, so the resize affects only the level handed to LevelPassData and not the one
        // held by the progress.
        Level level = g.progress().GetLevel(1, 3);
        level.extraTasks.resize(l.tasks);
        LevelPassData::Instance()->SetCurLevel(level);
        ASSERT_TRUE(OpenBriefing(g, 1 + CarDebrisManage::Instance()->GetDebrisConfig(3).carDebrisInts.size()));
        EXPECT_EQ(g.ui.IsShown(TARGETS + "MainTarget"), l.single) << l.tasks;
        EXPECT_EQ(g.ui.IsShown(TARGETS + "TargetList"), !l.single) << l.tasks;
        EXPECT_EQ(g.ui.IsShown(TARGETS + "TargetList/Target3"), l.third) << l.tasks;
        TaskExplainDialog::Instance()->Hide();
    }
}

// The rows put untagged levels right before tagged ones, 1-5 before 1-6 and 2-9 before 2-10, to
// catch a rule that is off by one. Card and IsTaggedLevel must agree.
TEST(RewardCards, TheBriefingsCoinCardIsTaggedOnTheFixedLevelsAndTheChoiceIsReportedOnce)
{
    GarageRun g("tags");
    ASSERT_TRUE(g.ready);
    struct Row
    {
        int chapter, level;
        bool tagged;
    };
    for (const Row& r : {Row{1, 5, false}, Row{1, 6, true}, Row{2, 9, false}, Row{2, 10, true}, Row{3, 4, true}}) {
        g.Choose(r.chapter, r.level);
        TaskExplainDialog::Instance()->Show();
        ASSERT_TRUE(g.Until([] { return !TaskExplainDialog::Instance()->caritems().empty(); }));
        engine::SceneObject& coin = *TaskExplainDialog::Instance()->caritems()[0];
        EXPECT_EQ(Shown(coin, "TagsPart"), r.tagged) << r.chapter << "-" << r.level;
        if (r.tagged)
            EXPECT_EQ(TextAt(coin, "TagsPart/TextTags"), "Big prize");
        EXPECT_EQ(TaskExplainDialog::IsTaggedLevel(r.chapter, r.level), r.tagged);
        TaskExplainDialog::Instance()->Hide();
    }
    g.Choose(2, 3);
    // Two openings after a single Choose must leave one event. Chapter and level are written with
    // two digits each, so 2-3 becomes 0203, which none of the levels chosen above matches.
    for (int i = 0; i < 2; ++i) {
        TaskExplainDialog::Instance()->Show();
        TaskExplainDialog::Instance()->Hide();
    }
    EXPECT_EQ(g.Events("EveryLevelChooseLevelNum 0203"), 1);
}

// Both openings use the same dialog instance, so a card kept from the first would make the second
// show two.
TEST(RewardCards, TheEndlessBriefingShowsOneTaggedCoinCardAtEveryOpening)
{
    GarageRun g("endless-briefing");
    ASSERT_TRUE(g.ready);
    EndlessTaskExplainDialog* briefing = EndlessTaskExplainDialog::Instance();
    for (int opening = 0; opening < 2; ++opening) {
        briefing->Show();
        ASSERT_TRUE(g.Until([&] { return briefing->caritems().size() == 1; }));
        g.Seconds(0.3);
        ASSERT_EQ(briefing->caritems().size(), 1u);
        EXPECT_TRUE(Shown(*briefing->caritems()[0], "TagsPart"));
        EXPECT_FALSE(Shown(*briefing->caritems()[0], "StateNumber"));
        EXPECT_EQ(g.ui.TextOf("UICanvas_Height/EndlessPopup/MiddlePart/ExplainPart/TextLevelType"), "Endless Run");
        EXPECT_EQ(g.ui.TextOf("UICanvas_Height/EndlessPopup/MiddlePart/ButtonNext/Text"), "Next");
        ASSERT_EQ(g.ui.Click("UICanvas_Height/EndlessPopup/MiddlePart/ExplainPart/ButtonShut"), "");
        EXPECT_FALSE(briefing->IsVisble());
        EXPECT_TRUE(briefing->caritems().empty());
    }
}

// Two conditions guard the assembly: the card's first second, in which taps are ignored, and the
// fragment count at the moment of the tap. The selection is opened twice so that each can be made
// to fail alone.
TEST(RewardCards, AReadyCarIsAssembledFromItsCardOnlyAfterASecondAndOnlyWhenTheAssemblySucceeds)
{
    GarageRun g("assemble");
    ASSERT_TRUE(g.ready);
    g.Choose(1, 1);
    CarConfig& third = Cars().GetCarInfo(3);
    VehicleSeletDialog* selection = VehicleSeletDialog::Instance();
    // Grants exactly what car 3 costs, which is what puts its card next to that of the owned car.
    // The second call also gives back the fragment removed in the first half.
    const auto open = [&] {
        g.progress().SetCarDebrisNum(third.carDebristype, third.CompoundDebrisNum);
        selection->Show();
        return g.Until([&] { return selection->caritems().size() == 2; });
    };

    // Refused: the fragments are gone by the time of the click.
    ASSERT_TRUE(open());
    EXPECT_EQ(selection->caritems()[1]->name, "Car3") << "cars to assemble come after the owned ones";
    // Past the card's first second, so the tap below can be refused only for the missing fragment.
    g.Seconds(1.1);
    g.progress().SetCarDebrisNum(third.carDebristype, third.CompoundDebrisNum - 1);
    ASSERT_EQ(g.ui.Click(CARDS + "Car3/ClickRange"), "");
    EXPECT_EQ(g.progress().GetBoughtCar(3), nullptr);
    EXPECT_EQ(g.progress().CurUseVehicle(), 1);
    EXPECT_NE(Cars().CurUseCarConfig, &third);
    EXPECT_TRUE(selection->IsVisble());
    selection->Hide();

    // Accepted, but only once the card's first second is over.
    ASSERT_TRUE(open());
    g.Seconds(0.1);
    UiOwnVehicleItem* card = selection->caritems()[1]->GetComponent<UiOwnVehicleItem>();
    ASSERT_TRUE(card);
    // Just 0.1 seconds have passed. The tap reaches the click area, so Click reports success, yet
    // nothing is bought although the fragments are complete.
    EXPECT_TRUE(card->isDelayOnclick());
    ASSERT_EQ(g.ui.Click(CARDS + "Car3/ClickRange"), "");
    EXPECT_EQ(g.progress().GetBoughtCar(3), nullptr);
    g.Seconds(1.0);
    EXPECT_FALSE(card->isDelayOnclick());
    ASSERT_EQ(g.ui.Click(CARDS + "Car3/ClickRange"), "");
    EXPECT_NE(g.progress().GetBoughtCar(3), nullptr);
    // The count was exactly the cost, so paying leaves 0.
    EXPECT_EQ(g.progress().GetCarDebrisNum(third.carDebristype), 0);
    EXPECT_EQ(g.progress().CurUseVehicle(), 3);
    EXPECT_EQ(Cars().CurUseCarConfig, &third);
    EXPECT_EQ(Cars().CurShowCarConfig, &third);
    EXPECT_FALSE(selection->IsVisble());
    EXPECT_TRUE(selection->isBackVehicleSelect);
    EXPECT_EQ(GetCarOrUpStarDialog::Instance()->route(), GetCarOrUpStarDialog::Route::GetCar);
    EXPECT_EQ(GetCarOrUpStarDialog::Instance()->curShowCarConfig, &third) << "the new-car popup shows it";
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::GetNewCarCamera);
}

TEST(RewardCards, ClickingTheCarInUseChangesNothing)
{
    GarageRun g("same-car");
    ASSERT_TRUE(g.ready);
    g.Choose(1, 1);
    VehicleSeletDialog* selection = VehicleSeletDialog::Instance();
    selection->Show();
    ASSERT_TRUE(g.Until([&] { return selection->caritems().size() == 1; }));
    // Without this wait the card would ignore the tap for being too early, and the test would pass
    // without reaching the same-car case.
    g.Seconds(1.1);
    CarConfig* inUse = Cars().CurUseCarConfig;
    ASSERT_EQ(g.ui.Click(CARDS + "Car1/ClickRange"), "");
    EXPECT_EQ(Cars().CurUseCarConfig, inUse);
    EXPECT_TRUE(g.ui.IsShown(CARDS + "Car1/StateSelected"));
    EXPECT_TRUE(selection->IsVisble());
}

// One car card goes through all the modes in turn, so each must also switch off what the one
// before it switched on: the count shown for TaskExplain has to vanish for VehicleSelectOwned.
TEST(RewardCards, CarAndCoinCardsShowWhatTheirModeShows)
{
    GarageRun g("card-modes");
    ASSERT_TRUE(g.ready);
    engine::SceneObject* car = engine::Assets::Instantiate("VehicleCardItem_S");
    ASSERT_TRUE(car);
    g.Seconds(0.1);
    UiOwnVehicleItem* item = car->GetComponent<UiOwnVehicleItem>();
    item->SetCarConfig(&Cars().GetCarInfo(2));
    struct Row
    {
        UiOwnVehicleItemType type;
        int reward;
        const char* count;
        bool countShown, button, prompt, name;
    };
    const Row rows[] = {
        {UiOwnVehicleItemType::TaskExplain, 0, "X0", true, false, false, true},
        {UiOwnVehicleItemType::VehicleSelectOwned, 0, "X0", false, true, false, true},
        {UiOwnVehicleItemType::VehicleSelectPrepareSynthetic, 0, "X0", false, true, false, false},
        {UiOwnVehicleItemType::VehicleFullSettle, 5, "X5", true, false, true, true},
    };
    for (const Row& r : rows) {
        item->ShowCardInfo(r.type, r.reward);
        const int mode = int(r.type);
        EXPECT_EQ(Shown(*car, "StateNumber"), r.countShown) << mode;
        if (r.countShown)
            EXPECT_EQ(TextAt(*car, "StateNumber/Textvalue"), r.count) << mode;
        EXPECT_EQ(Shown(*car, "ClickRange"), r.button) << mode;
        EXPECT_EQ(Shown(*car, "PromptPart"), r.prompt) << mode;
        EXPECT_EQ(Shown(*car, "StateName"), r.name) << mode;
        EXPECT_EQ(Shown(*car, "ContentPart/StateGet"), r.type == UiOwnVehicleItemType::VehicleSelectPrepareSynthetic)
            << mode;
        // TextAt reads hidden texts too, so the name is expected even in the mode that hides
        // StateName.
        EXPECT_EQ(TextAt(*car, "StateName/Text"), "Vireo") << mode;
    }
    item->ShowCard();
    EXPECT_FALSE(Shown(*car, "StateNumber"));
    EXPECT_FALSE(Shown(*car, "ClickRange"));
    EXPECT_TRUE(Shown(*car, "StateName"));

    engine::SceneObject* coin = engine::Assets::Instantiate("GoldCardItem");
    ASSERT_TRUE(coin);
    UiCoinItem* coins = coin->GetComponent<UiCoinItem>();
    EXPECT_EQ(TextAt(*coin, "StateName/Text"), "Coins");
    coins->ShowCardInfo(1250);
    EXPECT_EQ(TextAt(*coin, "StateNumber/Textvalue"), "1250");
    EXPECT_TRUE(Shown(*coin, "StateNumber"));
    EXPECT_FALSE(Shown(*coin, "TagsPart"));
    coins->ShowMoreCardInfo();
    EXPECT_FALSE(Shown(*coin, "StateNumber"));
    EXPECT_TRUE(Shown(*coin, "TagsPart"));
    coins->ShowEndlessCardInfo(40, 2005003);
    EXPECT_EQ(TextAt(*coin, "StateName/Text"), "Next");
    EXPECT_EQ(TextAt(*coin, "StateNumber/Textvalue"), "40");
    // Called without an amount, the card must drop both the number and the tag, whichever of them
    // the earlier calls left on.
    coins->ShowCardInfo();
    EXPECT_FALSE(Shown(*coin, "StateNumber"));
    EXPECT_FALSE(Shown(*coin, "TagsPart"));
}

// Bar text and fill start from the count before the reward, while the caption already judges the
// count now. With 6 fragments, 2 of them new, and a goal of 10, the card starts at 4/10 with fill
// 0.4 and says 4 to go, since 10 - 6 = 4. ShowProgress then brings the text to 6/10.
TEST(RewardCards, AFragmentCardShowsTheCountBeforeTheRewardAndFillsToTheCountNow)
{
    GarageRun g("debris");
    ASSERT_TRUE(g.ready);
    const std::string bar = "FragmentsItem/ProgressPart/";
    struct Row
    {
        const char* name;
        int car;    // 1-based; car 1 is owned, car 2 is not
        int star;   // car 1's star
        int count;  // fragments now
        int reward; // of which just granted
        const char *text, *caption;
        // True only if the goal was met before the reward, as at 20/10. When the reward itself
        // reaches it, 7/10 becoming 12/10, the mark has to wait for the fill to end.
        bool risingAtOnce;
        float oldFill;
        // Rising belongs to car 1, which can gain a star, and up to car 2, which can be built. At
        // the top star neither appears.
        bool risingAfter, upAfter; // after ShowProgress and its second
    };
    // Car 1 needs 10 fragments for its second star and has 3 stars in all; car 2 needs 30 to be built.
    const Row rows[] = {
        {"top star", 1, 3, 14, 4, "10/MAX", "MAX", false, 0.0f, false, false},
        {"goal met before", 1, 1, 25, 5, "20/10", "Ready to rise a star!", true, 1.0f, true, false},
        {"goal reached now", 1, 1, 12, 5, "7/10", "Ready to rise a star!", false, 0.7f, true, false},
        {"below the goal", 1, 1, 6, 2, "4/10", "4 fragments to go", false, 0.4f, false, false},
        {"built now", 2, 1, 30, 10, "20/30", "Ready to assemble!", false, 20.0f / 30.0f, false, true},
        {"not built", 2, 1, 5, 5, "0/30", "25 fragments to go", false, 0.0f, false, false},
    };
    CarConfig& first = Cars().GetCarInfo(1);
    for (const Row& r : rows) {
        // Set before the card is filled, because car 1's star decides its goal: 10 at star 1, MAX
        // at star 3.
        first.baseStat.carLevel = r.star;
        CarConfig& car = Cars().GetCarInfo(r.car);
        g.progress().SetCarDebrisNum(car.carDebristype, r.count);
        engine::SceneObject* card = engine::Assets::Instantiate("VehicleCardItem_Debris");
        ASSERT_TRUE(card) << r.name;
        UIDebrisItem* item = card->GetComponent<UIDebrisItem>();
        // Takes a zero-based index, while the rows count cars from 1.
        item->ShowCardInfo(r.car - 1, r.reward);
        EXPECT_EQ(TextAt(*card, bar + "TextValue"), r.text) << r.name;
        EXPECT_EQ(TextAt(*card, "PromptPart/TextPrompt"), r.caption) << r.name;
        EXPECT_EQ(TextAt(*card, "StateNumber/Textvalue"), "X" + std::to_string(r.reward)) << r.name;
        EXPECT_EQ(Shown(*card, "FragmentsItem/StateRising"), r.risingAtOnce) << r.name;
        // At 20/10 the ratio is 2, so the cap accepts a bar that stores the raw ratio as well as
        // one that stores 1. At the top star there is no goal to fill towards and the normal bar
        // is hidden.
        if (r.star < 3)
            EXPECT_FLOAT_EQ(std::min(FillAt(*card, bar + "ProgressBar/StateNormal"), 1.0f), r.oldFill) << r.name;
        else
            EXPECT_FALSE(Shown(*card, bar + "ProgressBar/StateNormal")) << r.name;
        item->ShowProgress();
        g.Seconds(0.5);
        // Halfway through the fill no new rising mark may appear. The row that was rising from the
        // start is let through.
        EXPECT_FALSE(Shown(*card, "FragmentsItem/StateRising") && !r.risingAtOnce)
            << r.name << ": before the fill ends";
        g.Seconds(0.7);
        EXPECT_EQ(Shown(*card, "FragmentsItem/StateRising"), r.risingAfter) << r.name;
        EXPECT_EQ(Shown(*card, bar + "ProgressBar/StateUp"), r.upAfter) << r.name;
        const std::string goal = r.star >= 3 ? "MAX" : std::to_string(r.car == 1 ? 10 : 30);
        EXPECT_EQ(TextAt(*card, bar + "TextValue"), std::to_string(r.count) + "/" + goal) << r.name;
        engine::Destroy(card);
    }
    // Undoes the stars the loop wrote through the config reference.
    first.baseStat.carLevel = 1;
}

TEST(RewardCards, AnUnlockCardShowsAnOwnedCarWithItsStar)
{
    GarageRun g("unlock");
    ASSERT_TRUE(g.ready);
    // The chapter unlock dialog adds the component to the garage car card; its paths, built here.
    engine::SceneObject* card = engine::SceneObject::Create("VehicleCardItem");
    // Creates the last name of the path under the parent the rest leads to: for
    // ContentPart/TitlePart/VehicleType it finds ContentPart, then TitlePart, and creates
    // VehicleType there. Parents must be added before their children, as the result of Find is not
    // checked.
    const auto add = [&](const std::string& path, bool withText, bool withImage) {
        engine::Transform* parent = &card->transform();
        std::string rest = path;
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
            parent = parent->Find(rest.substr(0, slash));
        engine::SceneObject* o = engine::SceneObject::Create(rest, parent);
        if (withText)
            o->AddComponent<engine::Text>();
        if (withImage)
            o->AddComponent<engine::Image>();
    };
    add("ContentPart", false, false);
    add("ContentPart/Vehicle", false, true);
    add("ContentPart/TitlePart", false, false);
    add("ContentPart/TitlePart/VehicleType", false, true);
    add("ContentPart/TextName", true, false);
    add("ContentPart/StateOwn", false, false);
    add("ContentPart/StateOwn/TextLevel", true, false);
    for (const char* state :
         {"ContentPart/StateNoGasoline", "ContentPart/StateLocked", "ContentPart/StateAD", "StatePitch"})
        add(state, false, false);
    // Added after the children, so they exist however early the component looks them up.
    UiUnlockItem* item = card->AddComponent<UiUnlockItem>();
    CarConfig& car = Cars().GetCarInfo(2);
    // The "Star 2" text comes from this field. The test buys nothing, and the card still shows the
    // car as owned.
    car.baseStat.carLevel = 2;
    item->SetCarConfig(&car);
    item->ShowCardInfo();
    EXPECT_EQ(TextAt(*card, "ContentPart/TextName"), "Vireo");
    EXPECT_EQ(TextAt(*card, "ContentPart/StateOwn/TextLevel"), "Star 2");
    EXPECT_TRUE(Shown(*card, "ContentPart/StateOwn"));
    for (const char* state :
         {"ContentPart/StateNoGasoline", "ContentPart/StateLocked", "ContentPart/StateAD", "StatePitch"})
        EXPECT_FALSE(Shown(*card, state)) << state;
    car.baseStat.carLevel = 1;
}

// The second GarageRun argument sets this run apart from the others, which expect English. The
// texts mean Next, Level targets, Start and Shield, and the last two can be read only after the
// tap on Next has opened the selection.
TEST(RewardCards, TheBriefingAndTheSelectionSpeakChinese)
{
    GarageRun g("chinese", 1);
    ASSERT_TRUE(g.ready);
    g.Choose(1, 1);
    TaskExplainDialog::Instance()->Show();
    ASSERT_TRUE(g.Until([] { return TaskExplainDialog::Instance()->IsVisble(); }));
    g.Seconds(0.4);
    EXPECT_EQ(g.ui.TextOf(BRIEFING + "ButtonNext/Text"), "下一步");
    EXPECT_EQ(g.ui.TextOf(BRIEFING + "ExplainPart/TargetInfoPart/TextTarget"), "关卡目标");
    ASSERT_EQ(g.ui.Click(BRIEFING + "ButtonNext"), "");
    ASSERT_TRUE(g.Until([] { return VehicleSeletDialog::Instance()->IsVisble(); }));
    EXPECT_EQ(g.ui.TextOf(SELECTION + "MiddlePart/ButtonPart/ButtonStart/Text"), "开始");
    EXPECT_EQ(g.ui.TextOf(SELECTION + "MiddlePart/AttributePart/HP/TextAttribute"), "护盾");
}
