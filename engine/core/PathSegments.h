#pragma once
// Walking a slash-separated object path ("Body/Wheel/Rim") one segment at a time.

#include <string_view>

namespace engine {

// Removes and returns the first segment of `path`; empty segments ("A//B") come back empty.
inline std::string_view PopPathSegment(std::string_view& path)
{
    auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return segment;
}

} // namespace engine
