#pragma once
// The tip after a car has been assembled. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class SynthesisNewCarTipDialog : public UIDialog<SynthesisNewCarTipDialog>
{};
