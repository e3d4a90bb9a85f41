/*
 * Maps a playhead time to a loop and eased progress for Apply; time within the delay renders the
 * start of loop 0.
 */
#include "engine/tween/Tweener.h"

namespace engine {

void Tweener::Render(double /*from*/, double to, std::uint64_t /*move*/)
{
    std::int64_t loop = 0;
    double progress = 0;
    if (to >= delay()) {
        const double u = to - delay();
        loop = LoopAt(u);
        progress = Progress(loop, u - double(loop) * duration());
    }
    Apply(loop, Eased(progress));
}

} // namespace engine
