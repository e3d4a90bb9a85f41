// The chest screen after a first clear that fills the chest bar, driven from the result flow's
// payment: the chest drops and opens, its cards are revealed last item first and coins last, one
// per tap however fast the taps come, the summary, the new-car tip and the way back; and the ways it
// must not go wrong: a bar short of full, a chest room still loading, a second payment.

#include "ChestsFixture.h"

#include "garage/ChestDialog.h"
#include "garage/SetBoxState.h"
#include "garage/SynthesisNewCarTipDialog.h"
#include "garage/UIDebrisItem.h"
#include "garage/UiCoinItem.h"
#include "garage/UiOwnVehicleItem.h"
#include "garage/VehicleInfoDialog.h"
#include "screens/LevelDailog.h"
#include "screens/SettlementDialog.h"

#include "core/progress/CarDebrisType.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace chests;

namespace {

// Level 1-1's reward row: 4 fragments of car 2 and 25 chest points; its chest (row 1): 12 fragments
// of car 2, 5 of car 4 and 1750 coins.
constexpr int CHEST_COINS = 1750;

// What the chest can change: coins and the fragments of cars 2 and 4. Comparing the three together
// lets a single check show both that the right things were paid and that nothing else among them
// moved.
struct Wallet
{
    int coins, car2, car4;
    bool operator==(const Wallet&) const = default;
};

// A game in the race scene with level 1-1 just played and the chest bar preset, plus helpers that
// read the chest screen as text. Tests then call SetSucReward to pay, PlaceRoom to supply the
// chest room and Show to open the screen; the order of the last two is itself what one test
// varies.
class ChestRun : public GameRun
{
public:
    // The default of 75 is chosen so that the level's 25 points fill the bar exactly to 100. A
    // start of 0 ends at 25 and opens no chest.
    ChestRun(int counterBefore = 75, LanguageType language = LanguageType::English) : GameRun(Scene::Race, language)
    {
        PlayLevel(1, 1);
        PlayerPrefsTools::AddChestLevel(counterBefore, true);
    }

