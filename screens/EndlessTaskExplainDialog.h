#pragma once
// The explanation of the endless run. Minimal for now.

#include "screens/DialogStub.h"

class EndlessTaskExplainDialog : public DialogStub<EndlessTaskExplainDialog>
{};
