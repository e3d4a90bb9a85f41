// The offer and help screens tapped through the UI driver in the garage scene: the upgrade prompt
// and its switch, the trial offer's stars and its missing car, the gift panel's cuts, first second
// and grant, the video car's last video and its stack, the shop card's draw, and the resource tips.

#include "OffersFixture.h"

#include "garage/AdFragmentsItem.h"
#include "garage/CoiTipGetDialog.h"
#include "garage/GarageCameraManager.h"
#include "garage/GetCarOrUpStarDialog.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "garage/ResourcesNotEnoughTipdialog.h"
#include "garage/UIAdVehicleItem.h"
#include "garage/UIUpGradeDialog.h"
#include "garage/VehicleInfoDialog.h"
#include "garage/VidieoVehicleDialog.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "screens/TrialVehicleDialog.h"
#include "screens/VehicleSeletDialog.h"
#include "screens/VehicleUpgradePromptDialog.h"

#include "core/config/LanguageManager.h"
#include "core/config/LevelPassData.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/SaveFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace offerstest;

namespace {

// File times count in steps of 100 nanoseconds, ten million to the second.
constexpr std::int64_t TICKS_PER_HOUR = 3600LL * 10000000LL;

// For tests that compare labels with English wording written out in the test.
void English()
{
    LanguageManager::Instance()->ChangeLanguageType(LanguageType::English);
}

} // namespace

// ---- the upgrade prompt ----

TEST(UpgradePrompt, ShowsThePowersAndRaceAnywaySpendsOneOilForADoubleTap)
{
    Garage g;
    // Set before the prompt opens, since the recommended power it shows is the one of the current
    // level.
    LevelPassData::Instance()->SetCurLevel(g.progress()->GetLevel(1, 3));
    g.progress()->playerData.energy = 0;
    // Opened first so that the prompt has the car selection beneath it, which race anyway must
    // close as well.
    VehicleSeletDialog::Instance()->Show();
    g.Open<VehicleUpgradePromptDialog>();
    using P = VehicleUpgradePromptDialog;
    EXPECT_EQ(g.TextOf<P>(std::string(P::PATH_CONTINUE) + "/Text"), "Race anyway");
    // The recommended power is cut to a whole number for display, so the expected text is cut the
    // same way.
    EXPECT_EQ(g.TextOf<P>(P::PATH_RECOMMEND_VALUE),
              std::to_string(int(LevelPassData::Instance()->curLevel().recomemendForce)));
    EXPECT_FALSE(g.TextOf<P>(P::PATH_CURRENT_VALUE).empty());

    // Two fingers on race anyway in the same frames.
    int frames = 0;
    // Only queues the click and reports how many frames it takes. The second click is queued
    // before a frame has run, so both go through together in the step below.
    ASSERT_EQ(g.ui.ScheduleClick(g.Path<P>(P::PATH_CONTINUE), &frames), "");
    ASSERT_EQ(g.ui.ScheduleClick(g.Path<P>(P::PATH_CONTINUE)), "");
    g.rt.Step(frames + 5);
    // From 0 one charge leads to -1, and a second one would show as -2.
    EXPECT_EQ(g.progress()->playerData.energy, -1) << "no oil and no video: the race runs the oil below zero, once";
    EXPECT_FALSE(VehicleSeletDialog::Instance()->IsVisble());
    EXPECT_EQ(g.scene(), LevelPassData::Instance()->curLevel().sceneName());
}

