/*
 * Checks the static preference helpers against the key-value store of a headless runtime. The
 * helpers take no store argument, so a TestRuntime must exist before they are called. The tests
 * then compare both sides: what a helper returns for a stored value, and which key a helper writes
 * and whether that write was saved.
 */
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/CarConfig.h"
#include "core/progress/PlayerPrefsName.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using engine::testing::TestRuntime;
using Tools = PlayerPrefsTools;

namespace {

TEST(PlayerPrefsTools, FreshStoreDefaults)
{
    TestRuntime rt;
    EXPECT_TRUE(Tools::IsFirstTutorial());
    EXPECT_TRUE(Tools::IsFirstIn());
    EXPECT_TRUE(Tools::IsFirstShowLevelTutorial());
    EXPECT_TRUE(Tools::SoundSwitchIsOn());
    EXPECT_TRUE(Tools::MusicSwitchIsOn());
    for (bool flag :
         {Tools::IsCompleteGuide(), Tools::IsCanSynthesisVehicleTutorial(), Tools::IsFirstStartGameTutorial(),
          Tools::IsFirstGetCoinsTutorial(), Tools::IsAgainSynthesisVehicleTutorial(),
          Tools::IsAgainMeetJapanTeamTutorial(), Tools::IsFirstAmbulanceGuide(), Tools::IsFirstOpenChest(),
          Tools::IsUnlockChapter(), Tools::IsFirstLoadingToGarage(), Tools::IsFirstUnlockEndlessMode(),
          Tools::IsVehicleGiftEnd(), Tools::IsVehicleGiftTutorial(), Tools::IsVideoCarShow()})
        EXPECT_FALSE(flag);
    // These stages start at -1, so a stored 0 can be told from a key that was never written.
    for (int stage : {Tools::IsPlayLevelUnlockAnim(), Tools::UnlockNewRegionTutorial(), Tools::PassBossJudgeTutorial(),
                      Tools::PrepareBossLevelTutorial()})
        EXPECT_EQ(stage, -1);
    EXPECT_EQ(Tools::RecentBossChapter(), 0);
    EXPECT_TRUE(rt.store().Values().empty()) << "reads create nothing";
}

TEST(PlayerPrefsTools, FlagsAreSetOnlyByExactlyOne)
{
    TestRuntime rt;
    for (int stored : {1, 2, 0, -1}) {
        // A missing key reads as true for this flag, but once a value is stored only 1 counts, so
        // 2 and -1 read as false.
        rt.store().SetInt(PlayerPrefsName::IsFirstTutorial, stored);
        EXPECT_EQ(Tools::IsFirstTutorial(), stored == 1) << stored;
    }
    Tools::SetIsVehicleGiftEnd(true);
    EXPECT_EQ(rt.store().GetInt("IsVehicleGiftEnd"), 1);
}

TEST(PlayerPrefsTools, SettersFlushExceptTheLazyKeys)
{
    struct Case
    {
        const char* key;
        std::function<void()> write;
        // Whether the setter itself saves; a lazy key is present in the store but not yet saved
        // when the setter returns.
        bool flushed;
    };
    // Declared outside the loop because a case captures it by reference; its id 12 becomes the end
    // of the key VideoCarTime12.
    CarConfig car12;
    car12.carId = 12;
    const Case cases[] = {
        {"FirstTutorial", [] { Tools::SetIsFirstTutorial(false); }, true},
        {"BossJudgeTutorial", [] { Tools::SetPassBossJudgeTutorial(3); }, true},
        {"CurChapterUnlock", [] { Tools::SetIsUnlockl(1); }, true},
        {"VideoCarCutTimeNum", [] { Tools::SetVideoCarCutTimeNum(2); }, true},
        {"VideoCarTime12", [&] { Tools::AddVideoCarTime(car12); }, true},
        {"ChestDialogBoxBar", [] { Tools::AddChestLevel(5); }, false},
        {"ChestDialogBoxBarNotUI", [] { Tools::AddChestLevel(5, true); }, false},
    };
    for (const Case& c : cases) {
        // A new runtime for each case keeps one setter's save from covering a key written by
        // another.
        TestRuntime rt;
        c.write();
        EXPECT_TRUE(rt.store().HasKey(c.key)) << c.key;
        EXPECT_EQ(rt.store().IsSaved(c.key), c.flushed) << c.key;
    }
}

TEST(PlayerPrefsTools, CountersAndBarsAccumulate)
{
    TestRuntime rt;
    CarConfig car;
    car.carId = 12;
    Tools::AddVideoCarTime(car);
    Tools::AddVideoCarTime(car);
    EXPECT_EQ(rt.store().GetInt("VideoCarTime12"), 2);
    EXPECT_EQ(Tools::GetVideoCarTime(car), 2);

    rt.store().SetInt("ChestDialogBoxBar", 20);
    // 20 - 30 gives -10, which is stored as it is instead of stopping at 0.
    Tools::CutChestLevel(30);
    EXPECT_EQ(Tools::GetChestLevel(), -10) << "the bar has no lower bound";
    Tools::AddChestLevel(7, true);
    EXPECT_EQ(Tools::GetChestLevel(true), 7);
    EXPECT_EQ(Tools::GetChestLevel(), -10) << "the two bars are separate keys";

    // Only 1 is left below INT_MAX, so adding 5 has to stop there; plain signed addition would be
    // undefined behaviour.
    rt.store().SetInt("ChestDialogBoxBarNotUI", INT_MAX - 1);
    Tools::AddChestLevel(5, true);
    EXPECT_EQ(Tools::GetChestLevel(true), INT_MAX) << "a hostile stored value does not overflow";
}

TEST(PlayerPrefsTools, SwitchesRaiseTheirEventBeforeTheFlush)
{
    TestRuntime rt;
    int sounds = 0;
    // Starts as true so that the check for false passes only if the handler really ran.
    bool savedWhenRaised = true;
    Tools::ChangeSoundSwitchEvent.Subscribe([&] {
        ++sounds;
        savedWhenRaised = rt.store().IsSaved("SoundSwitch");
    });
    Tools::SetSoundSwitch(false);
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(savedWhenRaised);
    EXPECT_FALSE(Tools::SoundSwitchIsOn());
    // Together with the false seen in the handler, this fixes the order: raise the event first,
    // then save.
    EXPECT_TRUE(rt.store().IsSaved("SoundSwitch"));
}

} // namespace
