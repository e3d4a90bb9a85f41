#pragma once
// What a garage car card shows of its car: owned, not owned with fragments of it, or neither.

enum class CarCardState
{
    Owned = 0,
    UnLock = 1,
    Lock = 2
};