    Wallet wallet()
    {
        return {progress()->playerData.gold, progress()->GetCarDebrisNum(car(2).carDebristype),
                progress()->GetCarDebrisNum(car(4).carDebristype)};
    }
    // What the settlement has done by the time its Next opens the chest: the room is there.
    void PlaceRoom()
    {
        // Both the room and its SetBoxState are handed to the settlement dialog, because the chest
        // screen takes them from there. Call it before Show for a room that is ready, or after
        // Show for one that arrives late.
        engine::SceneObject* room = engine::Assets::Instantiate("BoxRoom");
        ASSERT_NE(room, nullptr);
        SettlementDialog::Instance()->boxRoom = room;
        SettlementDialog::Instance()->boxState = room->GetComponentInChildren<SetBoxState>();
        ASSERT_TRUE(SettlementDialog::Instance()->boxState);
    }
    ChestDialog* chest() { return ChestDialog::Instance(); }
    // Returns an empty string when the tap was accepted and otherwise the reason it was refused,
    // so tests compare the result with "" for success.
    std::string Continue() { return Tap(*chest(), ChestDialog::PATH_CONTINUE); }
    // Also false when the reveal group or its animation is missing, so it does not prove by itself
    // that a card is on show. NextCard therefore asks Revealed as well.
    bool Popping()
    {
        engine::SceneObject* group = ui.Find(PathIn(*chest(), ChestDialog::PATH_REVEAL));
        engine::Animation* clip = group ? group->GetComponent<engine::Animation>() : nullptr;
        return clip && clip->IsPlaying(ChestDialog::ANIM_NAME_PPIN);
    }
    // The card on show: "coins N" or "car ID XN"; empty when none is.
    std::string Revealed()
    {
        // Cards that are destroyed, inactive or of another name are passed over, and the first one
        // left is the answer. Fragment and coin cards share one name, so the debris component is
        // what tells them apart.
        for (const engine::Ref<engine::SceneObject>& ref : chest()->revealCards()) {
            engine::SceneObject* card = ref.get();
            if (!card || !card->activeSelf() || card->name != ChestDialog::Vehicle_ITEM)
                continue;
            if (UIDebrisItem* debris = card->GetComponent<UIDebrisItem>())
                return "car " + std::to_string(debris->carConfig()->carId) + " " + Count(*card);
            return "coins " + Count(*card);
        }
        return "";
    }
    // Keeps the order in which the screen holds its cards, because the tests check that order too.
    // A card without UiOwnVehicleItem is read as coins.
    std::vector<std::string> Summary()
    {
        std::vector<std::string> out;
        for (const engine::Ref<engine::SceneObject>& ref : chest()->summaryCards()) {
            engine::SceneObject* card = ref.get();
            const std::string count = Count(*card);
            if (UiOwnVehicleItem* item = card->GetComponent<UiOwnVehicleItem>())
                out.push_back("car " + std::to_string(item->carConfig()->carId) + " " + count);
            else
                out.push_back("coins " + count);
        }
        return out;
    }
    // A card's count row (the cards share their names, so not by path).
    static std::string Count(engine::SceneObject& card)
    {
        // A missing row or text gives an empty string, so a badly built card shows up as a
        // readable mismatch such as "coins " instead of a crash.
        engine::Transform* row = card.transform().Find("StateNumber/Textvalue");
        engine::Text* text = row ? row->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    bool SummaryShown() { return ui.IsShown(PathIn(*chest(), ChestDialog::PATH_SUMMARY)); }
    // Until a card has popped in whole.
    std::string NextCard()
    {
        // Waiting for the pop to end matters because taps during it are ignored. If the wait runs
        // out, the failure is recorded and the card on show, if any, is still returned for the
        // caller's comparison.
        EXPECT_TRUE(rt.RunUntil([&] { return !Revealed().empty() && !Popping(); }, 600));
        return Revealed();
    }
    bool InGarage() { return rt.runtime().scenes().ActiveSceneName() == "Garage"; }
};

} // namespace

TEST(Chest, RevealsTheLastItemFirstAndTheCoinsLastThenTheSummaryAndPaysNothing)
{
    ChestRun run;
    const Wallet before = run.wallet();
    run.progress()->SetSucReward();
    // Taken after the payment and before the screen opens. The comparison at the end of the test
    // is against this wallet, so anything the screen itself granted would be seen.
    const Wallet paid = run.wallet();
    EXPECT_EQ(paid, (Wallet{before.coins + CHEST_COINS, before.car2 + 4 + 12, before.car4 + 5}))
        << "the result flow pays the level's fragments and the chest";
    run.PlaceRoom();
    // A Ref turns false once its object is destroyed, so it can still be asked after the scene
    // change, when a plain pointer would dangle.
    engine::Ref<engine::SceneObject> room = SettlementDialog::Instance()->boxRoom;

    run.chest()->Show();
    ASSERT_TRUE(run.chest()->IsVisble());
    EXPECT_EQ(run.TextOf(*run.chest(), ChestDialog::PATH_BAR_TEXT), "100/100");
    EXPECT_EQ(run.Continue(), "'" + run.PathIn(*run.chest(), ChestDialog::PATH_CONTINUE) + "' is not interactable")
        << "no tap while the chest drops";
    run.Seconds(0.2);
    EXPECT_TRUE(SettlementDialog::Instance()->boxState->boxAnim->IsPlaying(SetBoxState::ANIM_NAME_BOXIN));

    // The chest row lists car 2 and then car 4, so revealing from the end brings car 4 up first.
    EXPECT_EQ(run.NextCard(), "car 4 X5") << "the last chest item first, without a tap";
    EXPECT_TRUE(run.rt.log().Contains("on show progress bar", engine::LogLevel::Info));
    // The card's bar counts up from before the chest to now once it has popped in.
    run.Seconds(1.2);
    // The bar must stop at the stored total, which already includes the 5 fragments from this
    // chest. Adding them again on top would show 5 too many.
    EXPECT_EQ(
        run.ui.TextOf(run.PathIn(*run.chest(), std::string(ChestDialog::PATH_REVEAL_CARDS) +
                                                   "/VehicleCardItem_Debris/FragmentsItem/ProgressPart/TextValue")),
        std::to_string(paid.car4) + "/50");
    EXPECT_EQ(run.Continue(), "");
    EXPECT_EQ(run.NextCard(), "car 2 X12");
    EXPECT_EQ(run.Continue(), "");
    EXPECT_EQ(run.NextCard(), "coins 1750");
    EXPECT_FALSE(run.SummaryShown());
    EXPECT_EQ(run.Continue(), "");
    // The third tap starts the summary, but its cards need not all be there in the same frame, so
    // the test waits for the third one before reading them.
    EXPECT_TRUE(run.rt.RunUntil([&] { return run.Summary().size() == 3; }, 60));
    EXPECT_TRUE(run.SummaryShown());
    EXPECT_EQ(run.Summary(), (std::vector<std::string>{"car 2 X12", "car 4 X5", "coins 1750"}))
        << "fragments first, coins last";
    EXPECT_EQ(run.TextOf(*run.chest(), ChestDialog::PATH_SUMMARY_TITLE), "Rewards");

    // The leaving tap is accepted only once the screen has reached STEP_LEAVE, which takes a
    // moment after the summary has appeared.
    run.Seconds(0.6);
    EXPECT_EQ(run.chest()->btnClickNum(), ChestDialog::STEP_LEAVE);
    EXPECT_EQ(run.Continue(), "");
    // Leaving changes the scene, and that completes over the following frames, not within the tap.
    run.rt.Step(3);
    EXPECT_FALSE(run.chest()->IsVisble());
    EXPECT_TRUE(run.InGarage());
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble()) << "back as after an ordinary win";
    EXPECT_FALSE(room) << "the chest room goes with the screen";
    EXPECT_EQ(run.wallet(), paid) << "the chest screen grants nothing";
    // The full bar was spent: 75 + 25 makes 100, and nothing is left over in either reading of the
    // counter.
    EXPECT_EQ(PlayerPrefsTools::GetChestLevel(), 0);
    EXPECT_EQ(PlayerPrefsTools::GetChestLevel(true), 0);
}

