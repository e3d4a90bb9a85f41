// The car detail screen in a garage booted from the shipped assets, tapped through the UI driver: the
// seven states of a car with the buttons and fragment counter each shows, the star row, browsing, the
// best-star preview, the video car's one-shot grant, the star rise and assembling, and the way back.

#include "tests/garage/GarageFixture.h"
#include "tutorial/TutorialPlayDialog.h"

#include "garage/GetCarOrUpStarDialog.h"
#include "garage/ResourcesNotEnoughTipdialog.h"
#include "garage/VehicleShowDialog.h"

#include "core/config/LanguageManager.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <set>

using State = VehicleInfoDialog::State;

namespace {

// Expected texts come from the language data by id, so a reworded entry does not break these
// tests.
std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

// Fills the number into the entry as text: Format(2015004, 50) is the tip for 50 missing
// fragments.
std::string Format(int id, int value)
{
    return LanguageManager::Instance()->GetValueToFormat(id, {std::to_string(value)});
}

// Owns the car at star `star` with every property at level 1.
void Own(CarDetailRun& g, int carId, int star)
{
    // The config car and the bought-car record are both set, since the screen and the saved
    // progress would otherwise disagree about the star.
    CarConfig& car = g.car(carId);
    g.progress()->Buy(car);
    g.cars()->SetCarLevels(car, star, 1, 1, 1, 1);
    g.progress()->UpCarPro(carId, star, 1, 1, 1, 1);
}

// Sets the count and does not add to it, so a table row that follows 30 with 10 leaves 10. The
// count is kept under the car's fragment type and not under its id.
void Fragments(CarDetailRun& g, int carId, int count)
{
    g.progress()->SetCarDebrisNum(g.car(carId).carDebristype, count);
}

// Runs parallel to ButtonNames: an entry's position ties the path to its name, so a new button
// goes into both arrays at the same place.
const char* ButtonPaths[] = {VehicleInfoDialog::PATH_UP,        VehicleInfoDialog::PATH_RISING,
                             VehicleInfoDialog::PATH_UN_RISING, "MiddlePart/AttributePart/ButtonPart/UnLockVehicle",
                             VehicleInfoDialog::PATH_UN_GET,    VehicleInfoDialog::PATH_AD};
// Plain names make a failed comparison of sets readable. There must be one for each path above, as
// ShownButtons indexes both with the same number.
const char* ButtonNames[] = {"upgrade", "raise star", "not enough fragments", "assemble", "collecting", "video"};

// Collects what is visible as a set, so that one comparison catches a missing button as well as
// one too many.
std::set<std::string> ShownButtons(CarDetailRun& g)
{
    std::set<std::string> shown;
    for (std::size_t i = 0; i < std::size(ButtonPaths); ++i)
        if (g.Shown<VehicleInfoDialog>(ButtonPaths[i]))
            shown.insert(ButtonNames[i]);
    return shown;
}

// Returns the counter as drawn, such as "10/60", or "MAX" at the top star.
std::string FragmentCounter(CarDetailRun& g)
{
    return g.TextOf<VehicleInfoDialog>(std::string(VehicleInfoDialog::PATH_FRAGMENTS) + "/ProgressPart/TextValue");
}

// Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the element. The
// point goes to MouseMove, to hover over a button without tapping it.
engine::Vector2 CentreOf(CarDetailRun& g, const std::string& child)
{
    engine::SceneObject* object = g.ui.Find(g.PathIn<VehicleInfoDialog>(child));
    engine::Vector2 corners[4];
    engine::RectTransform::Of(*object).GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace

// The rows run in one garage, one after another. Each puts its own car in place, opens the detail
// and compares the state, the set of buttons, the counter and the tip.
TEST(VehicleInfoDialog, EachOfTheSevenStatesOffersItsOwnAction)
{
    CarDetailRun g(GarageSaveFolder("states"));
    ASSERT_TRUE(g.inGarage);
    // Frontier chapter 1, level 6: the chapter-1 video car (unlock level 5) is open, the chapter-3 one locked.
    g.progress()->playerData.lastUnlockChapter = 1;
    // Level 6 is the first past the video car's unlock level 5; at level 5 itself the car would
    // still be locked.
    g.progress()->playerData.lastUnlockLevel = 6;
    struct Row
    {
        const char* name;
        int carId;
        // Runs before the detail opens, so the screen is built from the finished state of the car.
        std::function<void(CarDetailRun&)> setUp;
        State state;
        std::set<std::string> buttons;
        std::string counter; // empty: not checked (video cars leave the counter as it was)
        std::string tipPath;
        std::string tip;
    };
    const std::string buttons = "MiddlePart/AttributePart/ButtonPart/";
    // The goal grows with the star: car 2 needs 30 fragments at star 1 and 60 at star 2. A tip
    // counts what is missing, so 10 of 60 gives 50 and 24 of 80 gives 56. Exactly the goal, 30 of
    // 30 or 60 of 60, already counts as ready. At the top star 500 fragments change nothing and
    // the counter reads MAX.
    const Row rows[] = {
        {"ready for a star, exactly the fragments",
         2,
         [](CarDetailRun& g) { Own(g, 2, 1), Fragments(g, 2, 30); },
         State::ReadyForStar,
         {"upgrade", "raise star"},
         "30/30",
         "",
         ""},
        {"collecting for a star",
         2,
         [](CarDetailRun& g) { Own(g, 2, 2), Fragments(g, 2, 10); },
         State::CollectingForStar,
         {"upgrade", "not enough fragments"},
         "10/60",
         buttons + "ButtonUnRisingStar/AdvisePart/TextTips/Image/Text",
         Format(2015004, 50)},
        {"top star",
         4,
         [](CarDetailRun& g) { Own(g, 4, 4), Fragments(g, 4, 500); },
         State::TopStar,
         {"upgrade"},
         "MAX",
         "",
         ""},
        {"video car, unlock level passed",
         3,
         [](CarDetailRun& g) { Fragments(g, 3, 0); },
         State::VideoCarOpen,
         {"video"},
         "",
         buttons + "ButtonAD/AdvisePart/TextTips",
         Format(2015010, 3)},
        {"video car, unlock level ahead",
         6,
         [](CarDetailRun&) {},
         State::VideoCarLocked,
         {"video"},
         "",
         buttons + "ButtonAD/AdvisePart/TextTips",
         Text(2015012)},
        {"ready to assemble",
         5,
         [](CarDetailRun& g) { Fragments(g, 5, 60); },
         State::ReadyToAssemble,
         {"assemble"},
         "60/60",
         buttons + "ButtonUnGet/AdvisePart/TextTips",
         ""},
        {"collecting to assemble",
         7,
         [](CarDetailRun& g) { Fragments(g, 7, 24); },
         State::CollectingToAssemble,
         {"collecting"},
         "24/80",
         buttons + "ButtonUnGet/AdvisePart/TextTips/Image/Text",
         Format(2015004, 56)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.setUp(g);
        ASSERT_TRUE(g.OpenDetail(row.carId));
        EXPECT_EQ(g.detail()->state(), row.state);
        EXPECT_EQ(ShownButtons(g), row.buttons);
        if (!row.counter.empty())
            EXPECT_EQ(FragmentCounter(g), row.counter);
        // An empty tip means not checked, even where the row names a path, as the assembling row
        // does.
        if (!row.tip.empty())
            EXPECT_EQ(g.TextOf<VehicleInfoDialog>(row.tipPath), row.tip);
        // Both video states show the same button, so the set above cannot tell them apart; only
        // whether it can be pressed does.
        if (row.state == State::VideoCarOpen || row.state == State::VideoCarLocked) {
            const std::string ad = g.PathIn<VehicleInfoDialog>(VehicleInfoDialog::PATH_AD);
            EXPECT_EQ(g.ui.Find(ad)->GetComponent<engine::Button>()->interactable, row.state == State::VideoCarOpen);
        }
    }
    // The collecting bar fills by count over goal; the assemble tip's count is hidden when ready.
    EXPECT_NEAR(g.ui.FillOf(g.PathIn<VehicleInfoDialog>(std::string(VehicleInfoDialog::PATH_FRAGMENTS) +
                                                        "/ProgressPart/ProgressBar/StateNormal")),
                0.3f, 1e-5f);
    // Car 7 is the last row and still on screen for the fill check, 24 / 80 = 0.3. Now it gets
    // exactly its goal of 80, which takes it from collecting to ready.
    Fragments(g, 7, 80);
    ASSERT_TRUE(g.OpenDetail(7));
    EXPECT_FALSE(g.Shown<VehicleInfoDialog>(buttons + "ButtonUnGet/AdvisePart/TextTips/Image/Text"));
}

// Asks the rule directly, without opening the screen, on both sides of each limit.
TEST(VehicleInfoDialog, AVideoCarOpensAtTheLevelAfterItsUnlockLevelOrAtTheChapterEnd)
{
    CarDetailRun g(GarageSaveFolder("video-unlock"));
    ASSERT_TRUE(g.inGarage);
    // A copy, so the unlock chapter and level can be changed without touching the garage's own
    // car.
    CarConfig car = g.car(3);
    car.UnLockChapter = 2;
    car.UnLockLevel = 4;
    // Read from the progress and not written as a number, so the end-of-chapter cases follow the
    // level data.
    const int lastOfChapter = g.progress()->GetSumLevel(2);
    struct Row
    {
        int chapter, level;
        bool open;
    };
    // The chapter decides first: 1-9 stays closed although 9 is above 4, and 3-1 is open although
    // 1 is below it. Within chapter 2 the level must be past 4, so 2-5 opens and 2-4 does not.
    for (const Row& r :
         {Row{1, 9, false}, Row{3, 1, true}, Row{2, 5, true}, Row{2, 4, false}, Row{2, lastOfChapter, true}}) {
        SCOPED_TRACE(std::to_string(r.chapter) + "-" + std::to_string(r.level));
        g.progress()->playerData.lastUnlockChapter = r.chapter;
        g.progress()->playerData.lastUnlockLevel = r.level;
        EXPECT_EQ(VehicleInfoDialog::IsVideoUnlockPassed(car), r.open);
    }
    // A car unlocked by the last level has no later level in its chapter to wait for, so here
    // reaching the level is enough. The frontier chapter is still 2 from the last row above.
    car.UnLockLevel = lastOfChapter;
    g.progress()->playerData.lastUnlockLevel = lastOfChapter;
    EXPECT_TRUE(VehicleInfoDialog::IsVideoUnlockPassed(car)) << "the last level of the chapter opens its own car";
}

// Car 2 holds one of three stars and has the 30 fragments for the second, so the three places show
// the three cases: held, ready and dark.
TEST(VehicleInfoDialog, TheStarRowLightsTheStarsHeldAndMarksTheNextWhenItsFragmentsAreReady)
{
    CarDetailRun g(GarageSaveFolder("stars"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 2, 1);
    Fragments(g, 2, 30);
    ASSERT_TRUE(g.OpenDetail(2));
    const auto& stars = g.detail()->StarList;
    // Stops the test if the row has another length, since the checks below index into it.
    ASSERT_EQ(stars.size(), 3u);
    // Finds the lit image inside a star; whether that object is active is what tells a lit star
    // from a dark one.
    auto lit = [&](std::size_t i) { return stars[i]->transform().Find(VehicleInfoDialog::STAR_LIT); };
    // The held star and the ready one are both lit; the animation checked below is what marks the
    // second as not yet held.
    EXPECT_TRUE(lit(0)->gameObject().activeSelf());
    EXPECT_TRUE(lit(1)->gameObject().activeSelf());
    EXPECT_TRUE(
        lit(1)->gameObject().GetComponent<engine::Animation>()->IsPlaying(VehicleInfoDialog::ANIM_NAME_StarReady));
    EXPECT_FALSE(lit(2)->gameObject().activeSelf());

    // Browsing to a car of five stars rebuilds the row for it.
    ASSERT_TRUE(g.OpenDetail(8));
    // The detail is opened on car 8 and moved on by the arrow, so the rebuild to five stars
    // happens while the screen is open.
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_RIGHT), "");
    g.rt.Step(10);
    EXPECT_EQ(g.detail()->curShowCarConfig->carId, 9);
    EXPECT_EQ(g.detail()->StarList.size(), 5u);
}

// Goes left from the first car to the last, then right twice, so the wrap is crossed in both
// directions.
TEST(VehicleInfoDialog, TheArrowsBrowseTheCatalogueAndWrapAtItsEnds)
{
    CarDetailRun g(GarageSaveFolder("browse"));
    ASSERT_TRUE(g.inGarage);
    // Car ids count up from 1, so the number of cars is also the id of the last one.
    const int last = g.cars()->GetSumCarNum();
    ASSERT_TRUE(g.OpenDetail(1));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_LEFT), "");
    EXPECT_EQ(g.cars()->CurShowCarConfig->carId, last);
    // The garage and the screen each keep their own idea of the car shown, and an arrow must move
    // both.
    EXPECT_EQ(g.detail()->curShowCarConfig->carId, last);
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>("MiddlePart/VehicleInfoPart/TextName"), Text(g.car(last).CarNameId));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_RIGHT), "");
    EXPECT_EQ(g.cars()->CurShowCarConfig->carId, 1);
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_RIGHT), "");
    EXPECT_EQ(g.cars()->CurShowCarConfig->carId, 2);
}

