#pragma once
// The continue offer after a time-out or a fatal crash. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class RebirthDialog : public UIDialog<RebirthDialog>
{};
