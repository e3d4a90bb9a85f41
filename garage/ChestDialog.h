#pragma once
// The chest screen of the race scene. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class ChestDialog : public UIDialog<ChestDialog>
{};
