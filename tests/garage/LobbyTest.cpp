// The lobby and its garage and shop cards in a game started from the boot scene (the first tutorial
// done): the page strip and its buttons, the card states in both languages, the shop cards and their
// fragment videos, the card build against hiding and rebuilds, the fade window, the gift grant from
// the lobby's own frame, the way to the car detail and the options' switches over a restart.

#include "tests/core/boot/BootFixture.h"

#include "garage/AdFragmentsItem.h"
#include "garage/GarageCameraManager.h"
#include "garage/GetDebrisDialog.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "garage/OptionsDialog.h"
#include "garage/UIVehicleCarditem.h"
#include "garage/VehicleInfoDialog.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "screens/LevelDailog.h"
#include "ui/PopupDailog.h"

#include "core/audio/AudioUtility.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Plain ints rather than the LanguageType, so a language can be a test parameter and go into the
// save folder's name: the card case "Gathering" in English runs in "lobby-card-Gathering2".
constexpr int CHINESE = 1;
constexpr int ENGLISH = 2;

// One running game standing in the garage scene with a full set of cards. Each test makes its own,
// under its own folder name, so that no save is shared unless a test asks for it with fresh set to
// false.
class Lobby
{
public:
    // With `giftVideo` the publisher is a fake host whose "gift" video is ready (or not, when false
    // is passed to SetGiftVideo later).
    explicit Lobby(const std::string& name, int language = ENGLISH, bool fresh = true, bool giftVideo = false)
        : folder(BootFolder(name)), run((fresh ? std::filesystem::remove_all(folder) : 0, folder))
    {
        // The host goes in before the run to the garage, so the first card build already finds a
        // ready video. Tests that want another answer change it afterwards and show the lobby
        // again.
        if (giftVideo) {
            host = engine::testing::FakeHost::Install(run.rt.runtime());
            host->SetVideoReady("gift", true);
        }
        // Has to be in the store before the boot scene runs, since the run below is expected to
        // end in the garage and not in a tutorial. Here 0 stands for done.
        run.rt.runtime().store().SetInt("FirstTutorial", 0);
        EXPECT_TRUE(run.RunToScene("Garage")) << run.Scene();
        // Reaching the scene is not enough: the cards come some time after the lobby shows, and
        // tests that look for a card would find none.
        EXPECT_TRUE(CardsBuilt());
        // Every start is in English; the player's choice of language takes at the lobby's next showing.
        if (language == CHINESE) {
            // The hide empties both card lists, so the wait after the show can only be met by
            // cards built in the new language.
            LanguageManager::Instance()->ChangeLanguageType(LanguageType::Chinese);
            MainDialog::Instance()->Hide();
            MainDialog::Instance()->Show();
            EXPECT_TRUE(CardsBuilt());
        }
    }

    // Waits until the garage list and the shop list both hold one entry per car of the catalogue.
    // It compares counts only, so it tells a new set from an old one just when the old one has
    // been cleared before. The result is false when the limit of 600 runs out.
    bool CardsBuilt()
    {
        const std::size_t cars = CarManager::Instance()->CarConfigSum->carConfigs.size();
        return run.rt.RunUntil(
            [&] {
                MainDialog* main = MainDialog::Instance();
                return main->IsVisble() && main->caritems.size() == cars && main->vehicleCardItems.size() == cars;
            },
            600);
    }
    // Turns a path below the lobby's panel, as the PATH constants give it, into the full path that
    // the UI driver looks up.
    std::string Path(const std::string& child) const
    {
        return MainDialog::Instance()->PanelTran()->Path() + "/" + child;
    }
    // Gives an empty string when the press reached its target and some text when it did not, which
    // is why the tests compare it with "".
    std::string Tap(const std::string& child) { return ui.Click(Path(child)); }
    // Finds the garage card by car id, because the order of the list depends on what is owned. The
    // result is null when no card fits. The pointer lasts only until the next hide or rebuild, so
    // fetch the card after Rebuild and not before.
    UIVehicleCarditem* Card(int carId) const
    {
        for (const auto& ref : MainDialog::Instance()->caritems)
            if (ref.get() && ref->carConfig()->carId == carId)
                return ref.get();
        return nullptr;
    }
    // A reference to the manager's own entry: what a test writes through it, such as the star
    // level, is what the game reads afterwards.
    static CarConfig& Car(int carId) { return CarManager::Instance()->GetCarInfo(carId); }
    // Refreshes the cards as a fragment gain does.
    void Rebuild()
    {
        // Adding nothing keeps the count a test has just set, yet still reports a change, and that
        // report is what makes the lobby build its garage cards again.
        CarDebrisManage::Instance()->AddCarDebris(Car(1).carDebristype, 0);
        EXPECT_TRUE(CardsBuilt());
    }

    // The shop card of a car, by the name the lobby gives it.
    static std::string ShopCard(int carId)
    {
        // The path is relative to the panel, so it goes through Path or Tap, or straight into Find
        // on the panel. For car 2 it ends in the card prefix followed by 2.
        return std::string(MainDialog::PATH_SHOP_CONTENT) + "/" + MainDialog::VehicleCard_ITEM + std::to_string(carId);
    }
    // Fragments are counted by the car's fragment type and not by its id, hence the way through
    // the car's entry.
    int Fragments(int carId) { return GameManagerEX::Instance()->GetCarDebrisNum(Car(carId).carDebristype); }

