// The five rewarded-video offers of the garage against every answer the publisher can give: watched
// once, reported twice, never reported, or reported after the asking screen has closed. Only the
// first report of a request that still stands grants anything, and it grants once.

#include "OffersFixture.h"

#include "garage/AdFragmentsItem.h"
#include "garage/CoiTipGetDialog.h"
#include "garage/GetDebrisDialog.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "garage/ResourcesNotEnoughTipdialog.h"
#include "garage/UIUpGradeDialog.h"
#include "garage/VidieoVehicleDialog.h"
#include "screens/TrialVehicleDialog.h"

#include "core/config/LevelPassData.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"

#include <functional>

using namespace offerstest;

namespace {

// Crosses a table of offers with a table of publisher answers and runs each pair in its own
// Garage. A pass opens the offer, tells the host how many reports to send and how late, taps the
// video button, closes the screen if the row asks for it, and steps past the last report before
// checking. The callbacks of an offer meet in static locals: open records the starting amounts and
// check compares against them, so check has meaning only after open has run in the same pass.
constexpr std::int64_t TICKS_PER_HOUR = 3600LL * 10000000LL;

// The test turns each value into a report count and a delay in frames: Once is 1 after 3, Twice is
// 2 after 3, Never is 0, and AfterClose is 1 after 30.
enum class Answer
{
    Once,
    Twice,
    Never,
    AfterClose
};

// The callbacks run in the order open, ask, close, check, with close left out unless the answer is
// AfterClose. Since ask is a plain function pointer, its lambda cannot capture anything and
// reaches the game through the Garage it is handed.
struct Offer
{
    const char* name;
    std::function<void(Garage&)> open;  // shows the offer
    std::string (*ask)(Garage&);        // taps its video button
    std::function<void(Garage&)> close; // closes the screen the way its player would
    std::function<void(Garage&, bool granted, bool closed)> check;
};

int Gold(Garage& g)
{
    return g.progress()->playerData.gold;
}

// The shop card of car 1, owned, on the lobby.
AdFragmentsItem* ShopCard(Garage& g)
{
    // Buying is skipped when car 1 is already owned, so the helper works from either starting
    // state.
    if (!g.progress()->GetBoughtCar(1))
        g.progress()->Buy(g.car(1));
    MainDialog::Instance()->Show();
    engine::SceneObject* card = engine::Assets::Instantiate("ShopCardItem", MainDialog::Instance()->PanelTran());
    AdFragmentsItem* item = card->GetComponent<AdFragmentsItem>();
    item->carConfig = &g.car(1);
    item->ShowCardInfo();
    g.rt.Step(2);
    return item;
}

std::vector<Offer> Offers()
{
    // Lambdas can use static locals without capturing them, and the values outlive this call,
    // which returns before any callback runs. Two offers share startOil: it holds energy for the
    // trial car and gold for the free coins. That works because each open writes it again before
    // its own check reads it.
    static int startOil = 0;
    static int debrisShows = 0;
    static int debrisBefore = 0;
    return {
        {"trial car",
         [](Garage& g) {
             ASSERT_TRUE(g.progress()->CarNextConfig());
             LevelPassData::Instance()->SetCurLevel(g.progress()->GetLevel(1, 1));
             EveryDayNeedRefrashTime::Instance()->SetNowTrialVechicleCount(1);
             startOil = g.progress()->playerData.energy;
             g.Open<TrialVehicleDialog>();
         },
         [](Garage& g) { return g.Tap<TrialVehicleDialog>(TrialVehicleDialog::PATH_VIDEO); },
         [](Garage& g) { EXPECT_EQ(g.Tap<TrialVehicleDialog>(TrialVehicleDialog::PATH_GIVE_UP), ""); },
         [](Garage& g, bool granted, bool closed) {
             // The race takes the flag over when it loads the trial car.
             EXPECT_EQ(g.progress()->isTrailCar || g.progress()->isClearTrailCar, granted);
             EXPECT_EQ(EveryDayNeedRefrashTime::Instance()->NowTrialVechicleCount(), granted ? 0 : 1);
             // Giving up also starts the race and pays its oil, so in the closed case the charge
             // is 1 although nothing was granted. A late or second report that started the race
             // again would show here as a charge of 2.
             EXPECT_EQ(g.progress()->playerData.energy, startOil - (granted || closed ? 1 : 0)) << "one race, one oil";
             EXPECT_EQ(g.scene(), granted || closed ? LevelPassData::Instance()->curLevel().sceneName() : "Garage");
             EXPECT_EQ(TrialVehicleDialog::Instance()->IsVisble(), !granted && !closed);
         }},
        {"gift car cut",
         [](Garage& g) {
             g.progress()->SetNowVideoCarGiftTime(3);
             PlayerPrefsTools::SetVideoCarCutTimeNum(0);
             // The gift time is an absolute clock value in ticks, so 36 hours ahead means adding
             // 36 * 36,000,000,000 to the present time.
             g.progress()->SetGtrGiftTime(g.rt.runtime().clock().UtcFileTime() + 36 * TICKS_PER_HOUR);
             g.Open<GiveVehiclePanel>();
             g.rt.RunFor(GiveVehiclePanel::LOADING_TIME + 0.1);
         },
         [](Garage& g) { return g.Tap<GiveVehiclePanel>(GiveVehiclePanel::PATH_VIDEO); },
         [](Garage& g) { EXPECT_EQ(g.Tap<GiveVehiclePanel>(GiveVehiclePanel::PATH_BACK), ""); },
         [](Garage& g, bool granted, bool closed) {
             EXPECT_EQ(g.progress()->NowVideoCarGiftTime(), granted ? 2 : 3);
             EXPECT_EQ(PlayerPrefsTools::VideoCarCutTimeNum(), granted ? 1 : 0);
             EXPECT_EQ(GiveVehiclePanel::Instance()->IsVisble(), !closed);
             EXPECT_EQ(MainDialog::Instance()->IsVisble(), closed);
             // The first 25 characters end just after the hour digits. The loading time has
             // already run off the 36 hours, so an uncut wait reads 35 and not 36. One cut of
             // about six hours brings it to 29, and a second cut would bring it lower still.
             if (!closed)
                 EXPECT_EQ(g.TextOf<GiveVehiclePanel>(GiveVehiclePanel::PATH_REMAIN).substr(0, 25),
                           granted ? "Sponsor car arrives in 29" : "Sponsor car arrives in 35");
         }},
        {"video car",
         [](Garage& g) {
             g.progress()->videoCarStack = {&g.car(3)};
             g.cars()->CurUnlockCarConfig = &g.car(3);
             VidieoVehicleDialog::Instance()->ShowInfo();
             g.rt.Step(2);
         },
         [](Garage& g) { return g.Tap<VidieoVehicleDialog>(VidieoVehicleDialog::PATH_VIDEO); },
         [](Garage& g) { EXPECT_EQ(g.Tap<VidieoVehicleDialog>(VidieoVehicleDialog::PATH_BACK), ""); },
         [](Garage& g, bool granted, bool closed) {
             // One video is one step of three, so the counter moves to 1 while the car stays
             // unbought. A report counted twice would give 2 and the text 2/3.
             EXPECT_EQ(PlayerPrefsTools::GetVideoCarTime(g.car(3)), granted ? 1 : 0);
             EXPECT_EQ(g.progress()->GetBoughtCar(3), nullptr);
             EXPECT_EQ(VidieoVehicleDialog::Instance()->IsVisble(), !closed);
             if (!closed)
                 EXPECT_EQ(g.TextOf<VidieoVehicleDialog>(VidieoVehicleDialog::PATH_COUNT), granted ? "1/3" : "0/3");
         }},
        {"ad fragments",
         [](Garage& g) {
             debrisShows = 0;
             debrisBefore = g.progress()->GetCarDebrisNum(g.car(1).carDebristype);
             // Adding the bool counts shows and ignores hides, which add 0. The count is needed
             // beside the visibility check because a popup shown twice looks the same at the end
             // as one shown once.
             GetDebrisDialog::Instance()->OnVisbleChangedEvent.Subscribe([](bool shown) { debrisShows += shown; });
             ShopCard(g);
         },
         [](Garage& g) {
             return g.ui.Click(g.Path<MainDialog>("ShopCardItem/" + std::string(AdFragmentsItem::PATH_TAP)));
         },
         [](Garage&) { MainDialog::Instance()->Hide(); },
         [](Garage& g, bool granted, bool) {
             GetDebrisDialog* popup = GetDebrisDialog::Instance();
             EXPECT_EQ(debrisShows, granted ? 1 : 0);
             EXPECT_EQ(popup->IsVisble(), granted);
             const int gained = g.progress()->GetCarDebrisNum(g.car(1).carDebristype) - debrisBefore;
             if (granted) {
                 // The popup's grant is checked as a range, 2 to 5 inclusive, not as one fixed
                 // amount.
                 EXPECT_GE(gained, 2) << "car 1's fragments, granted by the popup";
                 EXPECT_LE(gained, 5);
             } else {
                 EXPECT_EQ(gained, 0);
             }
         }},
        {"free coins",
         [](Garage& g) {
             EveryDayNeedRefrashTime::Instance()->SetNowFreeCoinCount(10);
             startOil = Gold(g);
             ResourcesNotEnoughTipdialog::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
             g.rt.Step(2);
         },
         [](Garage& g) { return g.Tap<ResourcesNotEnoughTipdialog>(ResourcesNotEnoughTipdialog::PATH_VIDEO); },
         [](Garage& g) { EXPECT_EQ(g.Tap<ResourcesNotEnoughTipdialog>(ResourcesNotEnoughTipdialog::PATH_BACK), ""); },
         [](Garage& g, bool granted, bool closed) {
             // Two reports must still add VideoCoin once and take the daily count from 10 to 9,
             // not to 8. A grant swaps the tip for the coin dialog, while closing the tip leads to
             // the upgrade dialog, so the three visibility checks tell the outcomes apart.
             EXPECT_EQ(Gold(g), startOil + (granted ? GameConfig::VideoCoin : 0));
             EXPECT_EQ(EveryDayNeedRefrashTime::Instance()->NowFreeCoinCount(), granted ? 9 : 10);
             EXPECT_EQ(ResourcesNotEnoughTipdialog::Instance()->IsVisble(), !granted && !closed);
             EXPECT_EQ(CoiTipGetDialog::Instance()->IsVisble(), granted);
             EXPECT_EQ(UIUpGradeDialog::Instance()->IsVisble(), closed);
         }},
    };
}

} // namespace

