#pragma once
// Instantiates one template under its own object when it starts, so that a scene can hold a model
// that is made on load rather than written into the scene.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

class PreloadCar : public engine::Component
{
public:
    std::string assetReference; // a template address

    void Fields(engine::Archive& a) override;

protected:
    void Start() override;

private:
    engine::Routine Load();
};
