#pragma once
// The fail screen. Minimal for now.

#include "screens/DialogStub.h"

class FailDialog : public DialogStub<FailDialog>
{};
