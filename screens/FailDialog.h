#pragma once
// The fail screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class FailDialog : public UIDialog<FailDialog>
{};
