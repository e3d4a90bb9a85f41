// The screen classes of this folder, by the screen type the binding tables name.

#include "tutorial/PrefaceDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "ui/UIContent.h"

UI_REGISTER_DIALOG(UIDialogType::TutorialDialog, TutorialPlayDialog);
UI_REGISTER_DIALOG(UIDialogType::PrefaceDialog, PrefaceDialog);
