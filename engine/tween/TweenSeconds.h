#pragma once
// Checks a time given to a tween or sequence: negative, infinite and NaN times become 0 with a
// warning that names what they were for.

namespace engine {

double TweenSeconds(float seconds, const char* what);

} // namespace engine