TEST(UpgradePrompt, BackLeavesTheSelectionAndUpgradeOpensTheUpgradeScreenForTheCarInUse)
{
    using P = VehicleUpgradePromptDialog;
    {
        // Each half has its own garage, so what the first button did cannot help the second.
        Garage g;
        VehicleSeletDialog::Instance()->Show();
        g.Open<P>();
        EXPECT_EQ(g.Tap<P>(P::PATH_BACK), "");
        EXPECT_FALSE(P::Instance()->IsVisble());
        EXPECT_TRUE(VehicleSeletDialog::Instance()->IsVisble());
    }
    {
        Garage g;
        g.progress()->SetCurUseVehicle(1);
        GarageCameraManager* director = GarageCameraManager::instance();
        ASSERT_NE(director, nullptr);
        // Starts from a framing without the black backdrop; only then does finding it switched on
        // later prove that the upgrade button turned the camera.
        GameConfig::CameraState = GarageCameraState::CarSelectCamera;
        director->ShowCamera();
        ASSERT_FALSE(director->Black->activeSelf());
        VehicleSeletDialog::Instance()->Show();
        g.Open<P>();
        EXPECT_EQ(g.Tap<P>(P::PATH_UPGRADE), "");
        // The camera turns to the upgrade framing, as from the selection's own upgrade button.
        EXPECT_EQ(GameConfig::CameraState, GarageCameraState::AnimationCamera);
        EXPECT_TRUE(director->Black->activeSelf());
        EXPECT_FALSE(P::Instance()->IsVisble());
        EXPECT_FALSE(VehicleSeletDialog::Instance()->IsVisble());
        EXPECT_TRUE(UIUpGradeDialog::Instance()->IsVisble());
        // The upgrade screen has to know that it was opened from the prompt, as its way back
        // depends on this.
        EXPECT_EQ(UIUpGradeDialog::Instance()->dialogBackType(), UIUpGradeDialogBackType::backVehicleUpgradePrompt);
        // Compares addresses: the screen must work on the garage's own entry of car 1.
        EXPECT_EQ(g.cars()->CurShowCarConfig, &g.car(1));
    }
}

TEST(UpgradePrompt, TheSwitchTogglesAndSurvivesARestart)
{
    using P = VehicleUpgradePromptDialog;
    // The process id in the folder name keeps test runs at the same time apart, and the folder is
    // emptied before and removed after.
    const auto file = std::filesystem::temp_directory_path() /
                      ("nitro-prompt-" + std::to_string(::getpid()) + "/" + engine::SaveFolder::STORE_FILE);
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    {
        // Backed by a real file, so that a second garage can read what this one leaves behind.
        Garage g(engine::FileStore::OpenForGame(file));
        g.Open<P>();
        EXPECT_FALSE(g.Shown<P>(P::PATH_TICK));
        // Tapped twice, then once more: an odd number of taps leaves the prompt off. A switch that
        // could only turn off would fail after the second tap.
        EXPECT_EQ(g.Tap<P>(P::PATH_NO_PROMPT), "");
        EXPECT_EQ(g.Tap<P>(P::PATH_NO_PROMPT), "");
        EXPECT_FALSE(P::IsSwitchedOff()) << "twice is back on";
        EXPECT_FALSE(g.Shown<P>(P::PATH_TICK));
        EXPECT_EQ(g.Tap<P>(P::PATH_NO_PROMPT), "");
        EXPECT_TRUE(P::IsSwitchedOff());
        EXPECT_TRUE(g.Shown<P>(P::PATH_TICK));
        EXPECT_TRUE(P::Instance()->IsVisble()) << "the prompt stays open";
        g.rt.runtime().store().Save(); // what the game does when it ends
    }
    {
        // The first garage has ended with its block, so the switch can only come from the file.
        Garage again(engine::FileStore::OpenForGame(file));
        EXPECT_TRUE(P::IsSwitchedOff());
    }
    std::filesystem::remove_all(file.parent_path());
}

// ---- the trial offer ----

