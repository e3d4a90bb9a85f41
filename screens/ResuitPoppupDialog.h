#pragma once
// The race-finished popup. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class ResuitPoppupDialog : public UIDialog<ResuitPoppupDialog>
{};
