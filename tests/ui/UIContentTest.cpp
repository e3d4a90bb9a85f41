// The two scenes' binding tables row by row, the preface screen's condition, and the bindings'
// errors: a type bound twice, a type looked up unbound, a type registered twice.

#include "tests/ui/UiRootFixture.h"

#include "tutorial/TutorialPlayDialog.h"

#include <string>

namespace {

using T = UIDialogType;
using L = UICanvasType;

// One expected row. The first three fields are compared with the binding itself; screenClass is
// compared with the name kept for the type and with the name the registered screen gives.
struct Row
{
    UIDialogType type;
    UICanvasType layer;
    std::string layout;
    std::string screenClass;
};

// ExpectBound compares by position, so a row added to or moved in the garage's table has to be
// added or moved here at the same place. The layout and class names are compared letter by letter,
// odd spellings included.
const std::vector<Row> GARAGE = {
    {T::CoinTipDialog, L::Top, "GetRewardPopup", "CoiTipGetDialog"},
    {T::VideoVehiclePanel, L::Top, "VideoVehiclePanel", "VidieoVehicleDialog"},
    {T::TrialVehiclePanel, L::Top, "TrialVehiclePanel", "TrialVehicleDialog"},
    {T::MainDialog, L::Mid, "MainPanel", "MainDialog"},
    {T::VehicleSeletDialog, L::Height, "VehicleSeletPanel", "VehicleSeletDialog"},
    {T::VehicleInfoDialog, L::Height, "VehicleInfoPanel", "VehicleInfoDialog"},
    {T::GiveVehiclePanel, L::Mid, "GiveVehiclePanel", "GiveVehiclePanel"},
    {T::LevelInfoDialog, L::Mid, "LevelPanel", "LevelDailog"},
    {T::OptionDialog, L::Top, "OptionsPanel", "OptionsDialog"},
    {T::TutorialDialog, L::Top, "TutorialPanel", "TutorialPlayDialog"},
    {T::GetDebrisDialog, L::Height, "GetDebrisPopup", "GetDebrisDialog"},
    {T::TaskExplainDialog, L::Height, "TaskPopup", "TaskExplainDialog"},
    {T::EndlessTaskExplainDialog, L::Height, "EndlessPopup", "EndlessTaskExplainDialog"},
    {T::VehicleUpgradePromptDialog, L::Top, "PromptPanel", "VehicleUpgradePromptDialog"},
    {T::RegionDialog, L::Height, "RegionPanel", "RegionDialog"},
    {T::UpGradeDialog, L::Height, "UPGradePanel", "UIUpGradeDialog"},
    {T::GetCarAndRisingStarDialog, L::Height, "GetCarAndRisingStarPanel", "GetCarOrUpStarDialog"},
    {T::VehicleShowDialog, L::Top, "VehicleShowPanel", "VehicleShowDialog"},
    {T::SynthesisNewCarTipDialog, L::Top, "NewCarTipsPanel", "SynthesisNewCarTipDialog"},
    {T::ResourcesNotEnoughTipdialog, L::Top, "ResourcesTipsPanel", "ResourcesNotEnoughTipdialog"},
    {T::PopupDailog, L::Top, "PopupPanel", "PopupDailog"},
};

// The race's table while the first tutorial is pending; without the preface row once it is over.
const std::vector<Row> RACE = {
    {T::CoinTipDialog, L::Top, "GetRewardPopup", "CoiTipGetDialog"},
    {T::SettlementDialog, L::Mid, "SettlementPanel", "SettlementDialog"},
    {T::EndlessSettlementDialog, L::Mid, "EndlessSettlementPanel", "EndlessSettlementDialog"},
    {T::GameControlDialog, L::Low, "GamePanel", "GamePlayDialog"},
    {T::FailDialog, L::Mid, "FailPanel", "FailDialog"},
    {T::ResuitPoppupDialog, L::Height, "ResuitPopup", "ResuitPoppupDialog"},
    {T::PausePopDialog, L::Height, "PausePopup", "PauseDialog"},
    {T::RebirthPopDialog, L::Height, "RebirthPopup", "RebirthDialog"},
    {T::ChestDialog, L::Height, "ChestPanel", "ChestDialog"},
    {T::BegionDialog, L::Height, "BeginPopup", "BeginDialog"},
    {T::UpGradeDialog, L::Height, "UPGradePanel", "UIUpGradeDialog"},
    {T::OptionDialog, L::Top, "OptionsPanel", "OptionsDialog"},
    {T::GetDebrisDialog, L::Height, "GetDebrisPopup", "GetDebrisDialog"},
    {T::PrefaceDialog, L::Height, "PrefacePanel", "PrefaceDialog"},
    {T::TutorialDialog, L::Top, "TutorialPanel", "TutorialPlayDialog"},
    {T::ResourcesNotEnoughTipdialog, L::Top, "ResourcesTipsPanel", "ResourcesNotEnoughTipdialog"},
    {T::SynthesisNewCarTipDialog, L::Top, "NewCarTipsPanel", "SynthesisNewCarTipDialog"},
};

// Keeps the order and drops the preface row when the first tutorial is over: 17 rows become 16,
// and the rows after the preface move up by one.
std::vector<Row> RaceRows(bool firstTutorial)
{
    std::vector<Row> rows;
    for (const Row& row : RACE)
        if (firstTutorial || row.type != T::PrefaceDialog)
            rows.push_back(row);
    return rows;
}

// The types that stand in both tables above. The list is kept by hand, so a type that joins or
// leaves one of the tables may have to change here too.
const std::vector<UIDialogType> IN_BOTH = {
    T::OptionDialog,    T::TutorialDialog,           T::UpGradeDialog,
    T::GetDebrisDialog, T::SynthesisNewCarTipDialog, T::ResourcesNotEnoughTipdialog,
    T::CoinTipDialog};

// Turns a refusal into its text so that it can be compared. Other exception types pass through and
// fail the test, and a call that is not refused gives "(no error)", which matches none of the
// expected messages.
std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const UIContentError& e) {
        return e.what();
    }
    return "(no error)";
}

