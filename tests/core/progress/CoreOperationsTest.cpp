// The smaller operations and records of the game core: the oil stamp on a first spend, the
// catalogue count and load, the catalogue's further fields and their check, the star analytics,
// the plain singleton, the language service's own start and the device language, the static
// configuration and the level-test chapter.

#include "ProgressFixture.h"

#include "core/config/CarPropertyContent.h"
#include "core/config/ContentManager.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelPassData.h"
#include "core/foundation/BaseSingltonWithoutMono.h"
#include "core/progress/CarDebrisManage.h"
#include "devtools/LevelTest.h"
#include "engine/assets/Archive.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/runtime/Runtime.h"
#include "services/StatManager.h"
#include "tests/services/EventLinesStat.h"

#include <gtest/gtest.h>

#include <functional>

using namespace progresstest;

// Counts how often its Init runs. The counter is static, so it outlives the instance and can show
// that a second one was made.
class PlainProbe : public BaseSingltonWithoutMono<PlainProbe>
{
public:
    static inline int inits = 0;
    void Init() override { ++inits; }
};

namespace {

// Keeps the fixture's other settings and swaps in the asset directory of the source tree, for
// cases that need real texts or level data.
engine::testing::TestRuntimeOptions ShippedAssets()
{
    engine::testing::TestRuntimeOptions options = Options();
    options.assetsDir = std::string(NITRO_SOURCE_DIR) + "/assets";
    return options;
}

TEST(CoreOperations, ProgressCatalogueAndConfiguration)
{
    // One scenario: its body gets a Session already started, and the flag decides which assets
    // that session sees.
    struct Case
    {
        const char* name;
        std::function<void(Session&)> run;
        bool shipped = false;
    };
    const Case cases[] = {
        {"the first unit spent from a full stock starts its recovery period",
         [](Session& r) {
             GameManagerEX* p = r.progress();
             // The full stock is 10, so 9 is what remains after the first unit. The old stamp is
             // 1000 seconds back and must move to now, or the time spent full would count as
             // recovery.
             p->playerData.energy = 9;
             p->playerData.LastRecoveryEnergyTime = r.now() - 1000;
             p->WhenEnergyReduce();
             EXPECT_EQ(p->playerData.LastRecoveryEnergyTime, r.now());
             EXPECT_TRUE(r.store->IsSaved("PlayerData"));
             // At 8 a recovery period is already running, and moving the stamp again would throw
             // away the time it has gathered.
             p->playerData.energy = 8;
             p->playerData.LastRecoveryEnergyTime = r.now() - 1000;
             p->WhenEnergyReduce();
             EXPECT_EQ(p->playerData.LastRecoveryEnergyTime, r.now() - 1000) << "a later spend moves nothing";
         }},
        {"hand-over flags start as declared",
         [](Session& r) {
             EXPECT_TRUE(r.progress()->isUnlockChapterAll);
             EXPECT_FALSE(r.progress()->isReceiveAwardPause);
         }},
        {"the catalogue counts its cars and is loaded only when none is held",
         [](Session& r) {
             EXPECT_EQ(r.cars()->GetSumCarNum(), 3);
             auto held = r.cars()->CarConfigSum;
             int loaded = 0;
             // The callback still has to run when nothing is loaded, since a caller waiting for
             // the catalogue would otherwise wait for ever.
             r.cars()->LoadCarConfigSum([&] { ++loaded; });
             r.rt.Step(2);
             EXPECT_EQ(loaded, 1);
             EXPECT_EQ(r.cars()->CarConfigSum, held) << "the car pointers point into the one held";
             // With the manager's pointer cleared the count is 0 and not an error, and the next
             // load has to fetch the catalogue again.
             r.cars()->CarConfigSum.reset();
             EXPECT_EQ(r.cars()->GetSumCarNum(), 0);
             // The callback is optional; here the reloaded count alone shows that the load
             // finished.
             r.cars()->LoadCarConfigSum();
             r.rt.Step(2);
             EXPECT_EQ(r.cars()->GetSumCarNum(), 3);
         }},
        {"the catalogue's further fields are read",
         [](Session&) {
             // The JSON goes straight into the record reader without a file. The keys are matched
             // as they are spelled in the struct, so sheildPrice must keep its odd spelling to be
             // read.
             const auto car = engine::ReadRecord<CarConfig>(
                 engine::ParseJson(R"({"carId":2,"CarIntType":3,"CarIntLevel":1,"OpenChestUnlock":4,"MaxOilMass":10,
                     "RestSeconds":300,"baseStat":{"oilMass":6},"carProperties":[{"highSpeedNum":150,
                     "highSpeedPrice":0,"accelerationNum":10,"sheildPrice":400}]})",
                                   "car.json"),
                 "car.json");
             EXPECT_EQ(car.CarIntType, 3);
             EXPECT_EQ(car.CarIntLevel, 1);
             EXPECT_EQ(car.OpenChestUnlock, 4);
             EXPECT_EQ(car.MaxOilMass, 10);
             EXPECT_EQ(car.RestSeconds, 300);
             EXPECT_EQ(car.baseStat.oilMass, 6);
             ASSERT_EQ(car.carProperties.size(), 1u);
             EXPECT_EQ(car.carProperties[0].highSpeedNum, 150);
             EXPECT_EQ(car.carProperties[0].sheildPrice, 400);
             const auto sum = engine::ReadRecord<CarConfigSum>(
                 engine::ParseJson(R"({"NewCarConfig":{"CarName":"Prototype"}})", "sum.json"), "sum.json");
             EXPECT_EQ(sum.NewCarConfig.CarName, "Prototype");
         }},
        {"per-level catalogue figures are checked against the upgrade table",
         [](Session& r) {
             const auto& rows = ContentManager::Instance()->DicCarPropertyContents();
             // This is a copy, so the entries added below do not reach the catalogue that the
             // manager and its car pointers use.
             CarConfigSum sum = *r.cars()->CarConfigSum;
             // The catalogue lists no per-level figures yet, and an empty list counts as
             // agreement.
             EXPECT_TRUE(sum.Check(&rows).empty());
             const CarPropertyContent& row = rows.at(1);
             // Speed and acceleration are copied from the table, with -1 where the acceleration
             // list is shorter. The last four figures stay 0, and they alone make entry 0
             // disagree, as its speed and acceleration match.
             for (std::size_t l = 0; l < row.carHighSpeedNumInts.size(); ++l)
                 sum.carConfigs[0].carProperties.push_back(
                     {row.carHighSpeedNumInts[l], row.carHighSpeedPriceInts[l],
                      l < row.carAccelerationNumInts.size() ? row.carAccelerationNumInts[l] : -1,
                      l < row.carAccelerationNumPrices.size() ? row.carAccelerationNumPrices[l] : -1, 0, 0, 0, 0});
             const auto faults = sum.Check(&rows);
             ASSERT_FALSE(faults.empty());
             EXPECT_EQ(faults[0], "carConfigs[0]: carProperties[0] disagrees with the upgrade table");
             // Two entries against the five levels of the table: the length is now the first
             // message, ahead of any difference in figures.
             sum.carConfigs[0].carProperties.resize(2);
             EXPECT_EQ(sum.Check(&rows)[0], "carConfigs[0]: carProperties lists 2 levels, the upgrade table 5");
         }},
        {"a star rise sends its star's event with the car and the star",
         [](Session& r) {
             // This receiver keeps each event as a line of text, so the exact order and parameters
             // can be compared at the end.
             auto stat = std::make_shared<EventLinesStat>();
             StatManager::instance()->Add(stat);
             CarConfig& car = r.car(1);
             r.progress()->Buy(car);
             r.cars()->CurShowCarConfig = &car;
             EXPECT_FALSE(r.cars()->UpgradeCarLevel());
             EXPECT_TRUE(stat->lines.empty()) << "no rise, no report";
             // Enough for both rises in a row: star 2 costs 20 and star 3 costs 40, which leaves
             // 40 of the 100.
             r.progress()->SetCarDebrisNum(CarDebrisType::CarDebris1, 100);
             EXPECT_TRUE(r.cars()->UpgradeCarLevel());
             EXPECT_TRUE(r.cars()->UpgradeCarLevel());
             // The event name depends on the star reached, and the parameters are the car id and
             // that star.
             EXPECT_EQ(stat->lines, (std::vector<std::string>{"EveryCarStarTwoNum 1:2", "EveryCarStarThreeNum 1:3"}));
         }},
        {"a plain singleton is made once per run, with its Init",
         [](Session&) {
             // The counter is static and may hold a count from an earlier use, so it starts from 0
             // here.
             PlainProbe::inits = 0;
             PlainProbe* first = PlainProbe::Instance();
             // Asking again must return the same object without a second Init.
             EXPECT_EQ(PlainProbe::Instance(), first);
             EXPECT_EQ(PlainProbe::inits, 1);
             engine::StaticReset::RunAll(); // what every new run does first
             // The first request after the reset builds a new instance, which is seen through the
             // counter and not by comparing addresses, since an address could be reused.
             PlainProbe::Instance();
             EXPECT_EQ(PlainProbe::inits, 2) << "a new run starts without it";
         }},
        {"the language service starts again from the stored language",
         [](Session& r) {
             LanguageManager* language = LanguageManager::Instance();
             EXPECT_EQ(language->CurLanguageType(), LanguageType::English);
             // Writing the stored value does not change the language by itself; the running
             // service notices it when Init reads the store again.
             r.values().SetInt(LanguageManager::PLAYER_PREFS_NAME, 1);
             language->Init();
             EXPECT_EQ(language->CurLanguageType(), LanguageType::Chinese);
             // The argument replaces the placeholder in the text of that id. The text comes from
             // the shipped language table, which is why this case asks for the shipped assets.
             EXPECT_EQ(language->GetValueToFormat(2030002, {"1"}), "1后获得赞助车辆");
         },
         true},
        {"the device's language chooses Chinese or English",
         [](Session& r) {
             LanguageManager* language = LanguageManager::Instance();
             // The order makes the language change in both directions, so a call that did nothing
             // would be caught. A system language other than the Chinese ones, such as French,
             // falls to English.
             for (const auto& [system, expected] :
                  std::vector<std::pair<std::string, LanguageType>>{{"ChineseTraditional", LanguageType::Chinese},
                                                                    {"French", LanguageType::English},
                                                                    {"ChineseSimplified", LanguageType::Chinese},
                                                                    {"Chinese", LanguageType::Chinese},
                                                                    {"English", LanguageType::English}}) {
                 r.rt.runtime().application().systemLanguage = system;
                 language->LanugageDependentSystem();
                 EXPECT_EQ(language->CurLanguageType(), expected) << system;
                 // The choice is stored as well as applied, so a later start finds it.
                 EXPECT_TRUE(r.store->IsSaved(LanguageManager::PLAYER_PREFS_NAME));
             }
         },
         true},
        {"the static configuration",
         [](Session& r) {
             // The path is asked for through a function and follows the application object, so a
             // value set after start-up is still seen.
             r.rt.runtime().application().persistentDataPath = "/saves/nitrolanes";
             EXPECT_EQ(GameConfig::PERSISTENT_PATH_DATA(), "/saves/nitrolanes");
             EXPECT_FALSE(GameConfig::IsRealName);
             // Set to something other than the starting state, so that the reset has a change to
             // undo.
             GameConfig::CameraState = GarageCameraState::GiftCarShowCamera;
             engine::StaticReset::RunAll();
             EXPECT_EQ(GameConfig::CameraState, GarageCameraState::AnimationCamera) << "garage state lives one run";
         }},
        {"the level-test buttons take the levels of the test chapter",
         [](Session& r) {
             engine::SceneObject* screen = engine::SceneObject::Create("LevelTestPanel");
             std::vector<LevelTest*> buttons;
             for (int i = 0; i < 3; ++i) {
                 engine::SceneObject* button = engine::SceneObject::Create("Level" + std::to_string(i));
                 // InitBuild is given the transform of the screen and looks for buttons beneath
                 // it, so a button without this parent would not be filled.
                 button->transform().SetParent(&screen->transform());
                 buttons.push_back(button->AddComponent<LevelTest>());
             }
             ASSERT_TRUE(LevelPassData::Instance()->InitBuild(screen->transform()));
             // The same asset is loaded again as the reference, so the test does not depend on the
             // models the chapter names.
             auto levels = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
             for (int i = 0; i < 3; ++i) {
                 // The buttons follow their order under the screen, and level indices count from
                 // 1: button 0 gets level 1.
                 EXPECT_EQ(buttons[std::size_t(i)]->level.levelIndex, i + 1);
                 EXPECT_EQ(buttons[std::size_t(i)]->level.model, levels->levelChapters[0].levels[std::size_t(i)].model);
             }
             // Ten more buttons make 13, while the chapter holds 6 levels.
             for (int i = 0; i < 10; ++i) {
                 engine::SceneObject* button = engine::SceneObject::Create("More" + std::to_string(i));
                 button->transform().SetParent(&screen->transform());
                 button->AddComponent<LevelTest>();
             }
             // The first button was filled by the successful call, so it is emptied to show
             // whether the refused call writes to it. The number of levels has to be compared
             // before the first button is touched.
             buttons[0]->level = Level{};
             EXPECT_FALSE(LevelPassData::Instance()->InitBuild(screen->transform()));
             EXPECT_EQ(buttons[0]->level.levelIndex, 0) << "no button changed";
             EXPECT_TRUE(r.rt.log().Contains("level test: 'LevelChapter1' has 6 levels for 13 buttons",
                                             engine::LogLevel::Error));
         },
         true},
        {"the level-test chapter missing",
         [](Session& r) {
             // The default fixture assets hold no chapter of this name. One button is enough to
             // reach the load, whose failure must return false and be logged.
             engine::SceneObject* screen = engine::SceneObject::Create("LevelTestPanel");
             screen->AddComponent<LevelTest>();
             EXPECT_FALSE(LevelPassData::Instance()->InitBuild(screen->transform()));
             EXPECT_TRUE(
                 r.rt.log().Contains("level test: the chapter 'LevelChapter1' does not load", engine::LogLevel::Error));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each row keeps languages, singletons and created objects from leaking
        // into the next one.
        Session run({}, c.shipped ? ShippedAssets() : Options());
        c.run(run);
    }
}

} // namespace