TEST(Chest, FastTapsRevealEveryCardInTurn)
{
    ChestRun run;
    run.progress()->SetSucReward();
    run.PlaceRoom();
    run.chest()->Show();
    std::vector<std::string> seen;
    // Taps without waiting for any card. The limit of 400 rounds ends the loop if the summary
    // never comes, and the check after it then fails.
    for (int i = 0; i < 400 && !run.SummaryShown(); ++i) {
        if (!run.Continue().empty()) // refused while the chest drops; then every other frame
            run.rt.Step();
        const std::string card = run.Revealed();
        // A card is noted only when it differs from the last one noted, since the same card is
        // seen in many rounds. A skipped card would be missing from the list and one shown out of
        // turn would stand in the wrong place.
        if (!card.empty() && (seen.empty() || seen.back() != card))
            seen.push_back(card);
    }
    EXPECT_TRUE(run.SummaryShown());
    EXPECT_EQ(seen, (std::vector<std::string>{"car 4 X5", "car 2 X12", "coins 1750"}));
    EXPECT_TRUE(run.rt.log().Contains("OpenBox", engine::LogLevel::Info)) << "the taps during a pop were ignored";
}

TEST(Chest, ABarShortOfFullLeavesAtOnceAndStillTakesTheRoomAway)
{
    ChestRun run(0); // 25 points of 100 after this clear
    const Wallet before = run.wallet();
    run.progress()->SetSucReward();
    run.PlaceRoom();
    engine::Ref<engine::SceneObject> room = SettlementDialog::Instance()->boxRoom;
    run.chest()->Show();
    EXPECT_FALSE(run.chest()->IsVisble()) << "the hide asked for while showing has taken effect";
    run.rt.Step(3);
    EXPECT_FALSE(room);
    EXPECT_TRUE(run.InGarage());
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
    EXPECT_EQ(run.wallet(), (Wallet{before.coins, before.car2 + 4, before.car4})) << "no chest paid";
    // A bar that is not full keeps its points for the next level: 0 + 25 stays stored.
    EXPECT_EQ(PlayerPrefsTools::GetChestLevel(), 25);
}

