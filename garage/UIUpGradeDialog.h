#pragma once
// The upgrade screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class UIUpGradeDialog : public UIDialog<UIUpGradeDialog>
{};