// Reads the acceleration row before, during and after the pointer rests on the button. No tap is
// involved: entering starts the preview and leaving ends it.
TEST(VehicleInfoDialog, PointingAtViewMaxPreviewsTheNextStarsCapsAndLeavingRestoresTheCar)
{
    CarDetailRun g(GarageSaveFolder("preview"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 2, 1);
    ASSERT_TRUE(g.OpenDetail(2));
    const std::string row = "MiddlePart/AttributePart/Accelera/";
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>("MiddlePart/AttributePart/TextTitle"), Text(2015001));
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>(row + "StateValue/TextValue"), "27.50"); // 11 x 2.5
    EXPECT_TRUE(g.Shown<VehicleInfoDialog>(row + "StateValue/TextValue/Image")) << "below the star's cap";

    // The pointer goes to the middle of the button, and the frames after it let the screen notice.
    g.rt.MouseMove(CentreOf(g, VehicleInfoDialog::PATH_VIEW_MAX));
    g.rt.Step(2);
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>("MiddlePart/AttributePart/TextTitle"), Text(2015002));
    // The preview has a value view of its own, which takes the place of the normal one and does
    // not overwrite it.
    EXPECT_TRUE(g.Shown<VehicleInfoDialog>(row + "StateMaxValue"));
    EXPECT_FALSE(g.Shown<VehicleInfoDialog>(row + "StateValue"));
    // Star 1 of 3: the caps of star 2, level 7, value 20.
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>(row + "StateMaxValue/TextMaxValue"), "50.00");
    // The text and the bar use different scales: a value of 20 reads 20 x 2.5 = 50.00, while the
    // bar fills to (20 + 5) / 40.
    EXPECT_NEAR(g.ui.FillOf(g.PathIn<VehicleInfoDialog>(row + "ProgressBar/StateMaxLevel")), 25.0f / 40.0f, 1e-5f);

    // A corner away from the button, so the pointer leaves it.
    g.rt.MouseMove({5, 5});
    g.rt.Step(2);
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>("MiddlePart/AttributePart/TextTitle"), Text(2015001));
    EXPECT_TRUE(g.Shown<VehicleInfoDialog>(row + "StateValue"));
    EXPECT_FALSE(g.Shown<VehicleInfoDialog>(row + "ProgressBar/StateMaxLevel"));

    // At the top star the preview shows the car's own caps.
    Own(g, 4, 4);
    // Car 4 stands at its top star, so there is no next star whose caps could be shown.
    ASSERT_TRUE(g.OpenDetail(4));
    g.detail()->ShowCurStarMaxCarInfo();
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>(row + "StateMaxValue/TextMaxValue"), "68.75"); // 27.5 at level 10
}

