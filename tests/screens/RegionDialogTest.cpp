// The chapter carousel on the shipped chapters, tapped and dragged through the UI driver: where the
// strip stands per chapter, the arrows, the card scaling, the snap after a drag and its cancelling by
// a new drag, locked chapters with their opening targets, the unlock show of a chapter just opened,
// and cards that arrive after the carousel has gone.

#include "tests/screens/LevelScreensFixture.h"

#include "screens/UIChapteriem.h"
#include "screens/UILevelItem.h"

#include "garage/MainDialog.h"

#include "engine/platform/FileStore.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

// Adds to the level screens fixture what the carousel tests measure: the strip's position, the
// signed step between chapters and the scale of a card. Chapter n rests at (n - 1) steps, and the
// checks on positions build on that.
class Carousel : public LevelScreens
{
protected:
    RegionDialog* carousel = RegionDialog::Instance();

    // Opens the carousel and waits until its cards are made and the strip has come to rest.
    void Open()
    {
        carousel->Show();
        // 1.2 s also passes the one-second mark at which the lobby is taken away, so tests begin
        // with the carousel alone.
        rt.RunFor(1.2);
        ASSERT_EQ(carousel->chapteritemList.size(), 7u);
    }
    float StripX() const { return carousel->strip()->transform().localPosition.x; }
    float Step() const { return carousel->contentWeightAverage(); }
    float CardScale(int chapter) const
    {
        // Chapters count from 1 and the list from 0. The cards must exist, so this is called only
        // after opening.
        return carousel->chapteritemList[std::size_t(chapter - 1)]->transform().localScale.x;
    }
    bool Shown(const std::string& child) { return ui.IsShown(Path<RegionDialog>(child)); }
};

TEST_F(Carousel, TheStripStandsOneStepPerChapterAndTheArrowsLeadOnlyWhereThereIsMore)
{
    // With the frontier in chapter 7 every chapter is open, and starting at chapter 1 puts the
    // strip at its left end.
    Frontier(7, 1);
    Progress().SetCurLevelChapter(1);
    Open();
    const engine::GridLayoutGroup& grid =
        *ui.Find(Path<RegionDialog>(RegionDialog::PATH_CONTENT))->GetComponent<engine::GridLayoutGroup>();
    const float w = grid.cellSize.x, l = grid.padding.left, r = grid.padding.right, s = grid.spacing.x;
    // The strip's excess over the 1080 wide screen is shared among the six moves between seven
    // cards. For example, cards of 800, paddings of 140 and gaps of 40 make 6120; 1080 - 6120 is
    // -5040, and a sixth of that is a step of -840.
    EXPECT_FLOAT_EQ(Step(), (1080.0f - 7 * w - l - r - 6 * s) / 6);
    EXPECT_LT(Step(), 0.0f) << "a strip wider than the screen moves left for a later chapter";
    EXPECT_NEAR(StripX(), 0.0f, 0.01f);
    EXPECT_FALSE(Shown(RegionDialog::PATH_LEFT));
    EXPECT_TRUE(Shown(RegionDialog::PATH_RIGHT));
    EXPECT_NEAR(CardScale(1), 1.0f, 1e-4f);
    EXPECT_NEAR(CardScale(2), 0.8f, 1e-4f) << "the neighbours of the centred card";

    // The taps follow each other without waiting for the strip, so each must count from the
    // chapter already aimed at: two taps lead from 1 to 3, and the four below from 3 to 7.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(ui.Click(Path<RegionDialog>(RegionDialog::PATH_RIGHT)), "");
    rt.RunFor(0.6);
    EXPECT_EQ(carousel->currentChapter(), 3);
    EXPECT_NEAR(StripX(), 2 * Step(), 0.01f) << "chapter 3 stands at twice the step";
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(ui.Click(Path<RegionDialog>(RegionDialog::PATH_RIGHT)), "");
    rt.RunFor(0.6);
    EXPECT_EQ(carousel->currentChapter(), 7);
    EXPECT_TRUE(Shown(RegionDialog::PATH_LEFT));
    EXPECT_FALSE(Shown(RegionDialog::PATH_RIGHT));
    EXPECT_NE(ui.Click(Path<RegionDialog>(RegionDialog::PATH_RIGHT)), "") << "no way past the last chapter";
}

