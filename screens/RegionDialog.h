#pragma once
// The chapter carousel. A stand-in with an empty layout for now: it counts the drags of its pages it is
// told about.

#include "ui/UIDialog.h"

class RegionDialog : public UIDialog<RegionDialog>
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