TEST(TrialOffer, ShowsTheTopStarsOnceAndWithoutACarOnlyGivingUpWorks)
{
    {
        Garage g;
        English();
        // Chooses the car on trial, which TrialVehicleConfig then points to. The offer reads it
        // when it opens, so this must come first.
        ASSERT_TRUE(g.progress()->CarNextConfig());
        const CarConfig* trial = g.cars()->TrialVehicleConfig;
        g.Open<TrialVehicleDialog>();
        // The stars need some frames to appear, so the wait grows with the number of stars and
        // adds three to spare.
        g.rt.Step(int(trial->carCeilings.size()) + 3);
        using T = TrialVehicleDialog;
        EXPECT_EQ(g.TextOf<T>(T::PATH_CAR_NAME), LanguageManager::Instance()->GetValue(trial->CarNameId));
        EXPECT_EQ(g.TextOf<T>(T::PATH_CAR_LEVEL), "D");
        ASSERT_EQ(T::Instance()->starRow().stars().size(), trial->carCeilings.size());
        for (const auto& star : T::Instance()->starRow().stars())
            EXPECT_TRUE(star->transform().Find("ImageStar1")->gameObject().activeSelf());
        T::Instance()->Hide();
        T::Instance()->Show();
        g.rt.Step(int(trial->carCeilings.size()) + 3);
        EXPECT_EQ(T::Instance()->starRow().stars().size(), trial->carCeilings.size()) << "replaced, not added";
        // Counts the objects below the row too, since stars of the first showing could be dropped
        // from the list and still stand on the screen.
        EXPECT_EQ(T::Instance()->PanelTran()->Find(T::PATH_STARS)->childCount(), trial->carCeilings.size());
    }
    {
        // No car is chosen for trial here, which is what the offer has to cope with.
        Garage g;
        LevelPassData::Instance()->SetCurLevel(g.progress()->GetLevel(1, 1));
        const int oil = g.progress()->playerData.energy;
        g.Open<TrialVehicleDialog>();
        // Some text in the result means that the press was refused.
        EXPECT_NE(g.Tap<TrialVehicleDialog>(TrialVehicleDialog::PATH_VIDEO), "")
            << "no trial car: nothing to watch for";
        EXPECT_TRUE(g.rt.log().Contains("shown without a trial car", engine::LogLevel::Error));
        EXPECT_EQ(g.Tap<TrialVehicleDialog>(TrialVehicleDialog::PATH_GIVE_UP), "");
        // Giving up goes on to the race with the player's own car: it costs the usual one oil, and
        // the trial flag stays off.
        EXPECT_EQ(g.progress()->playerData.energy, oil - 1);
        EXPECT_FALSE(g.progress()->isTrailCar);
    }
}

// ---- the gift car panel ----

TEST(GiftPanel, BackWaitsASecondAndThreeVideosTakeEighteenHoursOff)
{
    Garage g;
    English();
    g.progress()->SetNowVideoCarGiftTime(3);
    // Thirty-six hours to go and three videos of six hours each leave 36 - 18 = 18 hours.
    g.progress()->SetGtrGiftTime(g.rt.runtime().clock().UtcFileTime() + 36 * TICKS_PER_HOUR);
    g.Open<GiveVehiclePanel>();
    using G = GiveVehiclePanel;
    EXPECT_NE(g.Tap<G>(G::PATH_BACK), "") << "not in the first second";
    // Passes the first second, in which the back button does not yet answer.
    g.rt.RunFor(G::LOADING_TIME);
    EXPECT_EQ(g.TextOf<G>(G::PATH_BTN_TEXT), "Cut 6 hours");
    for (int video = 1; video <= 3; ++video) {
        ASSERT_EQ(g.Tap<G>(G::PATH_VIDEO), "") << video;
        g.rt.Step(4);
        // Checked after each video, so one that counted double or not at all is caught at its own
        // turn.
        EXPECT_EQ(PlayerPrefsTools::VideoCarCutTimeNum(), video);
    }
    EXPECT_EQ(g.progress()->NowVideoCarGiftTime(), 0);
    EXPECT_FALSE(g.Shown<G>(G::PATH_VIDEO)) << "no videos left";
    // A few moments have passed, so just under 18 hours remain and the hours read 17. Only the
    // first 25 characters are compared, as the minutes and seconds depend on how long the test
    // ran.
    EXPECT_EQ(g.TextOf<G>(G::PATH_REMAIN).substr(0, 25), "Sponsor car arrives in 17");
    EXPECT_EQ(g.Tap<G>(G::PATH_BACK), "");
    EXPECT_TRUE(MainDialog::Instance()->IsVisble());
}

