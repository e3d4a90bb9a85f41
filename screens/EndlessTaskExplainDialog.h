#pragma once
// The explanation of the endless run. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class EndlessTaskExplainDialog : public UIDialog<EndlessTaskExplainDialog>
{};
