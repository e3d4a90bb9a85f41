#include "core/boot/PreloadCar.h"

#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PreloadCar);

void PreloadCar::Fields(engine::Archive& a)
{
    a("assetReference", assetReference);
}

void PreloadCar::Start()
{
    StartRoutine(Load());
}

engine::Routine PreloadCar::Load()
{
    // A failed load is logged by the asset manager; nothing else waits for it.
    co_await engine::Assets::InstantiateAsync(assetReference, &transform());
}