TEST(GiftPanel, TheCountdownsEndGrantsTheGiftCarOnceAndClosesThePanelAndTheLobby)
{
    Garage g;
    MainDialog::Instance()->Show();
    // Two seconds in file time, so the time runs out while the panel is open.
    g.progress()->SetGtrGiftTime(g.rt.runtime().clock().UtcFileTime() + 2 * 10000000LL);
    g.Open<GiveVehiclePanel>();
    int grants = 0;
    // Counts the reports, because a second grant of a car already owned would not show in the list
    // of cars.
    g.progress()->onGetGtr.Subscribe([&] { ++grants; });
    g.rt.RunFor(3.0);
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(PlayerPrefsTools::IsVehicleGiftEnd());
    EXPECT_NE(g.progress()->GetBoughtCar(5), nullptr);
    EXPECT_FALSE(GiveVehiclePanel::Instance()->IsVisble());
    EXPECT_FALSE(MainDialog::Instance()->IsVisble());
    EXPECT_TRUE(GetCarOrUpStarDialog::Instance()->IsVisble());
    EXPECT_EQ(GetCarOrUpStarDialog::Instance()->curShowCarConfig, &g.car(5));
    // The due time still lies in the past when the panel opens again; the mark that the gift is
    // over must prevent another grant.
    g.Open<GiveVehiclePanel>();
    g.rt.RunFor(1.0);
    EXPECT_EQ(grants, 1) << "granted once";
}

TEST(GiftPanel, WithoutADueTimeTheCountdownStartsInsteadOfStandingStill)
{
    Garage g;
    English();
    // A profile without a stored due time. The panel has to set one itself, or the countdown would
    // have nothing to count towards.
    ProgressStore::Store().DeleteKey(ProgressStore::FileTimeKey("CarGiftTimeGTR"));
    g.Open<GiveVehiclePanel>();
    g.rt.Step(2);
    // The new countdown starts at six hours and has lost its first moments after two frames.
    EXPECT_EQ(g.TextOf<GiveVehiclePanel>(GiveVehiclePanel::PATH_REMAIN), "Sponsor car arrives in 05 : 59 : 59");
    EXPECT_TRUE(ProgressStore::Store().HasKey(ProgressStore::FileTimeKey("CarGiftTimeGTR"))) << "an exact stamp";
    EXPECT_FALSE(ProgressStore::Store().HasKey("CarGiftTimeGTR")) << "no rounded float beside it";
    // Moves the clock alone, which saves running six hours of frames; the next frames find the
    // time past due.
    g.rt.runtime().clock().Advance(6 * 3600.0);
    g.rt.Step(2);
    EXPECT_TRUE(PlayerPrefsTools::IsVehicleGiftEnd()) << "six hours later the car is given";
}

// ---- the video car ----

TEST(VideoCar, TheLastVideoGivesTheCarAndMovesTheOfferOnPastDuplicates)
{
    Garage g;
    MainDialog::Instance()->Show();
    CarConfig& kestrel = g.car(3); // three videos, four star levels
    CarConfig& dune = g.car(6);
    // Both cars stand in the stack twice. Once car 3 is won, both of its entries must go, which
    // leaves car 6 twice and puts it on offer.
    g.progress()->videoCarStack = {&dune, &kestrel, &dune, &kestrel};
    g.cars()->CurUnlockCarConfig = &kestrel;
    // The lobby's small teaser for the same car, there to check that its bar moves with the
    // panel's videos.
    engine::SceneObject* teaser = engine::Assets::Instantiate("ADVehiclePanel", MainDialog::Instance()->PanelTran());
    g.rt.Step(2);
    VidieoVehicleDialog::Instance()->ShowInfo();
    g.rt.Step(int(kestrel.carCeilings.size()) + 3);
    using V = VidieoVehicleDialog;
    EXPECT_EQ(V::Instance()->starRow().stars().size(), kestrel.carCeilings.size());
    for (int video = 1; video <= 2; ++video) {
        ASSERT_EQ(g.Tap<V>(V::PATH_VIDEO), "");
        g.rt.Step(4);
        EXPECT_EQ(g.TextOf<V>(V::PATH_COUNT), std::to_string(video) + "/3");
        // One video of three fills a third of the bar, two fill two thirds, in step with the
        // panel's own count.
        EXPECT_NEAR(g.ui.FillOf(teaser->transform().Path() + "/" + UIAdVehicleItem::PATH_BAR), video / 3.0f, 1e-5);
    }
    ASSERT_EQ(g.Tap<V>(V::PATH_VIDEO), "");
    g.rt.Step(4);
    EXPECT_NE(g.progress()->GetBoughtCar(3), nullptr);
    EXPECT_FALSE(V::Instance()->IsVisble());
    // The lobby closes along with the panel and makes room for the screen that presents the car.
    EXPECT_FALSE(MainDialog::Instance()->IsVisble());
    EXPECT_TRUE(GetCarOrUpStarDialog::Instance()->IsVisble());
    EXPECT_EQ(GetCarOrUpStarDialog::Instance()->curShowCarConfig, &kestrel);
    EXPECT_EQ(g.progress()->videoCarStack, (std::vector<CarConfig*>{&dune, &dune}));
    EXPECT_EQ(g.cars()->CurUnlockCarConfig, &dune);
    // The mark that an offer is due must be gone with the car, or the offer would come up again.
    EXPECT_FALSE(PlayerPrefsTools::IsVideoCarShow());
}

