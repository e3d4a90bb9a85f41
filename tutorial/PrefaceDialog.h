#pragma once
// The tutorial completion after the first race: the starter fragments and car, the flags that open
// the garage's own lessons, and the way to the garage. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class PrefaceDialog : public UIDialog<PrefaceDialog>
{
public:
    void OnCompeleteTutorial();
};
