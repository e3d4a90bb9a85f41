#pragma once
// The tutorial completion after the first race. Minimal for now.

#include "screens/DialogStub.h"

class PrefaceDialog : public DialogStub<PrefaceDialog>
{
public:
    void OnCompeleteTutorial() {}
};
