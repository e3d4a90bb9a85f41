#pragma once
// A root canvas over the headless screen (1080x1920, scale 1: canvas units are pixels, the canvas
// centre at the screen centre) and helpers that add UI objects to it.

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace engine::testing {

struct UiTestScene
{
    TestRuntime rt;
    SceneObject* root = nullptr;

    UiTestScene()
    {
        root = SceneObject::Create("Canvas");
        root->AddComponent<Canvas>();
    }

    // An object centred `at` (canvas units from its parent's centre) of `size`, with a T on it.
    template <class T> T* Add(const char* name, Vector2 at, Vector2 size, SceneObject* parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(name, &(parent ? parent : root)->transform());
        RectTransform& rt = RectTransform::Of(*o);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(at);
        return o->AddComponent<T>();
    }

    const DrawList& Frame()
    {
        rt.Step();
        return Runtime::Current().ui().drawList();
    }

    static std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector4 border = {})
    {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        s->border = border;
        return s;
    }
};

} // namespace engine::testing
