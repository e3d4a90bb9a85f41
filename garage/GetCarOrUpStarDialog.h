#pragma once
// The new car and risen star popup. A stand-in with an empty layout for now: it keeps what it was
// last asked to show.

#include "ui/UIDialog.h"

class GetCarOrUpStarDialog : public UIDialog<GetCarOrUpStarDialog>
{
public:
    enum class Shown
    {
        None,
        GetCar,
        UpStar,
        VideoGetCar
    };
    Shown shown = Shown::None;

    void ShowGetCar() { shown = Shown::GetCar; }
    void ShowUpStar() { shown = Shown::UpStar; }
    void ShowVideoGetCar() { shown = Shown::VideoGetCar; }
};
