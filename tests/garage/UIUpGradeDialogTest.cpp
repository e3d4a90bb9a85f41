// The upgrade screen in a garage booted from the shipped assets: the flow from the car detail through
// two acceleration purchases and back by each of the four back types, the price and cap of each level
// and star, the power rating against the catalogue service, the coin check at the exact price, the
// row layout and tab lock, and the levels kept over a restart.

#include "tests/garage/GarageFixture.h"

#include "garage/CarPropertyDisplay.h"
#include "garage/ResourcesNotEnoughTipdialog.h"
#include "screens/VehicleSeletDialog.h"

#include "core/config/LanguageManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace {

// Expected captions are looked up by id at the moment of the check, so the tests fix which entry
// is shown and leave its wording to the language data.
std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

// Writes the same levels to two places, the car config the garage works with and the bought-car
// record in the progress, because the tests read both and they must start out equal. Properties
// other than acceleration stay at level 1. The price table calls this again for a car already
// owned, to move it to the next row's levels.
void Own(CarDetailRun& g, int carId, int star, int acceleration = 1)
{
    CarConfig& car = g.car(carId);
    g.progress()->Buy(car);
    g.cars()->SetCarLevels(car, star, acceleration, 1, 1, 1);
    g.progress()->UpCarPro(carId, star, acceleration, 1, 1, 1);
}

// ModifyGold takes a change and not a balance, so the difference to the wanted amount is passed:
// going from 399 to 400 coins sends 1, and a target below the balance sends a negative number.
void SetCoins(CarDetailRun& g, int coins)
{
    g.progress()->ModifyGold(coins - g.progress()->playerData.gold);
}

// Opens the screen directly, without the car detail before it. The car has to be chosen first, as
// DialogJudgeShow is given only the back type. Returns false if the screen has not become visible
// by the time Settle gives up, so callers assert on it.
bool OpenUpgrades(CarDetailRun& g, int carId, UIUpGradeDialogBackType back = UIUpGradeDialogBackType::backVehicleInfo)
{
    g.cars()->CurShowCarConfig = &g.car(carId);
    // In a table test the screen may still be open from the row before. Hiding it first makes the
    // wait below speak for this opening and not for the last one.
    if (g.upgrades()->IsVisble())
        g.upgrades()->Hide();
    g.upgrades()->DialogJudgeShow(back);
    return g.Settle([&] { return g.upgrades()->IsVisble(); });
}

// Taps a row's tab and lets its lock run out.
std::string SelectRow(CarDetailRun& g, const std::string& row)
{
    // The driver answers a tap with an empty string when it went through and with some text when
    // it did not. The result is kept so that the caller can assert on it after the extra frames.
    const std::string result = g.Tap<UIUpGradeDialog>("MiddlePart/" + row + "/button");
    // 70 frames outlast both the one-second tab lock and the delay of the cap notice. A test that
    // looks at either of them has to tap the tab itself.
    g.rt.Step(70);
    return result;
}

// Reads the label as drawn at this moment. After a purchase the number is still counting, so
// callers let that finish before comparing.
std::string Rating(CarDetailRun& g)
{
    return g.TextOf<UIUpGradeDialog>("TopPart/Grade&PerformsPart/TextValue/Text");
}

// Held as a std::string so that child paths can be appended with +.
const std::string BUY = UIUpGradeDialog::PATH_UP;

} // namespace

