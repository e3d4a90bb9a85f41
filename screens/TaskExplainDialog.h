#pragma once
// The explanation of a level's goal. Minimal for now.

#include "screens/DialogStub.h"

class TaskExplainDialog : public DialogStub<TaskExplainDialog>
{};
