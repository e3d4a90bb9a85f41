/*
 * Fills the current scene with the objects of a short drive and writes the look of the picture
 * into the given runtime's render settings. Each mesh object goes through AddBox, which gives it a
 * material of its own, while the text, the light and the camera are put together by hand. The
 * parts of the car are children of one transform, and that object is returned, so a caller that
 * moves it moves body, wheels and text together.
 */
#pragma once
// A small scene built in code for the window tests: a grey road, a red box car with a speed text
// and a ghost car behind it, a main camera behind the car, a light from above, flat ambient light
// and linear fog. Lit from straight above with ambient and light adding to 1, the road draws in its
// own colour.

#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

#include <memory>

struct Rgb8
{
    int r, g, b;
};

inline constexpr Rgb8 ROAD_RGB{0x3A, 0x3D, 0x42};
inline constexpr Rgb8 CAR_RGB{0xE0, 0x30, 0x20};

// Channels run from 0 to 255 and are divided by 255: the car's red 0xE0 is 224, so 224 / 255 =
// 0.878. Alpha is already a fraction and passes through unchanged.
inline engine::Color ToColor(Rgb8 c, float alpha = 1.0f)
{
    return {float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, alpha};
}

// Position and scale are local: they count from `parent` when one is given and from the world
// origin otherwise. The name serves both the object and its material.
inline engine::MeshRenderer* AddBox(const char* name, engine::PrimitiveMesh mesh, engine::Vector3 position,
                                    engine::Vector3 scale, engine::Color color, bool transparent = false,
                                    engine::Transform* parent = nullptr)
{
    using namespace engine;
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().localPosition = position;
    o->transform().localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    // A new material for each call, so a colour or queue set on one object cannot show on another.
    auto material = std::make_shared<Material>("Lit", name);
    material->SetColor(color);
    // The queue follows the flag and not the alpha, so a see-through colour has to come with
    // `transparent` set, as the ghost's 0.4 does.
    if (transparent)
        material->renderQueue = Shader::TRANSPARENT_QUEUE;
    r->SetSharedMaterial(material);
    return r;
}

inline engine::SceneObject* BuildDesktopScene(engine::Runtime& runtime)
{
    using namespace engine;
    AddBox("Road", PrimitiveMesh::Plane, {0, 0, 50}, {1.2f, 1, 20}, ToColor(ROAD_RGB));
    AddBox("Rail", PrimitiveMesh::Box, {-6.5f, 0.5f, 50}, {0.3f, 1, 200}, {0.72f, 0.74f, 0.76f, 1});

    Transform& car = SceneObject::Create("Car")->transform();
    car.localPosition = {0, 0, 4};
    AddBox("Body", PrimitiveMesh::Box, {0, 0.7f, 0}, {1.8f, 0.8f, 4}, ToColor(CAR_RGB), false, &car);
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.3f, 1.3f}) {
            MeshRenderer* wheel = AddBox("Wheel", PrimitiveMesh::Cylinder, {x, 0.35f, z}, {0.7f, 0.15f, 0.7f},
                                         {0.1f, 0.1f, 0.1f, 1}, false, &car);
            // The cylinder is flat along its own y axis (0.15 against 0.7); a quarter turn about z
            // lays that axis across the car, so the wheel stands upright.
            wheel->transform().SetLocalEulerAngles({0, 0, 90});
        }
    SceneObject* speed = SceneObject::Create("Speed", &car);
    speed->transform().localPosition = {0, 2.0f, 0};
    auto* text = speed->AddComponent<TextMesh>();
    text->text = "88 km/h";
    text->characterSize = 0.5f;
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlignment::Center;

    AddBox("Ghost", PrimitiveMesh::Box, {3, 0.6f, 12}, {1.8f, 0.8f, 4}, {0.3f, 0.6f, 1.0f, 0.4f}, true);
    AddBox("Coin", PrimitiveMesh::Cylinder, {-3, 0.8f, 14}, {0.6f, 0.05f, 0.6f}, {1, 0.85f, 0.1f, 1});

    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<Light>();
    // 0.6 here and the flat ambient 0.4 below make the sum of 1. Change one and the other has to
    // follow, or the road no longer draws as ROAD_RGB.
    light->intensity = 0.6f;

    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    // Ten units behind the car's origin and 4 up. Tilted 15 degrees down, the middle of the view
    // has dropped 10 * tan 15 = 2.7 there, to a height of about 1.3.
    cam->transform().SetPosition({0, 4, -6});
    cam->transform().SetEulerAngles({15, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.55f, 0.75f, 0.95f, 1};

    RenderSettings& rs = runtime.renderSettings();
    rs.ambientMode = AmbientMode::Flat;
    rs.ambientLight = {0.4f, 0.4f, 0.4f, 1};
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStartDistance = 40;
    rs.fogEndDistance = 220;
    // The same colour as the camera's background, so that what the fog swallows blends into the
    // sky instead of standing out against it.
    rs.fogColor = {0.55f, 0.75f, 0.95f, 1};
    return &car.gameObject();
}