    // Must stay declared before run: members are initialised in this order, and the initialiser of
    // run first empties this folder on a fresh start and then hands it over. Without a fresh start
    // the earlier save is left in place for the new game.
    std::filesystem::path folder;
    BootRun run;
    // Drives the runtime inside run, so it has to be declared after it.
    engine::testing::UiDriver ui{run.rt};
    // Null unless the test asked for giftVideo, so only those tests may use it.
    std::shared_ptr<engine::testing::FakeHost> host;
};

} // namespace

TEST(Lobby, OpensOnTheMatchPageWithItsBarsFilledAndItsButtonsBound)
{
    Lobby lobby("lobby-open");
    MainDialog* main = MainDialog::Instance();
    EXPECT_EQ(main->currentPageIndex(), MainDialog::PAGE_MATCH);
    // The x of the page strip for each page, looked up by page index. The middle page rests at 0
    // and its neighbours one page width of 1080 to either side.
    EXPECT_EQ(main->pagePositions(), (std::vector<float>{1080, 0, -1080}));
    EXPECT_EQ(main->matchAlpha(), 1.0f);
    EXPECT_EQ(main->shopAlpha(), 0.0f);
    EXPECT_EQ(main->garageAlpha(), 0.0f);
    EXPECT_EQ(lobby.ui.TextOf(lobby.Path(MainDialog::PATH_COINS)),
              std::to_string(GameManagerEX::Instance()->playerData.gold));
    // A full tank has nothing to wait for, so the countdown beside it is hidden.
    EXPECT_EQ(lobby.ui.TextOf(lobby.Path(MainDialog::PATH_OIL)), "10/10");
    EXPECT_FALSE(lobby.ui.IsShown(lobby.Path(MainDialog::PATH_OIL_TIME)));
    EXPECT_EQ(lobby.ui.TextOf(lobby.Path(std::string(MainDialog::PATH_START) + "/Text")), "Start");
    // Only the chosen page's label shows.
    EXPECT_TRUE(lobby.ui.IsShown(lobby.Path("BottomPart/ButtonMatch/TextValue")));
    EXPECT_FALSE(lobby.ui.IsShown(lobby.Path("BottomPart/ButtonShop/TextValue")));

    // Oil spent shows its countdown.
    GameManagerEX::Instance()->ModifyEnergy(-3);
    lobby.run.rt.Step();
    EXPECT_EQ(lobby.ui.TextOf(lobby.Path(MainDialog::PATH_OIL)), "7/10");
    EXPECT_TRUE(lobby.ui.IsShown(lobby.Path(MainDialog::PATH_OIL_TIME)));
    EXPECT_EQ(lobby.ui.TextOf(lobby.Path(std::string(MainDialog::PATH_OIL_TIME) + "/TextValue")), "05:00");

    // The endless button is locked on a new profile.
    EXPECT_TRUE(main->endlessLocked());
    // The press itself succeeds although the mode is locked: the button stays tappable and answers
    // with a popup in place of the endless dialog.
    EXPECT_EQ(lobby.Tap(MainDialog::PATH_ENDLESS), "");
    EXPECT_TRUE(PopupDailog::Instance()->IsVisble());
    EXPECT_FALSE(EndlessTaskExplainDialog::Instance()->IsVisble());

    EXPECT_EQ(lobby.Tap(MainDialog::PATH_OPTIONS), "");
    // Gives the options panel its first frames before its close button is pressed.
    lobby.run.rt.Step(2);
    EXPECT_TRUE(OptionsDialog::Instance()->IsVisble());
    EXPECT_EQ(lobby.ui.Click(OptionsDialog::Instance()->PanelTran()->Path() + "/" + OptionsDialog::PATH_CLOSE), "");
    EXPECT_FALSE(OptionsDialog::Instance()->IsVisble());

    // Start swaps screens, so both halves are checked: the lobby gone and the level choice there.
    EXPECT_EQ(lobby.Tap(MainDialog::PATH_START), "");
    EXPECT_FALSE(main->IsVisble());
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
    // The log is read last, so an error from the boot or from one of the steps above fails the
    // test too.
    EXPECT_EQ(lobby.run.rt.log().Count(engine::LogLevel::Error), 0u);
}

namespace {

// Two presses on the page buttons and the alphas expected at two moments after them.
struct PageCase
{
    // Becomes part of the save folder and the name of the test, so it must be unique and made of
    // letters, digits or underscores, as gtest requires.
    const char* name;
    const char* first;
    const char* second;
    // Seconds between the two presses. It has to stay below half a second, or the hide of the
    // first press has already run and there is nothing left to cancel.
    double gap;
    // alphas of shop, match, garage 0.55 s after the first press, then 0.55 s after the second
    std::array<float, 3> afterFirst, afterSecond;
};

class LobbyPages : public ::testing::TestWithParam<PageCase>
{};

} // namespace

