// The life of a screen: show and hide against its panel's creation and the scene switches, the
// language refresh, ordering on a layer, refused layouts and callbacks that end with the panel.

#include "tests/ui/UiRootFixture.h"

#include "core/config/LanguageManager.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// How far the panel has come when the action runs: made and settled, requested with no frame run
// since, or not requested, so that the show itself has to ask for it.
enum class Start
{
    Preloaded,
    Preloading,
    NeverLoaded
};

// The two switches differ in one Settle: SwitchWhileShown lets the show finish first,
// SwitchWhileCreating tears down right after the call, when a panel not yet made is still on its
// way.
enum class Action
{
    Show,
    ShowTwice,
    ShowThenHide,
    SwitchWhileShown,
    SwitchWhileCreating
};

// One start and action with what must be seen after it. Apart from visibleAtOnce, the values are
// read once the frames after the action have settled, and the counts start just before the action.
struct LifeRow
{
    const char* name;
    Start start;
    Action action;
    bool visibleAtOnce; // right after the action, before any frame
    // A show still waiting for its panel has not run its hook: hiding or switching before the
    // panel comes leaves 0, and showing twice gives 1.
    int afterShows;
    bool visible;
    // Changes in the order they were reported; empty when the show was called off before it took
    // effect.
    std::vector<bool> visibleEvents;
    // Update calls for each settled frame: 1 while the screen is shown, 0 while it is hidden or
    // has no panel.
    int updatesPerFrame;
    // A hidden screen keeps its panel; in these rows a scene switch is what takes it away.
    bool hasPanel;
    // 0 where the switch came before the panel was made: the late panel must not be initialised
    // for the new binding.
    int inits;
};

class UIDialogLife : public UiRootTest
{
protected:
    // What a scene switch does to this probe: every panel down, the probe bound afresh, nothing
    // preloaded, so a panel that shows up later can only be a late one from the old binding.
    void SceneSwitch()
    {
        UIManager::Instance()->Destroy();
        // Bound again under the same type, so a late panel finds a valid binding and has to be
        // recognised as belonging to the old one.
        Bind<0>();
        UIManager::Instance()->CheckDestroy();
    }
};

