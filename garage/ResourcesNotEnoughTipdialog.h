#pragma once
// The tip that coins or fragments are short. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class ResourcesNotEnoughTipdialog : public UIDialog<ResourcesNotEnoughTipdialog>
{};
