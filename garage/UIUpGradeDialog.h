#pragma once
// The upgrade screen. A stand-in with an empty layout for now: it keeps where its back button
// leads and counts the refreshes it is asked for.

#include "ui/UIDialog.h"

enum class UIUpGradeDialogBackType
{
    backVehicleInfo = 0,
    backVehicleSelect = 1,
    backVehicleUpgradePrompt = 2,
    backFailDialog = 3
};

class UIUpGradeDialog : public UIDialog<UIUpGradeDialog>
{
public:
    UIUpGradeDialogBackType dialogBackType = UIUpGradeDialogBackType::backVehicleInfo;
    int refresshInfoCount = 0;

    void DialogJudgeShow(UIUpGradeDialogBackType backType)
    {
        dialogBackType = backType;
        Show();
    }
    void RefresshInfo() { ++refresshInfoCount; }
};
