#pragma once
// The continue offer after a time-out or a fatal crash. Minimal for now.

#include "screens/DialogStub.h"

class RebirthDialog : public DialogStub<RebirthDialog>
{};
