#pragma once
// The chapter carousel. Minimal for now.

#include "screens/DialogStub.h"

class RegionDialog : public DialogStub<RegionDialog>
{
public:
    void BeginDrag() { _isEndDrag = false; }
    void OnEndDrag() { _isEndDrag = true; }

private:
    bool _isEndDrag = false;
};
