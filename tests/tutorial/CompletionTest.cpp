// The tutorial completion at the end of the first race: the starter fragments, the tutorial car in
// use, the synthesis lesson armed, both analytics events every time, and the lobby, whose first
// tutorial entry then speaks; a crash around it never loses the grant nor pays it twice.

#include "garage/MainDialog.h"
#include "tests/tutorial/TutorialScreens.h"
#include "tutorial/PrefaceDialog.h"

#include "core/config/ContentManager.h"
#include "services/StatManager.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class CountingStat : public IStat
{
public:
    std::map<StatEvent, int> counts;

    void Init() override {}
    void StartLevel(const std::string&) override {}
    void FailLevel(const std::string&) override {}
    void FinishLevel(const std::string&) override {}
    void SetUserLevel(int) override {}
    void Event(StatEvent e) override { ++counts[e]; }
    void Event(StatEvent e, const std::string&) override { ++counts[e]; }
    void Event(StatEvent e, const StatAttributes&) override { ++counts[e]; }
    void Event(StatEvent, const StatParams&, int) override {}
    void CustomEvent(const std::string&, const StatParams&, int) override {}
    void Buy(const std::string&, int, double) override {}
    void Use(const std::string&, int, double) override {}
    void OnApplicationPause(bool) override {}
};

// Fragments of each car of the starter row, as the player holds them.
std::map<int, int> StarterFragments()
{
    std::map<int, int> held;
    for (const CarDebrisInt& item : ContentHelp::FindLevelCarDebrisContent(PrefaceDialog::STARTER_ROW).carDebrisInts)
        held[item.CarDebrisId] = GameManagerEX::Instance()->GetCarDebrisNum(
            CarManager::Instance()->GetCarInfo(item.CarDebrisId).carDebristype);
    return held;
}

// The starter row's fragments paid `times` times.
std::map<int, int> StarterRow(int times)
{
    std::map<int, int> row;
    for (const CarDebrisInt& item : ContentHelp::FindLevelCarDebrisContent(PrefaceDialog::STARTER_ROW).carDebrisInts)
        row[item.CarDebrisId] += item.CarDebrisNum * times;
    return row;
}

// The player at the end of the tutorial race.
class Completion : public ::testing::Test, public TutorialScreens
{
protected:
    void SetUp() override
    {
        PlayerPrefsTools::SetIsFirstTutorial(true);
        rt.store().Save();
        stat = std::make_shared<CountingStat>();
        StatManager::instance()->Add(stat);
    }

    std::shared_ptr<CountingStat> stat;
};

} // namespace

TEST_F(Completion, GrantsTheStarterFragmentsSelectsTheTutorialCarAndOpensTheLobbyWhoseSynthesisLessonSpeaks)
{
    ASSERT_FALSE(StarterRow(1).empty()) << "the shipped starter row has fragments";
    PrefaceDialog::Instance()->OnCompeleteTutorial();
    EXPECT_EQ(StarterFragments(), StarterRow(1));
    EXPECT_EQ(CarManager::Instance()->CurUseCarConfig, &CarManager::Instance()->CarConfigSum->tutorialCarConfig);
    EXPECT_FALSE(PlayerPrefsTools::IsFirstTutorial());
    EXPECT_TRUE(PlayerPrefsTools::IsCanSynthesisVehicleTutorial());
    EXPECT_TRUE(rt.store().IsSaved("FirstTutorial")) << "durable before the scene switch";
    EXPECT_EQ(stat->counts[StatEvent::CompleteBeginGuideLevel], 1);
    EXPECT_EQ(stat->counts[StatEvent::CompleteBeginGuideLevelOnclickBtn], 1);

    ASSERT_TRUE(rt.RunUntil([] { return MainDialog::Instance()->IsVisble(); }, 60 * 10)) << "the lobby";
    // The lobby's first tutorial entry: the synthesis lesson's first line.
    ASSERT_TRUE(rt.RunUntil(
        [] {
            return TutorialPlayDialog::Instance()->tutorialState == TutorialState::stageSynthesisVehicleSpeakOneAfter;
        },
        60 * 3));
    EXPECT_EQ(overlay()->lastShownTutorial(), 2);
    EXPECT_EQ(TextOf(TutorialPlayDialog::PATH_DISCOURSE), LanguageManager::Instance()->GetValue(3003001));

    // Both events go with every completion, not only the first.
    PrefaceDialog::Instance()->OnCompeleteTutorial();
    EXPECT_EQ(stat->counts[StatEvent::CompleteBeginGuideLevel], 2);
    EXPECT_EQ(stat->counts[StatEvent::CompleteBeginGuideLevelOnclickBtn], 2);
}

TEST(CompletionCrash, ACrashAroundItNeverLosesTheStarterFragmentsNorPaysThemTwice)
{
    struct Row
    {
        const char* name;
        bool saveFails; // the process dies before the completion's save is on disk
        bool replayed;  // the next start is the tutorial race again
    };
    const Row rows[] = {{"crash before the save", true, true}, {"crash after the save", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TutorialScreens screens;
        PlayerPrefsTools::SetIsFirstTutorial(true);
        screens.rt.store().Save();
        if (row.saveFails)
            screens.rt.store().FailNextSave();
        PrefaceDialog::Instance()->OnCompeleteTutorial();
        screens.rt.store().Crash();
        EXPECT_EQ(PlayerPrefsTools::IsFirstTutorial(), row.replayed);
        EXPECT_EQ(StarterFragments(), StarterRow(row.replayed ? 0 : 1));
        if (row.replayed) {
            // The replayed tutorial race ends in the completion again, which pays once.
            PrefaceDialog::Instance()->OnCompeleteTutorial();
            screens.rt.store().Crash();
            EXPECT_FALSE(PlayerPrefsTools::IsFirstTutorial());
            EXPECT_EQ(StarterFragments(), StarterRow(1));
        }
    }
}
