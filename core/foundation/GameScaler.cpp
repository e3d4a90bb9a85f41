/*
 * Picks the canvas match from height over width: 768 x 1024 gives 133, so 1.
 */
#include "core/foundation/GameScaler.h"

float GameScaler::MatchFor(int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return 0.0f;
    const int ratio = int(float(screenHeight) / float(screenWidth) * 100.0f);
    return ratio == 133 ? 1.0f : 0.0f;
}
