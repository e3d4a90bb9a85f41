#pragma once
// An empty screen: nothing of its own beyond the dialog base.

#include "ui/UIDialog.h"

class BackDialog : public UIDialog<BackDialog>
{};
