#include "devtools/BehaviourRecord.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BehaviourRecord);

void BehaviourRecord::Fields(engine::Archive& a)
{
    a("startLane", startLane);
}