class UIContentTables : public UiRootTest
{
protected:
    // The table's rows in order, and what binding them leaves in the table and the registry.
    void ExpectBound(const std::vector<UIContent::Binding>& table, const std::vector<Row>& expected)
    {
        // Must stop here on a mismatch, since the loop indexes table by the expected count. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(table.size(), expected.size());
        UIContent* content = UIContent::Instance();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Row& row = expected[i];
            SCOPED_TRACE(row.layout);
            EXPECT_EQ(table[i].type, row.type);
            EXPECT_EQ(table[i].layer, row.layer);
            EXPECT_EQ(table[i].layout, row.layout);
            EXPECT_EQ(UIContent::DialogClassName(row.type), row.screenClass);
            EXPECT_EQ(content->GetDialogPath(row.type), row.layout);
            EXPECT_EQ(content->GetDialogCanvasType(row.type), row.layer);
            EXPECT_TRUE(content->NeedPreload(row.type));
            // GetDialog hands out the IUIDialog interface, while the checks below read the base
            // class. A type that was never registered gives null, and the cast keeps it null, so
            // one assertion covers both cases.
            auto* screen = dynamic_cast<UIDialogBase*>(UIManager::Instance()->GetDialog(row.type));
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->DialogName(), row.screenClass);
            EXPECT_EQ(screen->CanvasType(), row.layer);
            // Holds only until the panels arrive, so ExpectBound has to run after the binding and
            // before any Settle.
            EXPECT_TRUE(screen->IsPreloading()) << "every row preloads";
        }
    }

    void SwitchToGarage()
    {
        // The old scene's bindings have to go first: a type may be bound once, and one found in
        // both scenes, such as OptionDialog, would otherwise meet its earlier binding.
        UIManager::Instance()->Destroy();
        UIContent::Instance()->BindMainScence({});
    }
    void SwitchToRace()
    {
        // The same order as for the garage. The panels are still missing on return; the caller
        // settles when it needs them.
        UIManager::Instance()->Destroy();
        UIContent::Instance()->BindGameScence({});
    }
};