TEST_F(UIDialogLife, ShowHideAndSwitchAgainstThePanelsCreation)
{
    // The start decides what a switch straight after Show means. With the panel ready the show
    // takes effect within the call, so the switch has something to hide: one AfterShow, then true
    // and false. While the panel is still being made the show is only a wish, and the switch
    // cancels it without a hook or an event.
    const std::vector<LifeRow> rows = {
        {"preloaded: show", Start::Preloaded, Action::Show, true, 1, true, {true}, 1, true, 1},
        {"preloaded: show twice", Start::Preloaded, Action::ShowTwice, true, 1, true, {true}, 1, true, 1},
        {"preloaded: show, hide", Start::Preloaded, Action::ShowThenHide, false, 1, false, {true, false}, 0, true, 1},
        {"preloaded: switch shown",
         Start::Preloaded,
         Action::SwitchWhileShown,
         false,
         1,
         false,
         {true, false},
         0,
         false,
         1},
        {"preloaded: switch at once",
         Start::Preloaded,
         Action::SwitchWhileCreating,
         false,
         1,
         false,
         {true, false},
         0,
         false,
         1},
        {"preloading: show", Start::Preloading, Action::Show, false, 1, true, {true}, 1, true, 1},
        {"preloading: show twice", Start::Preloading, Action::ShowTwice, false, 1, true, {true}, 1, true, 1},
        {"preloading: show, hide", Start::Preloading, Action::ShowThenHide, false, 0, false, {}, 0, true, 1},
        {"preloading: switch shown",
         Start::Preloading,
         Action::SwitchWhileShown,
         false,
         1,
         false,
         {true, false},
         0,
         false,
         1},
        {"preloading: switch creating",
         Start::Preloading,
         Action::SwitchWhileCreating,
         false,
         0,
         false,
         {},
         0,
         false,
         0},
        {"never loaded: show", Start::NeverLoaded, Action::Show, false, 1, true, {true}, 1, true, 1},
        {"never loaded: show twice", Start::NeverLoaded, Action::ShowTwice, false, 1, true, {true}, 1, true, 1},
        {"never loaded: show, hide", Start::NeverLoaded, Action::ShowThenHide, false, 0, false, {}, 0, true, 1},
        {"never loaded: switch shown",
         Start::NeverLoaded,
         Action::SwitchWhileShown,
         false,
         1,
         false,
         {true, false},
         0,
         false,
         1},
        {"never loaded: switch creating",
         Start::NeverLoaded,
         Action::SwitchWhileCreating,
         false,
         0,
         false,
         {},
         0,
         false,
         0},
    };
    for (const LifeRow& row : rows) {
        SCOPED_TRACE(row.name);
        UIManager::Instance()->Destroy();
        ProbeDialog<0>* probe = Bind<0>();
        UIManager::Instance()->CheckDestroy();
        Settle();
        // Cleared after the settling, so neither the row before nor this row's own clean-up shows
        // in the counts.
        probe->counts = {};
        engine::Transform* canvas = UIManager::Instance()->GetCanvasTran(UICanvasType::Low);
        // The start for the child count at the end of the row. Destroy removes panels, not
        // canvases, so this pointer is read again after the switch.
        ASSERT_EQ(canvas->childCount(), 0);

        if (row.start != Start::NeverLoaded)
            probe->Preload();
        if (row.start == Start::Preloaded)
            Settle();
        switch (row.action) {
        case Action::Show:
            probe->Show();
            break;
        case Action::ShowTwice:
            probe->Show();
            probe->Show();
            break;
        case Action::ShowThenHide:
            probe->Show();
            probe->Hide();
            break;
        case Action::SwitchWhileShown:
            probe->Show();
            // Rows that start without a finished panel need these frames before the screen is
            // visible; the assertion makes sure that the switch really meets a shown screen.
            Settle();
            ASSERT_TRUE(probe->IsVisble());
            SceneSwitch();
            EXPECT_FALSE(probe->HasPanel());
            break;
        case Action::SwitchWhileCreating:
            probe->Show();
            SceneSwitch();
            // Checked before any frame, as the old panel has to be forgotten at once; the check
            // after Settle then covers a panel that arrives late.
            EXPECT_FALSE(probe->HasPanel());
            break;
        }
        // SwitchWhileShown has already run frames inside its case, so nothing can be read "at
        // once" any more; its rows hold false to match.
        const bool visibleAtOnce = row.action == Action::SwitchWhileShown ? false : probe->IsVisble();
        Settle();
        // Updates are counted over the three frames that follow, not from the action, so the
        // number of frames a panel takes to arrive does not matter: 3 for a shown screen, 0
        // otherwise.
        const int updatesBefore = probe->counts.updates;
        rt.Step(3);

        EXPECT_EQ(visibleAtOnce, row.visibleAtOnce);
        EXPECT_EQ(probe->counts.afterShows, row.afterShows);
        EXPECT_EQ(probe->IsVisble(), row.visible);
        EXPECT_EQ(probe->counts.visibleEvents, row.visibleEvents);
        // Forgetting a panel is no hide: the hide hook runs once per hide and no more.
        EXPECT_EQ(probe->counts.afterHides, std::count(row.visibleEvents.begin(), row.visibleEvents.end(), false));
        EXPECT_EQ(probe->counts.updates - updatesBefore, 3 * row.updatesPerFrame);
        EXPECT_EQ(probe->counts.updatesWithoutPanel, 0);
        EXPECT_EQ(probe->HasPanel(), row.hasPanel);
        EXPECT_EQ(probe->counts.inits, row.inits);
        // A panel made for the old binding is dropped, not left on the canvas.
        EXPECT_EQ(canvas->childCount(), row.hasPanel ? 1 : 0);
        EXPECT_EQ(probe->IsPreloading(), false);
        EXPECT_EQ(Errors(), 0u);
    }
}

TEST_F(UIDialogLife, AScreenNotBoundAgainAfterASwitchStaysHidden)
{
    ProbeDialog<0>* probe = Bind<0>();
    probe->Show();
    Settle();
    ASSERT_TRUE(probe->IsVisble());

    UIManager::Instance()->Destroy();
    // Another probe is bound in its place, so the scene has a binding but none for the first
    // probe's type.
    Bind<1>();
    UIManager::Instance()->CheckDestroy();
    EXPECT_FALSE(probe->IsVisble());
    EXPECT_FALSE(probe->HasPanel());

    // Without a binding there is no layout to ask for: the call is logged, no panel comes, and
    // afterShows stays at the 1 from before the switch.
    probe->Show();
    Settle();
    EXPECT_FALSE(probe->IsVisble());
    EXPECT_FALSE(probe->HasPanel());
    EXPECT_EQ(probe->counts.afterShows, 1);
    EXPECT_TRUE(Logged("is shown but not bound in this scene"));
}

