#pragma once
// The game's name and version as the executable reports them.

namespace GameInfo {
inline constexpr const char* TITLE = "Nitro Lanes";
const char* Version();
} // namespace GameInfo
