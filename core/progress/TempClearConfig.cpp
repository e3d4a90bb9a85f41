/*
 * Gives ClearConfig an empty body, so calling it changes nothing.
 */
#include "core/progress/GameManagerEX.h"
void GameManagerEX::ClearConfig() {}
