#pragma once
// The explanation of a level's goal. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class TaskExplainDialog : public UIDialog<TaskExplainDialog>
{};
