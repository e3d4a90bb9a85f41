#pragma once
// A shader and the values it draws with: named floats, integers, colours, vectors, matrices and
// textures (with offset and scale), the shader keywords that are on, and the render queue.
// Renderers share materials; Renderer::material() gives a renderer a copy of its own.

#include "engine/core/Math.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Shader.h"
#include "engine/render/Vector4.h"

#include <map>
#include <set>
#include <string>

namespace engine {

struct TextureSlot
{
    std::string texture; // texture name or address; empty for none
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
};

class Material
{
public:
    // The properties the main colour and main texture accessors stand for.
    static constexpr const char* MAIN_COLOR = "_BaseColor";
    static constexpr const char* MAIN_TEXTURE = "_BaseMap";
    // Queues above this one draw back to front with blending.
    static constexpr int OPAQUE_QUEUE_LAST = 2500;

    Material() = default;
    explicit Material(const Shader& shader);
    explicit Material(std::string shaderName, std::string materialName = {});

    std::string name;
    std::string shaderName;
    int renderQueue = Shader::GEOMETRY_QUEUE;

    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Color> colors{{MAIN_COLOR, Color::White()}};
    std::map<std::string, Vector4> vectors;
    std::map<std::string, Matrix4x4> matrices;
    std::map<std::string, TextureSlot> textures;
    std::set<std::string> keywords;

    bool IsTransparent() const { return renderQueue > OPAQUE_QUEUE_LAST; }

    Color color() const { return GetColor(MAIN_COLOR); }
    void SetColor(Color c) { SetColor(MAIN_COLOR, c); }
    std::string mainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(const std::string& texture) { SetTexture(MAIN_TEXTURE, texture); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MAIN_TEXTURE); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(MAIN_TEXTURE, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(MAIN_TEXTURE); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(MAIN_TEXTURE, scale); }

    // Getters answer zero (a clear colour, an empty texture, identity for a matrix) for a name the
    // material does not have.
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int value) { ints[property] = value; }
    int GetInt(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors[property] = value; }
    Color GetColor(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 value) { vectors[property] = value; }
    Vector4 GetVector(const std::string& property) const;
    void SetMatrix(const std::string& property, const Matrix4x4& value) { matrices[property] = value; }
    Matrix4x4 GetMatrix(const std::string& property) const;
    void SetTexture(const std::string& property, const std::string& texture) { textures[property].texture = texture; }
    std::string GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset) { textures[property].offset = offset; }
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale) { textures[property].scale = scale; }
    Vector2 GetTextureScale(const std::string& property) const;
    // True when any table holds the name.
    bool HasProperty(const std::string& property) const;

    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
    void SetKeyword(const std::string& keyword, bool on);
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) != 0; }
};

} // namespace engine
