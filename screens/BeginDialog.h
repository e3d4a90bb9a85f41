#pragma once
// The pre-race popup; its skip button ends the race intro at once. Minimal for now.

#include "screens/DialogStub.h"

class BeginDialog : public DialogStub<BeginDialog>
{};
