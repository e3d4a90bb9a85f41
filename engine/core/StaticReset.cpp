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
    for (auto& r : Resets())
        r();
}

} // namespace engine
