#pragma once
// The pre-race popup; its skip button ends the race intro at once. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class BeginDialog : public UIDialog<BeginDialog>
{};
