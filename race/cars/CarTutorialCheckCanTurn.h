#pragma once
// A recognised swipe as the tutorial's turn gate sees it: its signed length in pixels along its main
// axis (negative is left or down) and whether it was horizontal.

struct CarTutorialCheckCanTurn
{
    float offset = 0.0f;
    bool isXTurn = false;
};
