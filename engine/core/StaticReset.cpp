#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {

static std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

StaticReset::StaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticReset::RunAll()
{
    // By index: a reset may register another (a singleton made while clearing).
    auto& resets = Resets();
    for (std::size_t i = 0; i < resets.size(); ++i)
        resets[i]();
}

} // namespace engine