// The one test here that enters through the detail's own upgrade button; the others call
// OpenUpgrades. It checks each purchase in the config, in the saved record and on the labels, then
// goes back and looks for the raised value in the detail.
TEST(UIUpGradeDialog, FromTheDetailTwoAccelerationUpgradesSpendTheirPricesAndRaiseTheRating)
{
    CarDetailRun g(GarageSaveFolder("upgrade-flow"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 1, 1);
    SetCoins(g, 5000);
    ASSERT_TRUE(g.OpenDetail(1));
    ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_UP), "");
    // The screen takes some frames to appear, so the test waits for it before checking that the
    // detail has gone and where the back button will lead.
    ASSERT_TRUE(g.Settle([&] { return g.upgrades()->IsVisble(); }));
    EXPECT_FALSE(g.detail()->IsVisble());
    EXPECT_EQ(g.upgrades()->dialogBackType(), UIUpGradeDialogBackType::backVehicleInfo);
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::AnimationCamera);
    EXPECT_EQ(GameConfig::CarPropertiesUp, CarProperties::MaxSpeed) << "the screen opens on top speed";

    ASSERT_EQ(SelectRow(g, "Accelera"), "");
    EXPECT_EQ(GameConfig::CarPropertiesUp, CarProperties::Acceleration);
    // Price, coins after, level after and the rating the catalogue service gives after each purchase.
    struct Step
    {
        std::string price;
        int coinsAfter;
        int levelAfter;
    };
    // Worked through: 5000 - 400 = 4600 at level 2, then 4600 - 600 = 4000 at level 3.
    const Step steps[] = {{"400", 4600, 2}, {"600", 4000, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.levelAfter);
        // The price has to be read before the tap, because afterwards the button carries the price
        // of the next level or is gone.
        EXPECT_EQ(g.TextOf<UIUpGradeDialog>(BUY + "/Text/TextValue"), step.price);
        ASSERT_EQ(g.Tap<UIUpGradeDialog>(BUY), "");
        g.rt.Step(40); // the rating counts up over 0.4 s
        EXPECT_EQ(g.progress()->playerData.gold, step.coinsAfter);
        // The live config and the saved record are separate copies of the level, and a purchase
        // must move both.
        EXPECT_EQ(g.car(1).baseStat.curAccelerationLevel, step.levelAfter);
        EXPECT_EQ(g.progress()->GetBoughtCar(1)->acceleraLevel, step.levelAfter);
        // The expected rating is recomputed from the car's present levels and formatted like the
        // label, so no rating number is fixed here and a change of car data does not break the
        // test.
        EXPECT_EQ(Rating(g), CarPropertyDisplay::General(g.cars()->CurForceNum()));
        EXPECT_EQ(g.TextOf<UIUpGradeDialog>(VehicleInfoDialog::PATH_COIN), std::to_string(step.coinsAfter));
        EXPECT_EQ(g.TextOf<UIUpGradeDialog>("MiddlePart/Accelera/Textvalue"), std::to_string(step.levelAfter));
    }
    // Level 3 is the cap of star 1: the max bar replaces the button.
    EXPECT_FALSE(g.Shown<UIUpGradeDialog>(BUY));
    EXPECT_TRUE(g.Shown<UIUpGradeDialog>(UIUpGradeDialog::PATH_MAX_UP));

    ASSERT_EQ(g.Tap<UIUpGradeDialog>(UIUpGradeDialog::PATH_BACK), "");
    ASSERT_TRUE(g.Settle([&] { return g.detail()->IsVisble(); }));
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::CarInfoCamera);
    // Level 3 gives an acceleration of 13, shown times 2.5: 13 x 2.5 = 32.50.
    EXPECT_EQ(g.TextOf<VehicleInfoDialog>("MiddlePart/AttributePart/Accelera/StateValue/TextValue"), "32.50");
}

