#pragma once
// The pause screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class PauseDialog : public UIDialog<PauseDialog>
{};
