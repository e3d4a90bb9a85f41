#include "race/track/TrackSpawner.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TrackSpawner);

engine::Routine TrackSpawner::Init(std::function<void()> onComplted, bool)
{
    co_await engine::NextFrame();
    if (onComplted)
        onComplted();
}
