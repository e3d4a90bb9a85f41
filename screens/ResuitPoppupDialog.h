#pragma once
// The race-finished popup. Minimal for now.

#include "screens/DialogStub.h"

class ResuitPoppupDialog : public DialogStub<ResuitPoppupDialog>
{};