TEST_F(Carousel, CardsShrinkWithTheirDistanceFromTheCentre)
{
    Open();
    // The strip is moved by hand and OnDrag called directly, so the scaling is measured at an
    // exact distance without the effects of a real drag. The expected values fit a straight fall
    // from 1 at the centre to 0.8 at half a step, where it stops.
    carousel->strip()->transform().localPosition.x = 0.25f * Step();
    carousel->OnDrag({});
    EXPECT_NEAR(CardScale(1), 0.9f, 1e-4f) << "a quarter step away";
    carousel->strip()->transform().localPosition.x = 0.5f * Step();
    carousel->OnDrag({});
    EXPECT_NEAR(CardScale(1), 0.8f, 1e-4f) << "half a step or more away";
    // At half a step the first two cards are equally far from the centre, so both have the
    // smallest scale.
    EXPECT_NEAR(CardScale(2), 0.8f, 1e-4f);
}

TEST_F(Carousel, AReleasedStripSnapsToTheNearestChapterWithinTheEnds)
{
    Open();
    struct Row
    {
        float steps; // the strip's position on release, in steps
        int chapter;
    };
    // The position in steps is rounded, limited to the ends and counted from 1: 1.4 gives chapter
    // 2, 1.6 gives 3, -0.9 gives 1 and 8 gives 7. The rows of 1e12 are beyond the range of an int,
    // so the limit has to apply before any conversion to one.
    for (const Row row : {Row{1.4f, 2}, Row{1.6f, 3}, Row{-0.9f, 1}, Row{8.0f, 7}, Row{-1e12f, 1}, Row{1e12f, 7}}) {
        SCOPED_TRACE(row.steps);
        // The chapter on release is the one the row before ended on, and it must hold until the
        // snap runs.
        const int before = carousel->currentChapter();
        carousel->BeginDrag();
        carousel->strip()->transform().localPosition.x = row.steps * Step();
        carousel->OnEndDrag();
        // 0.45 s and then 0.1 s bracket the half-second delay; the further 0.6 s lets the strip
        // glide to its resting place.
        rt.RunFor(0.45);
        EXPECT_EQ(carousel->currentChapter(), before) << "not before half a second";
        rt.RunFor(0.1);
        EXPECT_EQ(carousel->currentChapter(), row.chapter);
        rt.RunFor(0.6);
        EXPECT_NEAR(StripX(), (row.chapter - 1) * Step(), 0.01f);
    }
}

TEST_F(Carousel, DragsOfThePlayerSnapOnlyOnceTheLastHasEnded)
{
    Open();
    const std::string view = Path<RegionDialog>(RegionDialog::PATH_SCROLL);
    // A short drag springs back, a longer one turns the page.
    ASSERT_EQ(ui.Drag(view, {-200, 0}, 0.3), "");
    rt.RunFor(1.2);
    EXPECT_EQ(carousel->currentChapter(), 1);
    ASSERT_EQ(ui.Drag(view, {-450, 0}, 0.3), "");
    rt.RunFor(1.2);
    EXPECT_EQ(carousel->currentChapter(), 2);
    // A new drag that begins within half a second of the last cancels the snap of the last: the
    // first release would turn to chapter 3, the second drag brings the strip back before it.
    ASSERT_EQ(ui.Drag(view, {-450, 0}, 0.3), "");
    // The two drags add up to 50 to the right of chapter 2, so the nearest chapter is 2 again. The
    // second lasts 0.9 s, longer than the snap delay, so a snap that was not cancelled would have
    // run during it.
    ASSERT_EQ(ui.Drag(view, {500, 0}, 0.9), "");
    EXPECT_EQ(carousel->currentChapter(), 2) << "the first release's snap did not run";
    rt.RunFor(1.2);
    EXPECT_EQ(carousel->currentChapter(), 2);
    EXPECT_NEAR(StripX(), Step(), 0.01f);
}

