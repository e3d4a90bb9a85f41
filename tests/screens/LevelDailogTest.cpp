// The level map on the shipped chapters: the items' looks and flags by the frontier and the records,
// the unlock sequence after a first clear played once, the chapter-completion and chapter-opening
// sequences, the oil, the buttons, the tap on an item, and what runs after the map has gone.

#include "tests/screens/LevelScreensFixture.h"

#include "screens/LevelPanelUIContentSetHeight.h"
#include "screens/UILevelItem.h"

#include "garage/MainDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/config/LevelPassData.h"

#include "engine/anim/Animation.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace {

// Runs the level map in the headless runtime and checks what the player would see. A test first
// shapes the profile with Frontier, records and stored flags, then opens the map, lets game time
// pass in measured steps and reads back looks, clips, texts and dialogs. The order matters:
// Frontier writes -1 to the unlock flag and moves the current chapter, so a test that needs other
// values sets them after it. The handler subscribed in SetUp counts how often the briefing is
// shown, which is how a sequence that plays twice is caught.
class LevelMap : public LevelScreens
{
protected:
    LevelDailog* map = LevelDailog::Instance();

    void SetUp() override
    {
        // The base set-up goes first, since it loads the data and builds the profile and the
        // screens. The handler counts the change to shown and lets the change to hidden pass.
        LevelScreens::SetUp();
        TaskExplainDialog::Instance()->OnVisbleChangedEvent.Subscribe([this](bool shown) {
            if (shown)
                ++briefings;
        });
    }
    // Gives the map two frames to appear before checking it. A failed assertion ends this helper
    // but not the test that called it; the message carries the errors logged so far.
    void Open()
    {
        map->Show();
        rt.Step(2);
        ASSERT_TRUE(map->IsVisble()) << Errors();
    }
    // The item must exist: neither the lookup nor the component is checked before it is
    // dereferenced.
    UILevelItem& ItemOf(int chapter, int level) { return *ui.Find(Item(chapter, level))->GetComponent<UILevelItem>(); }
    // The clip the item plays now, or "" when none plays.
    std::string Playing(int chapter, int level)
    {
        const auto* anim = ui.Find(Item(chapter, level))->GetComponent<engine::Animation>();
        for (const char* clip : {UILevelItem::ANIM_IN, UILevelItem::ANIM_OUT, UILevelItem::ANIM_STANDBY})
            if (anim->IsPlaying(clip))
                return clip;
        return "";
    }
    int briefings = 0;
};

TEST_F(LevelMap, ItemsShowTheirLevelsAsDoneCurrentOrLockedWithTheFlagsOfTheirRecords)
{
    // Wins 1-1 to 1-3 without extra tasks and leaves 1-4 as the frontier; the next two calls add
    // task records to levels already won.
    Frontier(1, 4);
    Progress().UnlockTaskTarget(1, 1, 1, 1);
    Progress().UnlockTaskTarget(1, 2, 0, 1);
    Open();
    using L = UILevelItem::Look;
    EXPECT_EQ(ItemOf(1, 1).look(), L::Done);
    EXPECT_EQ(ItemOf(1, 3).look(), L::Done);
    EXPECT_EQ(ItemOf(1, 4).look(), L::CurrentNew);
    EXPECT_EQ(ItemOf(1, 5).look(), L::Locked);
    EXPECT_EQ(ui.TextOf(Item(1, 4, "LevelPart/ContentPart/TextValue")), "4");
    EXPECT_EQ(ui.TextOf(Item(1, 2, "LevelPart/ContentPart/TextTitle")), "Overtake race");
    EXPECT_TRUE(ui.IsShown(Item(1, 1, "LevelPart/FlagPart/ImageFlag3/ImageFlag3")));
    // 1-2 has its second task and not its first, yet flag 2 is lit and flag 3 is dark: flags fill
    // up by number of tasks done, not by which one.
    EXPECT_TRUE(ui.IsShown(Item(1, 2, "LevelPart/FlagPart/ImageFlag2/ImageFlag2")));
    EXPECT_FALSE(ui.IsShown(Item(1, 2, "LevelPart/FlagPart/ImageFlag3/ImageFlag3")));
    EXPECT_TRUE(ui.IsShown(Item(1, 2, "LevelPart/FlagPart/ImageFlag3"))) << "two tasks: three dark flags";
    EXPECT_FALSE(ui.IsShown(Item(1, 3, "LevelPart/FlagPart/ImageFlag2/ImageFlag2")));
    EXPECT_NE(ui.Click(Item(1, 5, UILevelItem::PATH_START)), "") << "a locked level cannot be tapped";
    // Three clears, two tasks of 1-1 and one task of 1-2 make 3 + 2 + 1 = 6.
    EXPECT_EQ(ui.TextOf(Path<LevelDailog>(LevelDailog::PATH_MEDAL_NUM)), "6");
    EXPECT_EQ(ui.TextOf(Path<LevelDailog>(LevelDailog::PATH_MEDAL_TOTAL)), "/18");
    // The cleared level is current again when the frontier stands on a level already won.
    map->Hide();
    // Records a win of 1-4 without moving lastUnlockLevel, so the level is won and still the
    // frontier.
    Progress().UnlockTaskTarget(1, 4, 0, 0);
    Open();
    EXPECT_EQ(ItemOf(1, 4).look(), L::CurrentCleared);
}