// The car needs three videos. Two are stored before the garage boots, so the single one watched
// here completes the count.
TEST(VehicleInfoDialog, AVideoGrantsTheCarShownWhenItWasAskedForAndOnlyOnce)
{
    CarDetailRun g(
        GarageSaveFolder("video"), [](engine::KeyValueStore& s) { s.SetInt("VideoCarTime3", 2); }, true);
    ASSERT_TRUE(g.inGarage);
    auto& host = g.host;
    // The delay leaves room to browse between the request and the answer.
    host->SetVideoDelayFrames(20);
    g.progress()->playerData.lastUnlockChapter = 1;
    g.progress()->playerData.lastUnlockLevel = 6;
    ASSERT_TRUE(g.OpenDetail(3));
    ASSERT_EQ(g.detail()->state(), State::VideoCarOpen);
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_AD), "");
    // The player browses on while the video plays.
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_RIGHT), "");
    // By now the screen shows the next car, 4. The grant must go to car 3, for which the video was
    // asked, and the check after this one makes sure that 4 was not given instead.
    ASSERT_TRUE(g.Settle([&] { return g.progress()->GetBoughtCar(3) != nullptr; }));
    EXPECT_EQ(g.progress()->GetBoughtCar(4), nullptr);
    EXPECT_EQ(PlayerPrefsTools::GetVideoCarTime(g.car(3)), 3);
    EXPECT_EQ(g.cars()->CurShowCarConfig->carId, 3) << "the popup shows the car granted";
    EXPECT_EQ(GetCarOrUpStarDialog::Instance()->route(), GetCarOrUpStarDialog::Route::GetCar);
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::GetNewCarCamera);
    EXPECT_FALSE(g.detail()->IsVisble());

    // A repeated answer of the SDK grants and counts nothing more.
    const std::size_t owned = g.progress()->playerData.boughtCars.size();
    host->SendVideoCompleted(1);
    g.rt.Step(5);
    EXPECT_EQ(PlayerPrefsTools::GetVideoCarTime(g.car(3)), 3);
    EXPECT_EQ(g.progress()->playerData.boughtCars.size(), owned);
}