TEST_F(UIDialogLife, TheFirstShowAfterALanguageChangeRefreshesTheTextsOnce)
{
    ProbeDialog<0>* first = Bind<0>();
    ProbeDialog<1>* second = Bind<1>();
    first->Show();
    second->Show();
    Settle();
    first->Hide();
    second->Hide();
    // The first show fills the texts once; this is the count that the later refresh adds to.
    EXPECT_EQ(first->counts.staticInfos, 1);
    EXPECT_EQ(first->counts.languageChanges, 1);

    // A second panel for the same screens: they still listen once each.
    UIManager::Instance()->Destroy();
    Bind<0>();
    Bind<1>();
    UIManager::Instance()->CheckDestroy();
    UIManager::Instance()->CheckPreload();
    Settle();
    // Makes sure that Init ran a second time. If it added a listener each time, the immediate
    // count below would be 2, not 1.
    ASSERT_EQ(first->counts.inits, 2);

    LanguageManager* language = LanguageManager::Instance();
    // Picks whichever language is not current, so the call is a real change whatever the runtime
    // starts with.
    language->ChangeLanguageType(language->CurLanguageType() == LanguageType::Chinese ? LanguageType::English
                                                                                      : LanguageType::Chinese);
    EXPECT_EQ(first->counts.immediateLanguageChanges, 1);
    EXPECT_EQ(second->counts.immediateLanguageChanges, 1);
    EXPECT_EQ(first->counts.languageChanges, 1) << "texts wait for the next show";

    // The first of the three shows refreshes and the other two find nothing to do, so each count
    // goes from 1 to 2, not to 4.
    for (int show = 0; show < 3; ++show) {
        first->Show();
        second->Show();
        first->Hide();
        second->Hide();
    }
    for (const ProbeCounts* counts : {&first->counts, &second->counts}) {
        EXPECT_EQ(counts->staticInfos, 2);
        EXPECT_EQ(counts->languageChanges, 2);
    }
}

// The shown panels' order on a layer: each panel is shown, so counts among the shown screens.
class UIDialogHierarchy : public UiRootTest
{
protected:
    // Gives six hidden screens on the low layer whose place in the vector equals their sibling
    // index. The tests below rely on this when they use the same number for both.
    std::vector<UIDialogBase*> BindSix()
    {
        std::vector<UIDialogBase*> probes = {Bind<0>(), Bind<1>(), Bind<2>(), Bind<3>(), Bind<4>(), Bind<5>()};
        // One at a time, so that the panels lie in this order.
        for (UIDialogBase* probe : probes) {
            probe->Preload();
            Settle(1);
        }
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(probes[i]->SiblingIndex(), i);
        return probes;
    }
};

TEST_F(UIDialogHierarchy, ShowOnTopMovesOnlyAScreenThatIsNotTopmost)
{
    std::vector<UIDialogBase*> p = BindSix();
    // With no screen shown the answer is 0, the same as for a shown screen at index 0, so 0 alone
    // does not tell that something is shown.
    EXPECT_EQ(UIManager::Instance()->LastShowDialogSiblingIndex(UICanvasType::Low), 0) << "nothing shown yet";
    for (int i : {0, 1, 2})
        p[i]->Show();
    // Hidden panels above it do not count: the topmost shown one stays where it is.
    p[2]->Show(true, 0);
    EXPECT_EQ(p[2]->SiblingIndex(), 2);
    // The offset is counted from the last child of the canvas: 2 - 5 = -3.
    EXPECT_EQ(p[2]->OffsetSiblingIndex(), -3);
    // A shown one below another moves to the top of the canvas.
    p[0]->Show(true, 0);
    // Index 2 was the highest shown one, so index 0 was not topmost. Moving it to the end lets the
    // other five slide down by one.
    EXPECT_EQ(p[0]->SiblingIndex(), 5);
    EXPECT_EQ(p[0]->OffsetSiblingIndex(), 0);
    EXPECT_EQ(UIManager::Instance()->GetMaxSiblingIndex(UICanvasType::Low), 5);
}

