// The new-car and risen-star popup in the garage: its star row for the car of each fill, the newest
// star's clip 2.7 seconds after the row is complete (and never for a showing that has ended), the
// risen star's limits, and where its button leads: back to the vehicle selection after an assembly
// there, else the car's detail.

#include "ChestsFixture.h"

#include "garage/GetCarOrUpStarDialog.h"
#include "garage/MainDialog.h"
#include "garage/VehicleInfoDialog.h"
#include "screens/VehicleSeletDialog.h"

#include "core/progress/CarDebrisManage.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace chests;

namespace {

// Adds to the garage run what the popup tests share: the star row as text, a short wait for it to
// fill, and an assembly that leaves the state the popup expects to find.
class PopupRun : public GameRun
{
public:
    explicit PopupRun(LanguageType language = LanguageType::English) : GameRun(Scene::Garage, language) {}

    GetCarOrUpStarDialog* popup() { return GetCarOrUpStarDialog::Instance(); }
    // Slots made and stars lit, as "lit/slots".
    std::string Row()
    {
        int lit = 0;
        // A slot that is null or has no lit star child counts as unlit but still as a slot, so a
        // half-built row reads for example "1/2" and cannot pass for a finished "1/3".
        for (const engine::Ref<engine::SceneObject>& slot : popup()->StarList)
            if (engine::Transform* star = slot ? slot->transform().Find(GetCarOrUpStarDialog::STAR_LIT) : nullptr)
                lit += star->gameObject().activeSelf() ? 1 : 0;
        return std::to_string(lit) + "/" + std::to_string(popup()->StarList.size());
    }
    // Twelve frames, about 0.2 seconds, let the row fill. Tests that time the star clip afterwards
    // must allow for the row having been complete for up to that long.
    void Settle() { rt.Step(12); }
    std::string Headline() { return TextOf(*popup(), GetCarOrUpStarDialog::PATH_RISING_STAR); }
    // Assembles the car from its fragments as the car detail's assemble button does.
    void Assemble(CarConfig& car)
    {
        // Gives exactly the number of fragments the car costs, so the assembly can go through.
        progress()->SetCarDebrisNum(car.carDebristype, car.CompoundDebrisNum);
        cars()->CurShowCarConfig = &car;
        // A failed ASSERT leaves only this helper, not the calling test, which would then run on
        // with the camera state below not set.
        ASSERT_TRUE(CarDebrisManage::Instance()->CompoundCar(car.carDebristype));
        // The state the popup's button has to move away from; the tests check which camera it
        // chooses.
        GameConfig::CameraState = GarageCameraState::GetNewCarCamera;
    }
};

} // namespace

// The rows cover a first star, a middle one and a full row, on cars with caps of 3, 5 and 4, so
// neither number can be a constant.
TEST(NewCarPopup, TheStarRowHasASlotPerStarCapWithTheStarsOfTheCarLit)
{
    struct Row
    {
        const char* name;
        int car;
        int star;
        const char* row;
    };
    const Row rows[] = {
        {"new car at star 1 of 3", 3, 1, "1/3"},
        {"star 3 of 5", 9, 3, "3/5"},
        {"top star of 4", 4, 4, "4/4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new run for each row, since the play count below is expected to start from 0.
        PopupRun run;
        // The star is written straight into the car's stats; no purchase or star-up is needed for
        // the row to show it.
        run.car(row.car).baseStat.carLevel = row.star;
        run.cars()->CurShowCarConfig = &run.car(row.car);
        run.popup()->Show();
        run.popup()->ShowGetCar();
        // The timer starts once the last slot has arrived.
        EXPECT_TRUE(run.rt.RunUntil([&] { return run.Row() == row.row; }, 60));
        EXPECT_EQ(run.popup()->curShowCarConfig, &run.car(row.car));
        EXPECT_EQ(run.Headline(), "NEW CAR");
        EXPECT_FALSE(run.ui.IsShown(run.PathIn(*run.popup(), GetCarOrUpStarDialog::PATH_TARGET_INFO)));
        EXPECT_FALSE(MainDialog::Instance()->IsVisble());
        // RunUntil returned on the frame that completed the row, so 2.6 seconds falls just short
        // of the 2.7 and the next 0.2 brings it to 2.8, just past.
        run.Seconds(2.6);
        EXPECT_EQ(run.popup()->starUpPlays(), 0);
        run.Seconds(0.2);
        EXPECT_EQ(run.popup()->starUpPlays(), 1) << "the newest star 2.7 s after the row";
        // An ASSERT, because the next line dereferences the animation.
        ASSERT_NE(run.popup()->tempAnim(), nullptr);
        EXPECT_TRUE(run.popup()->tempAnim()->IsPlaying(GetCarOrUpStarDialog::ANIM_NAME_StarUp));
    }
}

TEST(NewCarPopup, AssemblingACarFromFragmentsShowsItThenItsDetail)
{
    PopupRun run;
    CarConfig& car = run.car(3);
    run.Assemble(car);
    run.popup()->Show();
    run.popup()->ShowGetCar();
    run.Settle();
    EXPECT_TRUE(run.popup()->IsVisble());
    EXPECT_EQ(run.Row(), "1/3");
    EXPECT_EQ(run.TextOf(*run.popup(), std::string(GetCarOrUpStarDialog::PATH_GO) + "/Text"), "Continue");
    EXPECT_EQ(run.Tap(*run.popup(), GetCarOrUpStarDialog::PATH_GO), "");
    EXPECT_FALSE(run.popup()->IsVisble());
    EXPECT_TRUE(VehicleInfoDialog::Instance()->IsVisble());
    // Assemble left this at GetNewCarCamera, so the change comes from the button.
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::CarInfoCamera);
    EXPECT_EQ(run.cars()->CurShowCarConfig, &car) << "the detail shows the new car";
}