// Leaves the detail while a video is playing. The answer then arrives with the screen hidden and
// must change neither the count nor the cars owned.
TEST(VehicleInfoDialog, AVideoAnsweredAfterTheDetailHidGrantsNothing)
{
    CarDetailRun g(
        GarageSaveFolder("video-hidden"), [](engine::KeyValueStore& s) { s.SetInt("VideoCarTime3", 2); }, true);
    ASSERT_TRUE(g.inGarage);
    g.host->SetVideoDelayFrames(20);
    g.progress()->playerData.lastUnlockChapter = 1;
    g.progress()->playerData.lastUnlockLevel = 6;
    ASSERT_TRUE(g.OpenDetail(3));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_AD), "");
    // Back to the lobby while the video plays: the panel stays, the screen does not.
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_BACK), "");
    ASSERT_FALSE(g.detail()->IsVisble());
    // Twice the video's 20 frames, so the answer has surely come before the checks.
    g.rt.Step(40);
    // The stored count stays at 2, so the video lost this way is not counted towards the car
    // either.
    EXPECT_EQ(PlayerPrefsTools::GetVideoCarTime(g.car(3)), 2);
    EXPECT_EQ(g.progress()->GetBoughtCar(3), nullptr);
    EXPECT_FALSE(GetCarOrUpStarDialog::Instance()->IsVisble());

    // Shown again, a new request is answered as usual.
    ASSERT_TRUE(g.OpenDetail(3));
    // The dropped request must not block later ones: this video takes the count from 2 to 3 and
    // grants the car.
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_AD), "");
    ASSERT_TRUE(g.Settle([&] { return g.progress()->GetBoughtCar(3) != nullptr; }));
    EXPECT_EQ(PlayerPrefsTools::GetVideoCarTime(g.car(3)), 3);
}

