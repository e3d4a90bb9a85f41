#pragma once
// What the map's level items and the carousel's chapter cards share: their parts looked up by path (a
// missing part is logged with the item's path and left empty) and the steps of their clip sequences,
// each of which runs only while its item still exists.

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <string>
#include <type_traits>

namespace screens {

// The C at `path` below `item` (with C = SceneObject, the object there).
template <class C, class Item> C* ItemPart(Item& item, const char* path)
{
    C* found = nullptr;
    if (engine::Transform* t = item.transform().Find(path)) {
        if constexpr (std::is_same_v<C, engine::SceneObject>)
            found = &t->gameObject();
        else
            found = t->gameObject().GetComponent<C>();
    }
    if (!found)
        engine::Log::Error(engine::TypeName<Item>() + " on '" + item.transform().Path() + "': no " +
                           engine::TypeName<C>() + " at '" + path + "'");
    return found;
}

// `step` of `item` as a delayed call: nothing once the item has been destroyed.
template <class Item> std::function<void()> WhileAlive(Item* item, void (Item::*step)())
{
    return [self = engine::Ref<Item>(item), step] {
        if (Item* alive = self.get())
            (alive->*step)();
    };
}

inline void PlayClip(const engine::Ref<engine::Animation>& anim, const char* clip)
{
    if (engine::Animation* a = anim.get())
        a->Play(clip);
}

} // namespace screens
