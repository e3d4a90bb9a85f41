#pragma once
// The options. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class OptionsDialog : public UIDialog<OptionsDialog>
{};
