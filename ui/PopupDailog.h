#pragma once
// The one-line toast on the top layer. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class PopupDailog : public UIDialog<PopupDailog>
{};