TEST_F(UIContentTables, TheGarageBindsItsRowsInOrder)
{
    bool completed = false;
    UIContent::Instance()->BindMainScence([&] { completed = true; });
    // No frame has run yet, so the completion callback comes from within the bind call and does
    // not wait for the panels.
    EXPECT_TRUE(completed);
    ExpectBound(UIContent::MainScenceBindings(), GARAGE);
    Settle();
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(UIContentTables, TheRaceBindsThePrefaceOnlyWhileTheFirstTutorialIsPending)
{
    // Pending comes first, so the second pass starts from a race that had the preface and shows
    // that the switch removes both its binding and its registered screen.
    for (bool firstTutorial : {true, false}) {
        SCOPED_TRACE(firstTutorial ? "first tutorial pending" : "first tutorial over");
        // Written before the switch because the flag is read while binding. The table below gets
        // the same value as an argument, which checks that the flag and the argument choose the
        // same rows.
        rt.store().SetInt("FirstTutorial", firstTutorial ? 1 : 0);
        SwitchToRace();
        ExpectBound(UIContent::GameScenceBindings(firstTutorial), RaceRows(firstTutorial));
        EXPECT_EQ(UIContent::Instance()->IsBound(T::PrefaceDialog), firstTutorial);
        EXPECT_EQ(UIManager::Instance()->GetDialog(T::PrefaceDialog) != nullptr, firstTutorial);
        if (!firstTutorial) {
            // The expected text says that no panel path is bound for PrefaceDialog; the type's
            // name is part of the message.
            EXPECT_EQ(ErrorOf([] { UIContent::Instance()->GetDialogPath(T::PrefaceDialog); }),
                      "UIContent未绑定PrefaceDialog面板路径");
        }
    }
}

TEST_F(UIContentTables, AScreenOfBothScenesKeepsItsInstanceAndGetsANewPanel)
{
    SwitchToGarage();
    Settle();
    TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
    // A plain member used as a mark: still set after both trips, it shows that a switch does not
    // reset the screen's own state.
    tutorial->isCompleteOvertake = true;
    std::map<UIDialogType, IUIDialog*> screens;
    std::map<UIDialogType, std::uint64_t> panels;
    for (UIDialogType type : IN_BOTH) {
        screens[type] = UIManager::Instance()->GetDialog(type);
        ASSERT_NE(screens[type]->PanelTran(), nullptr);
        // Panels are told apart by instance id, not by address, since a new object may be given
        // the address of a destroyed one.
        panels[type] = screens[type]->PanelTran()->gameObject().InstanceId();
    }

    // Trip 0 goes from garage to race and trip 1 goes back. The old panel is forgotten before any
    // frame runs, and the new one needs the frames of Settle.
    for (int trip = 0; trip < 2; ++trip) {
        trip == 0 ? SwitchToRace() : SwitchToGarage();
        for (UIDialogType type : IN_BOTH)
            EXPECT_EQ(screens[type]->PanelTran(), nullptr) << engine::EnumName(type);
        Settle();
        for (UIDialogType type : IN_BOTH) {
            SCOPED_TRACE(engine::EnumName(type));
            EXPECT_EQ(UIManager::Instance()->GetDialog(type), screens[type]);
            ASSERT_NE(screens[type]->PanelTran(), nullptr);
            const std::uint64_t panel = screens[type]->PanelTran()->gameObject().InstanceId();
            EXPECT_NE(panel, panels[type]);
            // The next trip compares with the panel just replaced, not with the first one.
            panels[type] = panel;
        }
    }
    EXPECT_TRUE(tutorial->isCompleteOvertake);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(UiRootTest, ABindingTwiceOrALookupUnboundIsRefusedWithItsMessage)
{
    UIContent* content = UIContent::Instance();
    Bind<0>(UICanvasType::Mid);
    // The second attempt differs in layer and layout, so the two checks below would notice if it
    // had overwritten the first binding before being refused. The message says that a duplicate
    // key already exists.
    EXPECT_EQ(ErrorOf([&] { Bind<0>(UICanvasType::Top, "OptionsPanel"); }), "已经存在重复key!");
    EXPECT_EQ(content->GetDialogPath(ProbeType(0)), PROBE_LAYOUT) << "the first binding stays";
    EXPECT_EQ(content->GetDialogCanvasType(ProbeType(0)), UICanvasType::Mid);

    const std::string unbound = "UIContent未绑定BackDialog面板路径";
    EXPECT_EQ(ErrorOf([&] { content->GetDialogPath(T::BackDialog); }), unbound);
    EXPECT_EQ(ErrorOf([&] { content->GetDialogCanvasType(T::BackDialog); }), unbound);
    EXPECT_EQ(ErrorOf([&] { content->NeedPreload(T::BackDialog); }), unbound);
    // Giving a screen its type looks that type up in the bindings, so an unbound type fails here
    // with the same text as the three lookups.
    EXPECT_EQ(ErrorOf([] { ProbeDialog<1>::Instance()->BindDialogType(T::BackDialog); }), unbound);
}

TEST_F(UiRootTest, ARegisteredTypeKeepsItsFirstScreen)
{
    ProbeDialog<0>* first = Bind<0>();
    ProbeDialog<1>* second = ProbeDialog<1>::Instance();
    // The type is bound, so this passes; the clash comes at the registry below, which keeps the
    // first screen and, unlike a second binding, throws nothing.
    second->BindDialogType(ProbeType(0));
    UIManager::Instance()->AddDialogToDic(second);
    EXPECT_EQ(UIManager::Instance()->GetDialog(ProbeType(0)), first);
}

} // namespace
