#pragma once
// The pause screen. Minimal for now.

#include "screens/DialogStub.h"

class PauseDialog : public DialogStub<PauseDialog>
{};
