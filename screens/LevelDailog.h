#pragma once
// The level map. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class LevelDailog : public UIDialog<LevelDailog>
{};