// A press shows its page at once and hides the others half a second later. The first reading falls
// after the time at which the first press would have hidden pages, the second after the hide of
// the second press.
TEST_P(LobbyPages, APressWithinHalfASecondCancelsThePendingHideOfTheLast)
{
    const PageCase& c = GetParam();
    Lobby lobby(std::string("lobby-pages-") + c.name);
    MainDialog* main = MainDialog::Instance();
    EXPECT_EQ(lobby.Tap(c.first), "");
    lobby.run.rt.RunFor(c.gap);
    EXPECT_EQ(lobby.Tap(c.second), "");
    // Brings the time since the first press to 0.55 s whatever the gap: with 0.2 it runs 0.35
    // more. The next run of 0.25 then ends 0.6 s after the second press, past its hide.
    lobby.run.rt.RunFor(0.55 - c.gap);
    EXPECT_EQ((std::array<float, 3>{main->shopAlpha(), main->matchAlpha(), main->garageAlpha()}), c.afterFirst);
    lobby.run.rt.RunFor(c.gap + 0.05);
    EXPECT_EQ((std::array<float, 3>{main->shopAlpha(), main->matchAlpha(), main->garageAlpha()}), c.afterSecond);
    // The alphas alone would not show a strip that stopped on its way, so its x is compared with
    // the place of the current page, within half a unit.
    EXPECT_NEAR(main->PanelTran()->Find(MainDialog::PATH_PAGE)->localPosition.x,
                main->pagePositions()[std::size_t(main->currentPageIndex())], 0.5);
}

