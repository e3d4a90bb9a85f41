/*
 * Extends the button's archive fields with a list of graphics and sends each tint to them in place
 * of the base button's target.
 */
#include "engine/ui/MultiImageButton.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MultiImageButton);

void MultiImageButton::Fields(Archive& a)
{
    Button::Fields(a);
    a("m_graphics", m_graphics);
}

void MultiImageButton::ApplyTint(Color tint)
{
    // Only an empty list falls back; a list whose references all resolve to null tints nothing.
    if (m_graphics.empty()) {
        Button::ApplyTint(tint);
        return;
    }
    for (const Ref<Graphic>& ref : m_graphics)
        if (Graphic* g = ref.get())
            g->tintColor = tint;
}

} // namespace engine
