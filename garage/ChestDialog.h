#pragma once
// The chest screen of the race scene. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class ChestDialog : public UIDialog<ChestDialog>
{
public:
    // Whether a car not owned has the fragments to be assembled; the chest screen answers it.
    bool IsSynthesisNewCarTipShow() { return false; }
};