// Shop then garage reads 1, 1, 1 at first: the shop and the garage were shown in turn, and the
// match page survives because its hide was cancelled. Later only the garage is left, 0, 0, 1.
// Pressing the shop twice works the same way: the match page outlives the first press's time and
// goes with the second's.
INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyPages,
    ::testing::Values(
        PageCase{"ShopThenGarage", MainDialog::PATH_BTN_SHOP, MainDialog::PATH_BTN_GARAGE, 0.2, {1, 1, 1}, {0, 0, 1}},
        PageCase{"GarageThenMatch", MainDialog::PATH_BTN_GARAGE, MainDialog::PATH_BTN_MATCH, 0.3, {0, 1, 1}, {0, 1, 0}},
        PageCase{"ShopThenShop", MainDialog::PATH_BTN_SHOP, MainDialog::PATH_BTN_SHOP, 0.2, {1, 1, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// One state of a garage card: how to bring it about and what the card must then show.
struct CardCase
{
    const char* name;
    int carId;
    // Runs after the purchase, if there is one, and before the cards are rebuilt.
    std::function<void(CarConfig&)> setUp;
    // Not only an expectation: Owned also makes the test buy the car first.
    CarCardState state;
    const char* barText;
    const char* bar; // "normal", "rising", "up" or "" for none
    // Compared only when bar names one of the three bars, so the 0 in the cases without a bar is a
    // filler.
    float fill;
    // noFragments is looked at only together with cover, since the mark belongs to covered cards.
    // The other three are checked in each case.
    bool cover, noFragments, advice, risingLook;
};

class CardStates : public ::testing::TestWithParam<std::tuple<CardCase, int>>
{};

// Sets the count outright instead of adding to it. The cards on screen do not follow by themselves
// here, so the caller rebuilds them.
void Debris(CarConfig& car, int n)
{
    GameManagerEX::Instance()->SetCarDebrisNum(car.carDebristype, n);
}

} // namespace

TEST_P(CardStates, ShowTheirBarCoverAndLookInEitherLanguage)
{
    const auto& [c, language] = GetParam();
    // The language is in the folder name as well, which keeps the two runs of one case from
    // sharing a save.
    Lobby lobby(std::string("lobby-card-") + c.name + std::to_string(language), language);
    CarConfig& car = Lobby::Car(c.carId);
    if (c.state == CarCardState::Owned)
        GameManagerEX::Instance()->Buy(car);
    // Comes after Buy, so the fragments and the star level written here are the ones the card is
    // built from.
    c.setUp(car);
    lobby.Rebuild();
    // Looked up only now, because the rebuild replaced the cards that were there before.
    UIVehicleCarditem* card = lobby.Card(c.carId);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardState, c.state);
    const std::string path = card->transform().Path() + "/";
    EXPECT_EQ(lobby.ui.TextOf(path + UIVehicleCarditem::PATH_BAR_TEXT), c.barText);
    EXPECT_EQ(lobby.ui.TextOf(path + UIVehicleCarditem::PATH_NAME),
              LanguageManager::Instance()->GetValue(car.CarNameId));
    // The comparison above would also hold if the name had no text, as both sides would then carry
    // the same placeholder. This line rules that out.
    EXPECT_NE(LanguageManager::Instance()->GetValue(car.CarNameId), "####none###");
    // A label outside the cards, with its wording spelled out, proves that the language really
    // changed. The name check alone asks the same language manager on both sides.
    EXPECT_EQ(lobby.ui.TextOf(lobby.Path("BottomPart/ButtonGarage/TextValue")),
              language == CHINESE ? "车库" : "Garage");
    EXPECT_EQ(card->maskPart()->activeSelf(), c.cover);
    if (c.cover)
        EXPECT_EQ(card->noFragmentsMark()->activeSelf(), c.noFragments);
    EXPECT_EQ(card->advisePart()->activeSelf(), c.advice);
    EXPECT_EQ(card->lookRising()->activeSelf(), c.risingLook);
    EXPECT_EQ(card->lookNormal()->activeSelf(), !c.risingLook);
    const std::string bar = c.bar;
    EXPECT_EQ(card->barNormal()->gameObject().activeSelf(), bar == "normal");
    EXPECT_EQ(card->barRising()->gameObject().activeSelf(), bar == "rising");
    EXPECT_EQ(card->barUp()->gameObject().activeSelf(), bar == "up");
    if (!bar.empty()) {
        engine::Image* shown = bar == "normal"   ? card->barNormal()
                               : bar == "rising" ? card->barRising()
                                                 : card->barUp();
        EXPECT_FLOAT_EQ(shown->fillAmount, c.fill);
    }
    // Stars: a slot per star level of the car, lit up to its star.
    for (std::size_t i = 0; i < card->starDark().size(); ++i) {
        // A car with four star levels at star 1 has its first four slots there and only the first
        // one lit; slots beyond its levels stay off.
        EXPECT_EQ(card->starDark()[i]->activeSelf(), i < car.carCeilings.size()) << i;
        EXPECT_EQ(card->starLight()[i]->activeSelf(), int(i) < car.baseStat.carLevel) << i;
    }
    // Power ratings in whole numbers.
    const std::string power = lobby.ui.TextOf(path + UIVehicleCarditem::PATH_POWER);
    // Searching for the point catches a rating printed as a fraction without tying the test to the
    // figures of the car.
    EXPECT_EQ(power.find('.'), std::string::npos) << power;
    EXPECT_EQ(lobby.ui.TextOf(path + UIVehicleCarditem::PATH_MAX_POWER).find('.'), std::string::npos);
    // Owned cards come first in the list.
    if (c.state == CarCardState::Owned)
        EXPECT_EQ(card->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(lobby.run.rt.log().Count(engine::LogLevel::Error), 0u);
}

// Six states in two languages make twelve runs. The fills follow from the counts: 4 of 10 and 12
// of 30 both give 0.4, while 10 of 10 and 30 of 30 fill the bar. A full bar is "rising" for an
// owned car, which can gain a star, and "up" for one that can be assembled.
INSTANTIATE_TEST_SUITE_P(
    Lobby, CardStates,
    ::testing::Combine(
        ::testing::Values(
            CardCase{"OwnedGathering", 1, [](CarConfig& car) { Debris(car, 4); }, CarCardState::Owned, "4/10", "normal",
                     0.4f, false, false, false, false},
            CardCase{"OwnedCanRise", 1, [](CarConfig& car) { Debris(car, 10); }, CarCardState::Owned, "10/10", "rising",
                     1.0f, false, false, true, true},
            CardCase{
                "OwnedAtTopStar", 1,
                [](CarConfig& car) {
                    // A star level equal to the length of the cost list means no further star can
                    // be bought.
                    car.baseStat.carLevel = int(car.EveryStarLevelDebris.size());
                    // Fifty is more than the first star's 10, so the card must show MAX because of
                    // the star level and not for want of fragments.
                    Debris(car, 50);
                },
                CarCardState::Owned, "MAX", "", 0, false, false, false, false},
            CardCase{"CanAssemble", 2, [](CarConfig& car) { Debris(car, car.CompoundDebrisNum); }, CarCardState::UnLock,
                     "30/30", "up", 1.0f, true, false, false, false},
            CardCase{"Gathering", 2, [](CarConfig& car) { Debris(car, 12); }, CarCardState::UnLock, "12/30", "normal",
                     0.4f, true, false, false, false},
            CardCase{"Locked", 3, [](CarConfig&) {}, CarCardState::Lock, "0/40", "", 0, true, true, false, false}),
        ::testing::Values(ENGLISH, CHINESE)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == CHINESE ? "Chinese" : "English");
    });

TEST(Lobby, ACardBuildDueAfterTheLobbyHidMakesNoCardsAndAShowingMakesOneSet)
{
    Lobby lobby("lobby-build");
    MainDialog* main = MainDialog::Instance();
    const std::size_t cars = main->caritems.size();
    main->Hide();
    EXPECT_TRUE(main->caritems.empty());
    main->Show();
    // Short enough that the build started by this showing is still due when the lobby hides again.
    lobby.run.rt.RunFor(0.2);
    main->Hide();
    // Long enough for that build to have come due; if the hide had not cancelled it, cards would
    // now stand in a hidden lobby.
    lobby.run.rt.RunFor(1.0);
    EXPECT_TRUE(main->caritems.empty());
    EXPECT_TRUE(main->vehicleCardItems.empty());
    main->Show();
    lobby.run.rt.RunFor(1.0);
    EXPECT_EQ(main->caritems.size(), cars);
    const engine::Transform* content = main->PanelTran()->Find(MainDialog::PATH_GARAGE_CONTENT);
    // The children are counted as well as the list, because a second set built over the first
    // would leave extra objects that the list does not tell of.
    EXPECT_EQ(std::size_t(content->childCount()), cars);
    const engine::Transform* shop = main->PanelTran()->Find(MainDialog::PATH_SHOP_CONTENT);
    EXPECT_EQ(main->vehicleCardItems.size(), cars);
    EXPECT_EQ(std::size_t(shop->childCount()), cars);

    // A fragment gain rebuilds the garage cards and leaves the shop's as they are.
    const std::vector<engine::Ref<engine::SceneObject>> shopCards = main->vehicleCardItems;
    CarDebrisManage::Instance()->AddCarDebris(Lobby::Car(2).carDebristype, 1);
    lobby.run.rt.RunFor(1.0);
    EXPECT_EQ(main->caritems.size(), cars);
    EXPECT_EQ(std::size_t(content->childCount()), cars);
    // Compares references and not just sizes: a rebuilt shop would have the same number of cards
    // but other objects.
    EXPECT_EQ(main->vehicleCardItems, shopCards);
    EXPECT_EQ(std::size_t(shop->childCount()), cars);

    // Once hidden, the lobby hears neither the oil nor the fragments.
    main->Hide();
    GameManagerEX::Instance()->ModifyEnergy(-2);
    CarDebrisManage::Instance()->AddCarDebris(Lobby::Car(1).carDebristype, 1);
    lobby.run.rt.RunFor(1.0);
    EXPECT_TRUE(main->caritems.empty());
    EXPECT_EQ(content->childCount(), 0);
    EXPECT_TRUE(main->vehicleCardItems.empty());
    EXPECT_EQ(shop->childCount(), 0);
    // The oil itself has dropped by 2, but the label keeps the text of the last showing, which
    // shows that the hidden lobby no longer listens.
    EXPECT_EQ(lobby.ui.TextOf(lobby.Path(MainDialog::PATH_OIL)), "10/10");
}

namespace {

struct ShopCase
{
    const char* name;
    // What is varied: whether the tested car is bought, and whether a video is ready when the
    // cards are built.
    bool owned, videoReady;
};

class ShopCards : public ::testing::TestWithParam<std::tuple<ShopCase, int>>
{};

} // namespace

TEST_P(ShopCards, ACardPerCarInCatalogueOrderWithTheVideoOnlyOnOwnedCars)
{
    const auto& [c, language] = GetParam();
    Lobby lobby(std::string("lobby-shop-") + c.name + std::to_string(language), language, true, true);
    // The game was started with a ready video; this sets the answer of the case before the cards
    // are built anew.
    lobby.host->SetVideoReady("gift", c.videoReady);
    // A new profile does not own this car, so the NotOwned case needs no setting up.
    constexpr int CAR = 2;
    if (c.owned)
        GameManagerEX::Instance()->Buy(Lobby::Car(CAR));
    // The cards read the video and the cars when they are built: at the next showing.
    MainDialog* main = MainDialog::Instance();
    main->Hide();
    main->Show();
    ASSERT_TRUE(lobby.CardsBuilt());
    EXPECT_EQ(lobby.Tap(MainDialog::PATH_BTN_SHOP), "");
    // Outlasts the half second after which the other pages are hidden, so the shop is alone on the
    // screen.
    lobby.run.rt.RunFor(0.6);

    const std::vector<CarConfig>& catalogue = CarManager::Instance()->CarConfigSum->carConfigs;
    // Unlike the garage, where owned cards move to the front, the shop keeps the catalogue's order
    // even with car 2 bought. The card must also point at the catalogue's own entry and not at a
    // copy.
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        engine::SceneObject* card = main->vehicleCardItems[i].get();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->name, MainDialog::VehicleCard_ITEM + std::to_string(catalogue[i].carId));
        EXPECT_EQ(card->transform().GetSiblingIndex(), int(i));
        EXPECT_FLOAT_EQ(card->transform().localScale.x, 0.95f);
        EXPECT_EQ(card->GetComponent<AdFragmentsItem>()->carConfig, &catalogue[i]);
    }
    const std::string path = lobby.Path(Lobby::ShopCard(CAR)) + "/";
    LanguageManager* texts = LanguageManager::Instance();
    EXPECT_EQ(lobby.ui.TextOf(path + AdFragmentsItem::PATH_NAME), texts->GetValue(Lobby::Car(CAR).CarNameId));
    EXPECT_EQ(lobby.ui.TextOf(path + AdFragmentsItem::PATH_LOCKED), texts->GetValue(2026005));
    EXPECT_EQ(lobby.ui.TextOf(path + AdFragmentsItem::PATH_AD_MSG), texts->GetValue(2026004));
    EXPECT_NE(texts->GetValue(2026004), "####none###");
    EXPECT_EQ(lobby.ui.IsShown(path + AdFragmentsItem::PATH_TAP), c.owned);
    EXPECT_EQ(lobby.ui.IsShown(path + "ButtonAD"), c.owned);
    EXPECT_EQ(lobby.ui.IsShown(path + AdFragmentsItem::PATH_BG), c.owned);
    EXPECT_TRUE(lobby.ui.IsShown(path + "ButtonUnlocked"));
    // Fetched through the tree because the object is there even on a card that does not show it.
    // Its interactable flag follows the video alone; ownership decides only whether it is seen.
    const engine::Transform* tap = main->PanelTran()->Find(Lobby::ShopCard(CAR) + "/" + AdFragmentsItem::PATH_TAP);
    EXPECT_EQ(tap->gameObject().GetComponent<engine::Button>()->interactable, c.videoReady);

    // A tap that reaches a video grants 2 to 5 fragments of the card's car, once.
    const int before = lobby.Fragments(CAR);
    const bool tapped = lobby.Tap(Lobby::ShopCard(CAR) + "/" + AdFragmentsItem::PATH_TAP).empty();
    // Both conditions are needed: without ownership there is no tap area, and without a video the
    // button takes no press.
    EXPECT_EQ(tapped, c.owned && c.videoReady);
    lobby.run.rt.Step(5);
    const int gained = lobby.Fragments(CAR) - before;
    EXPECT_EQ(GetDebrisDialog::Instance()->IsVisble(), tapped);
    if (tapped) {
        EXPECT_GE(gained, 2);
        EXPECT_LE(gained, 5);
        // Reports the same video as finished a second time. The count has to stay at the first
        // gain, whatever the draw was.
        lobby.host->SendVideoCompleted(1);
        lobby.run.rt.Step(5);
        EXPECT_EQ(lobby.Fragments(CAR) - before, gained) << "a repeated report grants nothing";
    } else {
        EXPECT_EQ(gained, 0);
    }
    EXPECT_EQ(lobby.run.rt.log().Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lobby, ShopCards,
                         ::testing::Combine(::testing::Values(ShopCase{"OwnedVideoReady", true, true},
                                                              ShopCase{"OwnedNoVideo", true, false},
                                                              ShopCase{"NotOwned", false, true}),
                                            ::testing::Values(ENGLISH, CHINESE)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == CHINESE ? "Chinese" : "English");
                         });