TEST(VideoCar, WithNothingOnOfferThePanelStaysClosedAndTheLastCarEmptiesTheOffer)
{
    {
        Garage g;
        // Without a car on offer the panel has nothing to show: it must log the error and stay
        // closed.
        g.cars()->CurUnlockCarConfig = nullptr;
        VidieoVehicleDialog::Instance()->ShowInfo();
        g.rt.Step(2);
        EXPECT_FALSE(VidieoVehicleDialog::Instance()->IsVisble());
        EXPECT_TRUE(g.rt.log().Contains("no video car is on offer", engine::LogLevel::Error));
    }
    {
        Garage g;
        CarConfig& kestrel = g.car(3);
        // Stops one short of the number needed, so the single tap below is the last video: two of
        // three for this car.
        for (int i = 0; i < kestrel.VideoTimeGet - 1; ++i)
            PlayerPrefsTools::AddVideoCarTime(kestrel);
        g.progress()->videoCarStack.clear(); // offered, but the stack lost it
        g.cars()->CurUnlockCarConfig = &kestrel;
        VidieoVehicleDialog::Instance()->ShowInfo();
        g.rt.Step(2);
        ASSERT_EQ(g.Tap<VidieoVehicleDialog>(VidieoVehicleDialog::PATH_VIDEO), "");
        g.rt.Step(4);
        EXPECT_NE(g.progress()->GetBoughtCar(3), nullptr);
        // With an empty stack there is no next car, so the offer ends as null instead of keeping
        // the car just won.
        EXPECT_EQ(g.cars()->CurUnlockCarConfig, nullptr);
    }
}

TEST(VideoCar, BackClearsTheDueMark)
{
    Garage g;
    // Set by hand, so that finding it cleared is the work of the back button.
    PlayerPrefsTools::SetIsVideoCarShow(1);
    g.cars()->CurUnlockCarConfig = &g.car(3);
    VidieoVehicleDialog::Instance()->ShowInfo();
    g.rt.Step(2);
    EXPECT_EQ(g.Tap<VidieoVehicleDialog>(VidieoVehicleDialog::PATH_BACK), "");
    EXPECT_FALSE(PlayerPrefsTools::IsVideoCarShow());
}

// ---- the shop cards ----

TEST(AdFragments, TheDrawGivesTwoToFiveAndAveragesThreePointOne)
{
    // The number given for each draw from 0 to 9. One 5, two 4s, three 2s and four 3s add up to 5
    // + 8 + 6 + 12 = 31, an average of 3.1 when the draws are equally likely.
    const int expected[] = {5, 4, 4, 2, 2, 2, 3, 3, 3, 3};
    int sum = 0;
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(AdFragmentsItem::GetRandomVehicleCardNum(r), expected[r]) << r;
        sum += AdFragmentsItem::GetRandomVehicleCardNum(r);
    }
    EXPECT_EQ(sum, 31);
    // A draw outside 0 to 9 gives no fragments, at both ends.
    EXPECT_EQ(AdFragmentsItem::GetRandomVehicleCardNum(10), 0);
    EXPECT_EQ(AdFragmentsItem::GetRandomVehicleCardNum(-1), 0);
}