TEST(Chest, ARoomStillLoadingDropsTheChestWhenItArrives)
{
    ChestRun run;
    run.progress()->SetSucReward();
    // Shown before PlaceRoom, the reverse of the other tests, so the settlement dialog has no room
    // to give yet.
    run.chest()->Show();
    EXPECT_TRUE(run.chest()->waitingForRoom());
    EXPECT_TRUE(run.rt.log().Contains("chest room has not arrived", engine::LogLevel::Warning));
    run.Seconds(0.3);
    // Show is not called again: the waiting screen has to notice the room by itself within the
    // next frames.
    run.PlaceRoom();
    run.rt.Step(2);
    EXPECT_FALSE(run.chest()->waitingForRoom());
    EXPECT_TRUE(SettlementDialog::Instance()->boxState->boxAnim->IsPlaying(SetBoxState::ANIM_NAME_BOXIN));
    EXPECT_EQ(run.NextCard(), "car 4 X5");
    // A late room is an expected situation, so it may log a warning but no error.
    EXPECT_EQ(run.rt.log().Count(engine::LogLevel::Error), 0u);
}

namespace {

// Through the summary, until the tip has had its time.
void ToTheSummary(ChestRun& run)
{
    // Pays, opens the chest and taps once for each of its three cards, the third tap leading to
    // the summary. Waiting for each card to pop in whole keeps every tap from falling into an
    // animation, where it would be ignored.
    run.progress()->SetSucReward();
    run.PlaceRoom();
    run.chest()->Show();
    for (int card = 0; card < 3; ++card) {
        run.NextCard();
        EXPECT_EQ(run.Continue(), "");
    }
    run.Seconds(0.55);
}

} // namespace

TEST(Chest, TheNewCarTipOpensWhenACarCanBeAssembledAndItsBackLetsTheNextTapLeave)
{
    ChestRun run;
    CarConfig& ready = run.car(3);
    // Car 3 gets exactly the number of fragments its assembly needs. The level and the chest pay
    // only cars 2, 4 and coins, so the tip can have no other reason to choose it.
    run.progress()->SetCarDebrisNum(ready.carDebristype, ready.CompoundDebrisNum);
    ToTheSummary(run);
    SynthesisNewCarTipDialog* tip = SynthesisNewCarTipDialog::Instance();
    ASSERT_TRUE(tip->IsVisble());
    EXPECT_EQ(tip->carConfig(), &ready);
    EXPECT_EQ(run.progress()->backVehicleInfoCarConfig, &ready);
    EXPECT_EQ(run.TextOf(*tip, SynthesisNewCarTipDialog::PATH_TITLE), "A new car is ready!");
    run.Seconds(0.55);
    // The tip does not hold up the steps of the chest screen underneath, which reaches its last
    // step while the tip is still open.
    EXPECT_EQ(run.chest()->btnClickNum(), ChestDialog::STEP_LEAVE) << "the leaving tap is accepted, tip or not";

    EXPECT_EQ(run.Tap(*tip, SynthesisNewCarTipDialog::PATH_BACK), "");
    EXPECT_FALSE(tip->IsVisble());
    EXPECT_TRUE(run.chest()->IsVisble()) << "the chest screen waits for its tap";
    EXPECT_EQ(run.Continue(), "");
    run.rt.Step(3);
    EXPECT_TRUE(run.InGarage());
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
}

