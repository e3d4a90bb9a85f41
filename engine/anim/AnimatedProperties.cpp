/*
 * Keeps one table from property names to reader and writer functions, and resolves a curve's
 * property string to an entry and a part index. The transform's properties and the active flag go
 * in when the table is first used, and Register adds others. A Target points into the table, whose
 * entries are not removed or replaced here.
 */
#include "engine/anim/AnimatedProperties.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <map>

namespace engine {

using PropertyMap = std::map<std::string, AnimatedProperty, std::less<>>;

// Wraps a getter and a setter of the transform; the read reports success without a check, unlike
// one that depends on a component.
static AnimatedProperty Vector3Property(Vector3 (*get)(Transform&), void (*set)(Transform&, Vector3))
{
    AnimatedProperty p;
    p.components = {"x", "y", "z"};
    p.read = [get](SceneObject& o, float* v) {
        const Vector3 value = get(o.transform());
        v[0] = value.x;
        v[1] = value.y;
        v[2] = value.z;
        return true;
    };
    p.write = [set](SceneObject& o, const float* v) { set(o.transform(), Vector3(v[0], v[1], v[2])); };
    return p;
}

static PropertyMap& Properties()
{
    // Built on first use, so it is ready for Register calls made while other source files' statics
    // are initialised, in whatever order. std::map keeps its nodes in place, so pointers from Find
    // survive later insertions.
    static PropertyMap map = [] {
        PropertyMap m;
        m["localPosition"] = Vector3Property([](Transform& t) { return t.localPosition; },
                                             [](Transform& t, Vector3 v) { t.localPosition = v; });
        m["localEulerAngles"] = Vector3Property([](Transform& t) { return t.localEulerAngles(); },
                                                [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
        m["localScale"] = Vector3Property([](Transform& t) { return t.localScale; },
                                          [](Transform& t, Vector3 v) { t.localScale = v; });
        AnimatedProperty active;
        active.read = [](SceneObject& o, float* v) {
            v[0] = o.activeSelf() ? 1.0f : 0.0f;
            return true;
        };
        // A value between the two states still gives a flag: 0.4 is off, 0.5 is on.
        active.write = [](SceneObject& o, const float* v) { o.SetActive(v[0] >= 0.5f); };
        m["active"] = std::move(active);
        return m;
    }();
    return map;
}

bool AnimatedProperties::Register(std::string name, AnimatedProperty property)
{
    PropertyMap& map = Properties();
    std::string problem;
    if (name.empty() || name.starts_with(CHANNEL_PREFIX))
        problem = "a reserved or empty name";
    else if (map.contains(name))
        problem = "registered already";
    else if (property.components.size() > std::size_t(MAX_COMPONENTS))
        problem = "more than " + std::to_string(MAX_COMPONENTS) + " parts";
    else if (!property.read || !property.write)
        problem = "no reader or writer";
    if (!problem.empty()) {
        Log::Error("animated property '" + name + "' not registered: " + problem);
        return false;
    }
    map.emplace(std::move(name), std::move(property));
    return true;
}

AnimatedProperties::Target AnimatedProperties::Find(std::string_view curveProperty)
{
    const PropertyMap& map = Properties();
    // The whole name is tried first because a single-value name may hold a dot itself, as
    // "Image.fillAmount" does.
    if (auto it = map.find(curveProperty); it != map.end() && it->second.components.empty())
        return {&it->second, 0};
    // Split at the last dot, so "Image.color.r" would mean part "r" of "Image.color". A property
    // with parts is not found by its bare name.
    const auto dot = curveProperty.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    auto it = map.find(curveProperty.substr(0, dot));
    if (it == map.end())
        return {};
    const std::string_view part = curveProperty.substr(dot + 1);
    const auto& parts = it->second.components;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == part)
            return {&it->second, int(i)};
    return {};
}

} // namespace engine