TEST_F(LevelMap, AFirstClearPlaysTheUnlockOfTheNextLevelOnceThenReopensItsBriefing)
{
    // What the result flow leaves after the first clear of 1-1 and the way back (GameWinBack).
    Frontier(1, 1);
    // The pass data starts on 1-1, so finding level 2 there later proves that the sequence itself
    // moved it on.
    LevelPassData::Instance()->chapterId = 1;
    LevelPassData::Instance()->SetCurLevel(Progress().GetLevel(1, 1));
    Progress().UnlockTaskTarget(1, 1, 1, 0);
    Progress().UnlockLevel(2);
    Progress().SetCurLevel(2);
    // Has to follow Frontier, which sets this flag to -1 and would leave nothing to play.
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(1);
    // The coin lesson that 1-2 arms would take the arrival instead; it has been seen here.
    PlayerPrefsTools::SetIsFirstGetCoinsTutorial(false);
    Progress().isFirstPassCurrentLevel = true;
    Progress().GameWinBack();
    rt.Step(2);
    ASSERT_TRUE(map->IsVisble());
    EXPECT_EQ(PlayerPrefsTools::IsPlayLevelUnlockAnim(), -1) << "the frontier item takes the flag at once";
    EXPECT_TRUE(map->IsBlocking());
    EXPECT_EQ(Playing(1, 1), "") << "the cleared item rests on its out clip's first frame";
    // The steps add up from here: 1-1 plays out at 0.5 s, 1-2 comes in by 0.5 + 1.3 = 1.8 s, the
    // briefing is up by 2.6 s and input is free again by 3.6 s.
    rt.RunFor(0.5);
    EXPECT_EQ(Playing(1, 1), UILevelItem::ANIM_OUT);
    rt.RunFor(1.3);
    EXPECT_EQ(Playing(1, 2), UILevelItem::ANIM_IN);
    EXPECT_EQ(briefings, 0);
    rt.RunFor(0.8);
    EXPECT_EQ(Playing(1, 2), UILevelItem::ANIM_STANDBY);
    EXPECT_EQ(briefings, 1) << "the briefing of 1-2 at 2.6 s";
    EXPECT_EQ(LevelPassData::Instance()->curLevel().levelId, 2);
    EXPECT_EQ(LevelPassData::Instance()->chapterId, 1);
    EXPECT_TRUE(map->IsBlocking());
    rt.RunFor(1.0);
    EXPECT_FALSE(map->IsBlocking());

    // The next opening plays nothing of it again.
    TaskExplainDialog::Instance()->Hide();
    map->Hide();
    Open();
    EXPECT_EQ(Playing(1, 2), UILevelItem::ANIM_STANDBY);
    EXPECT_TRUE(rt.log().Contains("PlayAnimStandby", engine::LogLevel::Info));
    // Three seconds outlast the 2.6 s by which the first opening had shown the briefing, so a
    // replay would raise the count to 2.
    rt.RunFor(3.0);
    EXPECT_EQ(Playing(1, 1), "");
    EXPECT_EQ(briefings, 1);
}

// Two items depend on one flag: 1-2 plays out and 1-3 comes in. If each read the stored flag for
// itself, 1-3 going first would reset it and 1-2 would skip its clip.
TEST_F(LevelMap, TheUnlockFlagIsReadOnceAtEachOpeningWhateverOrderTheItemsComeIn)
{
    Frontier(1, 3);
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(1);
    // The frontier item placed before the one cleared last: it resets the flag first.
    ui.Find(Item(1, 3))->transform().SetSiblingIndex(0);
    Open();
    EXPECT_EQ(PlayerPrefsTools::IsPlayLevelUnlockAnim(), -1);
    rt.RunFor(0.55);
    EXPECT_EQ(Playing(1, 2), UILevelItem::ANIM_OUT) << "the cleared item saw the flag of the opening";
}