// Runs one opening per back type and checks three things after the back button: the detail, the
// car selection and the camera.
TEST(UIUpGradeDialog, BackLeadsWhereTheOpenerAsked)
{
    CarDetailRun g(GarageSaveFolder("upgrade-back"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 1, 1);
    struct Row
    {
        UIUpGradeDialogBackType type;
        GarageCameraState camera;
        bool detail, selection;
    };
    // The select and upgrade-prompt types share one outcome. The fail-dialog type opens neither
    // screen and ends with the camera state set before the opening.
    const Row rows[] = {
        {UIUpGradeDialogBackType::backVehicleInfo, GarageCameraState::CarInfoCamera, true, false},
        {UIUpGradeDialogBackType::backVehicleSelect, GarageCameraState::CarSelectCamera, false, true},
        {UIUpGradeDialogBackType::backVehicleUpgradePrompt, GarageCameraState::CarSelectCamera, false, true},
        {UIUpGradeDialogBackType::backFailDialog, GarageCameraState::GiftCarShowCamera, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.type));
        g.detail()->Hide();
        VehicleSeletDialog::Instance()->Hide();
        // Both screens are hidden and the camera is put in a state that the first three types must
        // leave, so a pass cannot come from what the previous row left behind.
        GameConfig::CameraState = GarageCameraState::GiftCarShowCamera;
        ASSERT_TRUE(OpenUpgrades(g, 1, row.type));
        ASSERT_EQ(g.Tap<UIUpGradeDialog>(UIUpGradeDialog::PATH_BACK), "");
        // A fixed number of frames and not a wait for a screen, since the fail-dialog row has no
        // screen to wait for.
        g.rt.Step(10);
        EXPECT_FALSE(g.upgrades()->IsVisble());
        EXPECT_EQ(g.detail()->IsVisble(), row.detail);
        EXPECT_EQ(VehicleSeletDialog::Instance()->IsVisble(), row.selection);
        EXPECT_EQ(GameConfig::CameraState, row.camera);
    }
}

