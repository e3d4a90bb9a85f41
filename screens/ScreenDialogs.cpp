// The screen classes of this folder, by the screen type the binding tables name.

#include "screens/BeginDialog.h"
#include "screens/EndlessSettlementDialog.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "screens/FailDialog.h"
#include "screens/GamePlayDialog.h"
#include "screens/LevelDailog.h"
#include "screens/PauseDialog.h"
#include "screens/RebirthDialog.h"
#include "screens/RegionDialog.h"
#include "screens/ResuitPoppupDialog.h"
#include "screens/SettlementDialog.h"
#include "screens/TaskExplainDialog.h"
#include "screens/TrialVehicleDialog.h"
#include "screens/VehicleSeletDialog.h"
#include "screens/VehicleUpgradePromptDialog.h"

#include "ui/UIContent.h"

// Pairs values of UIDialogType with the dialog classes of this folder, one registration per
// screen, at file scope. The macro names the class itself, so the class's header has to be
// included above. The enum name and the class name often differ, so look a screen up by its pair
// and not by a matching name.
UI_REGISTER_DIALOG(UIDialogType::SettlementDialog, SettlementDialog);
// GameControlDialog stands for GamePlayDialog here; there is no class called GameControlDialog in
// this list.
UI_REGISTER_DIALOG(UIDialogType::GameControlDialog, GamePlayDialog);
UI_REGISTER_DIALOG(UIDialogType::VehicleSeletDialog, VehicleSeletDialog);
UI_REGISTER_DIALOG(UIDialogType::FailDialog, FailDialog);
UI_REGISTER_DIALOG(UIDialogType::ResuitPoppupDialog, ResuitPoppupDialog);
// LevelInfoDialog opens LevelDailog, the screen that the carousel's back button returns to.
UI_REGISTER_DIALOG(UIDialogType::LevelInfoDialog, LevelDailog);
UI_REGISTER_DIALOG(UIDialogType::PausePopDialog, PauseDialog);
UI_REGISTER_DIALOG(UIDialogType::RebirthPopDialog, RebirthDialog);
UI_REGISTER_DIALOG(UIDialogType::RegionDialog, RegionDialog);
UI_REGISTER_DIALOG(UIDialogType::BegionDialog, BeginDialog);
UI_REGISTER_DIALOG(UIDialogType::TaskExplainDialog, TaskExplainDialog);
UI_REGISTER_DIALOG(UIDialogType::VehicleUpgradePromptDialog, VehicleUpgradePromptDialog);
UI_REGISTER_DIALOG(UIDialogType::EndlessTaskExplainDialog, EndlessTaskExplainDialog);
UI_REGISTER_DIALOG(UIDialogType::EndlessSettlementDialog, EndlessSettlementDialog);
UI_REGISTER_DIALOG(UIDialogType::TrialVehiclePanel, TrialVehicleDialog);
