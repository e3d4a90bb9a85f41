#pragma once
// The tutorial overlay in the window: draws what its panel shows (the line and its speaker, the swipe
// hint, the explain pop-up, the overtake tip) with the immediate-mode GUI, and turns the player's
// clicks (or Space) into taps on the click catcher and presses of the continue button.

class TutorialScreen
{
public:
    static void Draw();
};