TEST(VideoRewards, EachOfferGrantsOnceForTheFirstReportOfARequestThatStillStands)
{
    struct Row
    {
        const char* name;
        Answer answer;
    };
    const Row answers[] = {{"watched once", Answer::Once},
                           {"reported twice", Answer::Twice},
                           {"never reported", Answer::Never},
                           {"reported after the screen closed", Answer::AfterClose}};
    for (const Offer& offer : Offers()) {
        for (const Row& row : answers) {
            SCOPED_TRACE(std::string(offer.name) + ", " + row.name);
            Garage g;
            offer.open(g);
            // Count and delay have to be set before the tap, which is what requests the video.
            g.host->completionsPerVideo = row.answer == Answer::Twice ? 2 : row.answer == Answer::Never ? 0 : 1;
            // A delay of 30 frames leaves room to close the screen first, and the 40 frames
            // stepped below still reach the report. With a longer delay than that, the late row
            // would pass without any report having arrived.
            g.host->SetVideoDelayFrames(row.answer == Answer::AfterClose ? 30 : 3);
            ASSERT_EQ(offer.ask(g), "");
            if (row.answer == Answer::AfterClose)
                offer.close(g);
            g.rt.Step(40);
            // AfterClose counts as not granted even though the host does report a completed video.
            const bool granted = row.answer == Answer::Once || row.answer == Answer::Twice;
            offer.check(g, granted, row.answer == Answer::AfterClose);
        }
    }
}