// The same assembly as in the test before, but with the car put in use and the way-back flag
// raised, which sends the button to the selection instead of the detail.
TEST(NewCarPopup, AfterAnAssemblyOnTheVehicleSelectionTheButtonLeadsBackThere)
{
    PopupRun run;
    CarConfig& car = run.car(3);
    run.Assemble(car);
    run.progress()->SetCurUseVehicle(car.carId); // a card of the selection puts the car it built in use
    run.cars()->CurUseCarConfig = &car;
    VehicleSeletDialog::Instance()->isBackVehicleSelect = true;
    run.popup()->Show();
    run.popup()->ShowGetCar();
    run.Settle();
    EXPECT_EQ(run.Tap(*run.popup(), GetCarOrUpStarDialog::PATH_GO), "");
    EXPECT_TRUE(VehicleSeletDialog::Instance()->IsVisble());
    EXPECT_FALSE(VehicleInfoDialog::Instance()->IsVisble());
    // The flag serves for one return only. Left set, it would send the button of a later popup to
    // the selection too.
    EXPECT_FALSE(VehicleSeletDialog::Instance()->isBackVehicleSelect);
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::CarSelectCamera);
    EXPECT_EQ(run.popup()->curShowCarConfig, &car);
}

TEST(NewCarPopup, TheVideoRouteShowsTheCarItWasAskedForWhenThePanelComesLate)
{
    for (bool preloaded : {true, false}) {
        SCOPED_TRACE(preloaded ? "preloaded" : "its panel still to come");
        PopupRun run;
        // The two cars have different star caps, so the row tells them apart: "1/5" is the car
        // offered for videos, while the one on display would give three slots.
        run.cars()->CurShowCarConfig = &run.car(1);   // on display: a car with 3 star caps
        run.cars()->CurUnlockCarConfig = &run.car(9); // offered for videos: 5 star caps
        // Raised on purpose: the video route has to clear it, or the button would lead back to the
        // selection.
        VehicleSeletDialog::Instance()->isBackVehicleSelect = true;
        if (!preloaded) {
            // Tears the screens down and binds them again without stepping, so the popup is asked
            // to open before its panel has loaded and must remember the car until then.
            UIManager::Instance()->Destroy();
            UIContent::Instance()->BindMainScence({});
        }
        // No Show call before it, unlike the other routes: this one opens the popup itself.
        run.popup()->ShowVideoGetCar();
        run.Settle();
        ASSERT_TRUE(run.popup()->IsVisble());
        EXPECT_EQ(run.popup()->curShowCarConfig, &run.car(9));
        EXPECT_EQ(run.Row(), "1/5");
        EXPECT_FALSE(VehicleSeletDialog::Instance()->isBackVehicleSelect) << "the button leads to the detail";
        EXPECT_EQ(run.Tap(*run.popup(), GetCarOrUpStarDialog::PATH_GO), "");
        EXPECT_TRUE(VehicleInfoDialog::Instance()->IsVisble());
    }
}

