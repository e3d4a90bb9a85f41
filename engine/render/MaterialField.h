#pragma once
// A material written out in full where a renderer or particle system names it, each owner reading
// its own:
//
//     {"name": "CarPaint", "shader": "Lit", "color": "#E03020", "floats": {"_Smoothness": 0.6},
//      "ints": {"_Cull": 2}, "colors": {"_EmissionColor": "#100000"}, "textures": {"_BaseMap": "CarAtlas"},
//      "keywords": ["_EMISSION"], "renderQueue": 2000, "transparent": false}
//
// Every key is optional. "color" is the main colour. The render queue is the shader's unless
// "renderQueue" sets it; "transparent" alone moves an opaque queue to the transparent one or back,
// and next to a "renderQueue" it must agree with it.

#include "engine/assets/Archive.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

template <> struct FieldCodec<std::shared_ptr<Material>>
{
    static void Read(Archive& a, const Json& j, std::shared_ptr<Material>& v);
    static Json Write(Archive& a, const std::shared_ptr<Material>& v);
};

} // namespace engine
