/*
 * Animates a shield by turning two rings about their own axes and sliding an offset in the body's
 * material. The offset carries over from frame to frame.
 */
#include "race/cars/Shield.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(Shield);

void Shield::Fields(engine::Archive& a)
{
    a("ShieldBody", ShieldBody);
    a("Ring1", Ring1);
    a("Ring2", Ring2);
    a("RotateSpeed", RotateSpeed);
    a("offsetY", offsetY);
}

void Shield::Start()
{
    // Without a body or renderer the material stays empty; the rings still turn.
    if (engine::SceneObject* body = ShieldBody.get())
        if (engine::MeshRenderer* renderer = body->GetComponent<engine::MeshRenderer>())
            shieldMat = renderer->material();
}

void Shield::Update()
{
    const float step = engine::Time::deltaTime() * RotateSpeed;
    // Two passes double the turn: a RotateSpeed of 10 gives 20 degrees a second.
    for (int i = 0; i < 2; ++i) {
        if (engine::SceneObject* ring = Ring1.get())
            ring->transform().Rotate(engine::Vector3(step, 0.0f, 0.0f), engine::Space::Self);
        if (engine::SceneObject* ring = Ring2.get())
            ring->transform().Rotate(engine::Vector3(0.0f, 0.0f, step), engine::Space::Self);
    }
    // Moves 1% of the remaining way per frame, whatever the frame time: 1.0, 0.97, 0.9403. Easing
    // never quite arrives at -2, hence the restart at -1.5, after about 179 frames.
    offsetY = engine::Mathf::Lerp(offsetY, SCAN_BOTTOM, SCAN_RATE);
    if (shieldMat)
        shieldMat->SetFloat(SCAN_PROPERTY, offsetY);
    if (offsetY < SCAN_RESTART)
        offsetY = SCAN_TOP;
}
