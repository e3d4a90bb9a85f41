#pragma once
// One rewarded video asked for by a screen. Its answer is taken once, and only while the request
// still stands: a newer request, a Cancel (the screen hid) or the end of the owner's lifetime (its
// panel went with the scene) turns a late or repeated report into nothing.

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Object;
}

class RewardedVideoRequest
{
public:
    // Asks for a video on `page`; `onWatched` runs at most once, when this very request is reported
    // watched while it stands. Custom value 1, as every offer screen passes.
    void Play(const std::string& page, const engine::Object& owner, std::function<void()> onWatched);
    void Cancel();
    bool pending() const { return _pending; }

private:
    std::uint32_t _serial = 0;
    bool _pending = false;
};