// Sets car 1 to each star and level in turn and reads what the acceleration row offers: a price,
// the max bar, or neither.
TEST(UIUpGradeDialog, EachLevelShowsItsPriceUntilTheCapOfTheStarAndNothingWhenFull)
{
    CarDetailRun g(GarageSaveFolder("upgrade-prices"));
    ASSERT_TRUE(g.inGarage);
    // More than the highest price in the table, so the button shows its normal caption in every
    // row that sells and not the one for too few coins.
    SetCoins(g, 100000);
    // Car 1: acceleration caps 3, 7 and 10 at stars 1 to 3; prices 400, 600 ... 2000 from levels 1 to 9.
    struct Row
    {
        int star, level;
        std::string price; // empty: no purchase offered
        bool maxBar;
    };
    // Prices follow 400 + 200 x (level - 1), so level 6 costs 400 + 1000 = 1400. Levels 3 and 7
    // appear twice on purpose: at the cap of one star they sell nothing, one star higher they cost
    // 800 and 1600. Level 10 is full, so it has neither a price nor the max bar.
    const Row rows[] = {
        {1, 1, "400", false}, {1, 2, "600", false},  {1, 3, "", true},      {2, 3, "800", false}, {2, 6, "1400", false},
        {2, 7, "", true},     {3, 7, "1600", false}, {3, 9, "2000", false}, {3, 10, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("star " + std::to_string(row.star) + " level " + std::to_string(row.level));
        Own(g, 1, row.star, row.level);
        ASSERT_TRUE(OpenUpgrades(g, 1));
        ASSERT_EQ(SelectRow(g, "Accelera"), "");
        EXPECT_EQ(g.Shown<UIUpGradeDialog>(BUY), !row.price.empty());
        if (!row.price.empty()) {
            EXPECT_EQ(g.TextOf<UIUpGradeDialog>(BUY + "/Text/TextValue"), row.price);
            EXPECT_EQ(g.TextOf<UIUpGradeDialog>(BUY + "/Text"), Text(2016004));
        }
        EXPECT_EQ(g.Shown<UIUpGradeDialog>(UIUpGradeDialog::PATH_MAX_UP), row.maxBar);
        EXPECT_EQ(g.Shown<UIUpGradeDialog>("MiddlePart/Accelera/AdvisePart"), row.maxBar);
        // This mark follows the level alone: it stays at the cap of a star, where nothing can be
        // bought, and goes only at level 10.
        EXPECT_EQ(g.Shown<UIUpGradeDialog>("TopPart/Grade&PerformsPart/TextUP"), row.level < 10);
        if (row.maxBar) {
            EXPECT_EQ(g.TextOf<UIUpGradeDialog>(std::string(UIUpGradeDialog::PATH_MAX_UP) + "/Text"), Text(2016003));
            engine::SceneObject* notice = g.ui.Find(g.PathIn<UIUpGradeDialog>("MiddlePart/Accelera/AdvisePart"));
            const engine::Vector2 at = engine::RectTransform::Of(*notice).anchoredPosition();
            EXPECT_FLOAT_EQ(at.x, UIUpGradeDialog::NOTICE_POSITION.x);
            EXPECT_FLOAT_EQ(at.y, UIUpGradeDialog::NOTICE_POSITION.y);
        }
        // With no level after 10 there is no increment to show.
        if (row.level == 10)
            EXPECT_FALSE(g.Shown<UIUpGradeDialog>("MiddlePart/Accelera/StateValue/TextUP/TextValue"));
    }
}

// The delay runs from the tap on the row here, as the car already stands at the cap of star 1 when
// the screen opens.
TEST(UIUpGradeDialog, TheCapNoticeAppearsASecondAfterTheCapIsReached)
{
    CarDetailRun g(GarageSaveFolder("upgrade-notice"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 1, 1, 3);
    ASSERT_TRUE(OpenUpgrades(g, 1));
    // Tapped directly and not through SelectRow, whose 70 frames would already have passed the
    // delay.
    ASSERT_EQ(g.Tap<UIUpGradeDialog>("MiddlePart/Accelera/button"), "");
    g.rt.Step(30);
    EXPECT_FALSE(g.Shown<UIUpGradeDialog>("MiddlePart/Accelera/AdvisePart"));
    // 30 + 40 = 70 frames since the tap, just past the second.
    g.rt.Step(40);
    EXPECT_TRUE(g.Shown<UIUpGradeDialog>("MiddlePart/Accelera/AdvisePart"));
}

TEST(UIUpGradeDialog, WithExactlyThePriceThePurchaseLeavesNoCoinsAndTheNextTapOpensTheCoinTip)
{
    CarDetailRun g(GarageSaveFolder("upgrade-exact"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 1, 2);
    // One below the 400 that level 1 costs, to catch the caption on the short side of the limit
    // before testing the exact amount.
    SetCoins(g, 399);
    ASSERT_TRUE(OpenUpgrades(g, 1));
    ASSERT_EQ(SelectRow(g, "Accelera"), "");
    EXPECT_EQ(g.TextOf<UIUpGradeDialog>(BUY + "/Text"), Text(2016005)) << "one coin short";
    // Coins come in over the screen (as from the coin tip, which refreshes the screen when it closes).
    SetCoins(g, 400);
    g.upgrades()->RefresshInfo();
    EXPECT_EQ(g.TextOf<UIUpGradeDialog>(BUY + "/Text"), Text(2016004));
    ASSERT_EQ(g.Tap<UIUpGradeDialog>(BUY), "");
    // Coins equal to the price are enough: 400 - 400 = 0, and the level rises to 2.
    EXPECT_EQ(g.progress()->playerData.gold, 0);
    EXPECT_EQ(g.car(1).baseStat.curAccelerationLevel, 2);
    // The next level costs 600 and the purse is empty, so the caption turns to the shortage text
    // without leaving the screen.
    EXPECT_EQ(g.TextOf<UIUpGradeDialog>(BUY + "/Text"), Text(2016005));

    // Makes sure the tip was not already open, so that the next tap is what opens it.
    ASSERT_FALSE(ResourcesNotEnoughTipdialog::Instance()->IsVisble());
    // A button that is short of coins still takes the tap, but it opens the tip and leaves coins
    // and level alone.
    ASSERT_EQ(g.Tap<UIUpGradeDialog>(BUY), "");
    EXPECT_TRUE(ResourcesNotEnoughTipdialog::Instance()->IsVisble()) << "the coins tip";
    EXPECT_EQ(ResourcesNotEnoughTipdialog::Instance()->notEnoughTipType(), ResourcesNotEnoughTipType::coinsNotEnough);
    EXPECT_EQ(g.progress()->playerData.gold, 0);
    EXPECT_EQ(g.car(1).baseStat.curAccelerationLevel, 2);
    EXPECT_TRUE(g.upgrades()->IsVisble()) << "the tip opens over the upgrades";
}

TEST(UIUpGradeDialog, TheSelectedRowOpensLargeAndTheTabsLockForASecond)
{
    CarDetailRun g(GarageSaveFolder("upgrade-layout"));
    ASSERT_TRUE(g.inGarage);
    Own(g, 1, 1);
    ASSERT_TRUE(OpenUpgrades(g, 1));
    // Looks the row up afresh on each call, so every check reads the layout as it is at that
    // moment.
    auto row = [&](const char* name) -> engine::RectTransform& {
        return engine::RectTransform::Of(*g.ui.Find(g.PathIn<UIUpGradeDialog>(std::string("MiddlePart/") + name)));
    };
    EXPECT_FLOAT_EQ(row("MaxSpeed").sizeDelta.y, UIUpGradeDialog::OPEN_HEIGHT);
    EXPECT_FLOAT_EQ(row("MaxSpeed").anchoredPosition().y, 373.0f);
    EXPECT_TRUE(g.Shown<UIUpGradeDialog>("MiddlePart/MaxSpeed/StateOpen"));

    // A plain tap, because SelectRow would run past the lock and the animations that are checked
    // below.
    ASSERT_EQ(g.Tap<UIUpGradeDialog>("MiddlePart/Nos/button"), "");
    g.rt.Step(2);
    EXPECT_FLOAT_EQ(row("Nos").sizeDelta.y, UIUpGradeDialog::OPEN_HEIGHT);
    EXPECT_FLOAT_EQ(row("Nos").anchoredPosition().y, -73.0f);
    EXPECT_FLOAT_EQ(row("MaxSpeed").sizeDelta.y, UIUpGradeDialog::FOLDED_HEIGHT);
    // Folding moves top speed up from 373 to 550, and the folded acceleration row sits 216.6 below
    // it at 333.4.
    EXPECT_FLOAT_EQ(row("MaxSpeed").anchoredPosition().y, 550.0f);
    EXPECT_FLOAT_EQ(row("Accelera").anchoredPosition().y, 333.4f);
    EXPECT_FALSE(g.Shown<UIUpGradeDialog>("MiddlePart/MaxSpeed/StateOpen"));
    // Holds the name of the property, which differs from the name of the row object, Nos.
    EXPECT_EQ(g.upgrades()->lastCarPropertie, "Nitrogen");
    auto* speedAnim = row("MaxSpeed").gameObject().GetComponent<engine::Animation>();
    EXPECT_TRUE(speedAnim->IsPlaying(UIUpGradeDialog::ANIM_UPOUT));
    EXPECT_TRUE(row("Nos").gameObject().GetComponent<engine::Animation>()->IsPlaying(UIUpGradeDialog::ANIM_UP));
    // The value view gives way to the upgrade view on the open row only.
    EXPECT_TRUE(g.Shown<UIUpGradeDialog>("MiddlePart/Nos/StateValue/TextUP"));
    EXPECT_FALSE(g.Shown<UIUpGradeDialog>("MiddlePart/Nos/StateValue/TextValue"));
    EXPECT_TRUE(g.Shown<UIUpGradeDialog>("MiddlePart/MaxSpeed/StateValue/TextValue"));

    // A refused tap returns a non-empty text. Only two frames have passed since the row was
    // chosen, so even a tab that was not tapped must refuse.
    EXPECT_NE(g.Tap<UIUpGradeDialog>("MiddlePart/Shields/button"), "") << "all tabs locked";
    // With the two frames above this makes 67, past the one-second lock.
    g.rt.Step(65);
    EXPECT_NE(g.Tap<UIUpGradeDialog>("MiddlePart/Nos/button"), "") << "the open tab stays locked";
    EXPECT_EQ(g.Tap<UIUpGradeDialog>("MiddlePart/Shields/button"), "");
    EXPECT_EQ(GameConfig::CarPropertiesUp, CarProperties::Shield);
}

// Two runs share one save folder: the first buys, the second boots from what was saved and must
// find the same coins and levels.
TEST(UIUpGradeDialog, UpgradedLevelsAndTheCoinsSpentSurviveARestart)
{
    const auto folder = GarageSaveFolder("upgrade-restart");
    // A folder left by an earlier run would bring its own coins and levels into the first boot.
    std::filesystem::remove_all(folder);
    {
        // The block ends the first run before the second one opens the same folder.
        CarDetailRun g(folder);
        ASSERT_TRUE(g.inGarage);
        Own(g, 1, 1);
        SetCoins(g, 2000);
        ASSERT_TRUE(OpenUpgrades(g, 1));
        ASSERT_EQ(SelectRow(g, "Accelera"), "");
        ASSERT_EQ(g.Tap<UIUpGradeDialog>(BUY), "");
        ASSERT_EQ(g.Tap<UIUpGradeDialog>(BUY), "");
        // 2000 - 400 - 600 = 1000; asserted here so that a failed purchase is not mistaken for a
        // failed save.
        ASSERT_EQ(g.progress()->playerData.gold, 1000);
    }
    CarDetailRun again(folder);
    ASSERT_TRUE(again.inGarage);
    EXPECT_EQ(again.progress()->playerData.gold, 1000);
    // The record is dereferenced next, so a lost car has to stop the test here.
    ASSERT_NE(again.progress()->GetBoughtCar(1), nullptr);
    EXPECT_EQ(again.progress()->GetBoughtCar(1)->acceleraLevel, 3);
    EXPECT_EQ(again.car(1).baseStat.curAccelerationLevel, 3);
    // The value as well as the level must be back in the config after the boot: level 3 means 13,
    // the number behind the 32.50 of the detail.
    EXPECT_FLOAT_EQ(again.car(1).baseStat.acceleration, 13.0f);
    std::filesystem::remove_all(folder);
}

// Needs no garage: it feeds raw values to the display functions and compares texts and bar fills.
TEST(CarPropertyDisplay, ValuesIncrementsAndBarsFollowTheGarageScales)
{
    struct Row
    {
        CarProperties property;
        float value, next;
        const char* text;
        float bar;
        const char* increment;
        float nextBar;
    };
    // Acceleration is shown times 2.5, so 3.2 gives 8.00 and a step of 0.4 gives +1.00. Its bar
    // fits (value + 5) / 40: 8.2 / 40 = 0.205. The other bars are the raw value over 350, 15 and
    // 80, for example 4.5 / 15 = 0.3.
    const Row rows[] = {
        {CarProperties::Acceleration, 3.2f, 3.6f, "8.00", 0.205f, "+1.00", 0.215f},
        {CarProperties::MaxSpeed, 61.3f, 65.0f, "154", 61.3f / 350, "+10", 65.0f / 350},
        {CarProperties::Nitrogen, 4.5f, 5.0f, "4.50", 0.3f, "+0.50", 5.0f / 15},
        {CarProperties::Shield, 12.0f, 12.6f, "12.00", 0.15f, "+0.60", 12.6f / 80},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(CarPropertyDisplay::Name(r.property));
        EXPECT_EQ(CarPropertyDisplay::ValueText(r.property, r.value), r.text);
        EXPECT_NEAR(CarPropertyDisplay::BarFill(r.property, r.value), r.bar, 1e-5f);
        EXPECT_EQ(CarPropertyDisplay::IncrementText(r.property, r.value, r.next), r.increment);
        EXPECT_NEAR(CarPropertyDisplay::BarFill(r.property, r.next), r.nextBar, 1e-5f);
    }
    // Whole numbers lose their decimals and others keep only the digits they need.
    EXPECT_EQ(CarPropertyDisplay::General(126.0f), "126");
    EXPECT_EQ(CarPropertyDisplay::General(6.5f), "6.5");
}