TEST(AdFragments, ACardOfACarNotOwnedHasNoTapAreaAndNoBadge)
{
    Garage g;
    if (!g.progress()->GetBoughtCar(1))
        g.progress()->Buy(g.car(1));
    // The second half of the loop relies on car 4 not being owned, so the test stops here if it
    // is.
    ASSERT_EQ(g.progress()->GetBoughtCar(4), nullptr);
    MainDialog::Instance()->Show();
    engine::SceneObject* card = engine::Assets::Instantiate("ShopCardItem", MainDialog::Instance()->PanelTran());
    AdFragmentsItem* item = card->GetComponent<AdFragmentsItem>();
    ASSERT_NE(item, nullptr);
    // One card serves both cars, the owned one first, so the tap area and badge that car 1
    // switched on must be switched off again for car 4.
    for (int carId : {1, 4}) {
        SCOPED_TRACE(carId);
        item->carConfig = &g.car(carId);
        item->ShowCardInfo();
        g.rt.Step(2);
        const bool owned = g.progress()->GetBoughtCar(carId) != nullptr;
        const std::string path = card->transform().Path() + "/";
        EXPECT_EQ(g.ui.IsShown(path + AdFragmentsItem::PATH_TAP), owned);
        EXPECT_EQ(g.ui.IsShown(path + "ButtonAD"), owned);
    }
}

// ---- the resource tips ----

TEST(ResourceTips, TheCoinsTipByFrontierAndFreeVideosLeftAndTheFragmentsTip)
{
    // The lobby's endless game opens by progress and the video by what is left today, so the tip
    // can show either button, both, or one of them with another message.
    struct Case
    {
        const char* name;
        int chapter, level; // the frontier
        int freeLeft;
        bool go, video;
        int message;
    };
    // Chapter 1 has 6 levels: chapter 2 level 4 is index 10, level 5 index 11.
    const Case cases[] = {
        {"index 10", 2, 4, 10, false, true, 2023004},
        {"index 11", 2, 5, 10, true, true, 2023005},
        {"no free video left today", 2, 5, 0, true, false, 2023004},
    };
    using R = ResourcesNotEnoughTipdialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garage g;
        g.progress()->playerData.lastUnlockChapter = c.chapter;
        g.progress()->playerData.lastUnlockLevel = c.level;
        // Has to be set before the tip shows, as its buttons are chosen then.
        EveryDayNeedRefrashTime::Instance()->SetNowFreeCoinCount(c.freeLeft);
        R::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
        g.rt.Step(2);
        // Guards the table itself: 6 levels of chapter 1 plus 4 make index 10, one more makes 11.
        // If the level data changed, the cases would no longer test the border.
        ASSERT_EQ(g.progress()->GetLevel(c.chapter, c.level).levelIndex, std::string(c.name) == "index 10" ? 10 : 11);
        EXPECT_EQ(g.Shown<R>(R::PATH_GO), c.go);
        EXPECT_EQ(g.Shown<R>(R::PATH_VIDEO), c.video);
        EXPECT_EQ(g.TextOf<R>(R::PATH_MSG), LanguageManager::Instance()->GetValue(c.message));
        EXPECT_EQ(g.TextOf<R>(R::PATH_VIDEO_VALUE), "5000");

        // The same tip shown again as the other kind, without closing it first. Its buttons must
        // follow the new kind, even where the coins tip hid the one and showed the other.
        R::Instance()->ShowTip(ResourcesNotEnoughTipType::vehiclePieceNotEnugh);
        g.rt.Step(1);
        EXPECT_TRUE(g.Shown<R>(R::PATH_GO)) << "the fragments tip always leads to the shop";
        EXPECT_FALSE(g.Shown<R>(R::PATH_VIDEO));
    }
}

