#pragma once
// The upgrade screen. A stand-in with an empty layout for now: it keeps where its back button leads.

#include "ui/UIDialog.h"

// Where the upgrade screen's back button leads.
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
    void DialogJudgeShow(UIUpGradeDialogBackType backType)
    {
        _backType = backType;
        Show();
    }
    UIUpGradeDialogBackType backType() const { return _backType; }

private:
    UIUpGradeDialogBackType _backType = UIUpGradeDialogBackType::backVehicleInfo;
};
