// The screen classes of this folder, by the screen type the binding tables name.

#include "ui/BackDialog.h"
#include "ui/PopupDailog.h"

#include "ui/UIContent.h"

UI_REGISTER_DIALOG(UIDialogType::PopupDailog, PopupDailog);
UI_REGISTER_DIALOG(UIDialogType::BackDialog, BackDialog);