TEST_F(UIDialogHierarchy, AnOffsetCountsFromTheHighestShownScreenAndClamps)
{
    std::vector<UIDialogBase*> p = BindSix();
    p[5]->Show();
    // The highest shown index is 5, and 5 - 1 = 4. As p[0] leaves index 0 the others slide down,
    // and placing it at 4 pushes p[5] back to 5.
    p[0]->Show(false, -1);
    EXPECT_EQ(p[0]->SiblingIndex(), 4);
    EXPECT_EQ(p[5]->SiblingIndex(), 5);

    p[0]->Hide();
    p[5]->Hide();
    // Nothing is shown, so the count starts at 0: 0 + 50 lies past the six children and is cut to
    // 5.
    p[1]->Show(false, 50);
    EXPECT_EQ(p[1]->SiblingIndex(), 5) << "past the last child";
    p[1]->Hide();

    // Alone at index 0: the highest shown index is 0, and the offset cannot take it below.
    UIManager::Instance()->Destroy();
    ProbeDialog<0>* alone = Bind<0>(UICanvasType::Mid);
    alone->Preload();
    Settle();
    alone->Show(false, -1);
    EXPECT_EQ(alone->SiblingIndex(), 0);
    // The middle layer gives 0 for a screen shown at that index, the top layer for having none
    // shown.
    EXPECT_EQ(UIManager::Instance()->LastShowDialogSiblingIndex(UICanvasType::Mid), 0);
    EXPECT_EQ(UIManager::Instance()->LastShowDialogSiblingIndex(UICanvasType::Top), 0);
}

// A screen whose Init binds children its layout does not have.
class MissingChildDialog : public UIDialog<MissingChildDialog>
{
public:
    int afterShows = 0;
    void Init() override
    {
        UIDialogBase::Init();
        // The result is not kept: the lookup itself is what fails, as the probe layout has no such
        // child.
        FindTran("MiddlePart/TextTitle");
    }
    void AfterShow() override
    {
        UIDialogBase::AfterShow();
        ++afterShows;
    }
};

// A screen whose Init fails on something other than a missing child.
class FailingInitDialog : public UIDialog<FailingInitDialog>
{
public:
    void Init() override
    {
        UIDialogBase::Init();
        // A standard exception, unlike the failed lookup above, so refusing a screen cannot depend
        // on the kind of error its Init raises.
        throw std::out_of_range("no row 7 in the screen's table");
    }
};

TEST_F(UiRootTest, AScreenWhoseInitFailsIsRefusedWhole)
{
    FailingInitDialog* failing = FailingInitDialog::Instance();
    UIContent::Instance()->BindDialog(UIDialogType::BackDialog, UICanvasType::Mid, PROBE_LAYOUT, failing, true);
    failing->Show();
    Settle();
    // The log line joins the screen's class, the exception's own text and the outcome, so the text
    // thrown in Init has to match here.
    EXPECT_TRUE(Logged("FailingInitDialog: no row 7 in the screen's table; the screen stays hidden"));
    EXPECT_FALSE(failing->IsVisble());
    EXPECT_FALSE(failing->HasPanel());
    // Init runs on a panel that has already been made, so refusing the screen also means taking
    // that panel off the canvas.
    EXPECT_EQ(UIManager::Instance()->GetCanvasTran(UICanvasType::Mid)->childCount(), 0);
}

TEST_F(UiRootTest, ALayoutWithoutABoundChildIsRefusedAndTheRestGoesOn)
{
    MissingChildDialog* broken = MissingChildDialog::Instance();
    UIContent::Instance()->BindDialog(UIDialogType::BackDialog, UICanvasType::Mid, PROBE_LAYOUT, broken, true);
    ProbeDialog<0>* other = Bind<0>();
    // Both panels are asked for before a frame runs, so the failure comes while another screen is
    // waiting, and that one must still be shown.
    broken->Show();
    other->Show();
    Settle();

    // Has to be an assertion: back() below needs at least one entry. Exactly one also means that
    // the refusal is not reported twice.
    ASSERT_EQ(Errors(), 1u);
    const std::string& error = rt.log().Captured().back().message;
    EXPECT_NE(error.find(PROBE_LAYOUT), std::string::npos) << error;
    EXPECT_NE(error.find("MiddlePart/TextTitle"), std::string::npos) << error;
    EXPECT_NE(error.find("MissingChildDialog"), std::string::npos) << error;
    EXPECT_FALSE(broken->IsVisble());
    EXPECT_FALSE(broken->HasPanel());
    // The show was accepted while the panel was awaited, but the hook must not run for a screen
    // that was refused.
    EXPECT_EQ(broken->afterShows, 0);
    EXPECT_EQ(UIManager::Instance()->GetCanvasTran(UICanvasType::Mid)->childCount(), 0) << "no half-built panel";
    EXPECT_TRUE(other->IsVisble());
}

