#pragma once
// Scene-wide render state: fog, ambient light, skybox.

namespace engine {

class RenderSettings
{
public:
};

} // namespace engine
