#include "race/items/ItemSpawner.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ItemSpawner);

engine::Routine ItemSpawner::Init()
{
    co_return;
}

void ItemSpawner::PreSpawn(float) {}
