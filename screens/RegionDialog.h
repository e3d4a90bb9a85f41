#pragma once
// The chapter carousel. Minimal for now: it counts the drags of its pages it is told about.

#include "screens/DialogStub.h"

class RegionDialog : public DialogStub<RegionDialog>
{
public:
    int beginDragCount = 0;
    int endDragCount = 0;

    void BeginDrag()
    {
        ++beginDragCount;
        _isEndDrag = false;
    }
    void OnEndDrag()
    {
        ++endDragCount;
        _isEndDrag = true;
    }

private:
    bool _isEndDrag = false;
};