TEST(ResourceTips, BackAndGoLeadWhereTheKindSays)
{
    using R = ResourcesNotEnoughTipdialog;
    {
        // The coins tip leads back to the upgrade screen, where coins are spent, and the fragments
        // tip in the next block to the car detail.
        Garage g;
        R::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
        g.rt.Step(2);
        EXPECT_EQ(g.Tap<R>(R::PATH_BACK), "");
        EXPECT_TRUE(UIUpGradeDialog::Instance()->IsVisble());
    }
    {
        Garage g;
        R::Instance()->ShowTip(ResourcesNotEnoughTipType::vehiclePieceNotEnugh);
        g.rt.Step(2);
        EXPECT_EQ(g.Tap<R>(R::PATH_BACK), "");
        EXPECT_TRUE(VehicleInfoDialog::Instance()->IsVisble());
        // The detail needs its own camera framing, so the way back has to set this as well as open
        // the screen.
        EXPECT_EQ(GameConfig::CameraState, GarageCameraState::CarInfoCamera);
    }
    {
        Garage g;
        VehicleInfoDialog::Instance()->Show();
        R::Instance()->ShowTip(ResourcesNotEnoughTipType::vehiclePieceNotEnugh);
        g.rt.Step(2);
        EXPECT_EQ(g.Tap<R>(R::PATH_GO), "");
        EXPECT_FALSE(VehicleInfoDialog::Instance()->IsVisble());
        EXPECT_TRUE(MainDialog::Instance()->IsVisble());
        // Page 0 is the shop, where fragments are to be had.
        EXPECT_EQ(MainDialog::Instance()->currentPageIndex(), 0);
        // Remembers that the shop was reached from the car detail, for the way back.
        EXPECT_EQ(ProgressStore::Store().GetInt("IsBackByGarage"), 1);
        // The car that was merely looked at is dropped, and the one in use is shown again.
        EXPECT_EQ(g.cars()->CurShowCarConfig, g.cars()->CurUseCarConfig);
    }
    {
        Garage g;
        // Chapter 2 level 5 is index 11, the first at which the coins tip offers its go button.
        // With less progress there would be nothing to tap.
        g.progress()->playerData.lastUnlockChapter = 2;
        g.progress()->playerData.lastUnlockLevel = 5;
        UIUpGradeDialog::Instance()->Show();
        R::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
        g.rt.Step(2);
        EXPECT_EQ(g.Tap<R>(R::PATH_GO), "");
        EXPECT_FALSE(UIUpGradeDialog::Instance()->IsVisble());
        EXPECT_TRUE(MainDialog::Instance()->IsVisble());
        EXPECT_TRUE(EndlessTaskExplainDialog::Instance()->IsVisble()) << "the lobby goes on to the endless game";
    }
}

TEST(ResourceTips, TheCoinsTipOfARaceSceneLeadsToTheGaragesEndlessMode)
{
    using R = ResourcesNotEnoughTipdialog;
    Garage g;
    g.progress()->playerData.lastUnlockChapter = 2;
    g.progress()->playerData.lastUnlockLevel = 5;
    // A level that has its own race scene, needed to leave the garage before the tip is shown.
    const Level level = g.progress()->GetLevel(1, 2);
    LevelPassData::Instance()->SetCurLevel(level);
    GameScenes::SwitchTo(level.sceneName());
    // The scene changes over several frames, and the tip must not open before the race scene is
    // the current one.
    ASSERT_TRUE(g.rt.RunUntil([&] { return g.scene() == level.sceneName(); }, 600));
    g.rt.Step(3);
    UIUpGradeDialog::Instance()->Show();
    R::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
    g.rt.Step(2);
    ASSERT_EQ(g.Tap<R>(R::PATH_GO), "");
    // From a race the button has to load the garage first. The wish for the endless game must
    // outlast that change of scene, because the lobby acts on it only after it has opened there.
    ASSERT_TRUE(g.rt.RunUntil([&] { return g.scene() == "Garage"; }, 600));
    g.rt.Step(3);
    EXPECT_TRUE(MainDialog::Instance()->IsVisble());
    EXPECT_TRUE(EndlessTaskExplainDialog::Instance()->IsVisble()) << "the lobby goes on to the endless game";
}

