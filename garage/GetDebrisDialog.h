#pragma once
// The fragment reward popup. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class GetDebrisDialog : public UIDialog<GetDebrisDialog>
{};
