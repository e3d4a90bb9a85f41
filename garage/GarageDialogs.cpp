// The screen classes of this folder, by the screen type the binding tables name.

#include "garage/ChestDialog.h"
#include "garage/CoiTipGetDialog.h"
#include "garage/GetCarOrUpStarDialog.h"
#include "garage/GetDebrisDialog.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "garage/OptionsDialog.h"
#include "garage/ResourcesNotEnoughTipdialog.h"
#include "garage/SynthesisNewCarTipDialog.h"
#include "garage/UIUpGradeDialog.h"
#include "garage/VehicleInfoDialog.h"
#include "garage/VehicleShowDialog.h"
#include "garage/VidieoVehicleDialog.h"

#include "ui/UIContent.h"

// Each line ties a UIDialogType value to the class that implements the screen, which is why the
// headers above are needed. The two names can differ: CoinTipDialog is served by CoiTipGetDialog
// and VideoVehiclePanel by VidieoVehicleDialog, so search by the enum value when coming from a
// binding table.
UI_REGISTER_DIALOG(UIDialogType::CoinTipDialog, CoiTipGetDialog);
UI_REGISTER_DIALOG(UIDialogType::VideoVehiclePanel, VidieoVehicleDialog);
UI_REGISTER_DIALOG(UIDialogType::MainDialog, MainDialog);
UI_REGISTER_DIALOG(UIDialogType::VehicleInfoDialog, VehicleInfoDialog);
UI_REGISTER_DIALOG(UIDialogType::GiveVehiclePanel, GiveVehiclePanel);
UI_REGISTER_DIALOG(UIDialogType::OptionDialog, OptionsDialog);
UI_REGISTER_DIALOG(UIDialogType::GetDebrisDialog, GetDebrisDialog);
UI_REGISTER_DIALOG(UIDialogType::UpGradeDialog, UIUpGradeDialog);
// One class serves both the new-car and the star-up popup; the route chosen when it is filled
// picks the texts.
UI_REGISTER_DIALOG(UIDialogType::GetCarAndRisingStarDialog, GetCarOrUpStarDialog);
UI_REGISTER_DIALOG(UIDialogType::VehicleShowDialog, VehicleShowDialog);
UI_REGISTER_DIALOG(UIDialogType::SynthesisNewCarTipDialog, SynthesisNewCarTipDialog);
UI_REGISTER_DIALOG(UIDialogType::ResourcesNotEnoughTipdialog, ResourcesNotEnoughTipdialog);
UI_REGISTER_DIALOG(UIDialogType::ChestDialog, ChestDialog);
