#pragma once
// Small writes the screens share: a text or a shown flag is only touched when it changes, so that an
// unchanged label keeps its mesh and a frame's refresh allocates nothing; and a language table text.

#include "core/config/LanguageManager.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace screens {

// The text of language table id `id` in the current language.
inline std::string LanguageText(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

inline void SetText(engine::Text* label, std::string_view value)
{
    if (label && label->text != value)
        label->text.assign(value.data(), value.size());
}

inline void SetText(const engine::Ref<engine::Text>& label, std::string_view value)
{
    SetText(label.get(), value);
}

inline void SetShown(engine::SceneObject* object, bool on)
{
    if (object && object->activeSelf() != on)
        object->SetActive(on);
}

template <class C> void SetShown(const engine::Ref<C>& component, bool on)
{
    if (C* c = component.get())
        SetShown(&c->gameObject(), on);
}

inline void SetShown(const engine::Ref<engine::SceneObject>& object, bool on)
{
    SetShown(object.get(), on);
}

} // namespace screens
