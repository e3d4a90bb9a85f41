/*
 * Lets finite times from 0 up through, so 0.5 stays 0.5, while -1 or NaN is logged and gives 0.
 */
#include "engine/tween/TweenSeconds.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace engine {

double TweenSeconds(float seconds, const char* what)
{
    if (std::isfinite(seconds) && seconds >= 0)
        return seconds;
    Log::Warning(std::string("tween: ") + what + " " + std::to_string(seconds) + " is not a time; using 0");
    return 0;
}

} // namespace engine
