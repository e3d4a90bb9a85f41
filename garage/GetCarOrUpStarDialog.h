#pragma once
// The new car and risen star popup. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class GetCarOrUpStarDialog : public UIDialog<GetCarOrUpStarDialog>
{};
