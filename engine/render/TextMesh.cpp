/*
 * Registers the text component and passes its string, font, sizes, colour and placement through an
 * archive, after the base renderer's fields.
 */
#include "engine/render/TextMesh.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh);

void TextMesh::Fields(Archive& a)
{
    Renderer::Fields(a);
    a("text", text);
    a("font", font);
    a("fontSize", fontSize);
    a("characterSize", characterSize);
    a("color", color);
    a("anchor", anchor);
    a("alignment", alignment);
}

} // namespace engine