TEST_F(LevelMap, TheBriefingTakesTheChapterOfItsLevelAndOpensAtMostOnceAfterTheMapHides)
{
    Frontier(2, 4);
    // Frontier left chapter 2 as the current one. Going back to 1 makes the viewed chapter differ
    // from that of level 2-4, which the last check relies on.
    Progress().SetCurLevelChapter(1);
    LevelPassData::Instance()->chapterId = 1;
    LevelPassData::Instance()->SetCurLevel(Progress().GetLevel(2, 4));
    Progress().isBackFromGame = true;
    Open();
    rt.RunFor(1.0);
    // Hides the map at 1 s, before the briefing is due, so a step of the first opening may still
    // be waiting when the second begins.
    map->Hide();
    EXPECT_FALSE(Progress().isBackFromGame);
    // The first opening used the mark up, so it is set again for the second.
    Progress().isBackFromGame = true;
    Open();
    // Whenever the briefing shows, the player closes it again.
    TaskExplainDialog::Instance()->OnVisbleChangedEvent.Subscribe([](bool shown) {
        // Closing the briefing makes a second opening a fresh change from hidden to shown. The
        // short delay keeps Hide from running inside the event that reports the show.
        if (shown)
            TimerManager::Instance()->AddDelayInvoke(0.1f, [] { TaskExplainDialog::Instance()->Hide(); });
    });
    rt.RunFor(5.0);
    EXPECT_EQ(briefings, 1);
    EXPECT_EQ(LevelPassData::Instance()->chapterId, 2) << "the level's own chapter, not the one viewed";
}

TEST_F(LevelMap, ATapOnALevelChoosesItAndOpensItsBriefingOverTheMap)
{
    Frontier(2, 5);
    Open();
    ASSERT_EQ(ui.Click(Item(2, 3, UILevelItem::PATH_START)), "");
    EXPECT_EQ(LevelPassData::Instance()->chapterId, 2);
    EXPECT_EQ(LevelPassData::Instance()->curLevel().levelIndex, Progress().GetLevel(2, 3).levelIndex);
    // The choice is checked straight after the click, while the briefing gets three frames to
    // show.
    rt.Step(3);
    EXPECT_TRUE(TaskExplainDialog::Instance()->IsVisble());
    EXPECT_TRUE(map->IsVisble()) << "the map stays open beneath";
}

TEST_F(LevelMap, TheOilReadsOutOfTenWithItsCountdownWhileBelowTen)
{
    struct Row
    {
        int energy;
        const char* text;
        bool countdown;
    };
    for (const Row row : {Row{10, "10/10", false}, Row{0, "0/10", true}, Row{-1, "-1/10", true}}) {
        SCOPED_TRACE(row.text);
        Progress().playerData.energy = row.energy;
        // Stamping the last recovery with the present moment makes the countdown start at its full
        // five minutes in each row. The row with -1 shows that a negative amount is printed as it
        // is.
        Progress().playerData.LastRecoveryEnergyTime = rt.runtime().clock().UtcFileTime();
        Open();
        EXPECT_EQ(ui.TextOf(Path<LevelDailog>(LevelDailog::PATH_ENERGY)), row.text);
        EXPECT_EQ(ui.IsShown(Path<LevelDailog>(LevelDailog::PATH_COUNTDOWN)), row.countdown);
        if (row.countdown)
            EXPECT_EQ(ui.TextOf(Path<LevelDailog>(LevelDailog::PATH_COUNTDOWN_TEXT)), "05:00");
        map->Hide();
        rt.Step(1);
    }
}

TEST_F(LevelMap, TheButtonsLeadToTheLobbyAndToTheCarousel)
{
    Open();
    ASSERT_EQ(ui.Click(Path<LevelDailog>(LevelDailog::PATH_CHANGE_REGIONS)), "");
    rt.Step(3);
    EXPECT_FALSE(map->IsVisble());
    EXPECT_TRUE(RegionDialog::Instance()->IsVisble());
    RegionDialog::Instance()->Hide();
    Open();
    ASSERT_EQ(ui.Click(Path<LevelDailog>(LevelDailog::PATH_BACK)), "");
    rt.Step(3);
    EXPECT_FALSE(map->IsVisble());
    EXPECT_TRUE(MainDialog::Instance()->IsVisble());
}