// Starts with no videos stored. One is watched, the stored count becomes 1, and the tip asks for
// the 3 - 1 = 2 still to go.
TEST(VehicleInfoDialog, AnEarlierVideoOnlyLowersTheCountInTheTip)
{
    CarDetailRun g(GarageSaveFolder("video-count"), {}, true);
    ASSERT_TRUE(g.inGarage);
    g.progress()->playerData.lastUnlockChapter = 1;
    g.progress()->playerData.lastUnlockLevel = 6;
    ASSERT_TRUE(g.OpenDetail(3));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_AD), "");
    // The answer comes some frames after the tap, so the test waits for the count itself.
    ASSERT_TRUE(g.Settle([&] { return PlayerPrefsTools::GetVideoCarTime(g.car(3)) == 1; }));
    EXPECT_EQ(g.progress()->GetBoughtCar(3), nullptr);
    EXPECT_TRUE(g.detail()->IsVisble());
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>("MiddlePart/AttributePart/ButtonPart/ButtonAD/AdvisePart/TextTips"),
              Format(2015010, 2));
}

// Spends exactly the 30 fragments that the second star costs, then tries to rise again with none
// left, first through the garage directly and then on the screen.
TEST(VehicleInfoDialog, RaisingTheStarPaysItsFragmentsAndNeverGoesBelowZero)
{
    CarDetailRun g(GarageSaveFolder("star-rise"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 2, 1);
    Fragments(g, 2, 30);
    ASSERT_TRUE(g.OpenDetail(2));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_RISING), "");
    EXPECT_EQ(g.car(2).baseStat.carLevel, 2);
    // 30 - 30 = 0: the exact goal is enough and leaves nothing over.
    EXPECT_EQ(g.progress()->GetCarDebrisNum(g.car(2).carDebristype), 0);
    EXPECT_EQ(GetCarOrUpStarDialog::Instance()->route(), GetCarOrUpStarDialog::Route::UpStar);
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::GetNewCarCamera);
    EXPECT_FALSE(g.detail()->IsVisble());
    // With no fragments left the next star is out of reach: nothing is taken.
    EXPECT_FALSE(g.cars()->UpgradeCarLevel());
    // The refused rise must leave the count at 0 and not take it below.
    EXPECT_EQ(g.progress()->GetCarDebrisNum(g.car(2).carDebristype), 0);
    // The popup's button leads back to the detail, which now offers no rise.
    g.rt.RunFor(2.0);
    ASSERT_EQ(g.Tap<GetCarOrUpStarDialog>(GetCarOrUpStarDialog::PATH_GO), "");
    g.rt.RunFor(1.0);
    ASSERT_TRUE(g.detail()->IsVisble());
    EXPECT_FALSE(g.Shown<VehicleInfoDialog>(VehicleInfoDialog::PATH_RISING));
    // In place of the rise button the detail now shows the one for missing fragments. Tapping it
    // opens the tip for car pieces and spends nothing.
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_UN_RISING), "");
    EXPECT_EQ(ResourcesNotEnoughTipdialog::Instance()->notEnoughTipType(),
              ResourcesNotEnoughTipType::vehiclePieceNotEnugh);
    EXPECT_EQ(g.progress()->GetCarDebrisNum(g.car(2).carDebristype), 0);
}

