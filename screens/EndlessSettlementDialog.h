#pragma once
// The endless result screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class EndlessSettlementDialog : public UIDialog<EndlessSettlementDialog>
{};