TEST(Lobby, AShopVideoAnsweredAfterTheLobbyHidGrantsNothing)
{
    Lobby lobby("lobby-shop-late", ENGLISH, true, true);
    // Thirty frames leave room to hide the lobby between the tap and the answer.
    lobby.host->SetVideoDelayFrames(30);
    constexpr int carId = 1;
    GameManagerEX::Instance()->Buy(Lobby::Car(carId));
    MainDialog* main = MainDialog::Instance();
    main->Hide();
    main->Show();
    ASSERT_TRUE(lobby.CardsBuilt());
    EXPECT_EQ(lobby.Tap(MainDialog::PATH_BTN_SHOP), "");
    lobby.run.rt.RunFor(0.6);
    const int before = lobby.Fragments(carId);
    EXPECT_EQ(lobby.Tap(Lobby::ShopCard(carId) + "/" + AdFragmentsItem::PATH_TAP), "");
    main->Hide();
    lobby.run.rt.Step(40);
    // Proves that the answer did arrive within the 40 frames, so the unchanged count below is a
    // refusal and not a video still playing.
    EXPECT_EQ(lobby.host->PendingVideoCount(), 0u);
    EXPECT_EQ(lobby.Fragments(carId), before);
    EXPECT_FALSE(GetDebrisDialog::Instance()->IsVisble());
    // Nor after it showed again with new cards.
    main->Show();
    lobby.run.rt.RunFor(1.0);
    // A further report reaches a lobby that is visible and has new cards. They did not ask for a
    // video, so they must not take the grant.
    lobby.host->SendVideoCompleted(1);
    lobby.run.rt.Step(5);
    EXPECT_EQ(lobby.Fragments(carId), before);
    EXPECT_FALSE(GetDebrisDialog::Instance()->IsVisble());
}