// The tutorial flag is stored before the boot so that the step is armed when the car is assembled.
// Assembling must clear that flag and set the one for the first game.
TEST(VehicleInfoDialog, AssemblingOwnsTheCarAndRunsTheTutorialStepWhenArmed)
{
    CarDetailRun g(GarageSaveFolder("assemble"),
                   [](engine::KeyValueStore& s) { s.SetInt("CanSynthesisVehicleTutorial", 1); });
    ASSERT_TRUE(g.inGarage);
    Fragments(g, 5, 65);
    ASSERT_TRUE(g.OpenDetail(5));
    // The lobby's own lesson line is not under test here: put it aside.
    TutorialPlayDialog::Instance()->Hide();
    g.rt.Step();
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_GET), "");
    EXPECT_NE(g.progress()->GetBoughtCar(5), nullptr);
    // Only the goal is paid and the rest stays: 65 - 60 = 5.
    EXPECT_EQ(g.progress()->GetCarDebrisNum(g.car(5).carDebristype), 5);
    EXPECT_EQ(GetCarOrUpStarDialog::Instance()->route(), GetCarOrUpStarDialog::Route::GetCar);
    EXPECT_FALSE(PlayerPrefsTools::IsCanSynthesisVehicleTutorial());
    EXPECT_TRUE(PlayerPrefsTools::IsFirstStartGameTutorial());
    // The next way back turns the lobby to the match page.
    ASSERT_TRUE(g.OpenDetail(5));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_BACK), "");
    // An ordinary way back lands on page 2, as the next test checks; page 1 here is the effect of
    // the tutorial step.
    EXPECT_EQ(MainDialog::Instance()->currentPageIndex(), 1);
}

