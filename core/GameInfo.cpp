/*
 * Returns the version as a string literal, which callers must not free.
 */
#include "core/GameInfo.h"

namespace GameInfo {
const char* Version() { return "0.1.0"; }
} // namespace GameInfo