TEST(Lobby, AHideWhileTheShowClipPlaysKeepsTheLobbyHidden)
{
    Lobby lobby("lobby-hide-in-clip");
    MainDialog* main = MainDialog::Instance();
    main->Hide();
    main->Show();
    lobby.run.rt.Step(2);
    // Without the clip in progress the rest would prove nothing, so the test stops here if it is
    // not playing.
    ASSERT_TRUE(main->PanelGo()->GetComponent<engine::Animation>()->IsPlaying(MainDialog::ANIM_NAME_IN));
    main->Hide();
    lobby.run.rt.RunFor(1.0);
    // Read a second after the hide, when a clip left running would have had the time to bring the
    // panel back. Blocked raycasts matter too: an invisible panel would otherwise swallow taps.
    EXPECT_EQ(main->PanelGo()->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(main->PanelGo()->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST(Lobby, TheFadeWindowFollowsTheShownPlaceOfTheCards)
{
    Lobby lobby("lobby-fade");
    // Car 12 owned: it is shown first though it is last in the catalogue.
    GameManagerEX::Instance()->Buy(Lobby::Car(12));
    lobby.Rebuild();
    MainDialog* main = MainDialog::Instance();
    EXPECT_EQ(lobby.Tap(MainDialog::PATH_BTN_GARAGE), "");
    // Counts from 1, so an index of 1 is the first card of the list.
    EXPECT_EQ(lobby.Card(12)->childIndex(), 1);
    engine::Transform* content = main->PanelTran()->Find(MainDialog::PATH_GARAGE_CONTENT);
    engine::Vector3 p = content->localPosition;
    // Scrolls the list by hand. At this height the places 2 to 7 lie in the window.
    p.y = 800;
    content->localPosition = p;
    lobby.run.rt.Step();
    for (const auto& ref : main->caritems) {
        // Sibling indexes start at 0 and places at 1. Car 12 stands at sibling 0, so at place 1,
        // and must be faded out; by its catalogue position the wrong cards would be lit.
        const int place = ref->transform().GetSiblingIndex() + 1;
        EXPECT_EQ(ref->canvasGroup()->alpha, place >= 2 && place <= 7 ? 1.0f : 0.0f) << place;
    }
}

TEST(Lobby, TheRisingStarHintCountsTheFirstCarToo)
{
    Lobby lobby("lobby-hint");
    GameManagerEX::Instance()->Buy(Lobby::Car(1));
    EXPECT_FALSE(MainDialog::Instance()->IsRisingCarTipShow());
    // Ten fragments are just what the first car's next star costs. The hint reads the progress
    // itself, so no rebuild is needed in between.
    Debris(Lobby::Car(1), 10);
    EXPECT_TRUE(MainDialog::Instance()->IsRisingCarTipShow());
}

TEST(Lobby, AGiftGrantFromTheLobbysOwnCountdownHidesItAfterItsFrame)
{
    Lobby lobby("lobby-gift");
    GameManagerEX* progress = GameManagerEX::Instance();
    // Progress as far as chapter 1 level 5 brings up the gift in the lobby, but only at its next
    // showing, hence the hide and show below.
    progress->playerData.lastUnlockChapter = 1;
    progress->playerData.lastUnlockLevel = 5;
    MainDialog::Instance()->Hide();
    MainDialog::Instance()->Show();
    lobby.run.rt.Step();
    ASSERT_TRUE(lobby.ui.IsShown(lobby.Path(MainDialog::PATH_GIFT)));
    ASSERT_FALSE(CarManager::Instance()->carList.empty());
    // One tick in the past: the time is already up, and the next reading of the countdown makes
    // the grant.
    progress->SetGtrGiftTime(lobby.run.rt.runtime().clock().UtcFileTime() - 1);
    // The countdown is read once a second: the grant comes within the next one.
    EXPECT_TRUE(lobby.run.rt.RunUntil([] { return PlayerPrefsTools::IsVehicleGiftEnd(); }, 70));
    EXPECT_FALSE(MainDialog::Instance()->IsVisble());
    EXPECT_FALSE(GiveVehiclePanel::Instance()->IsVisble());
    EXPECT_TRUE(progress->GetBoughtCar(5));
    // The grant hid the lobby from within the lobby's own update. Further frames bring out errors
    // from work that still expected it to be there.
    lobby.run.rt.Step(30);
    EXPECT_EQ(lobby.run.rt.log().Count(engine::LogLevel::Error), 0u);
}

TEST(Lobby, ACardOpensTheCarDetailInTheCarInfoFraming)
{
    Lobby lobby("lobby-detail");
    EXPECT_EQ(lobby.Tap(MainDialog::PATH_BTN_GARAGE), "");
    lobby.run.rt.RunFor(0.6);
    UIVehicleCarditem* card = lobby.Card(3);
    ASSERT_NE(card, nullptr);
    // Noted before the click, so the later check compares with what was in use and needs no fixed
    // car id.
    const int inUse = CarManager::Instance()->CurUseCarConfig->carId;
    EXPECT_EQ(lobby.ui.Click(card->transform().Path() + "/" + UIVehicleCarditem::PATH_CLICK), "");
    EXPECT_FALSE(MainDialog::Instance()->IsVisble());
    EXPECT_TRUE(VehicleInfoDialog::Instance()->IsVisble());
    EXPECT_EQ(GameConfig::CameraState, GarageCameraState::CarInfoCamera);
    EXPECT_EQ(CarManager::Instance()->CurShowCarConfig->carId, 3);
    // A car not owned is shown without becoming the car in use.
    EXPECT_EQ(CarManager::Instance()->CurUseCarConfig->carId, inUse);
    GarageCameraManager* director = GarageCameraManager::instance();
    ASSERT_NE(director, nullptr);
    // Lets the camera finish its move, as its place and field of view are compared with the final
    // values.
    lobby.run.rt.RunFor(1.0);
    EXPECT_EQ(director->Camera->fieldOfView, GarageCameraManager::CAR_INFO_FIELD_OF_VIEW);
    const engine::Vector3 at = director->Camera->transform().localPosition;
    EXPECT_NEAR(at.z, director->GaragePos.z, 1e-3);
    // Looking at a car must not add it to the owned ones: the new profile still has its single
    // car.
    EXPECT_EQ(CarManager::Instance()->carList.size(), 1u);
}

TEST(GarageCamera, ANewFramingStopsTheMovesOfTheLast)
{
    Lobby lobby("camera-kill");
    GarageCameraManager* director = GarageCameraManager::instance();
    ASSERT_NE(director, nullptr);
    GameConfig::CameraState = GarageCameraState::CarInfoCamera;
    director->ShowCamera();
    // Stops in the middle of the first framing's moves. If they went on beside the new ones, the
    // camera would be pulled away from the gift position checked below.
    lobby.run.rt.RunFor(0.3);
    GameConfig::CameraState = GarageCameraState::GiftCarShowCamera;
    director->ShowCamera();
    lobby.run.rt.RunFor(1.0);
    const engine::Vector3 at = director->Camera->transform().localPosition;
    EXPECT_NEAR(at.x, director->GiftCatPos.x, 1e-3);
    EXPECT_NEAR(at.y, director->GiftCatPos.y, 1e-3);
    EXPECT_NEAR(at.z, director->GiftCatPos.z, 1e-3);
    // The field of view stays as the car detail left it.
    EXPECT_EQ(director->Camera->fieldOfView, GarageCameraManager::CAR_INFO_FIELD_OF_VIEW);
    EXPECT_FALSE(director->Black->activeSelf());
    GameConfig::CameraState = GarageCameraState::AnimationCamera;
    director->ShowCamera();
    // Read without a frame in between, so the black backdrop has to switch within the call itself.
    EXPECT_TRUE(director->Black->activeSelf());
}

TEST(GarageCamera, OutsideTheGarageThereIsNoDirectorAndCallersDoNothing)
{
    // A bare runtime without the garage scene, so nothing has created a camera director.
    engine::testing::TestRuntime rt;
    EXPECT_EQ(GarageCameraManager::instance(), nullptr);
    GameConfig::CameraState = GarageCameraState::CarInfoCamera;
    // Has to cope with the null director, as screens outside the garage ask for a framing too.
    GarageCameraManager::ShowCameraIfPresent();
    rt.Step();
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Error), 0u);
}

TEST(Options, TheSwitchesActTheRightWayRoundAndHoldOverARestart)
{
    const auto folder = BootFolder("options-restart");
    {
        // Sits in a block of its own so that the first game has ended before the second opens the
        // same folder.
        Lobby lobby("options-restart");
        OptionsDialog::Instance()->Show();
        lobby.run.rt.Step(2);
        const std::string panel = OptionsDialog::Instance()->PanelTran()->Path() + "/";
        // The object names run opposite to the labels: SoundPart holds the music row and MusicPart
        // the sound row. Go by the labels when adding checks.
        EXPECT_EQ(lobby.ui.TextOf(panel + "MiddlePart/ExplainPart/SoundPart/TextMusic"), "Music");
        EXPECT_EQ(lobby.ui.TextOf(panel + "MiddlePart/ExplainPart/MusicPart/TextMusic"), "Sound");
        EXPECT_TRUE(lobby.ui.IsShown(panel + OptionsDialog::PATH_MUSIC_ON));
        // Pressing the part that shows "on" switches the music off, and the "off" part takes its
        // place. Sound must stay untouched.
        EXPECT_EQ(lobby.ui.Click(panel + OptionsDialog::PATH_MUSIC_ON), "");
        EXPECT_FALSE(AudioUtility::enableMusic());
        EXPECT_TRUE(AudioUtility::enableSfx());
        EXPECT_TRUE(lobby.ui.IsShown(panel + OptionsDialog::PATH_MUSIC_OFF));
        EXPECT_FALSE(lobby.ui.IsShown(panel + OptionsDialog::PATH_MUSIC_ON));
        EXPECT_EQ(lobby.ui.Click(panel + OptionsDialog::PATH_VOICE_ON), "");
        EXPECT_FALSE(AudioUtility::enableSfx());
        EXPECT_EQ(lobby.ui.Click(panel + OptionsDialog::PATH_VOICE_OFF), "");
        EXPECT_TRUE(AudioUtility::enableSfx());
        // Switching the sound off and on again must not bring the music back, as the two settings
        // are separate.
        EXPECT_FALSE(AudioUtility::enableMusic());
        // The way back to a chosen page is kept too, and cleared when the lobby hides.
        lobby.run.rt.runtime().store().SetInt("IsBackByGarage", 1);
        MainDialog::Instance()->Hide();
        // Read straight from the save file while the game runs, as a game killed now would leave it.
        engine::FileStore file(folder / "prefs.json");
        // Each default is the opposite of the expected value, so a key that was not written fails
        // the check instead of passing by its default.
        EXPECT_EQ(file.GetInt("EnableMusic", 1), 0);
        EXPECT_EQ(file.GetInt("EnableSfx", 0), 1);
        EXPECT_EQ(file.GetInt("IsBackByGarage", 1), 0);
    }

    // Started without emptying the folder, so what it shows comes from the first game's save.
    Lobby again("options-restart", ENGLISH, false);
    OptionsDialog::Instance()->Show();
    again.run.rt.Step(2);
    const std::string panel = OptionsDialog::Instance()->PanelTran()->Path() + "/";
    EXPECT_TRUE(again.ui.IsShown(panel + OptionsDialog::PATH_MUSIC_OFF));
    EXPECT_FALSE(again.ui.IsShown(panel + OptionsDialog::PATH_MUSIC_ON));
    EXPECT_TRUE(again.ui.IsShown(panel + OptionsDialog::PATH_VOICE_ON));
}