// Car 6 is only looked at and not taken into use, so going back must drop it and show the car in
// use again.
TEST(VehicleInfoDialog, BackReturnsToTheGaragePageWithTheCarInUse)
{
    CarDetailRun g(GarageSaveFolder("back"));
    ASSERT_TRUE(g.inGarage);
    ASSERT_TRUE(g.OpenDetail(6));
    // Set by hand to a state other than the expected one, so the change to the animation camera
    // can only come from going back.
    GameConfig::CameraState = GarageCameraState::CarInfoCamera;
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_BACK), "");
    EXPECT_FALSE(g.detail()->IsVisble());
    EXPECT_TRUE(MainDialog::Instance()->IsVisble());
    EXPECT_EQ(MainDialog::Instance()->currentPageIndex(), 2);
    // The way back also leaves a mark in the key-value store, read here with 0 as the default so
    // that a missing entry fails.
    EXPECT_EQ(g.store().GetInt("IsBackByGarage", 0), 1);
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::AnimationCamera);
    EXPECT_EQ(g.detail()->curShowCarConfig, g.cars()->CurUseCarConfig);
}

// Goes from the detail to the showcase and back, checking the camera on each side: free to drag in
// the showcase, on the car again in the detail.
TEST(VehicleInfoDialog, TheShowcaseFreesTheCameraAndItsBackReturnsToTheDetail)
{
    CarDetailRun g(GarageSaveFolder("showcase"));
    ASSERT_TRUE(g.inGarage);
    ASSERT_TRUE(g.OpenDetail(2));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_SHOW_CAR), "");
    ASSERT_TRUE(g.Settle([] { return VehicleShowDialog::Instance()->IsVisble(); }));
    EXPECT_FALSE(g.detail()->IsVisble());
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::DragCamera);
    ASSERT_EQ(g.Tap<VehicleShowDialog>(VehicleShowDialog::PATH_BACK), "");
    // Both changes of screen take some frames, so each is waited for before the camera is checked.
    ASSERT_TRUE(g.Settle([&] { return g.detail()->IsVisble(); }));
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::CarInfoCamera);
    // The detail must come back with the car it was left on and not with the car in use.
    EXPECT_EQ(g.detail()->curShowCarConfig->carId, 2);
}
