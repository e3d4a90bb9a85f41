#pragma once
// The coin reward popup. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class CoiTipGetDialog : public UIDialog<CoiTipGetDialog>
{};
