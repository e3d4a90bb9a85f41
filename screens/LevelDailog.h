#pragma once
// The level map. Minimal for now.

#include "screens/DialogStub.h"

class LevelDailog : public DialogStub<LevelDailog>
{};
