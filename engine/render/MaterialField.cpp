/*
 * Reads and writes a shared material through one visitor that serves both directions. The codec
 * wraps a material in the visitor and hands it to the archive. Some values pass through local
 * copies, which are put back into the material when reading. The order matters: the shader gives a
 * default queue, an explicit queue replaces it, and the transparent flag is settled last.
 */
#include "engine/render/MaterialField.h"

#include "engine/render/Shader.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

// The designer's view of a material, for the Fields visitor.
struct MaterialFields
{
    Material& m;

    void Fields(Archive& a)
    {
        const bool reading = a.isReading();
        a("name", m.name);
        a("shader", m.shaderName);
        // An unknown shader leaves the queue the material already has.
        if (reading)
            if (const Shader* shader = Shader::Find(m.shaderName))
                m.renderQueue = shader->renderQueue;

        // The main colour travels under its own key, so it is taken out of a copy, not out of the
        // material.
        std::map<std::string, Color> colors = m.colors;
        colors.erase(Material::MAIN_COLOR);
        a("colors", colors);
        Color main = m.color();
        a("color", main);
        a("floats", m.floats);
        a("ints", m.ints);
        std::map<std::string, std::string> textures;
        for (const auto& [property, slot] : m.textures)
            textures[property] = slot.texture;
        a("textures", textures);
        std::vector<std::string> keywords(m.keywords.begin(), m.keywords.end());
        a("keywords", keywords);

        // Stays empty when reading without the key, which tells an explicit queue from the
        // shader's.
        std::optional<int> renderQueue;
        if (!reading)
            renderQueue = m.renderQueue;
        a("renderQueue", renderQueue);
        if (renderQueue)
            m.renderQueue = *renderQueue;
        // Starts from the queue, so an absent key agrees with it by itself, and a written flag
        // matches the written queue.
        bool transparent = m.IsTransparent();
        a("transparent", transparent);
        if (!reading)
            return;

        for (const auto& [property, color] : colors)
            m.SetColor(property, color);
        // Set after the table, so it replaces a main colour entry listed there.
        m.SetColor(main);
        for (const auto& [property, texture] : textures)
            m.SetTexture(property, texture);
        m.keywords = {keywords.begin(), keywords.end()};
        // With no explicit queue, true on a queue of 2000 moves it to the transparent queue. Next
        // to an explicit 2000 it is also reported as a failure.
        if (transparent != m.IsTransparent()) {
            if (renderQueue) {
                Archive::KeyScope scope(a, "transparent");
                a.Fail("render queue " + std::to_string(*renderQueue) + " is " +
                       (transparent ? "opaque" : "transparent"));
            }
            m.renderQueue = transparent ? Shader::TRANSPARENT_QUEUE : Shader::GEOMETRY_QUEUE;
        }
    }
};

} // namespace

void FieldCodec<std::shared_ptr<Material>>::Read(Archive& a, const Json& j, std::shared_ptr<Material>& v)
{
    if (j.is_null()) {
        v.reset();
        return;
    }
    // A new material is filled and then put in place, so others sharing the old one see no change.
    auto material = std::make_shared<Material>();
    MaterialFields fields{*material};
    a.ReadFields(j, fields);
    v = std::move(material);
}

Json FieldCodec<std::shared_ptr<Material>>::Write(Archive& a, const std::shared_ptr<Material>& v)
{
    if (!v)
        return nullptr;
    MaterialFields fields{*v};
    return a.WriteFields(fields);
}

} // namespace engine