TEST_F(UiRootTest, ALayoutTheLoaderDoesNotKnowIsLoggedAndTheScreenCanBeShownAgain)
{
    // The binding takes the unknown name without complaint; the failure appears when the panel is
    // loaded.
    ProbeDialog<0>* probe = Bind<0>(UICanvasType::Low, "NoSuchPanel");
    probe->Show();
    Settle();
    EXPECT_TRUE(Logged("NoSuchPanel"));
    EXPECT_FALSE(probe->IsVisble());
    EXPECT_FALSE(probe->IsPreloading()) << "waiting for a panel that never comes";

    // A later show asks for the panel again instead of waiting for the failed one.
    probe->Show();
    // Read before any frame, so it shows a new request. Were the screen still waiting for the
    // failed panel, this show would start nothing.
    EXPECT_TRUE(probe->IsPreloading());
    Settle();
    EXPECT_FALSE(probe->IsPreloading());
    EXPECT_FALSE(probe->IsVisble());
}

TEST_F(UiRootTest, CallbacksGivenThePanelsLifetimeEndWithTheSceneSwitch)
{
    ProbeDialog<0>* probe = Bind<0>();
    probe->Show();
    Settle();
    engine::Event<> later;
    int runs = 0;
    // The subscription is tied to the panel, not to the screen: the event and the probe both live
    // through the switch, the panel does not.
    later.Subscribe(probe->PanelLifetime(), [&] { ++runs; });
    later.Raise();
    EXPECT_EQ(runs, 1);

    UIManager::Instance()->Destroy();
    Bind<0>();
    UIManager::Instance()->CheckDestroy();
    UIManager::Instance()->CheckPreload();
    Settle();
    // Without a new panel the last check would prove little: the raise must find the screen
    // complete again and still not reach the callback made for the old panel.
    ASSERT_TRUE(probe->HasPanel()) << "a new panel";
    later.Raise();
    EXPECT_EQ(runs, 1);
}

} // namespace

// A screen that decides, while it is being shown, that it has nothing to show.
class LeavesAtOnceDialog : public UIDialog<LeavesAtOnceDialog>
{
public:
    int afterHides = 0;
    std::vector<bool> visibleEvents;
    LeavesAtOnceDialog()
    {
        // Subscribed in the constructor and not in Init, so a new panel adds no second listener;
        // the list grows over all shows of this instance.
        OnVisbleChangedEvent.Subscribe([this](bool visible) { visibleEvents.push_back(visible); });
    }
    void AfterShow() override
    {
        UIDialogBase::AfterShow();
        // Called while the show that led here is still under way, so the hide has to wait until
        // that show has reported itself.
        Hide();
    }
    void AfterHide() override
    {
        UIDialogBase::AfterHide();
        ++afterHides;
    }
};

TEST_F(UiRootTest, AHideAskedForFromAfterShowRunsOnceTheShowIsComplete)
{
    LeavesAtOnceDialog* dialog = LeavesAtOnceDialog::Instance();
    UIContent::Instance()->BindDialog(UIDialogType::BackDialog, UICanvasType::Mid, PROBE_LAYOUT, dialog, true);
    dialog->Show();
    Settle();
    EXPECT_FALSE(dialog->IsVisble());
    EXPECT_EQ(dialog->afterHides, 1);
    // The order is the point: a hide carried out inside the hook could report false before the
    // show had reported true.
    EXPECT_EQ(dialog->visibleEvents, (std::vector<bool>{true, false}));
    // Shown again, it leaves again: nothing of the first hide is left over.
    dialog->Show();
    // No Settle is needed this time: the panel exists, so the show and the hide put off by it both
    // finish within the call. The count goes from 1 to 2, one hide for each show.
    EXPECT_FALSE(dialog->IsVisble());
    EXPECT_EQ(dialog->afterHides, 2);
}