TEST_F(LevelMap, CompletingAChapterScrollsToItsEndThenOpensTheCarouselOnTheNextChapter)
{
    // The last level of chapter 1 won with every star: the frontier moved to 2-1.
    Frontier(2, 1, 1, 1);
    // Brings the view back to the completed chapter, as Frontier has just made chapter 2 current.
    Progress().SetCurLevelChapter(1);
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(0);
    PlayerPrefsTools::SetIsUnlockl(1);
    Open();
    EXPECT_TRUE(map->IsBlocking());
    rt.RunFor(1.2);
    const LevelPanelUIContentSetHeight& parts = *map->contentSetHeight();
    // Heights are indexed by chapter minus one. What can be scrolled is the content's height less
    // the part the viewport shows.
    const float scrollable = parts.contentSetHeight[0] - parts.ViewportHeight();
    EXPECT_NEAR(parts.content->transform().localPosition.y, parts.RestingHeight(scrollable), 1.0f)
        << "scrolled to the end";
    EXPECT_EQ(PlayerPrefsTools::IsPlayLevelUnlockAnim(), 1) << "the last item has started its out clip";
    // At 1.2 + 0.7 = 1.9 s the map has given way to the carousel, and chapter 2 is current.
    rt.RunFor(0.7);
    EXPECT_FALSE(map->IsVisble());
    EXPECT_TRUE(RegionDialog::Instance()->IsVisble());
    EXPECT_EQ(Progress().CurLevelChapter(), 2);
    // The carousel's show enters chapter 2, whose map then opens the chapter tutorial.
    rt.RunFor(4.5);
    EXPECT_TRUE(map->IsVisble());
    EXPECT_FALSE(RegionDialog::Instance()->IsVisble());
    EXPECT_TRUE(TutorialPlayDialog::Instance()->IsVisble());
    rt.RunFor(1.0);
    EXPECT_EQ(TutorialPlayDialog::Instance()->tutorialState, TutorialState::stageUnlockNewRegionSpeakOneAfter)
        << "the region 2 sequence of the chapter just completed";
}

TEST_F(LevelMap, TheScrollFollowsTheFrontierByChapter)
{
    // The arguments are chapter and level, the result the share of the scrollable height: 1 is the
    // end of the content. Level 0 and chapter 8 give the end as well.
    EXPECT_EQ(LevelPanelUIContentSetHeight::ScrollFraction(7, 17), 0.94f);
    EXPECT_EQ(LevelPanelUIContentSetHeight::ScrollFraction(2, 3), 0.0f);
    EXPECT_EQ(LevelPanelUIContentSetHeight::ScrollFraction(5, 10), 0.73f);
    EXPECT_EQ(LevelPanelUIContentSetHeight::ScrollFraction(1, 0), 1.0f);
    EXPECT_EQ(LevelPanelUIContentSetHeight::ScrollFraction(8, 1), 1.0f);
    Frontier(5, 10);
    Open();
    rt.RunFor(1.1);
    const LevelPanelUIContentSetHeight& parts = *map->contentSetHeight();
    // Index 4 is chapter 5. With content 3000 high and a viewport of 1000, 2000 could be scrolled
    // and 0.73 of it would be 1460.
    const float scrollable = parts.contentSetHeight[4] - parts.ViewportHeight();
    EXPECT_NEAR(parts.content->transform().localPosition.y, parts.RestingHeight(0.73f * scrollable), 1.0f);
}

TEST_F(LevelMap, StepsStillWaitingWhenTheMapIsDestroyedRunIntoNothing)
{
    Frontier(1, 1);
    Progress().UnlockTaskTarget(1, 1, 1, 0);
    Progress().UnlockLevel(2);
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(1);
    // With the coin lesson pending, the lesson could take the arrival and the briefing count would
    // stay 0 for another reason.
    PlayerPrefsTools::SetIsFirstGetCoinsTutorial(false);
    Progress().isBackFromGame = true;
    Open();
    rt.RunFor(0.2);
    // At 0.2 s the sequence has barely begun, so its later steps are still waiting. The 4 s that
    // follow run past 3.6 s, where the full sequence is over.
    UIManager::Instance()->Destroy();
    rt.RunFor(4.0);
    EXPECT_EQ(briefings, 0);
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Error), 0u);
}

} // namespace
