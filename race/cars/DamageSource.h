#pragma once
// Why the player's car took damage; it chooses the crash report.

enum class DamageSource
{
    Null = 0,
    Normal = 1,
    Truck = 2,
    Ambulance = 3,
    DrumpPanel = 4,
    Barrier = 5,
    Box = 6
};
