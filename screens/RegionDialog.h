#pragma once
// The chapter carousel. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class RegionDialog : public UIDialog<RegionDialog>
{
public:
    void BeginDrag() { _isEndDrag = false; }
    void OnEndDrag() { _isEndDrag = true; }

private:
    bool _isEndDrag = false;
};
