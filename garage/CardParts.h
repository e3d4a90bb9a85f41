#pragma once
// The parts of a reward card below its root, looked up by path as the card binds. A part its template
// lacks reads as empty, so a card made from a leaner template shows what it has.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace cards {

template <class C> C* Child(engine::Transform& root, std::string_view path)
{
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<C>() : nullptr;
}

inline engine::SceneObject* ChildObject(engine::Transform& root, std::string_view path)
{
    engine::Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace cards