TEST_F(Carousel, ALockedChapterShowsItsTargetsAndCannotBeEntered)
{
    // Chapter 1 complete, but without a single task star: 6 of the 12 stars chapter 2 asks for.
    Frontier(1, 6);
    // The last two arguments are the task stars of level 6, both off here. Each of the six levels
    // then brings only its star for winning.
    Progress().UnlockTaskTarget(1, 6, 0, 0);
    Progress().Save();
    // The carousel is closed and opened again for each language, so its cards are built anew with
    // the texts of that language.
    for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
        Language(language);
        Open();
        const bool english = language == LanguageType::English;
        EXPECT_EQ(ui.TextOf(Card(2, "RegionPart/StateLocked/TextTitle")), english ? "Chapter locked" : "章节未解锁");
        EXPECT_EQ(ui.TextOf(Card(2, "RegionPart/StateLocked/TargetPart1/Text")),
                  english ? "Complete chapter 1" : "完成第1章");
        EXPECT_EQ(ui.TextOf(Card(2, "RegionPart/StateLocked/TargetPart2/Text")),
                  english ? "Collect 12 stars" : "获得12颗星");
        // The two targets are marked independently: the chapter is complete, but 6 stars fall
        // short of 12, so the card stays locked.
        EXPECT_TRUE(ui.IsShown(Card(2, "RegionPart/StateLocked/TargetPart1/StateComplete")));
        EXPECT_FALSE(ui.IsShown(Card(2, "RegionPart/StateLocked/TargetPart2/StateComplete")));
        const auto* one = ui.Find(Card(2, "RegionPart/StateLocked/TargetPart1/Text"))->GetComponent<engine::Text>();
        const auto* two = ui.Find(Card(2, "RegionPart/StateLocked/TargetPart2/Text"))->GetComponent<engine::Text>();
        EXPECT_EQ(one->color.r, 0.0f) << "met: black";
        EXPECT_EQ(two->color.r, 1.0f) << "short: white";
        EXPECT_TRUE(carousel->chapteritemList[1]->IsLockedLook());
        EXPECT_NE(ui.Click(Card(2, UIChapteriem::PATH_ENTER)), "") << "a locked chapter has no enter button";
        EXPECT_TRUE(carousel->IsVisble());
        EXPECT_EQ(ui.TextOf(Card(1, "RegionPart/StatePlay/StarPart/TextValue/Text")), "6");
        EXPECT_EQ(ui.TextOf(Card(1, "RegionPart/StatePlay/StarPart/TextValue")), "/18");
        EXPECT_EQ(ui.TextOf(Path<RegionDialog>(RegionDialog::PATH_MEDAL_NUM)), "6");
        carousel->Hide();
        rt.Step(2);
    }
}

TEST_F(Carousel, AnOpenChapterIsEnteredByItsButtonAndTheBackButtonLeadsToTheMap)
{
    Frontier(2, 3, 1, 1);
    Progress().SetCurLevelChapter(2);
    Open();
    EXPECT_EQ(carousel->currentChapter(), 2);
    ASSERT_EQ(ui.Click(Path<RegionDialog>(RegionDialog::PATH_LEFT)), "");
    rt.RunFor(0.6);
    ASSERT_EQ(ui.Click(Card(1, UIChapteriem::PATH_ENTER)), "");
    // Entering a card makes its chapter the current one, which replaces the 2 set at the start.
    EXPECT_EQ(Progress().CurLevelChapter(), 1);
    EXPECT_FALSE(carousel->IsVisble());
    rt.Step(3);
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
    EXPECT_TRUE(carousel->chapteritemList.empty()) << "the cards go with the carousel";

    LevelDailog::Instance()->Hide();
    Open();
    ASSERT_EQ(ui.Click(Path<RegionDialog>(RegionDialog::PATH_BACK)), "");
    rt.Step(3);
    EXPECT_FALSE(carousel->IsVisble());
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
}

