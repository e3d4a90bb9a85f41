#pragma once
// The tutorial completion after the first race. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class PrefaceDialog : public UIDialog<PrefaceDialog>
{
public:
    void OnCompeleteTutorial() {}
};
