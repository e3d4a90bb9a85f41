#include "engine/render/Light.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

void Light::Fields(Archive& a)
{
    a("lightType", type); // "type" names the component in a template
    a("color", color);
    a("intensity", intensity);
    a("range", range);
    a("spotAngle", spotAngle);
}

} // namespace engine