TEST(ResourceTips, FreeCoinsAreSavedBeforeTheCounterDropsAndTheConfirmationLeadsBack)
{
    Garage g;
    English();
    EveryDayNeedRefrashTime::Instance()->SetNowFreeCoinCount(1);
    const int gold = g.progress()->playerData.gold;
    // A value the counter cannot have, so a coin report that never came is told apart from one
    // with the counter at 0.
    int counterWhenCoinsChanged = -1;
    // Reads the counter at the moment the coins change, which is the only way to see the order of
    // the two steps: both are over once the frames have run.
    g.progress()->OnChangeCoin.Subscribe(
        [&] { counterWhenCoinsChanged = EveryDayNeedRefrashTime::Instance()->NowFreeCoinCount(); });
    using R = ResourcesNotEnoughTipdialog;
    R::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
    g.rt.Step(2);
    ASSERT_EQ(g.Tap<R>(R::PATH_VIDEO), "");
    g.rt.Step(4);
    // Still 1 here means that the coins were granted before the free video was used up, so an
    // interruption between the two cannot cost the player the reward.
    EXPECT_EQ(counterWhenCoinsChanged, 1) << "the coins come first";
    EXPECT_EQ(EveryDayNeedRefrashTime::Instance()->NowFreeCoinCount(), 0);
    EXPECT_EQ(g.progress()->playerData.gold, gold + 5000);
    ASSERT_TRUE(CoiTipGetDialog::Instance()->IsVisble());
    EXPECT_EQ(g.TextOf<CoiTipGetDialog>(CoiTipGetDialog::PATH_REWARD_NUM), "5000");
    EXPECT_EQ(g.Tap<CoiTipGetDialog>(CoiTipGetDialog::PATH_NEXT), "");
    // Leads back to the same screen as the tip's own back button.
    EXPECT_TRUE(UIUpGradeDialog::Instance()->IsVisble());

    R::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
    g.rt.Step(2);
    EXPECT_FALSE(g.Shown<R>(R::PATH_VIDEO)) << "the day's free videos are used up";
}

TEST(VideoCounters, AnAnswerArrivingWithTheCounterAtZeroLeavesItAtZero)
{
    // One video offer with its counter of remaining videos. The steps run as open, ask, spend and
    // counter, the same for the three offers.
    struct Case
    {
        const char* name;
        // Leaves the offer on screen with its counter above zero, as the button must be there to
        // be tapped.
        std::function<void(Garage&)> open;
        std::function<std::string(Garage&)> ask;
        std::function<void()> spend; // what used the last one up while the video played
        std::function<int(Garage&)> counter;
    };
    const Case cases[] = {
        {"free coins",
         [](Garage&) {
             EveryDayNeedRefrashTime::Instance()->SetNowFreeCoinCount(1);
             ResourcesNotEnoughTipdialog::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
         },
         [](Garage& g) { return g.Tap<ResourcesNotEnoughTipdialog>(ResourcesNotEnoughTipdialog::PATH_VIDEO); },
         [] { EveryDayNeedRefrashTime::Instance()->SetNowFreeCoinCount(0); },
         [](Garage&) { return EveryDayNeedRefrashTime::Instance()->NowFreeCoinCount(); }},
        {"trial car",
         [](Garage& g) {
             ASSERT_TRUE(g.progress()->CarNextConfig());
             LevelPassData::Instance()->SetCurLevel(g.progress()->GetLevel(1, 1));
             TrialVehicleDialog::Instance()->Show();
         },
         [](Garage& g) { return g.Tap<TrialVehicleDialog>(TrialVehicleDialog::PATH_VIDEO); },
         [] { EveryDayNeedRefrashTime::Instance()->SetNowTrialVechicleCount(0); },
         [](Garage&) { return EveryDayNeedRefrashTime::Instance()->NowTrialVechicleCount(); }},
        {"gift videos",
         [](Garage& g) {
             g.progress()->SetNowVideoCarGiftTime(1);
             GiveVehiclePanel::Instance()->Show();
         },
         [](Garage& g) { return g.Tap<GiveVehiclePanel>(GiveVehiclePanel::PATH_VIDEO); },
         [] { GameManagerEX::Instance()->SetNowVideoCarGiftTime(0); },
         [](Garage& g) { return g.progress()->NowVideoCarGiftTime(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garage g;
        // The answer is held back five frames, which leaves time to use up the counter after the
        // tap.
        g.host->SetVideoDelayFrames(5);
        c.open(g);
        g.rt.Step(2);
        ASSERT_EQ(c.ask(g), "");
        // The counter drops to zero while the video is still playing.
        c.spend();
        // Eight frames are more than the five of the delay, so the answer has arrived by now.
        g.rt.Step(8);
        // Taking one off without a look at the counter would give -1 here.
        EXPECT_EQ(c.counter(g), 0);
    }
}