TEST_F(Carousel, OpeningTheCarouselTakesTheLobbyAndTheLoadingOverlayAwayAfterASecond)
{
    MainDialog::Instance()->Show();
    rt.Step(3);
    ASSERT_TRUE(MainDialog::Instance()->IsVisble());
    carousel->Show();
    // 0.9 s and then 0.2 s more bracket the one-second mark, up to which the lobby stays visible
    // behind the carousel.
    rt.RunFor(0.9);
    EXPECT_TRUE(MainDialog::Instance()->IsVisble());
    rt.RunFor(0.2);
    EXPECT_FALSE(MainDialog::Instance()->IsVisble());
}

TEST_F(Carousel, AChapterJustOpenedPlaysItsUnlockShowThenEntersByItself)
{
    // The last level of chapter 1 cleared with every star: the progress opened chapter 2.
    Frontier(2, 1, 1, 1);
    // The flag asks for the unlock show, and the frontier set above makes chapter 2 the chapter it
    // is for.
    PlayerPrefsTools::SetIsUnlockl(1);
    carousel->Show();
    ASSERT_TRUE(rt.RunUntil([&] { return carousel->chapteritemList.size() >= 2; }, 120));
    // The reference holds only while the carousel keeps its cards, so it is last used before the
    // carousel closes.
    UIChapteriem& card = *carousel->chapteritemList[1];
    const std::string one = Card(2, "RegionPart/StateLocked/TargetPart1/StateComplete");
    const std::string two = Card(2, "RegionPart/StateLocked/TargetPart2/StateComplete");
    EXPECT_TRUE(card.IsLockedLook()) << "the show starts locked";
    // The image takes the taps while the show runs, so nothing can be pressed until the chapter
    // has been entered.
    const auto blocked = [&] {
        return ui.Find(Path<RegionDialog>("UIBlack"))->GetComponent<engine::Image>()->raycastTarget;
    };
    EXPECT_TRUE(blocked());
    // The waits add up to 1.05, 1.55, 2.4 and 2.9 s after the cards appear, each just past the
    // moment it checks: the two targets, the opening and the entering.
    rt.RunFor(1.05);
    EXPECT_FALSE(ui.Find(one)->activeSelf()) << "the frontier is in chapter 2 now: target one reads unmet";
    rt.RunFor(0.5);
    EXPECT_TRUE(ui.Find(two)->activeSelf()) << "the star total still reaches the requirement";
    EXPECT_TRUE(card.IsLockedLook());
    rt.RunFor(0.85);
    EXPECT_FALSE(card.IsLockedLook()) << "open at about 2.33 s";
    // The flag is cleared when the chapter opens, so the show is not played again next time.
    EXPECT_FALSE(PlayerPrefsTools::IsUnlockChapter());
    EXPECT_TRUE(carousel->IsVisble());
    rt.RunFor(0.5);
    EXPECT_FALSE(carousel->IsVisble()) << "entered at about 2.83 s";
    EXPECT_EQ(Progress().CurLevelChapter(), 2);
    rt.Step(3);
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
    EXPECT_FALSE(blocked());
}

TEST_F(Carousel, CardsArrivingAfterTheCarouselHidOrWasDestroyedAreDropped)
{
    carousel->Show();
    // A single step starts the making of the cards without finishing it, so they arrive after the
    // carousel is hidden.
    rt.Step(1);
    carousel->Hide();
    rt.RunFor(0.5);
    EXPECT_TRUE(carousel->chapteritemList.empty());
    EXPECT_EQ(ui.Find(Path<RegionDialog>(RegionDialog::PATH_CONTENT))->transform().childCount(), 0);

    carousel->Show();
    rt.Step(2);
    // After this the fixture's carousel pointer is not touched; the check is only that late cards
    // cause no logged error in the 3 s that follow.
    UIManager::Instance()->Destroy();
    rt.RunFor(3.0);
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Error), 0u);
}

} // namespace

