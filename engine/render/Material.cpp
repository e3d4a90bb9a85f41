/*
 * Builds materials from a shader or its name and answers property reads from the typed tables. The
 * reads share one lookup that leaves the tables as they are. The tables are separate, so one name
 * may stand in several with unrelated values.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

Material::Material(const Shader& shader) : shaderName(shader.name), renderQueue(shader.renderQueue) {}

Material::Material(std::string shader, std::string materialName) : name(std::move(materialName))
{
    // The queue is copied once, so setting shaderName later does not update it. An unknown shader
    // leaves the geometry queue. The search must come before the name is moved away below.
    if (const Shader* s = Shader::Find(shader))
        renderQueue = s->renderQueue;
    shaderName = std::move(shader);
}

// Uses find because operator[] would insert the missing name, and HasProperty would then report
// it.
template <class Map, class T> static T Lookup(const Map& map, const std::string& key, T fallback)
{
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property) const
{
    return Lookup(floats, property, 0.0f);
}

int Material::GetInt(const std::string& property) const
{
    return Lookup(ints, property, 0);
}

Color Material::GetColor(const std::string& property) const
{
    return Lookup(colors, property, Color::Clear());
}

Vector4 Material::GetVector(const std::string& property) const
{
    return Lookup(vectors, property, Vector4());
}

Matrix4x4 Material::GetMatrix(const std::string& property) const
{
    return Lookup(matrices, property, Matrix4x4::Identity());
}

std::string Material::GetTexture(const std::string& property) const
{
    // A slot made by setting just an offset or scale exists with an empty texture name, the same
    // answer as for a missing slot.
    return Lookup(textures, property, TextureSlot()).texture;
}

Vector2 Material::GetTextureOffset(const std::string& property) const
{
    return Lookup(textures, property, TextureSlot()).offset;
}

Vector2 Material::GetTextureScale(const std::string& property) const
{
    return Lookup(textures, property, TextureSlot()).scale;
}

bool Material::HasProperty(const std::string& property) const
{
    return floats.count(property) || ints.count(property) || colors.count(property) || vectors.count(property) ||
           matrices.count(property) || textures.count(property);
}

void Material::SetKeyword(const std::string& keyword, bool on)
{
    if (on)
        EnableKeyword(keyword);
    else
        DisableKeyword(keyword);
}

} // namespace engine
