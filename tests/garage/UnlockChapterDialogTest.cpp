// The chapter unlock dialog, bound as a scene would bind it: the cars of the newest unlocked
// chapter as cards in catalogue order that take no clicks, and the confirm button that closes it and
// takes the cards away.

#include "ChestsFixture.h"

#include "garage/UiUnlockItem.h"
#include "garage/UnlockChapterDialog.h"
#include "core/config/LanguageManager.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <vector>

using namespace chests;

// Each row boots its own garage in the row's language, opens the dialog for one chapter, checks
// the cards and closes it again.
TEST(UnlockChapter, ListsTheNewestChaptersCarsAsCardsThatTakeNoClicks)
{
    struct Row
    {
        const char* name;
        int chapter;
        std::vector<int> cars;
        LanguageType language;
        const char* title;
    };
    // The ids are compared in order, so a wrong sequence fails as a missing car does. Chapter 8
    // has no cars, and the dialog must still open with its title and an empty list.
    const Row rows[] = {
        {"chapter 1", 1, {1, 2, 3, 5}, LanguageType::English, "NEW REGION"},
        {"chapter 3, in Chinese", 3, {6, 7}, LanguageType::Chinese, "新区域解锁"},
        {"a chapter without cars of its own", 8, {}, LanguageType::English, "NEW REGION"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameRun run(Scene::Garage, row.language);
        UnlockChapterDialog* dialog = UnlockChapterDialog::Instance();
        UIContent::Instance()->BindDialog(UIDialogType::UnlockPopDialog, UICanvasType::Height, "UnlockChapterPopup",
                                          dialog, true);
        // Set before Show, which builds the cards from the newest unlocked chapter.
        run.progress()->playerData.lastUnlockChapter = row.chapter;
        dialog->Show();
        run.rt.Step(12);
        ASSERT_TRUE(dialog->IsVisble());
        EXPECT_EQ(run.TextOf(*dialog, UnlockChapterDialog::PATH_TITLE), row.title);
        std::vector<int> shown;
        for (const engine::Ref<engine::SceneObject>& card : dialog->caritems) {
            shown.push_back(card->GetComponent<UiUnlockItem>()->carConfig()->carId);
            for (engine::Button* button : card->GetComponentsInChildren<engine::Button>(true))
                EXPECT_FALSE(button->enabled());
        }
        EXPECT_EQ(shown, row.cars);
        // The checks on a first card only make sense when there is one; front() on an empty list
        // is undefined.
        if (!dialog->caritems.empty()) {
            const engine::Ref<engine::SceneObject> first = dialog->caritems.front();
            int clicks = 0;
            engine::Button* button = first->GetComponentInChildren<engine::Button>(true);
            // A listener of the test's own counts the clicks, so the check does not depend on what
            // a card would do with one.
            button->onClick.Subscribe([&] { ++clicks; });
            run.ui.Click(first->transform().Path() + "/BtnClick");
            EXPECT_EQ(clicks, 0) << "a card takes no click";
            EXPECT_EQ(run.TextOf(*dialog, "MiddlePart/UnlockTipsPart/BottomPart/VehicleCardPart/VehicleCardList/" +
                                              first->name + "/ContentPart/StateOwn/TextLevel"),
                      LanguageManager::Instance()->GetValueToFormat(1000063, {"1"}))
                << "the star row of a car at its first star";
        }
        // Copied before closing, because the dialog empties its own list. The copies are what can
        // still tell whether the card objects themselves were destroyed.
        std::vector<engine::Ref<engine::SceneObject>> cards = dialog->caritems;
        EXPECT_EQ(run.Tap(*dialog, UnlockChapterDialog::PATH_CONFIRM), "");
        run.rt.Step();
        EXPECT_FALSE(dialog->IsVisble());
        EXPECT_TRUE(dialog->caritems.empty());
        // A reference to a destroyed object tests false, so a card that was merely dropped from
        // the list would fail here.
        for (const engine::Ref<engine::SceneObject>& card : cards)
            EXPECT_FALSE(card);
    }
}