TEST(Chest, TheTipsGoLeavesForTheDetailOfTheTipsCarEvenWhileTheTutorialHoldsTheChest)
{
    ChestRun run;
    // Set before the summary is reached, because that is when the screen decides whether to open
    // the tip by itself.
    PlayerPrefsTools::SetIsAgainSynthesisVehicleTutorial(true);
    ToTheSummary(run);
    EXPECT_FALSE(SynthesisNewCarTipDialog::Instance()->IsVisble()) << "the tutorial's dialogue opens the tip";
    // The answer to this tap is left unchecked, since what counts is that the screen is still
    // there a second later.
    run.Continue();
    run.Seconds(1.0);
    EXPECT_TRUE(run.chest()->IsVisble()) << "no tap leaves while the tutorial holds the chest";
    // The tutorial's dialogue passes the catalogue's second car.
    SynthesisNewCarTipDialog::Instance()->OnShow(&run.car(2));
    run.rt.Step();
    EXPECT_EQ(run.Tap(*SynthesisNewCarTipDialog::Instance(), SynthesisNewCarTipDialog::PATH_GO), "");
    run.rt.Step(3);
    EXPECT_TRUE(run.InGarage());
    EXPECT_TRUE(VehicleInfoDialog::Instance()->IsVisble());
    // The garage must show the car that was passed to OnShow, compared by address with the
    // catalogue's own entry.
    EXPECT_EQ(run.cars()->CurShowCarConfig, &run.car(2));
    // Go leads to the car's detail in place of the level list, which is where the ordinary way out
    // ends.
    EXPECT_FALSE(LevelDailog::Instance()->IsVisble());
}

TEST(Chest, TheTipNamesTheLastCarOfTheCatalogueThatCanBeAssembledAndNeverTheFirst)
{
    struct Row
    {
        const char* name;
        std::vector<int> ready; // cars holding their assembly fragments
        std::vector<int> owned;
        int tip; // 0: none
    };
    // The catalogue is searched for cars that hold enough fragments and are not owned, and the
    // last match wins: with 2 and 5 ready the tip is 5, but once 5 is owned it falls back to 2.
    // Car 1 is left out even when it is ready.
    const Row rows[] = {
        {"none ready", {}, {}, 0},
        {"only the first car", {1}, {}, 0},
        {"car 2", {2}, {}, 2},
        {"car 2, owned", {2}, {2}, 0},
        {"cars 2 and 5: the later one", {2, 5}, {}, 5},
        {"car 5 owned, car 2 not", {2, 5}, {5}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts a game of its own, and no chest is opened, because the choice depends on
        // progress alone.
        GameRun run(Scene::Race);
        // Cars are bought before the fragments are set, so an owned car still holds its full
        // assembly number. The row for an owned car 2 thus tests ownership and not a lack of
        // fragments.
        for (int id : row.owned)
            run.progress()->Buy(run.car(id));
        for (int id : row.ready)
            run.progress()->SetCarDebrisNum(run.car(id).carDebristype, run.car(id).CompoundDebrisNum);
        ChestDialog* chest = ChestDialog::Instance();
        EXPECT_EQ(chest->IsSynthesisNewCarTipShow(), row.tip != 0);
        // The answer and the car must agree: a row without a tip expects false together with a
        // null car.
        EXPECT_EQ(chest->synthesisTipCarConfig(), row.tip ? &run.car(row.tip) : nullptr);
    }
}

TEST(Chest, ReadsInChinese)
{
    ChestRun run(75, LanguageType::Chinese);
    ToTheSummary(run);
    EXPECT_EQ(run.TextOf(*run.chest(), ChestDialog::PATH_SUMMARY_TITLE), "获得奖励");
    // These strings are put together by the fixture from car ids and counts, so they are the same
    // in both languages. Only the title comes from the translated texts.
    EXPECT_EQ(run.Summary(), (std::vector<std::string>{"car 2 X12", "car 4 X5", "coins 1750"}));
}