TEST(NewCarPopup, AStarTimerOfAShowingThatHasEndedDoesNothing)
{
    PopupRun run;
    run.cars()->CurShowCarConfig = &run.car(3);
    run.popup()->Show();
    run.popup()->ShowGetCar();
    run.Settle();
    run.Seconds(1.0);
    EXPECT_EQ(run.Tap(*run.popup(), GetCarOrUpStarDialog::PATH_GO), "");
    // With the second already passed this makes 4 seconds since the row, well beyond 2.7, so a
    // timer that outlived the tap would have played by now.
    run.Seconds(3.0);
    EXPECT_EQ(run.popup()->starUpPlays(), 0) << "hidden before its star's time";
    // Shown again at once: only the new showing's timer plays, 2.7 s after its own row.
    run.popup()->Show();
    run.popup()->ShowGetCar();
    run.Settle();
    run.Seconds(1.0);
    run.popup()->Hide();
    run.popup()->Show();
    run.popup()->ShowGetCar();
    run.Settle();
    // The hidden showing's row is now at least 1.0 + 0.2 + 2.0 = 3.2 seconds old and the new one's
    // at most 2.2, so a clip played here could only come from the old timer.
    run.Seconds(2.0);
    EXPECT_EQ(run.popup()->starUpPlays(), 0);
    // Takes the new row to at least 2.8 seconds. A count of exactly 1 also shows that the old
    // timer did not add its own play.
    run.Seconds(0.8);
    EXPECT_EQ(run.popup()->starUpPlays(), 1);
}

TEST(NewCarPopup, ARisenStarShowsItsNewLimits)
{
    for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
        PopupRun run(language);
        CarConfig& car = run.car(3);
        run.progress()->Buy(car);
        // Set after the purchase, so the popup shows star 2 of the car's 3.
        car.baseStat.carLevel = 2;
        run.cars()->CurShowCarConfig = &car;
        run.popup()->Show();
        run.popup()->ShowUpStar();
        run.Settle();
        const bool english = language == LanguageType::English;
        EXPECT_EQ(run.Headline(), english ? "STAR UP" : "升星成功");
        EXPECT_TRUE(run.ui.IsShown(run.PathIn(*run.popup(), GetCarOrUpStarDialog::PATH_TARGET_INFO)));
        char force[32];
        // %g writes no trailing zeros, so a whole limit such as 120 is expected as "120" and not
        // "120.000000".
        std::snprintf(force, sizeof force, "%g", double(run.cars()->NextForce()));
        // The expected limits are asked of the car manager for the car on display, so this checks
        // the wording and which value goes where, not the figures in the catalogue.
        const std::string level = std::to_string(run.cars()->CurStarMaxAceelerLevel());
        EXPECT_EQ(run.TextOf(*run.popup(), GetCarOrUpStarDialog::PATH_FORCE_LIMIT),
                  (english ? "Power limit: " : "战力上限：") + std::string(force));
        EXPECT_EQ(run.TextOf(*run.popup(), GetCarOrUpStarDialog::PATH_UP_LEVEL),
                  (english ? "Property level limit: " : "属性等级上限：") + level);
        EXPECT_EQ(run.Row(), "2/3");
    }
}

TEST(NewCarPopup, TheGiftCarOpensThePopupThroughTheProgressServicesHook)
{
    PopupRun run;
    // Another car is on display first, so the popup showing car 5 can only come from the gift.
    run.cars()->Loadcar(&run.car(1));
    run.rt.Step(2);
    // Nothing here calls the popup: granting the gift has to open it and choose the car.
    run.progress()->GetGtrGift();
    run.Settle();
    EXPECT_TRUE(run.popup()->IsVisble());
    EXPECT_EQ(run.popup()->curShowCarConfig, &run.car(5));
    // The gift also has to enter the player's owned cars, not just appear on the screen.
    EXPECT_NE(run.progress()->GetBoughtCar(5), nullptr);
    EXPECT_EQ(run.Row(), "1/4");
}
