#pragma once
// The endless result screen. Minimal for now.

#include "screens/DialogStub.h"

class EndlessSettlementDialog : public DialogStub<EndlessSettlementDialog>
{};
