// The UI's properties that animation clips drive: "Image.fillAmount", "Graphic.color.r" .. ".a"
// and "CanvasGroup.alpha", on the first such component of the animated object.

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// One float field of the first component of type T.
template <class T, float T::*Field> AnimatedProperty FloatProperty()
{
    AnimatedProperty p;
    p.read = [](SceneObject& o, float* v) {
        T* c = o.GetComponent<T>();
        if (c)
            v[0] = c->*Field;
        return c != nullptr;
    };
    p.write = [](SceneObject& o, const float* v) {
        if (T* c = o.GetComponent<T>())
            c->*Field = v[0];
    };
    return p;
}

AnimatedProperty ColorProperty()
{
    AnimatedProperty p;
    p.components = {"r", "g", "b", "a"};
    p.read = [](SceneObject& o, float* v) {
        const Graphic* g = o.GetComponent<Graphic>();
        if (g) {
            v[0] = g->color.r;
            v[1] = g->color.g;
            v[2] = g->color.b;
            v[3] = g->color.a;
        }
        return g != nullptr;
    };
    p.write = [](SceneObject& o, const float* v) {
        if (Graphic* g = o.GetComponent<Graphic>())
            g->color = {v[0], v[1], v[2], v[3]};
    };
    return p;
}

[[maybe_unused]] const bool s_registered = [] {
    bool ok = AnimatedProperties::Register("Image.fillAmount", FloatProperty<Image, &Image::fillAmount>());
    ok = AnimatedProperties::Register("Graphic.color", ColorProperty()) && ok;
    ok = AnimatedProperties::Register("CanvasGroup.alpha", FloatProperty<CanvasGroup, &CanvasGroup::alpha>()) && ok;
    return ok;
}();

} // namespace

} // namespace engine
