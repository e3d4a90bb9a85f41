/*
 * Draws a texture as a single quad and remembers the texture and UV rect it was built from, so
 * that a change to either can be noticed.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

#include <vector>

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage);

void RawImage::Fields(Archive& a)
{
    Graphic::Fields(a);
    // Filled from the current rect so that writing has values to store; reading replaces them.
    std::vector<float> uv{uvRect.x, uvRect.y, uvRect.width, uvRect.height};
    a("uvRect", uv);
    if (!a.isReading())
        return;
    // Checked before indexing, so a list of the wrong length is reported with its path in the
    // file.
    if (uv.size() != 4)
        throw AssetError(a.file(), a.path().empty() ? "uvRect" : a.path() + ".uvRect",
                         "expected [x, y, width, height]");
    uvRect = {uv[0], uv[1], uv[2], uv[3]};
}

bool RawImage::MeshInputsChanged() const
{
    // Textures are compared by address: new pixels in the same texture do not count as a change.
    return texture.get() != _builtTexture || !(uvRect == _builtUvRect);
}

void RawImage::RememberMeshInputs()
{
    _builtTexture = texture.get();
    _builtUvRect = uvRect;
}

void RawImage::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    mesh.SetTexture(texture.get());
    mesh.AddQuad(rect.min(), rect.max(), uvRect.min(), uvRect.max(), Color::White());
}

} // namespace engine