TEST(LevelScreensRestart, TheFrontierAndStarsOfASavedGameShowOnTheCarouselAndTheMapAfterARestart)
{
    // The process id keeps test processes running side by side off each other's save, and the
    // removal stops a file left over from an earlier run from being loaded.
    const auto save = std::filesystem::temp_directory_path() / ("nitro-levels-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(save);
    {
        // The inner scope ends the first runtime before the second begins, so the saved file is
        // what carries the game across.
        engine::testing::TestRuntime rt;
        // The store has to be in place before Boot, in both runtimes, so that the progress works
        // on this file from the start.
        rt.runtime().SetStore(std::make_unique<engine::FileStore>(save));
        LevelScreens::Boot(rt);
        LevelScreens::Frontier(2, 4, 1, 0);
        LevelScreens::Progress().UnlockTaskTarget(1, 2, 1, 1);
        // Two saves are made in this order: the progress first, then the store that holds it.
        LevelScreens::Progress().Save();
        rt.runtime().store().Save();
    }
    engine::testing::TestRuntime rt;
    rt.runtime().SetStore(std::make_unique<engine::FileStore>(save));
    LevelScreens::Boot(rt);
    engine::testing::UiDriver ui(rt);
    RegionDialog* carousel = RegionDialog::Instance();
    carousel->Show();
    rt.RunFor(1.2);
    ASSERT_EQ(carousel->chapteritemList.size(), 7u);
    // Chapter 1: six levels won with task one, level 2 with both: 6 + 6 + 1 stars of 18.
    EXPECT_EQ(ui.TextOf(LevelScreens::Card(1, "RegionPart/StatePlay/StarPart/TextValue/Text")), "13");
    EXPECT_EQ(ui.TextOf(LevelScreens::Card(1, "RegionPart/StatePlay/StarPart/TextValue")), "/18");
    // Levels 1 to 3 of chapter 2 are won with task one, 2 stars each, which makes 6. With the 13
    // of chapter 1 the total below is 19.
    EXPECT_EQ(ui.TextOf(LevelScreens::Card(2, "RegionPart/StatePlay/StarPart/TextValue/Text")), "6");
    EXPECT_FALSE(carousel->chapteritemList[1]->IsLockedLook());
    EXPECT_TRUE(carousel->chapteritemList[2]->IsLockedLook());
    EXPECT_EQ(ui.TextOf(LevelScreens::Path<RegionDialog>(RegionDialog::PATH_MEDAL_NUM)), "19");
    EXPECT_EQ(carousel->currentChapter(), 2) << "the chapter viewed last";
    ASSERT_EQ(ui.Click(LevelScreens::Card(2, UIChapteriem::PATH_ENTER)), "");
    rt.Step(3);
    ASSERT_TRUE(LevelDailog::Instance()->IsVisble());
    const auto look = [&](int level) {
        return ui.Find(LevelScreens::Item(2, level))->GetComponent<UILevelItem>()->look();
    };
    // The frontier was saved at 2-4, so level 3 is behind it, level 4 is the one to play and level
    // 5 is still closed.
    EXPECT_EQ(look(3), UILevelItem::Look::Done);
    EXPECT_EQ(look(4), UILevelItem::Look::CurrentNew);
    EXPECT_EQ(look(5), UILevelItem::Look::Locked);
    EXPECT_EQ(ui.TextOf(LevelScreens::Path<LevelDailog>(LevelDailog::PATH_MEDAL_NUM)), "6");
    EXPECT_EQ(ui.TextOf(LevelScreens::Path<LevelDailog>(LevelDailog::PATH_MEDAL_TOTAL)), "/30");
    std::filesystem::remove(save);
}
